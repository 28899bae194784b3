#pragma once
// The kinds of pooled scene objects. A pool is stored under its kind's key text, so the key
// table is what the pool manager indexes by; the numeric value of a kind is its index in that
// table and is what the scene data (registers, pooled objects) stores.
#include <array>
#include <cstdint>
#include <string_view>

class PoolEnums {
public:
    enum class PoolId : std::int32_t {
        None = 0,
        BaseItemMoving = 1,      // racers on the race line
        BaseItemGrid = 2,        // items standing in grid cells
        BaseItemBox = 3,         // boxes
        FxRaiseGold = 4,         // rising payout text of a lap
        FxExplose_Firework = 5,  // firework burst (merge, box opening, rewards)
        FxSunshine = 6,          // shine behind a newly reached item level
        FxItem_Diamond = 7,      // a flying diamond icon
        FxStarExp = 8,           // flying experience stars
        FxItem_Coins = 9,        // a flying coin icon
        FxUIDisplaySpeedUp = 10, // the speed-up start effect
        Mission_Layout = 11,     // one row of the missions screen
        Reward_Layout = 12,      // one reward icon inside a mission row
    };

    // Key text of every kind, index = value.
    static constexpr std::array<std::string_view, 13> PoolKey = {
        "none",          "base_item_moving",       "base_item_grid",
        "base_item_box", "fx_raise_gold",          "fx_explose_firework",
        "fx_sunshine",   "fx_item_diamonds",       "fx_star_exp",
        "fx_item_coins", "fx_ui_display_speed_up", "mission_layout",
        "reward_layout"};

    // Key of a kind; "" for a value outside the table (no pool is ever stored under "").
    static constexpr std::string_view GetPoolKey(PoolId id) {
        const auto index = static_cast<std::int32_t>(id);
        return index >= 0 && index < static_cast<std::int32_t>(PoolKey.size())
                   ? PoolKey[static_cast<std::size_t>(index)]
                   : std::string_view{};
    }
};
