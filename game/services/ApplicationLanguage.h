#pragma once
// Binds the game to the localisation service and holds the current language's text of every
// text key as a static string named after its key, so screens read
// ApplicationLanguage::Text_label_shop instead of looking keys up. One per scene (Singleton).
//
// When it wakes it subscribes to the service's language-changed notification and switches the
// service to the saved language (PlayerData::DefaultLanguage). Every notification reloads all
// texts at once and then posts the action RefreshLanguage, on which open screens rewrite their
// labels. A saved code the service does not support leaves the service's language as it was;
// the texts are then loaded from that language, so no label stays blank.
//
// Texts used as format strings keep their placeholders: Text_description_mission_own_item ({0}
// count, {1} item level), Text_description_mission_merge, Text_description_mission_get_bonus
// ({0} count), Text_description_add_seconds ({0} seconds), Text_description_earning_shop and
// Text_description_discount_shop ({0} percent), Text_description_earning_each_sec ({0} rate).
#include "engine/localization/LocalizationManager.h"
#include "engine/scene/Singleton.h"
#include "game/core/LanguageEnums.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ApplicationLanguage : public Singleton<ApplicationLanguage> {
public:
    ApplicationLanguage() = default;
    ApplicationLanguage(const ApplicationLanguage&) = default;

    // Texts of the game's own screens beyond the 48 keys, looked up by key
    // (StringExtensions::Localize) and shipped in every language like them.
    static constexpr std::array<std::string_view, 5> ExtraTextKeys = {
        "Text_description_speed_up_full",           // a speed-up refused at the cap
        "Text_label_equipment_increase_earn_coins", // equipment names (EquipmentData::Name)
        "Text_label_equipment_discount_buy",        "Text_label_equipment_multi_reward_coins",
        "Text_description_multi_reward_shop", // {0}: the lap factor of multiplied coins
    };

    // Every text key, in their fixed order.
    static constexpr std::array<std::string_view, 50> TextKeys = {
        "Text_description_no_more_ads",
        "Text_description_no_more_park",
        "Text_description_discount_shop",
        "Text_description_earning_shop",
        "Text_description_earning_each_sec",
        "Text_label_language",
        "Text_label_music",
        "Text_label_restore_purchase",
        "Text_label_settings",
        "Text_label_sound",
        "Text_description_welcome_racer",
        "Text_description_racing",
        "Text_description_go_go",
        "Text_description_you_earned",
        "Text_label_get_double_reward",
        "Text_label_offline_earning",
        "Text_label_free",
        "Text_label_tap_to_close",
        "Text_label_wheel_lucky",
        "Text_label_speed",
        "Text_label_unlocked",
        "Text_label_earning",
        "Text_label_bonus_reward",
        "Text_description_add_seconds",
        "Text_description_speed_in",
        "Text_label_speed_up",
        "Text_label_shop",
        "Text_label_item",
        "Text_label_other",
        "Text_label_exchange",
        "Text_label_currency_exchange",
        "Text_label_min",
        "Text_label_max",
        "Text_label_diamond_shop",
        "Text_label_owned",
        "Text_description_mission_merge",
        "Text_description_mission_get_bonus",
        "Text_description_mission_own_item",
        "Text_description_mission_not_complete",
        "Text_description_not_enough_diamonds",
        "Text_description_not_enough_cash",
        "Text_description_not_enough_coca",
        "Text_description_locked",
        "Text_completed_mission",
        "Text_daily_quest_will_back",
        "Text_out_of_mission",
        "Text_label_daily_quest",
        "Text_label_normal_quest",
        "Text_description_purchase_unavailable",
        "Text_label_remove_ads",
    };

    // Keys of texts that screens look up by key (StringExtensions::Localize, or the localisation
    // service itself below the game) instead of reading a field: the settings panel's and the
    // login screen's. Every language has them too.
    static constexpr std::array<std::string_view, 15> LookupTextKeys = {
        "Text_label_privacy_policy", "Text_label_user_agreement",
        "Text_label_account",        "Text_description_account_hint",
        "Text_label_bind",           "Text_login_subtitle",
        "Text_login_loading",        "Text_login_start",
        "Text_login_agree_to",       "Text_login_and",
        "Text_login_confirm_title",  "Text_login_confirm_text",
        "Text_login_agree",          "Text_login_cancel",
        "Text_login_permission",
    };

    // The current language's text of each key (empty until the first load).
    static std::string Text_description_no_more_ads;
    static std::string Text_description_no_more_park;
    static std::string Text_description_discount_shop;
    static std::string Text_description_earning_shop;
    static std::string Text_description_earning_each_sec;
    static std::string Text_label_language;
    static std::string Text_label_music;
    static std::string Text_label_restore_purchase;
    static std::string Text_label_settings;
    static std::string Text_label_sound;
    static std::string Text_description_welcome_racer;
    static std::string Text_description_racing;
    static std::string Text_description_go_go;
    static std::string Text_description_you_earned;
    static std::string Text_label_get_double_reward;
    static std::string Text_label_offline_earning;
    static std::string Text_label_free;
    static std::string Text_label_tap_to_close;
    static std::string Text_label_wheel_lucky;
    static std::string Text_label_speed;
    static std::string Text_label_unlocked;
    static std::string Text_label_earning;
    static std::string Text_label_bonus_reward;
    static std::string Text_description_add_seconds;
    static std::string Text_description_speed_in;
    static std::string Text_label_speed_up;
    static std::string Text_label_shop;
    static std::string Text_label_item;
    static std::string Text_label_other;
    static std::string Text_label_exchange;
    static std::string Text_label_currency_exchange;
    static std::string Text_label_min;
    static std::string Text_label_max;
    static std::string Text_label_diamond_shop;
    static std::string Text_label_owned;
    static std::string Text_description_mission_merge;
    static std::string Text_description_mission_get_bonus;
    static std::string Text_description_mission_own_item;
    static std::string Text_description_mission_not_complete;
    static std::string Text_description_not_enough_diamonds;
    static std::string Text_description_not_enough_cash;
    static std::string Text_description_not_enough_coca;
    static std::string Text_description_locked;
    static std::string Text_completed_mission;
    static std::string Text_daily_quest_will_back;
    static std::string Text_out_of_mission;
    static std::string Text_label_daily_quest;
    static std::string Text_label_normal_quest;
    static std::string Text_description_purchase_unavailable;
    static std::string Text_label_remove_ads;

    // The name of each car, by item level (1..CarNameCount), under the key "Text_label_car_N".
    static constexpr std::int32_t CarNameCount = 36;
    static std::string CarNameKey(std::int32_t level);
    // The current language's name of the car of that level; empty for a level without a text.
    static const std::string& CarName(std::int32_t level);

    // Switching: the service changes language (and so reloads the texts), then the code is
    // saved as the player's language. A code the service refuses changes nothing and is not
    // saved.
    static void ChangeLanguage(LanguageEnums::LanguageId id);
    static void ChangeLanguage(std::string_view language_Code);

    // The supported cultures, in the service's order.
    static int GetSizeLanguage();
    static const std::vector<Engine::CultureInfo>& GetSupportLanguage();

    // Reads every text from the service's current language, then posts RefreshLanguage.
    void ReloadTexts();

    // Lifecycle.
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLanguageChanged(std::string_view code);
};
