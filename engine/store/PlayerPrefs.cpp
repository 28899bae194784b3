/*
 * Forwards each static preference call to one process-wide PreferenceStore held in a
 * function-local static. Key access and Save go through Store(), which opens the default location
 * on demand. IsOpen, IsSaving and the engine hooks look at the pointer directly, so a query or a
 * frame tick does not create a store.
 */
#include "engine/store/PlayerPrefs.h"

#include "engine/platform/AppPaths.h"
#include "engine/store/PreferenceStore.h"

#include <memory>

namespace Engine {

namespace {

// Starts out null, and null is the whole of the closed state: there is no separate flag to keep in
// step.
std::unique_ptr<PreferenceStore>& Current() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

} // namespace

void PlayerPrefs::Open(const std::filesystem::path& directory) {
    // The old store is destroyed before the new one is built, so reopening the same directory
    // reads what the old one committed on its way out.
    Close();
    Current() = std::make_unique<PreferenceStore>(directory);
}

void PlayerPrefs::Close() {
    Current().reset();
}

bool PlayerPrefs::IsOpen() {
    return Current() != nullptr;
}

// After Close, the next key access lands here and opens the default directory, not the one last
// given to Open.
PreferenceStore& PlayerPrefs::Store() {
    if (!Current()) {
        Current() = std::make_unique<PreferenceStore>(AppPaths::PersistentDataPath());
    }
    return *Current();
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}

void PlayerPrefs::Save() {
    Store().Save();
}

bool PlayerPrefs::IsSaving() {
    return !Current() || Current()->IsSaving();
}

void PlayerPrefs::Tick(double unscaledNowSeconds) {
    if (Current()) {
        Current()->Tick(unscaledNowSeconds);
    }
}

void PlayerPrefs::OnPause() {
    if (Current()) {
        Current()->OnPause();
    }
}

void PlayerPrefs::OnQuit() {
    if (Current()) {
        Current()->OnQuit();
    }
}

} // namespace Engine
