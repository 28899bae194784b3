#pragma once
// Names of the tutorials. The numeric value of an id is its index in the key table and in the
// player's saved completion flags ("TutorialId-{0}"), so values never change once shipped and
// new tutorials are appended at the end.
#include <array>
#include <cstdint>
#include <string_view>

class TutorialEnums {
public:
    enum class TutorialId : std::int32_t {
        None = 0,
        HowToPlayGame = 1,
        HowToTouchBox = 2,
        HowToMerge = 3,
        HowToEarningCoins = 4,
        HowToTouchItemBack = 5,
    };

    // Key text of every id, index = value.
    static constexpr std::array<std::string_view, 6> TutorialString = {
        "none",         "how_to_play_game",     "how_to_touch_box",
        "how_to_merge", "how_to_earning_coins", "how_to_touch_item_back",
    };

    // Number of tutorial ids (the length of the key table).
    static constexpr int GetSizeTutorial() { return static_cast<int>(TutorialString.size()); }
};
