#pragma once
// The engine's persistent key-value preference store, as a static facade over one open
// PreferenceStore. Reads are served from memory; writes only mark entries dirty; Save commits
// every dirty entry in one SQLite transaction and waits for it. The engine also commits on
// pause and on quit (waiting), and about two seconds after the last uncommitted write (see
// Tick), on the store's writer thread, so the frame never waits for the disk.
//
// One entry per key: int and float of the same key share it and the kind written last wins;
// reading a key as another kind than it holds returns the caller's default.
//
// The store lives in AppPaths::PersistentDataPath() unless the application (or a test) opens
// another directory first. Main thread only.
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class PreferenceStore;

class PlayerPrefs {
public:
    // Opening and closing (the application does this once; tests may reopen).
    static void Open(const std::filesystem::path& directory); // commits and closes any open store first
    static void Close();                                      // commits, then closes
    static bool IsOpen();
    static PreferenceStore& Store(); // opens the default location on first use

    // Has / get / set.
    static bool HasKey(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);

    // Removal and commit.
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

    // False while changes cannot reach the disk (see PreferenceStore::IsSaving); true when no
    // store is open, as there is nothing to lose then.
    static bool IsSaving();

    // Engine loop hooks; each does nothing when no store is open (see PreferenceStore).
    static void Tick(double unscaledNowSeconds); // once per frame: the delayed autosave
    static void OnPause();                       // app going to the background: commit now
    static void OnQuit();                        // before exit: commit now
};

} // namespace Engine
