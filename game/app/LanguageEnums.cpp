/*
 * Translates between language ids, their text keys and the locale name of the device. The locale
 * comes from the override or the environment, is cut into subtags and compared without regard to
 * case, and ends as an entry of LanguageKey. Whatever is unknown or unclear becomes English, so
 * callers always get a usable key. Nothing is cached: a changed override counts from the next
 * call.
 */
#include "game/app/LanguageEnums.h"

#include <cstdlib>

namespace {

// Empty means no override, so setting an empty name goes back to the environment.
std::string g_DeviceLocaleOverride;

// Folds only A..Z, independent of the C locale; other bytes stay as they are.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

// Splits "zh_Hant_TW.UTF-8@euro" into its subtags; returns the next one from position pos.
std::string_view NextSubtag(std::string_view name, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < name.size() && name[pos] != '_' && name[pos] != '-')
        ++pos;
    std::string_view tag = name.substr(start, pos - start);
    // Steps over the separator so that the next call starts on a new subtag: in "zh_TW" the first
    // call returns "zh" and leaves pos at 3. At the end pos stays at the size, which stops the
    // caller's loop.
    if (pos < name.size())
        ++pos;
    return tag;
}

} // namespace

std::string_view LanguageEnums::GetLanguageKey(LanguageId id) {
    // Kept signed so that a negative id is caught too, before it is used as an index.
    const auto index = static_cast<std::int32_t>(id);
    if (index < 0 || index >= static_cast<std::int32_t>(LanguageKey.size()))
        return LanguageKey[static_cast<std::size_t>(LanguageId::English)];
    return LanguageKey[static_cast<std::size_t>(index)];
}

// The position found is the id, so LanguageKey must keep the order of the enum. The match is
// exact, case included.
LanguageEnums::LanguageId LanguageEnums::GetLanguageId(std::string_view code) {
    for (std::size_t i = 0; i < LanguageKey.size(); ++i)
        if (LanguageKey[i] == code)
            return static_cast<LanguageId>(i);
    return LanguageId::English;
}

std::string_view LanguageEnums::GetLanguageDevice() {
    // The locale string is a temporary that ends with this statement; the result views the key
    // table instead.
    return GetLanguageCodeForLocale(GetDeviceLocale());
}

std::string_view LanguageEnums::GetLanguageCodeForLocale(std::string_view localeName) {
    // Codeset and modifier say nothing about the language.
    const std::size_t cut = localeName.find_first_of(".@");
    if (cut != std::string_view::npos)
        localeName = localeName.substr(0, cut);

    std::size_t pos = 0;
    const std::string_view language = NextSubtag(localeName, pos);
    const std::string_view english = GetLanguageKey(LanguageId::English);
    if (EqualsIgnoreCase(language, "en"))
        return english;
    if (EqualsIgnoreCase(language, "fr"))
        return GetLanguageKey(LanguageId::French);
    if (EqualsIgnoreCase(language, "de"))
        return GetLanguageKey(LanguageId::German);
    if (EqualsIgnoreCase(language, "ru"))
        return GetLanguageKey(LanguageId::Russian);
    if (!EqualsIgnoreCase(language, "zh"))
        return english;

    // Simplified and traditional Chinese share one set of texts; a bare "zh" does not say
    // which one the player reads and falls back like an unknown language.
    while (pos < localeName.size()) {
        // Every remaining subtag is tried, so a match may follow an unknown one: "zh_Latn_CN" is
        // accepted at "CN".
        const std::string_view tag = NextSubtag(localeName, pos);
        for (std::string_view known : {"hans", "hant", "cn", "sg", "tw", "hk", "mo", "chs", "cht"})
            if (EqualsIgnoreCase(tag, known))
                return GetLanguageKey(LanguageId::Chinese);
    }
    return english;
}

std::string LanguageEnums::GetDeviceLocale() {
    if (!g_DeviceLocaleOverride.empty())
        return g_DeviceLocaleOverride;
    // The usual POSIX precedence; a variable that is set but empty is passed over.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return {};
}

void LanguageEnums::SetDeviceLocaleOverride(std::string_view localeName) {
    g_DeviceLocaleOverride = localeName;
}
