#pragma once
// The languages a device can report, and the reading of a locale name into one. A locale name
// is what the desktop environment ($LC_ALL, $LC_MESSAGES, $LANG) or the phone reports:
// "pt_BR.UTF-8", "zh_CN", "zh-Hant-TW", "fr". Chinese with a script or region becomes
// ChineseSimplified (Hans, CN, SG) or ChineseTraditional (Hant, TW, HK, MO); a bare "zh" is
// plain Chinese. "C", "POSIX" and anything unlisted are Unknown.
#include <string>
#include <string_view>

namespace Engine {

enum class SystemLanguage {
    Arabic,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Finnish,
    French,
    German,
    Greek,
    Hungarian,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Unknown,
};

// The language of a locale name (see above).
SystemLanguage SystemLanguageFromLocale(std::string_view localeName);
// The enumerator's name ("ChineseSimplified").
std::string_view SystemLanguageName(SystemLanguage language);

} // namespace Engine
