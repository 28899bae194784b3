#pragma once
// The game actions that managers of the game scene announce to each other, and their key
// texts. The bus stores listeners under the key text, so keys are used exactly as written (the
// capital "G" of "set_state_interact_Game" included); the numeric value of an action is its
// index in the key table.
//
// The payload each action carries is fixed in ActionTraits.h.
#include <array>
#include <cstdint>
#include <string_view>

class ActionEnums {
public:
    enum class ActionID : std::int32_t {
        None = 0,
        SpeedUp = 1,
        UpdateEarningCoins = 2,
        RefreshUICoins = 3,
        RefreshUICoca = 4,
        RefreshUIDiamonds = 5,
        RefreshRunLineOffer = 6,
        AdLoadingCompleted = 7,
        UpdateDiscountBuy = 8,
        UpdateIncreaseRewardCoins = 9,
        SetStateInteractUI = 10,
        SetStateInteractGame = 11,
        RefreshUIEquipments = 12,
        RefreshLanguage = 13,
        RefreshLayoutMission = 14,
        RefreshUICompleteMission = 15,
        UpdateMissionValue = 16,
    };

    // Key text of every action, index = value.
    static constexpr std::array<std::string_view, 17> ActionString = {
        "None",
        "speed_up",
        "update_earning_coins",
        "refresh_ui_coins",
        "refresh_ui_coca",
        "refresh_ui_diamonds",
        "refresh_run_line_offer",
        "ad_loading_completed",
        "update_discount_buy",
        "update_increase_reward_coins",
        "set_state_interact_ui",
        "set_state_interact_Game",
        "refresh_ui_equipments",
        "refresh_language",
        "refresh_layout_mission",
        "refresh_ui_complete_mission",
        "update_mission_value",
    };

    // Key of an action; "" for a value outside the table (no listener is stored under "").
    static constexpr std::string_view GetActionString(ActionID id) {
        const auto index = static_cast<std::int32_t>(id);
        return index >= 0 && index < static_cast<std::int32_t>(ActionString.size())
                   ? ActionString[static_cast<std::size_t>(index)]
                   : std::string_view{};
    }
};
