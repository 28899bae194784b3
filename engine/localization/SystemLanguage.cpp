/*
 * Reads a locale name by cutting it at its separators and matching the language part, ignoring
 * case, against a code table. Chinese is handled before the table because its result depends on
 * the script or region tags that follow. SystemLanguageName goes from enumerator to text by using
 * the enumerator's value as an index, which ties the name table to the order of the enum.
 */
#include "engine/localization/SystemLanguage.h"

#include <array>
#include <cctype>
#include <utility>

namespace Engine {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // tolower is undefined for negative values, which a plain char above 0x7F can be; hence the
    // casts.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The size has to match the number of rows: a spare row would have an empty code, and an empty
// locale name would then match it instead of giving Unknown. Norwegian has two codes, and "zh" is
// left out because it never reaches this table.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 26> kCodes = {{
    {"ar", SystemLanguage::Arabic},    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},     {"en", SystemLanguage::English},    {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},    {"de", SystemLanguage::German},     {"el", SystemLanguage::Greek},
    {"hu", SystemLanguage::Hungarian}, {"id", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},  {"ko", SystemLanguage::Korean},     {"nb", SystemLanguage::Norwegian},
    {"no", SystemLanguage::Norwegian}, {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},  {"ru", SystemLanguage::Russian},    {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},   {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian}, {"vi", SystemLanguage::Vietnamese},
}};

// Same order as the enum, with "Unknown" last, since the fallback takes the last element.
constexpr std::array<std::string_view, 29> kNames = {
    "Arabic",
    "Chinese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hungarian",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "Unknown",
};

} // namespace

SystemLanguage SystemLanguageFromLocale(std::string_view localeName) {
    // Codeset and modifier say nothing about the language.
    if (const auto cut = localeName.find_first_of(".@"); cut != std::string_view::npos)
        localeName = localeName.substr(0, cut);
    // Without a separator end is npos, and substr then keeps the whole name: "fr" stays "fr",
    // while "pt_BR" gives "pt".
    const auto end = localeName.find_first_of("_-");
    const std::string_view language = localeName.substr(0, end);
    if (EqualsIgnoreCase(language, "zh")) {
        std::string_view rest =
            end == std::string_view::npos ? std::string_view() : localeName.substr(end + 1);
        // Tags are tried from left to right and the first known one decides: "zh-Hans-HK" stops at
        // Hans and is simplified, although HK alone would be traditional. Unknown tags are passed
        // over.
        while (!rest.empty()) {
            const auto next = rest.find_first_of("_-");
            const std::string_view tag = rest.substr(0, next);
            for (std::string_view simplified : {"hans", "cn", "sg", "chs"})
                if (EqualsIgnoreCase(tag, simplified))
                    return SystemLanguage::ChineseSimplified;
            for (std::string_view traditional : {"hant", "tw", "hk", "mo", "cht"})
                if (EqualsIgnoreCase(tag, traditional))
                    return SystemLanguage::ChineseTraditional;
            rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
        }
        return SystemLanguage::Chinese;
    }
    for (const auto& [code, value] : kCodes)
        if (EqualsIgnoreCase(language, code))
            return value;
    return SystemLanguage::Unknown;
}

std::string_view SystemLanguageName(SystemLanguage language) {
    // A value outside the enum, negative ones included, becomes an index past the end and yields
    // "Unknown".
    const auto index = static_cast<std::size_t>(language);
    return index < kNames.size() ? kNames[index] : kNames.back();
}

} // namespace Engine
