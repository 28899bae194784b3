/*
 * Holds one process-wide language state and answers text lookups from it. The table of the current
 * language is read from its JSON file by the first lookup or by a switch, whichever comes first,
 * and is replaced as a whole. A switch checks the code, loads the table and then calls the
 * listeners, so a listener that asks for a text already gets the new language. The locale
 * functions do not touch that table: they turn the override or the environment into a
 * SystemLanguage. The state has no lock, so calls from different threads must not overlap.
 */
#include "engine/localization/LocalizationManager.h"

#include "engine/log/Debug.h"
#include "engine/log/LogExcerpt.h"
#include "engine/resources/Application.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace Engine {

namespace {

struct LocalizationState {
    std::string current = "en";
    // Set after a read attempt, even one that gave no texts, so a missing file is not opened and
    // logged again on each lookup.
    bool loaded = false;
    // std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, std::string, std::less<>> texts;
    std::vector<LocalizationManager::LanguageChangedListener> listeners;
    std::string localeOverride;
};

// A function-local static is built on first use, so code that runs before main can call in here
// too.
LocalizationState& State() {
    static LocalizationState state;
    return state;
}

std::map<std::string, std::string, std::less<>> ReadTexts(const std::string& code) {
    std::map<std::string, std::string, std::less<>> texts;
    const std::string label = "data/lang/" + code + ".json";
    std::ifstream file(Application::dataPath() / "lang" / (code + ".json"), std::ios::binary);
    if (!file) {
        Debug::LogError(label + ": cannot be read");
        return texts;
    }
    std::ostringstream buffer;
    buffer << file.rdbuf();
    // The last argument turns parse exceptions off: broken input comes back as a discarded value,
    // tested next.
    const auto document = nlohmann::json::parse(buffer.str(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Debug::LogError(label + (document.is_discarded() ? ": not valid JSON" : ": not a JSON object"));
        return texts;
    }
    for (const auto& [key, value] : document.items()) {
        if (!value.is_string()) {
            Debug::LogError(label + ": " + Excerpt(key) + ": not a string");
            continue;
        }
        texts.emplace(key, value.get<std::string>());
    }
    return texts;
}

void EnsureLoaded() {
    LocalizationState& s = State();
    if (s.loaded)
        return;
    s.texts = ReadTexts(s.current);
    s.loaded = true;
}

} // namespace

const std::vector<CultureInfo>& LocalizationManager::GetSupportedCultures() {
    static const std::vector<CultureInfo> cultures = {
        {"zh-CHS", "简体中文"}, {"en", "English"}, {"fr", "Français"}, {"de", "Deutsch"}, {"ru", "Русский"},
    };
    return cultures;
}

bool LocalizationManager::IsSupported(std::string_view code) {
    for (const auto& culture : GetSupportedCultures())
        if (culture.code == code)
            return true;
    return false;
}

const std::string& LocalizationManager::CurrentLanguage() {
    return State().current;
}

bool LocalizationManager::SetCurrentLanguage(std::string_view code) {
    if (!IsSupported(code)) {
        Debug::LogWarning("language '" + Excerpt(code) + "' is not supported");
        return false;
    }
    LocalizationState& s = State();
    // Before the first load, a switch to "en" has the same code but still has to read the file;
    // after that, the same code skips the read and goes straight to the listeners.
    if (s.current != code || !s.loaded) {
        s.current = std::string(code);
        s.texts = ReadTexts(s.current);
        s.loaded = true;
    }
    // A listener may remove itself or others while being told: call a snapshot.
    const auto listeners = s.listeners;
    // The snapshot fixes who is called: a listener removed during this round is still told, and
    // one added waits for the next switch. A std::exception from one is logged and the round goes
    // on.
    for (const auto& listener : listeners) {
        try {
            listener(s.current);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
    return true;
}

// Returns a copy, so the text stays valid when a later switch replaces the table.
std::string LocalizationManager::GetText(std::string_view key) {
    EnsureLoaded();
    const auto& texts = State().texts;
    const auto it = texts.find(key);
    return it == texts.end() ? std::string(key) : it->second;
}

bool LocalizationManager::HasText(std::string_view key) {
    EnsureLoaded();
    return State().texts.find(key) != State().texts.end();
}

void LocalizationManager::AddLanguageChangedListener(const LanguageChangedListener& listener) {
    auto& listeners = State().listeners;
    for (const auto& existing : listeners)
        if (existing == listener)
            return;
    listeners.push_back(listener);
}

void LocalizationManager::RemoveLanguageChangedListener(const LanguageChangedListener& listener) {
    auto& listeners = State().listeners;
    for (auto it = listeners.begin(); it != listeners.end(); ++it)
        if (*it == listener) {
            // erase invalidates the iterator, so the loop has to end here; Add keeps equal
            // listeners out, so there is no second one to find.
            listeners.erase(it);
            return;
        }
}

std::string LocalizationManager::SystemLocale() {
    if (!State().localeOverride.empty())
        return State().localeOverride;
    // An empty variable counts as unset: LC_ALL="" with LANG="fr_FR.UTF-8" and no LC_MESSAGES
    // gives "fr_FR.UTF-8".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0')
            return value;
    return {};
}

SystemLanguage LocalizationManager::systemLanguage() {
    return SystemLanguageFromLocale(SystemLocale());
}

void LocalizationManager::SetSystemLocaleOverride(std::string_view localeName) {
    State().localeOverride = std::string(localeName);
}

void LocalizationManager::Reset() {
    // Assigns into the same object, so references from CurrentLanguage stay valid and read "en"
    // afterwards.
    State() = LocalizationState{};
}

} // namespace Engine
