#pragma once
// HUD and dialog icons: currencies (coins, diamonds, the fuel can "coca", cash), the level star,
// the touch-box button, missions, lucky wheel, shop, speed-up, settings, and the small symbols
// of the dialogs (lock, rewarded ad, close, sound and music switches, the three equipment
// abilities, the five-times coin reward, the mission kinds, the stopwatch and the claim tick). Square,
// transparent, glossy with the game's ink outline and a soft drop shadow.
#include "engine/render/Image.h"

class IconArt {
public:
    enum class Icon {
        Coin,
        Diamond,
        Coca,
        Cash,
        LevelStar,
        BoxButton,
        Missions,
        Wheel,
        Shop,
        SpeedUp,
        Settings,
        Lock,
        Ad,
        Close,
        SoundOn,
        SoundOff,
        MusicOn,
        MusicOff,
        EarnCoins,
        Discount,
        MultiCoins,
        X5Coins,
        Merge,  // two arrows meeting on a star (merge missions)
        Gift,   // a wrapped present (bonus missions)
        Trophy, // a cup (item missions)
        Clock,  // a stopwatch (the daily countdown)
        Check,  // a green tick (a claim that can be taken)
    };

    static constexpr int kDefaultSize = 128;

    static Engine::Image Render(Icon icon, int size = kDefaultSize);
};
