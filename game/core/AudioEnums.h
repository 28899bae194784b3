#pragma once
// The sounds and music tracks of the game, by identifier. Game code never names a clip: it plays
// an identifier, and the sound service picks one of the clips registered for it. The numeric
// values are what SoundRegister tables and callers store; they never change once shipped.
#include <cstdint>

class AudioEnums {
public:
    enum class SoundId : std::int32_t {
        None = 0,              // never played
        ExploseGold = 1,       // a racer's lap pays out at the end of the race line
        MergeCompleted = 2,    // two items have merged
        TapOnCraft = 3,        // the HUD's box button is tapped
        BoxOpen = 4,           // a box is opened
        BoxAppear = 5,         // a box lands in its cell
        TapOnButton = 6,       // every button press of the dialogs and the HUD
        Backward = 7,          // a dragged item flies back to its cell
        Diamonds = 8,          // a flight of diamond icons reaches the HUD
        Coins = 9,             // a flight of coin icons reaches the HUD
        Stars = 10,            // the experience stars of a merge reach the experience bar
        LuckyRewardAppear = 11 // the lucky wheel's reward is shown
    };

    // Only Background is ever played; Background_SpeedUp is reserved.
    enum class MusicId : std::int32_t {
        None = 0,
        Background = 1,
        Background_SpeedUp = 2,
    };
};
