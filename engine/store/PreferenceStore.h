#pragma once
// A crash-safe key-value store in one SQLite file, "prefs.sqlite3", inside a directory.
//
// Every entry lives in memory; reads never touch the disk and writes only change the map and
// mark the entry dirty, so changing a value costs no system call. Save commits every dirty
// entry (deletions and DeleteAll included) in one transaction and does no I/O at all when
// nothing is dirty. One entry per key: the kind written last (string, int or float) wins, and
// reading a key as another kind returns the caller's default.
//
// Durability. The file runs in WAL mode with synchronous=FULL: COMMIT returns only after the
// WAL has been fsync'ed, so a transaction that Save reported as committed survives not only a
// killed process (which WAL with NORMAL already guarantees) but also power loss or a kernel
// panic, which on a phone is exactly what follows a pause with a dying battery. Commits are
// rare (about one per two seconds of play at most), so the extra fsync costs nothing visible.
// An interrupted transaction is rolled back by SQLite at the next open; the file is never
// left half-written.
//
// Bad files. At open the file must be a SQLite database that passes PRAGMA integrity_check
// and has the expected table. When it is not, it is renamed aside with its -wal/-shm/-journal
// companions to "prefs.sqlite3.corrupt-<UTC stamp>[-n]" (never overwriting an older aside
// file, never deleting anything), the problem is logged with both paths, and an empty store
// starts in its place. A zero-length file is an empty SQLite database and opens as such.
// When the file cannot be opened at all (permissions, full disk) the store still works in
// memory, logs the error, and keeps its entries dirty so that a later Save may succeed.
//
// Automatic commits. The owner of the frame loop calls Tick once per frame with the unscaled
// time, OnPause when the app goes to the background and OnQuit before it exits; see below.
//
// Single-threaded: all calls come from the main thread.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class PreferenceStore {
public:
    enum class Kind : std::uint8_t { None = 0, String = 1, Int = 2, Float = 3 };

    static constexpr const char* kFileName = "prefs.sqlite3";
    // A write is committed this long after the last write that followed it...
    static constexpr double kAutoSaveDelaySeconds = 2.0;
    // ...but a steady stream of writes is still committed at least this often.
    static constexpr double kAutoSaveMaxDelaySeconds = 10.0;

    // Opens (or creates) directory/prefs.sqlite3; the directory is created when missing.
    explicit PreferenceStore(const std::filesystem::path& directory);
    // Commits what is dirty, then closes the file.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Reads, from memory.
    bool HasKey(std::string_view key) const;
    Kind KindOf(std::string_view key) const; // None when absent
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::size_t Count() const; // number of keys present

    // Writes, in memory; each marks the entry dirty.
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key); // no-op for a missing key
    void DeleteAll();

    // Commit. True when everything dirty is on disk afterwards (also when nothing was dirty).
    bool Save();
    bool HasUnsavedChanges() const;

    // Engine hooks. Tick commits kAutoSaveDelaySeconds after the last write seen (measured in
    // the caller's unscaled clock, with one-frame resolution), or kAutoSaveMaxDelaySeconds after
    // the first uncommitted one; a failed commit is retried one delay later. OnPause and OnQuit
    // commit at once: a paused phone app may be killed without further notice.
    void Tick(double unscaledNowSeconds);
    void OnPause();
    void OnQuit();

    // Facts for tests and benchmarks.
    const std::filesystem::path& FilePath() const { return m_FilePath; }
    bool IsPersistent() const { return m_Db != nullptr; } // false: memory only, see above
    std::uint64_t TransactionsCommitted() const { return m_TransactionsCommitted; }
    std::uint64_t StatementsExecuted() const { return m_StatementsExecuted; } // every SQL step

private:
    struct Entry {
        Kind kind = Kind::None; // None: deleted, waiting for Save to remove the row
        bool dirty = false;
        std::int32_t intValue = 0;
        float floatValue = 0.0f;
        std::string text;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept;
    };
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    const Entry* Find(std::string_view key) const;
    Entry& Touch(std::string_view key); // finds or inserts, marks dirty, notes the write

    // Opening, in order; each step but the last only reads the file.
    enum class OpenResult { Ok, BadFile, Failed }; // BadFile: move it aside; Failed: memory only
    bool OpenDatabase();
    OpenResult CheckHeader(std::string& problem) const;
    OpenResult Connect(std::string& problem);
    OpenResult CheckIntegrity(std::string& problem);
    OpenResult CheckLayoutAndLoad(std::string& problem);
    OpenResult Configure(std::string& problem);
    bool LoadEntries();
    void CloseDatabase();
    bool MoveAside(const std::string& reason); // true when the file and companions all moved
    void CheckSchemaVersion();
    bool Exec(const char* sql);
    bool StepDone(sqlite3_stmt* statement);
    bool WriteDirty();
    void LogSqliteError(const std::string& what) const;

    std::filesystem::path m_Directory;
    std::filesystem::path m_FilePath;
    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_Upsert = nullptr;
    sqlite3_stmt* m_Delete = nullptr;

    Map m_Entries;
    std::vector<Map::value_type*> m_Dirty; // node pointers stay valid: tombstones wait for Save
    bool m_ClearPending = false;           // DeleteAll not yet committed
    std::size_t m_Present = 0;

    std::uint64_t m_WriteSerial = 0;
    std::uint64_t m_SerialSeenByTick = 0;
    double m_LastWriteSeenAt = 0.0;
    double m_FirstWriteSeenAt = 0.0;
    bool m_PendingSeenByTick = false;
    bool m_LoggedMemoryOnly = false;

    std::uint64_t m_TransactionsCommitted = 0;
    std::uint64_t m_StatementsExecuted = 0;
};

} // namespace Engine
