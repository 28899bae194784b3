#pragma once
// The localisation service: the supported cultures in their fixed order, the current language,
// its texts by key, a notification on every switch, and the device's language.
//
// Texts of a language live in data/lang/<code>.json, one flat JSON object of key -> text
// ("zh-CHS.json", "en.json", ...). A missing or broken file is logged with its name and leaves
// that language without texts; an entry whose value is not a string is logged and skipped.
// GetText of a key without a text returns the key itself, so a gap shows on screen instead of
// an empty label.
//
// SetCurrentLanguage notifies on every successful call, also when the code is the current one:
// a newcomer that switches at start-up always gets its texts delivered. An unsupported code is
// refused (false) and changes nothing. Until the first switch the current language is "en".
//
// The device's language is read from the locale name: the override (the app's --lang, tests)
// when set, else the first non-empty of $LC_ALL, $LC_MESSAGES, $LANG.
#include "engine/core/Delegate.h"
#include "engine/localization/SystemLanguage.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct CultureInfo {
    std::string code;       // "zh-CHS"
    std::string nativeName; // "简体中文"
};

class LocalizationManager {
public:
    using LanguageChangedListener = Delegate<void(std::string_view code)>;

    // Cultures: zh-CHS, en, fr, de, ru, in this order.
    static const std::vector<CultureInfo>& GetSupportedCultures();
    static bool IsSupported(std::string_view code);

    // Current language and its texts.
    static const std::string& CurrentLanguage();
    static bool SetCurrentLanguage(std::string_view code);
    static std::string GetText(std::string_view key);
    static bool HasText(std::string_view key);

    // Change notification (listeners compared by target and method; an equal one is kept once).
    static void AddLanguageChangedListener(const LanguageChangedListener& listener);
    static void RemoveLanguageChangedListener(const LanguageChangedListener& listener);

    // The device's language.
    static std::string SystemLocale();
    static SystemLanguage systemLanguage();
    static void SetSystemLocaleOverride(std::string_view localeName); // empty: the environment

    // Back to start-up state (tests): "en" unloaded, no listeners, no override.
    static void Reset();
};

} // namespace Engine
