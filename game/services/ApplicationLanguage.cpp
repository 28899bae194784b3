/*
 * Fills a set of static strings from the localisation service and keeps them in step with its
 * current language. Control runs in a circle: ChangeLanguage or Awake sets the service's language,
 * the service calls OnLanguageChanged, and that runs ReloadTexts, which overwrites the strings and
 * posts RefreshLanguage. The strings and car names are shared by the whole program and outlive the
 * component, while the subscription belongs to one instance and lasts from Awake to OnDestroy.
 */
#include "game/services/ApplicationLanguage.h"

#include "game/core/ActionManagerExtension.h"
#include "game/core/PlayerData.h"

// Storage for the static fields; the order of these definitions has no effect. What matters is
// that TextKeys and kTextFields list the same texts in the same order, because ReloadTexts pairs
// them by index alone. A new text needs its key, its declaration, its definition here and its
// entry in kTextFields. An entry too many fails to compile, but one too few leaves a null pointer
// at the end of the table, which ReloadTexts would write through.
std::string ApplicationLanguage::Text_description_no_more_ads;
std::string ApplicationLanguage::Text_description_no_more_park;
std::string ApplicationLanguage::Text_description_discount_shop;
std::string ApplicationLanguage::Text_description_earning_shop;
std::string ApplicationLanguage::Text_description_earning_each_sec;
std::string ApplicationLanguage::Text_label_language;
std::string ApplicationLanguage::Text_label_music;
std::string ApplicationLanguage::Text_label_restore_purchase;
std::string ApplicationLanguage::Text_label_settings;
std::string ApplicationLanguage::Text_label_sound;
std::string ApplicationLanguage::Text_description_welcome_racer;
std::string ApplicationLanguage::Text_description_racing;
std::string ApplicationLanguage::Text_description_go_go;
std::string ApplicationLanguage::Text_description_you_earned;
std::string ApplicationLanguage::Text_label_get_double_reward;
std::string ApplicationLanguage::Text_label_offline_earning;
std::string ApplicationLanguage::Text_label_free;
std::string ApplicationLanguage::Text_label_tap_to_close;
std::string ApplicationLanguage::Text_label_wheel_lucky;
std::string ApplicationLanguage::Text_label_speed;
std::string ApplicationLanguage::Text_label_unlocked;
std::string ApplicationLanguage::Text_label_earning;
std::string ApplicationLanguage::Text_label_bonus_reward;
std::string ApplicationLanguage::Text_description_add_seconds;
std::string ApplicationLanguage::Text_description_speed_in;
std::string ApplicationLanguage::Text_label_speed_up;
std::string ApplicationLanguage::Text_label_shop;
std::string ApplicationLanguage::Text_label_item;
std::string ApplicationLanguage::Text_label_other;
std::string ApplicationLanguage::Text_label_exchange;
std::string ApplicationLanguage::Text_label_currency_exchange;
std::string ApplicationLanguage::Text_label_min;
std::string ApplicationLanguage::Text_label_max;
std::string ApplicationLanguage::Text_label_diamond_shop;
std::string ApplicationLanguage::Text_label_owned;
std::string ApplicationLanguage::Text_description_mission_merge;
std::string ApplicationLanguage::Text_description_mission_get_bonus;
std::string ApplicationLanguage::Text_description_mission_own_item;
std::string ApplicationLanguage::Text_description_mission_not_complete;
std::string ApplicationLanguage::Text_description_not_enough_diamonds;
std::string ApplicationLanguage::Text_description_not_enough_cash;
std::string ApplicationLanguage::Text_description_not_enough_coca;
std::string ApplicationLanguage::Text_description_locked;
std::string ApplicationLanguage::Text_completed_mission;
std::string ApplicationLanguage::Text_daily_quest_will_back;
std::string ApplicationLanguage::Text_out_of_mission;
std::string ApplicationLanguage::Text_label_daily_quest;
std::string ApplicationLanguage::Text_label_normal_quest;
std::string ApplicationLanguage::Text_description_purchase_unavailable;
std::string ApplicationLanguage::Text_label_remove_ads;

namespace {

// The field of each key, in the order of TextKeys.
constexpr std::array<std::string*, ApplicationLanguage::TextKeys.size()> kTextFields = {
    &ApplicationLanguage::Text_description_no_more_ads,
    &ApplicationLanguage::Text_description_no_more_park,
    &ApplicationLanguage::Text_description_discount_shop,
    &ApplicationLanguage::Text_description_earning_shop,
    &ApplicationLanguage::Text_description_earning_each_sec,
    &ApplicationLanguage::Text_label_language,
    &ApplicationLanguage::Text_label_music,
    &ApplicationLanguage::Text_label_restore_purchase,
    &ApplicationLanguage::Text_label_settings,
    &ApplicationLanguage::Text_label_sound,
    &ApplicationLanguage::Text_description_welcome_racer,
    &ApplicationLanguage::Text_description_racing,
    &ApplicationLanguage::Text_description_go_go,
    &ApplicationLanguage::Text_description_you_earned,
    &ApplicationLanguage::Text_label_get_double_reward,
    &ApplicationLanguage::Text_label_offline_earning,
    &ApplicationLanguage::Text_label_free,
    &ApplicationLanguage::Text_label_tap_to_close,
    &ApplicationLanguage::Text_label_wheel_lucky,
    &ApplicationLanguage::Text_label_speed,
    &ApplicationLanguage::Text_label_unlocked,
    &ApplicationLanguage::Text_label_earning,
    &ApplicationLanguage::Text_label_bonus_reward,
    &ApplicationLanguage::Text_description_add_seconds,
    &ApplicationLanguage::Text_description_speed_in,
    &ApplicationLanguage::Text_label_speed_up,
    &ApplicationLanguage::Text_label_shop,
    &ApplicationLanguage::Text_label_item,
    &ApplicationLanguage::Text_label_other,
    &ApplicationLanguage::Text_label_exchange,
    &ApplicationLanguage::Text_label_currency_exchange,
    &ApplicationLanguage::Text_label_min,
    &ApplicationLanguage::Text_label_max,
    &ApplicationLanguage::Text_label_diamond_shop,
    &ApplicationLanguage::Text_label_owned,
    &ApplicationLanguage::Text_description_mission_merge,
    &ApplicationLanguage::Text_description_mission_get_bonus,
    &ApplicationLanguage::Text_description_mission_own_item,
    &ApplicationLanguage::Text_description_mission_not_complete,
    &ApplicationLanguage::Text_description_not_enough_diamonds,
    &ApplicationLanguage::Text_description_not_enough_cash,
    &ApplicationLanguage::Text_description_not_enough_coca,
    &ApplicationLanguage::Text_description_locked,
    &ApplicationLanguage::Text_completed_mission,
    &ApplicationLanguage::Text_daily_quest_will_back,
    &ApplicationLanguage::Text_out_of_mission,
    &ApplicationLanguage::Text_label_daily_quest,
    &ApplicationLanguage::Text_label_normal_quest,
    &ApplicationLanguage::Text_description_purchase_unavailable,
    &ApplicationLanguage::Text_label_remove_ads,
};

// The current language's car names, index level - 1; empty where the language has none.
std::array<std::string, ApplicationLanguage::CarNameCount> g_CarNames;

} // namespace

// Builds the key without checking the range: level 7 gives "Text_label_car_7". ReloadTexts uses it
// for levels 1 to CarNameCount.
std::string ApplicationLanguage::CarNameKey(std::int32_t level) {
    return "Text_label_car_" + std::to_string(level);
}

// The result refers to a slot that the next ReloadTexts overwrites, so a caller who needs the old
// name after a language switch must copy it. The empty fallback is static because a reference to
// it is returned.
const std::string& ApplicationLanguage::CarName(std::int32_t level) {
    static const std::string none;
    // The range is tested before the subtraction and the cast, since level 0 would otherwise
    // become a huge index. Level 1 reads slot 0 and level 36 slot 35; 0 and 37 give the empty
    // name.
    return level >= 1 && level <= CarNameCount ? g_CarNames[static_cast<std::size_t>(level - 1)] : none;
}

// Goes through the overload for codes, so a refused language is treated the same way for ids.
void ApplicationLanguage::ChangeLanguage(LanguageEnums::LanguageId id) {
    ChangeLanguage(LanguageEnums::GetLanguageKey(id));
}

// Needs no instance itself, but the texts follow the switch only while an awake instance is
// subscribed to the service.
void ApplicationLanguage::ChangeLanguage(std::string_view language_Code) {
    if (!Engine::LocalizationManager::SetCurrentLanguage(language_Code))
        return;
    // Reached only after the service has accepted the code, so the saved language is one it could
    // set. The field is assigned first because SaveDefaultLanguage takes no argument. The view is
    // copied into a string of its own, so the caller's buffer need not outlive the call.
    PlayerData::DefaultLanguage = std::string(language_Code);
    PlayerData::SaveDefaultLanguage();
}

// Counts the same list GetSupportLanguage returns, so valid indexes into that list run from 0 to
// this value minus 1.
int ApplicationLanguage::GetSizeLanguage() {
    return static_cast<int>(GetSupportLanguage().size());
}

const std::vector<Engine::CultureInfo>& ApplicationLanguage::GetSupportLanguage() {
    return Engine::LocalizationManager::GetSupportedCultures();
}

// Assigns into the existing strings rather than replacing them, so a pointer or reference to a
// field stays valid over a language switch and then reads the new text.
void ApplicationLanguage::ReloadTexts() {
    // Key i fills field i: index 5 takes the text of "Text_label_language" and stores it in the
    // field of that name.
    for (std::size_t i = 0; i < TextKeys.size(); ++i)
        *kTextFields[i] = Engine::LocalizationManager::GetText(TextKeys[i]);
    for (std::int32_t level = 1; level <= CarNameCount; ++level) {
        const std::string key = CarNameKey(level);
        std::string& name = g_CarNames[static_cast<std::size_t>(level - 1)];
        // Every slot is written on each load, also when the key is missing; otherwise a car
        // without a name in the new language would keep the one from the previous language.
        name = Engine::LocalizationManager::HasText(key) ? Engine::LocalizationManager::GetText(key)
                                                         : std::string();
    }
    // Posted after both loops, so a listener that reads texts or car names in response does not
    // meet a mix of two languages.
    ActionManagerExtension::PostActionEvent<ActionEnums::ActionID::RefreshLanguage>(this);
}

void ApplicationLanguage::Awake() {
    // Subscribing comes before the switch below, because the notification that switch causes is
    // what loads the texts. In the other order the first load would be missed.
    Engine::LocalizationManager::AddLanguageChangedListener({this, &ApplicationLanguage::OnLanguageChanged});
    // A refused code brings no notification, so the texts are loaded by a direct call. In the
    // accepted case the listener has that job.
    if (!Engine::LocalizationManager::SetCurrentLanguage(PlayerData::DefaultLanguage))
        ReloadTexts();
}

// The listener holds a plain pointer to this component, so it must be removed before the object
// goes, with the same object and method pair that Awake added. The loaded texts are left as they
// are.
void ApplicationLanguage::OnDestroy() {
    Engine::LocalizationManager::RemoveLanguageChangedListener(
        {this, &ApplicationLanguage::OnLanguageChanged});
}

void ApplicationLanguage::OnLanguageChanged(std::string_view code) {
    (void)code;
    // The code is not needed, since ReloadTexts asks the service for texts in whatever language is
    // current.
    ReloadTexts();
}
