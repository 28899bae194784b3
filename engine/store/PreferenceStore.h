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
// WAL has been fsync'ed, so a transaction reported as committed survives not only a killed
// process (which WAL with NORMAL already guarantees) but also power loss or a kernel panic,
// which on a phone is exactly what follows a pause with a dying battery. An interrupted
// transaction is rolled back by SQLite at the next open; the file is never left half-written.
//
// The writer. Once open, the connection belongs to a writer thread: a commit takes a snapshot
// of the dirty entries (into buffers reused from commit to commit, so a steady game allocates
// nothing for it), marks them clean and hands the snapshot over; the writer runs the
// transaction and its fsync while the frame goes on. Commits run in the order they were made.
// Save waits for its commit (and every earlier one) to finish; Commit does not. A commit that
// fails puts its entries back to dirty (the values in memory are always the newest), so a later
// commit writes them again.
//
// Bad files. At open the file must be a SQLite database that passes PRAGMA integrity_check
// and has the expected table. When it is not, it is renamed aside with its -wal/-shm/-journal
// companions to "prefs.sqlite3.corrupt-<UTC stamp>[-n]" (never overwriting an older aside
// file, never deleting anything), the problem is logged with both paths, and an empty store
// starts in its place. A zero-length file is an empty SQLite database and opens as such.
// A companion -wal or -shm that is not a regular file (a folder of that name) is moved aside by
// itself before the open: it holds nothing of the store, and SQLite would otherwise fail every
// commit with a misleading "readonly database".
//
// Files that cannot be written (a read-only folder, a full disk). When the file can be read but
// not opened for writing, the saved entries are loaded read-only: the player keeps the save,
// every change stays dirty in memory, IsSaving() is false, and every commit first tries to open
// the file for writing again; the first one that can commits everything that changed. When the
// file cannot even be read, the store works in memory only, logs the error, and keeps its
// entries dirty; Save then reports failure.
//
// Automatic commits. The owner of the frame loop calls Tick once per frame with the unscaled
// time, OnPause when the app goes to the background and OnQuit before it exits; see below.
//
// All calls come from one thread (the main thread); the writer is internal.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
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

    // Commit. Save: true when everything dirty is on disk afterwards (also when nothing was
    // dirty); it waits for the writer. Commit hands what is dirty to the writer and returns at
    // once; WaitForCommits waits until every commit handed over has finished.
    bool Save();
    void Commit();
    void WaitForCommits();
    // Dirty entries, or commits not yet finished or failed and not yet taken back.
    bool HasUnsavedChanges() const;
    // False while changes cannot reach the disk: memory only, opened read-only, or the last
    // commit failed. A successful commit makes it true again.
    bool IsSaving() const;

    // Engine hooks. Tick commits (without waiting) kAutoSaveDelaySeconds after the last write
    // seen (measured in the caller's unscaled clock, with one-frame resolution), or
    // kAutoSaveMaxDelaySeconds after the first uncommitted one; a failed commit is retried one
    // delay after the Tick that sees it failed. OnPause and OnQuit commit and wait: a paused
    // phone app may be killed without further notice.
    void Tick(double unscaledNowSeconds);
    void OnPause();
    void OnQuit();

    // Facts for tests and benchmarks.
    const std::filesystem::path& FilePath() const { return m_FilePath; }
    // Opened for writing (false: memory only or read-only, see above).
    bool IsPersistent() const { return m_Writable.load(std::memory_order_acquire); }
    bool IsReadOnly() const { return m_HasConnection && !IsPersistent(); }
    std::uint64_t TransactionsCommitted() const { return m_TransactionsCommitted.load(); }
    std::uint64_t StatementsExecuted() const { return m_StatementsExecuted.load(); } // every SQL step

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

    // A commit's snapshot of the dirty entries, reused from commit to commit.
    struct BatchEntry {
        std::string key;
        Kind kind = Kind::None; // None: delete the row
        std::int32_t intValue = 0;
        float floatValue = 0.0f;
        std::string text;
    };
    struct Batch {
        bool clear = false; // DeleteAll first
        std::size_t count = 0;
        std::vector<BatchEntry> entries; // the first count are this commit's
    };

    const Entry* Find(std::string_view key) const;
    Entry& Touch(std::string_view key); // finds or inserts, marks dirty, notes the write
    bool HasDirty() const { return !m_Dirty.empty() || m_ClearPending; }
    void MarkDirty(Map::value_type& node);

    // Main thread side of the writer.
    void Submit();                // snapshot, mark clean, hand over
    bool TakeBackFailedCommits(); // true when a failed commit was taken back
    void MergeFailed(const Batch& batch);
    void StartWriter();
    void StopWriter();
    // Writer side.
    void WriterLoop();
    bool WriteBatch(const Batch& batch);
    bool ReopenForWriting();

    // Opening, in order; each step but the last only reads the file.
    enum class OpenResult { Ok, BadFile, Failed }; // BadFile: move it aside; Failed: memory only
    bool OpenDatabase();
    bool OpenReadOnly(const std::string& whyNotWritable);
    void MoveAsideOddCompanions();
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
    void LogSqliteError(const std::string& what) const;

    std::filesystem::path m_Directory;
    std::filesystem::path m_FilePath;
    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_Upsert = nullptr;
    sqlite3_stmt* m_Delete = nullptr;

    bool m_HasConnection = false;           // a connection was opened (perhaps read-only)
    std::atomic<bool> m_Writable{false};    // the connection can write
    std::atomic<bool> m_LastCommitOk{true}; // the latest finished commit succeeded

    // The writer and what is handed between the threads (under m_WriterMutex).
    std::thread m_Writer;
    std::mutex m_WriterMutex;
    std::condition_variable m_WriterWake;
    std::condition_variable m_CommitDone;
    std::vector<Batch*> m_Queue;                   // waiting for the writer, oldest first
    std::vector<Batch*> m_Spare;                   // finished, buffers kept for reuse
    std::vector<Batch*> m_Failed;                  // finished unsuccessfully, to be taken back
    std::vector<std::unique_ptr<Batch>> m_Batches; // owns every batch
    std::uint64_t m_Submitted = 0;                 // main thread only
    std::size_t m_LongestText = 0;                 // main thread only: of any key or value
    std::uint64_t m_Finished = 0;                  // under m_WriterMutex
    std::atomic<bool> m_FailurePending{false};
    std::atomic<std::uint64_t> m_InFlight{0};
    bool m_Stopping = false;
    bool m_WriterLoggedFailure = false; // writer only: one log per stretch of failures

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

    std::atomic<std::uint64_t> m_TransactionsCommitted{0};
    std::atomic<std::uint64_t> m_StatementsExecuted{0};
};

} // namespace Engine
