#pragma once
// The five languages the game ships texts for, their codes, and the choice of a language from
// the device's own language at first start. The numeric value of a language is its index in
// the code table; the code is what the save keeps ("PlayerLanguage").
//
// The device language comes from the localisation service (Engine::LocalizationManager), which
// reads the locale name the desktop environment or the phone reports ("pt_BR.UTF-8",
// "zh-Hant-TW", "fr"). English, French, German and Russian keep their own texts; simplified and
// traditional Chinese share the simplified texts; every other language gets English. A bare "zh"
// names no script, so the service reports plain Chinese, which also gets English.
#include "engine/localization/SystemLanguage.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class LanguageEnums {
public:
    enum class LanguageId : std::int32_t {
        Chinese = 0,
        English = 1,
        French = 2,
        German = 3,
        Russian = 4,
    };

    // Code of every language, index = value.
    static constexpr std::array<std::string_view, 5> LanguageKey = {"zh-CHS", "en", "fr", "de", "ru"};

    // Code of a language; English's code for a value outside the table.
    static std::string_view GetLanguageKey(LanguageId id);
    // The language whose code equals code (ordinal comparison); English when none does.
    static LanguageId GetLanguageId(std::string_view code);

    // Code for the device's language (see the mapping above).
    static std::string_view GetLanguageDevice();
    // Code for a device language (the mapping above).
    static std::string_view GetLanguageCode(Engine::SystemLanguage language);
    // Code for a locale name; English for anything without texts.
    static std::string_view GetLanguageCodeForLocale(std::string_view localeName);

    // The device's locale name as the localisation service reads it: the override when set, else
    // $LC_ALL, $LC_MESSAGES, $LANG (the first non-empty one), else "".
    static std::string GetDeviceLocale();
    // Replaces the device's locale (the phone build passes the platform's, tests their own);
    // an empty name goes back to the environment.
    static void SetDeviceLocaleOverride(std::string_view localeName);
};
