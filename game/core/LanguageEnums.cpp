/*
 * Converts between language ids, text codes and the device's language. GetLanguageDevice and
 * GetLanguageCodeForLocale both obtain a system language from the engine and pass it to
 * GetLanguageCode, the one place where the mapping is decided. A lookup without a match ends in
 * English, so callers always get an entry of the code table.
 */
#include "game/core/LanguageEnums.h"

#include "engine/localization/LocalizationManager.h"

std::string_view LanguageEnums::GetLanguageKey(LanguageId id) {
    const auto index = static_cast<std::int32_t>(id);
    // Compared as signed numbers so that a negative id is caught before the cast to an unsigned
    // index.
    if (index < 0 || index >= static_cast<std::int32_t>(LanguageKey.size()))
        return LanguageKey[static_cast<std::size_t>(LanguageId::English)];
    return LanguageKey[static_cast<std::size_t>(index)];
}

LanguageEnums::LanguageId LanguageEnums::GetLanguageId(std::string_view code) {
    // The position found is the id: "fr" sits at index 2, which is French. The match is exact, so
    // "FR" gives English.
    for (std::size_t i = 0; i < LanguageKey.size(); ++i)
        if (LanguageKey[i] == code)
            return static_cast<LanguageId>(i);
    return LanguageId::English;
}

std::string_view LanguageEnums::GetLanguageDevice() {
    return GetLanguageCode(Engine::LocalizationManager::systemLanguage());
}

std::string_view LanguageEnums::GetLanguageCode(Engine::SystemLanguage language) {
    using Engine::SystemLanguage;
    switch (language) {
    case SystemLanguage::French:
        return GetLanguageKey(LanguageId::French);
    case SystemLanguage::German:
        return GetLanguageKey(LanguageId::German);
    case SystemLanguage::Russian:
        return GetLanguageKey(LanguageId::Russian);
    // Traditional Chinese readers get the simplified texts rather than English: closer to home.
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional:
        return GetLanguageKey(LanguageId::Chinese);
    // A system language added to the engine gets English until it has a case here.
    default:
        return GetLanguageKey(LanguageId::English);
    }
}

std::string_view LanguageEnums::GetLanguageCodeForLocale(std::string_view localeName) {
    return GetLanguageCode(Engine::SystemLanguageFromLocale(localeName));
}

std::string LanguageEnums::GetDeviceLocale() {
    return Engine::LocalizationManager::SystemLocale();
}

void LanguageEnums::SetDeviceLocaleOverride(std::string_view localeName) {
    Engine::LocalizationManager::SetSystemLocaleOverride(localeName);
}
