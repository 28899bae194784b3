/*
 * Keeps preferences in memory and persists changes to a SQLite table through a background writer
 * thread. Setters and deletions mark map entries dirty; Submit copies those into a batch, the
 * writer runs each batch as one transaction, and a failed batch comes back to mark its keys dirty
 * again. The map belongs to the calling thread, the batch lists are shared under m_WriterMutex,
 * and the connection is the writer's from StartWriter until StopWriter has joined it. Opening
 * checks the file before changing it, moves a damaged one aside, and can fall back to read-only or
 * memory-only.
 */
#include "engine/store/PreferenceStore.h"

#include "engine/log/Debug.h"
#include "engine/platform/AppPaths.h"
#include "engine/time/UtcClock.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace Engine {

namespace {

// How long a statement waits for a lock held by another connection before SQLite reports it as
// busy. While opening, that wait falls on the constructing thread; later it falls on the writer.
constexpr int kBusyTimeoutMs = 1000;
constexpr int kSchemaVersion = 1;
constexpr const char* kSetSchemaVersion = "PRAGMA user_version=1";
// Also serves as the layout probe in CheckLayoutAndLoad. ON CONFLICT(key) only prepares when key
// is unique, so the probe covers that as well as the three column names.
constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// The low byte is the primary code once extended result codes are on. SQLITE_CORRUPT_INDEX, for
// example, is 779, and 779 & 0xff is 11, which is SQLITE_CORRUPT; comparing the whole value would
// miss it.
bool IsBadFileCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Gives 16 characters such as YYYYMMDDThhmmssZ, used in the names of files moved aside. Two moves
// within one second get the same stamp, which is why the callers add a counter.
std::string UtcStamp() {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(UtcClock::Now());
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// Looks at the link itself rather than its target, so a dangling symlink still counts as a name in
// use.
bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// rename(2) that never replaces an existing target; 0 or an errno value.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // These three codes mean that the kernel or file system does not support the call or its flag,
    // so another way is tried. Any other error, EEXIST included, is the final answer.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        return errno;
    }
    // File systems without RENAME_NOREPLACE: link+unlink is just as atomic about the target.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    if (errno == EEXIST) {
        return EEXIST;
    }
    if (Exists(to)) {
        return EEXIST;
    }
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string PathWithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    return path.string() + suffix;
}

} // namespace

// Hashing a view gives the same result as hashing a std::string of the same characters, so a
// stored key and a string_view used to look it up meet in the same bucket.
std::size_t PreferenceStore::KeyHash::operator()(std::string_view key) const noexcept {
    return std::hash<std::string_view>{}(key);
}

PreferenceStore::PreferenceStore(const std::filesystem::path& directory)
    : m_Directory(directory), m_FilePath(directory / kFileName) {
    AppPaths::EnsureDirectory(m_Directory);
    // A failed open does not throw: the map starts empty, reads and writes work on it, and Save
    // returns false as long as there is something to write.
    if (!OpenDatabase()) {
        Debug::LogError("PreferenceStore: " + m_FilePath.string() +
                        " could not be opened; preferences are kept in memory only this session");
    }
    // A read-only connection gets a writer too, since it is the writer that tries to reopen the
    // file for writing. Loading must be over by now: StartWriter sizes its buffers from m_Entries.
    if (m_HasConnection) {
        StartWriter();
    }
}

// The order matters. Save hands over the last changes and waits for them, StopWriter joins the
// thread that uses the connection, and only then may the connection be closed.
PreferenceStore::~PreferenceStore() {
    Save();
    StopWriter();
    CloseDatabase();
}

// ---- Reads ---------------------------------------------------------------------------------

bool PreferenceStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

// A deleted key whose removal is not yet submitted reports None, the same as a key that was never
// set.
PreferenceStore::Kind PreferenceStore::KindOf(std::string_view key) const {
    const Entry* entry = Find(key);
    return entry != nullptr ? entry->kind : Kind::None;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Entry* entry = Find(key);
    // Both branches are made views so that the text is copied once, into the returned string.
    return std::string(entry != nullptr && entry->kind == Kind::String ? std::string_view(entry->text)
                                                                       : defaultValue);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const Entry* entry = Find(key);
    return entry != nullptr && entry->kind == Kind::Int ? entry->intValue : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const Entry* entry = Find(key);
    return entry != nullptr && entry->kind == Kind::Float ? entry->floatValue : defaultValue;
}

// Counted separately because m_Entries.size() would include tombstones, the entries of deleted
// keys that still wait to be committed.
std::size_t PreferenceStore::Count() const {
    return m_Present;
}

// ---- Writes --------------------------------------------------------------------------------

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    // Touch marks the entry dirty and counts it as present, relying on the caller to set a real
    // kind straight after. The other value fields keep their old contents; kind alone decides
    // which one is read.
    Entry& entry = Touch(key);
    entry.kind = Kind::String;
    entry.text.assign(value);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Entry& entry = Touch(key);
    entry.kind = Kind::Int;
    entry.intValue = value;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Entry& entry = Touch(key);
    entry.kind = Kind::Float;
    entry.floatValue = value;
}

// The entry stays in the map as a tombstone of kind None, because the next commit needs the key to
// delete its row. Submit erases it once the batch has a copy. Deleting an absent key, or the same
// key twice, changes nothing and schedules no commit.
void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = m_Entries.find(key);
    if (it == m_Entries.end() || it->second.kind == Kind::None) {
        return;
    }
    it->second.kind = Kind::None;
    --m_Present;
    // An entry that is already dirty is in m_Dirty; adding it again would write the row twice and
    // make Submit visit a node it has just erased.
    if (!it->second.dirty) {
        it->second.dirty = true;
        m_Dirty.push_back(&*it);
    }
    ++m_WriteSerial;
}

void PreferenceStore::DeleteAll() {
    // m_Dirty points into the nodes of m_Entries, so it is emptied before they are destroyed. No
    // tombstones are needed here: m_ClearPending makes the next batch delete all rows first.
    m_Dirty.clear();
    m_Entries.clear();
    m_Present = 0;
    m_ClearPending = true;
    ++m_WriteSerial;
}

// ---- Commit --------------------------------------------------------------------------------

bool PreferenceStore::Save() {
    // Changes from an earlier failed commit become dirty again first, so this call retries them
    // along with the new ones.
    TakeBackFailedCommits();
    if (!HasUnsavedChanges()) {
        return true;
    }
    if (!m_HasConnection) {
        // Logged once per store, since the autosave in Tick would otherwise repeat the message at
        // each retry.
        if (!m_LoggedMemoryOnly) {
            m_LoggedMemoryOnly = true;
            Debug::LogError("PreferenceStore: cannot save, " + m_FilePath.string() + " is not open");
        }
        return false;
    }
    // There may be nothing dirty and still a batch in flight; then nothing new is submitted, but
    // the wait below still applies.
    if (HasDirty()) {
        Submit();
    }
    WaitForCommits();
    // A commit that failed during the wait is turned back into dirty entries here, so they are
    // ready for the next attempt and the result below is false.
    TakeBackFailedCommits();
    return !HasUnsavedChanges();
}

// Save without the wait. The caller learns nothing about the outcome; a failure is picked up by a
// later Tick or Save.
void PreferenceStore::Commit() {
    if (m_HasConnection && HasDirty()) {
        Submit();
    }
}

void PreferenceStore::WaitForCommits() {
    // Without a connection no writer was started, so nothing could have been submitted.
    if (!m_HasConnection) {
        return;
    }
    std::unique_lock lock(m_WriterMutex);
    // Both counters count batches, not calls to Submit: changes that join a waiting batch leave
    // m_Submitted alone, so the two meet exactly when the writer is idle.
    m_CommitDone.wait(lock, [this] { return m_Finished == m_Submitted; });
}

bool PreferenceStore::HasUnsavedChanges() const {
    // m_InFlight is read before m_FailurePending, and the writer sets them in the opposite order.
    // A failing batch is therefore seen either as in flight or as failed, never as neither.
    return HasDirty() || m_InFlight.load(std::memory_order_acquire) != 0 ||
           m_FailurePending.load(std::memory_order_acquire);
}

bool PreferenceStore::IsSaving() const {
    // Turns false with a failed commit and stays so until a later one succeeds: m_LastCommitOk
    // outlasts the taking back of the failed batch.
    return IsPersistent() && m_LastCommitOk.load(std::memory_order_acquire) &&
           !m_FailurePending.load(std::memory_order_acquire);
}

namespace {

// Entries of a snapshot take other keys and values from commit to commit: every copy gets room
// for the longest text seen so far, so the buffers stop growing once the store has been seen.
void AssignKeepingRoom(std::string& out, std::string_view value, std::size_t& longest) {
    // The power of two leaves slack: a buffer too small for a 40-byte value gets room for 64
    // bytes, or more if a longer text has been seen. A buffer that already fits is left as it is.
    longest = std::max(longest, value.size());
    if (out.capacity() < value.size()) {
        out.reserve(std::bit_ceil(std::max<std::size_t>(longest, 32)));
    }
    out.assign(value);
}

} // namespace

// Copies the dirty entries into a batch for the writer and resets the change tracking. Only values
// are handed over, so the caller may go on changing the map while the writer works. Needs a
// running writer, hence the m_HasConnection tests in the callers.
void PreferenceStore::Submit() {
    // While a commit waits for the writer, later changes join it: one commit is being written
    // and at most one waits, however fast commits are asked for, so two batches are all it takes.
    {
        std::lock_guard lock(m_WriterMutex);
        Batch* batch = nullptr;
        // The writer removes a batch from the queue before writing it, so whatever is still queued
        // has not been started and can take more rows.
        const bool joining = !m_Queue.empty();
        if (joining) {
            batch = m_Queue.back();
        } else if (!m_Spare.empty()) {
            batch = m_Spare.back();
            m_Spare.pop_back();
        } else {
            m_Batches.push_back(std::make_unique<Batch>());
            batch = m_Batches.back().get();
            // Room for every batch in each list, so handing batches around never allocates.
            m_Queue.reserve(m_Batches.size());
            m_Spare.reserve(m_Batches.size());
            m_Failed.reserve(m_Batches.size());
        }
        // A reused batch still carries the clear flag and row count of its last commit. A joined
        // one must keep both, as its earlier rows are still unwritten.
        if (!joining) {
            batch->clear = false;
            batch->count = 0;
        }
        // Rows gathered before the DeleteAll are dropped. If the waiting batch holds 5 rows and
        // DeleteAll is followed by one SetInt, it ends up with clear set and a count of 1.
        if (m_ClearPending) {
            batch->clear = true; // everything before is gone: memory holds the whole store now
            batch->count = 0;
        }
        // The vector only grows; count says how many rows are valid. Entries beyond it are
        // leftovers whose string buffers are kept for reuse.
        if (batch->entries.size() < batch->count + m_Dirty.size()) {
            batch->entries.resize(batch->count + m_Dirty.size());
        }
        // A key may appear twice in a joined batch; rows are written in order, so the later wins.
        for (Map::value_type* node : m_Dirty) {
            BatchEntry& out = batch->entries[batch->count++];
            const Entry& entry = node->second;
            AssignKeepingRoom(out.key, node->first, m_LongestText);
            out.kind = entry.kind;
            out.intValue = entry.intValue;
            out.floatValue = entry.floatValue;
            // For other kinds out.text may hold text from an earlier commit; WriteBatch goes by
            // kind and does not read it.
            if (entry.kind == Kind::String) {
                AssignKeepingRoom(out.text, entry.text, m_LongestText);
            }
        }
        if (!joining) {
            m_Queue.push_back(batch);
            // Counted only for a new batch, because the writer raises m_Finished and lowers
            // m_InFlight once per batch.
            ++m_Submitted;
            m_InFlight.fetch_add(1, std::memory_order_acq_rel);
        }
    }
    // Runs after the copy, since erasing a tombstone destroys the key the batch needed. The node
    // pointers in m_Dirty may dangle from here until the clear below.
    for (Map::value_type* node : m_Dirty) {
        node->second.dirty = false;
        if (node->second.kind == Kind::None) {
            m_Entries.erase(m_Entries.find(std::string_view(node->first)));
        }
    }
    m_Dirty.clear();
    m_ClearPending = false;
    // Tick starts a fresh delay with the next change instead of measuring from one that has just
    // been submitted.
    m_PendingSeenByTick = false;
    m_WriterWake.notify_one();
}

bool PreferenceStore::TakeBackFailedCommits() {
    // This runs every frame through Tick, so the usual case costs one atomic load and does not
    // compete with the writer for the mutex.
    if (!m_FailurePending.load(std::memory_order_acquire)) {
        return false;
    }
    std::lock_guard lock(m_WriterMutex);
    // Once merged, a batch holds nothing of value and returns to the spares. The values to write
    // next time come from the map, not from the batch.
    for (Batch* batch : m_Failed) {
        MergeFailed(*batch);
        m_Spare.push_back(batch);
    }
    m_Failed.clear();
    m_FailurePending.store(false, std::memory_order_release);
    return true;
}

// Leaves m_WriteSerial alone, unlike Touch; MergeFailed raises it once for the whole batch.
void PreferenceStore::MarkDirty(Map::value_type& node) {
    if (!node.second.dirty) {
        node.second.dirty = true;
        m_Dirty.push_back(&node);
    }
}

void PreferenceStore::MergeFailed(const Batch& batch) {
    // Memory holds the newest value of every key, so a failed commit only has to say again
    // which keys must be written. After a DeleteAll memory holds the whole store.
    if (batch.clear) {
        // The failed transaction also undid its DELETE, so the table still has its old rows. The
        // retry clears it again, which means every entry in memory must be written, not just those
        // in this batch.
        m_ClearPending = true;
        for (Map::value_type& node : m_Entries) {
            MarkDirty(node);
        }
    }
    for (std::size_t i = 0; i < batch.count; ++i) {
        const BatchEntry& entry = batch.entries[i];
        auto it = m_Entries.find(std::string_view(entry.key));
        if (it != m_Entries.end()) {
            // If the failed batch held a=1 and the key has been set to 2 since, only the key is
            // marked, and the retry writes 2.
            MarkDirty(*it);
        } else if (entry.kind == Kind::None && !m_ClearPending) {
            // A deletion whose tombstone was dropped with the snapshot: it must be said again.
            MarkDirty(*m_Entries.emplace(entry.key, Entry{}).first);
        }
        // A value whose key is gone from memory since was deleted after the snapshot; that
        // deletion is pending or committed on its own.
    }
    ++m_WriteSerial;
}

// Allocates the batches up front and starts the thread last, when the lists it uses are ready.
// Until then the mutex is not needed.
void PreferenceStore::StartWriter() {
    // One batch being written and one waiting (see Submit).
    // Each is sized for the whole store as loaded (twice, for changes that join a waiting one),
    // so the commits of a steady game find their buffers ready; a store far larger than a game's
    // grows its buffers as its commits need them.
    constexpr std::size_t kBatches = 2;
    constexpr std::size_t kPresizedEntries = 1024;
    for (const auto& [key, entry] : m_Entries) {
        m_LongestText = std::max({m_LongestText, key.size(), entry.text.size()});
    }
    // A longest text of 50 bytes gives buffers of 64; with only short texts the floor is 32.
    const std::size_t room = std::bit_ceil(std::max<std::size_t>(m_LongestText, 32));
    for (std::size_t i = 0; i < kBatches; ++i) {
        m_Batches.push_back(std::make_unique<Batch>());
        Batch& batch = *m_Batches.back();
        // 20 loaded entries give 40, raised to 64; 300 give 600; 2000 give 4000, cut to 1024.
        batch.entries.resize(std::clamp<std::size_t>(2 * m_Entries.size(), 64, kPresizedEntries));
        for (BatchEntry& entry : batch.entries) {
            entry.key.reserve(room);
            entry.text.reserve(room);
        }
        m_Spare.push_back(&batch);
    }
    m_Queue.reserve(kBatches);
    m_Failed.reserve(kBatches);
    m_Writer = std::thread([this] { WriterLoop(); });
}

// Does nothing when no writer was started. Otherwise it returns after the writer has worked
// through its queue, as the loop leaves only when the queue is empty.
void PreferenceStore::StopWriter() {
    if (!m_Writer.joinable()) {
        return;
    }
    {
        // Set under the mutex so that the change cannot fall between the writer's test of the flag
        // and its going to sleep, which would lose the wake-up and hang the join.
        std::lock_guard lock(m_WriterMutex);
        m_Stopping = true;
    }
    m_WriterWake.notify_one();
    m_Writer.join();
}

void PreferenceStore::WriterLoop() {
    std::unique_lock lock(m_WriterMutex);
    for (;;) {
        // The predicate also covers a batch queued, or a stop requested, before the thread first
        // got here.
        m_WriterWake.wait(lock, [this] { return !m_Queue.empty() || m_Stopping; });
        if (m_Queue.empty()) {
            return; // stopping, with nothing left to write
        }
        // Taken out of the queue before it is written: nothing joins it any more.
        Batch* batch = m_Queue.front();
        m_Queue.erase(m_Queue.begin());
        // The disk work runs unlocked, so Submit on the calling thread does not wait for it. The
        // batch is in none of the shared lists meanwhile, so nobody else touches it.
        lock.unlock();
        const bool ok = WriteBatch(*batch);
        lock.lock();
        if (ok) {
            m_Spare.push_back(batch);
        } else {
            m_Failed.push_back(batch);
            // Stored before m_InFlight drops, which HasUnsavedChanges relies on. The batch itself
            // waits in m_Failed until the calling thread takes it back.
            m_FailurePending.store(true, std::memory_order_release);
        }
        m_LastCommitOk.store(ok, std::memory_order_release);
        ++m_Finished;
        m_InFlight.fetch_sub(1, std::memory_order_acq_rel);
        m_CommitDone.notify_all();
    }
}

// Runs on the writer thread and writes the batch as all or nothing: any failed step skips the rest
// and ends in a rollback, so a failed batch can be repeated in full.
bool PreferenceStore::WriteBatch(const Batch& batch) {
    // m_Writable is false after a read-only open. Each commit then tries to reopen the file, so
    // saving resumes by itself once the file can be written.
    if (!m_Writable.load(std::memory_order_acquire) && !ReopenForWriting()) {
        if (!m_WriterLoggedFailure) {
            m_WriterLoggedFailure = true;
            Debug::LogError("PreferenceStore: " + m_FilePath.string() +
                            " cannot be written; progress is not being saved, retrying with the next commit");
        }
        return false;
    }
    // IMMEDIATE takes the write lock at the start, so a conflict with another connection shows up
    // here and not halfway through the rows.
    bool ok = Exec("BEGIN IMMEDIATE");
    if (ok && batch.clear) {
        ok = Exec("DELETE FROM prefs");
    }
    for (std::size_t i = 0; ok && i < batch.count; ++i) {
        const BatchEntry& entry = batch.entries[i];
        if (entry.kind == Kind::None) {
            // SQLITE_STATIC lets SQLite read the batch's buffer without copying it. That holds
            // because the batch stays unchanged until StepDone has run the statement and dropped
            // the binding.
            sqlite3_bind_text(m_Delete, 1, entry.key.data(), static_cast<int>(entry.key.size()),
                              SQLITE_STATIC);
            ok = StepDone(m_Delete);
            continue;
        }
        sqlite3_bind_text(m_Upsert, 1, entry.key.data(), static_cast<int>(entry.key.size()), SQLITE_STATIC);
        sqlite3_bind_int(m_Upsert, 2, static_cast<int>(entry.kind));
        switch (entry.kind) {
        case Kind::String:
            sqlite3_bind_text(m_Upsert, 3, entry.text.data(), static_cast<int>(entry.text.size()),
                              SQLITE_STATIC);
            break;
        case Kind::Int:
            sqlite3_bind_int(m_Upsert, 3, entry.intValue);
            break;
        case Kind::Float:
            // Widening a float to double is exact, so the cast back in LoadEntries returns the
            // same number.
            sqlite3_bind_double(m_Upsert, 3, static_cast<double>(entry.floatValue));
            break;
        case Kind::None:
            break;
        }
        ok = StepDone(m_Upsert);
    }
    ok = ok && Exec("COMMIT");
    if (!ok) {
        // One message per outage, however many commits fail in it; the first success below reports
        // the recovery and re-arms it. The error is logged before the ROLLBACK, which would
        // replace the connection's last message.
        if (!m_WriterLoggedFailure) {
            m_WriterLoggedFailure = true;
            LogSqliteError("save failed, changes stay pending");
        }
        // Autocommit is off only inside a transaction. It is already on when BEGIN failed or
        // SQLite rolled back by itself, and a ROLLBACK would then just be another error.
        if (sqlite3_get_autocommit(m_Db) == 0) {
            Exec("ROLLBACK");
        }
        return false;
    }
    if (m_WriterLoggedFailure) {
        m_WriterLoggedFailure = false;
        Debug::Log("PreferenceStore: " + m_FilePath.string() + " is written again; progress is saved");
    }
    m_TransactionsCommitted.fetch_add(1, std::memory_order_acq_rel);
    return true;
}

bool PreferenceStore::ReopenForWriting() {
    // Writer thread: the read-only connection goes, a writing one takes its place if it can.
    CloseDatabase();
    std::string problem;
    OpenResult result = Connect(problem);
    if (result == OpenResult::Ok) {
        result = Configure(problem);
    }
    if (result != OpenResult::Ok) {
        CloseDatabase();
        return false;
    }
    m_Writable.store(true, std::memory_order_release);
    return true;
}

// ---- Engine hooks --------------------------------------------------------------------------

void PreferenceStore::Tick(double unscaledNowSeconds) {
    if (TakeBackFailedCommits()) {
        // Retried one delay from now.
        m_PendingSeenByTick = true;
        m_SerialSeenByTick = m_WriteSerial;
        m_FirstWriteSeenAt = m_LastWriteSeenAt = unscaledNowSeconds;
        return;
    }
    // Also reached when Save or Commit took the changes between two frames; the next write then
    // starts a new delay.
    if (!HasDirty()) {
        m_PendingSeenByTick = false;
        return;
    }
    if (!m_PendingSeenByTick) {
        m_PendingSeenByTick = true;
        m_SerialSeenByTick = m_WriteSerial;
        m_FirstWriteSeenAt = m_LastWriteSeenAt = unscaledNowSeconds;
    } else if (m_SerialSeenByTick != m_WriteSerial) {
        m_SerialSeenByTick = m_WriteSerial;
        m_LastWriteSeenAt = unscaledNowSeconds;
    }
    if (unscaledNowSeconds < m_FirstWriteSeenAt) {
        // The caller's clock restarted; measure from now rather than never committing.
        m_FirstWriteSeenAt = m_LastWriteSeenAt = unscaledNowSeconds;
    }
    const bool quiet = unscaledNowSeconds - m_LastWriteSeenAt >= kAutoSaveDelaySeconds;
    const bool overdue = unscaledNowSeconds - m_FirstWriteSeenAt >= kAutoSaveMaxDelaySeconds;
    if (!quiet && !overdue) {
        return;
    }
    if (m_HasConnection) {
        Submit(); // the writer commits; a failure comes back through TakeBackFailedCommits
    } else if (!Save()) {
        // Without a connection Save cannot succeed, so the delay starts over; otherwise it would
        // be tried again in every frame.
        m_FirstWriteSeenAt = m_LastWriteSeenAt = unscaledNowSeconds;
    }
}

void PreferenceStore::OnPause() {
    Save();
}

void PreferenceStore::OnQuit() {
    Save();
}

// ---- Internals -----------------------------------------------------------------------------

const PreferenceStore::Entry* PreferenceStore::Find(std::string_view key) const {
    // Hides tombstones, so a deleted key reads as absent even while its entry waits for the
    // commit.
    auto it = m_Entries.find(key);
    return it != m_Entries.end() && it->second.kind != Kind::None ? &it->second : nullptr;
}

// Finds or creates the entry for a write and does all its bookkeeping. A tombstone is revived in
// place: it is counted as present again, and being dirty already it is not listed twice.
PreferenceStore::Entry& PreferenceStore::Touch(std::string_view key) {
    auto it = m_Entries.find(key);
    if (it == m_Entries.end()) {
        it = m_Entries.emplace(std::string(key), Entry{}).first;
    }
    if (it->second.kind == Kind::None) {
        ++m_Present; // every caller gives the entry a kind
    }
    if (!it->second.dirty) {
        it->second.dirty = true;
        m_Dirty.push_back(&*it);
    }
    // Raised even when the entry was dirty before, so that rewriting the same key also restarts
    // the quiet period in Tick.
    ++m_WriteSerial;
    return it->second;
}

// Runs the opening steps in order and sorts the outcome: Ok keeps the connection, Failed tries
// read-only, and BadFile moves the file aside and starts over once.
bool PreferenceStore::OpenDatabase() {
    MoveAsideOddCompanions();
    // A bad file is moved aside and the open tried once more on a fresh file.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string problem;
        // Every step before Configure only reads, so a file found bad is moved aside as it was.
        OpenResult result = CheckHeader(problem);
        // The first step that is not Ok stops the rest, and its result and message are kept.
        // Configure must come last, because it is the step that changes the file.
        for (auto step : {&PreferenceStore::Connect, &PreferenceStore::CheckIntegrity,
                          &PreferenceStore::CheckLayoutAndLoad, &PreferenceStore::Configure}) {
            if (result == OpenResult::Ok) {
                result = (this->*step)(problem);
            }
        }
        if (result == OpenResult::Ok) {
            m_HasConnection = true;
            m_Writable.store(true, std::memory_order_release);
            return true;
        }
        // CheckLayoutAndLoad may have filled the map before a later step failed. Without this a
        // second load would count the keys twice, and a fresh store would show values from the
        // damaged file.
        m_Entries.clear();
        m_Present = 0;
        // Closed before the file is renamed, so no open connection follows the old file to its new
        // name.
        CloseDatabase();
        if (result == OpenResult::Failed) {
            // Not writable is not unreadable: the player keeps the save, read-only.
            return OpenReadOnly(problem);
        }
        // The second round started on a fresh file, so a bad result here is not something that
        // moving the file again would cure.
        if (attempt > 0) {
            Debug::LogError("PreferenceStore: " + m_FilePath.string() + ": " + problem);
            return false;
        }
        if (!MoveAside(problem)) {
            return false; // never write over, or beside, a file we could not keep
        }
    }
    return false;
}

namespace {

// A path as a SQLite URI path (RFC 3986 path characters kept, everything else %-escaped).
std::string UriPath(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "file:";
    for (const unsigned char c : path) {
        if (std::isalnum(c) != 0 || std::strchr("/-._~!$&'()*+,;=:@", c) != nullptr) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0f]);
        }
    }
    return out;
}

} // namespace

// Loads the entries through a connection that cannot write. m_Writable stays false, which makes
// the writer try to reopen the file at its first commit.
bool PreferenceStore::OpenReadOnly(const std::string& whyNotWritable) {
    // First as a reader that still sees a WAL left behind; when even that cannot set up its
    // shared memory (the folder cannot be written), as an immutable file, which reads the
    // database as it was last checkpointed.
    const std::string uri = UriPath(m_FilePath.string());
    for (const bool immutable : {false, true}) {
        const std::string name = uri + (immutable ? "?immutable=1" : "");
        if (sqlite3_open_v2(name.c_str(), &m_Db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
            SQLITE_OK) {
            // SQLite usually hands out a handle even when the open fails, and it has to be
            // released before m_Db is reused.
            CloseDatabase();
            continue;
        }
        sqlite3_extended_result_codes(m_Db, 1);
        sqlite3_busy_timeout(m_Db, kBusyTimeoutMs);
        std::string problem;
        if (CheckIntegrity(problem) == OpenResult::Ok && CheckLayoutAndLoad(problem) == OpenResult::Ok) {
            m_HasConnection = true;
            Debug::LogError("PreferenceStore: " + m_FilePath.string() + " cannot be written (" +
                            whyNotWritable +
                            "); the save was opened read-only and progress is not being saved until it "
                            "can be written again");
            return true;
        }
        // A load that broke off may leave some entries behind; the immutable attempt, or the
        // memory-only session, must start from an empty map.
        m_Entries.clear();
        m_Present = 0;
        CloseDatabase();
    }
    Debug::LogError("PreferenceStore: " + m_FilePath.string() + ": " + whyNotWritable);
    return false;
}

void PreferenceStore::MoveAsideOddCompanions() {
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path companion = PathWithSuffix(m_FilePath, suffix);
        std::error_code error;
        const auto status = std::filesystem::symlink_status(companion, error);
        // The status is that of the name itself, so a symlink counts as odd just as a directory
        // does. Regular files are left alone, since they may hold commits that belong to the
        // database.
        if (error || !std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) {
            continue;
        }
        const std::string stamp = UtcStamp();
        int moved = EEXIST;
        std::string aside;
        // Tries the plain stamp, then -1, -2 and so on while the name is taken. Any other error
        // ends the loop, and opening goes on with the companion still in place.
        for (int n = 0; moved == EEXIST && n < 1000; ++n) {
            aside = companion.string() + ".corrupt-" + stamp + (n > 0 ? "-" + std::to_string(n) : "");
            moved = RenameNoReplace(companion, aside);
        }
        if (moved == 0) {
            Debug::LogError("PreferenceStore: " + companion.string() +
                            " is not a file and was moved aside to " + aside);
        } else {
            Debug::LogError("PreferenceStore: " + companion.string() +
                            " is not a file and could not be moved aside: " + std::strerror(moved));
        }
    }
}

PreferenceStore::OpenResult PreferenceStore::CheckHeader(std::string& problem) const {
    // Recognising a foreign file before SQLite opens it keeps its -wal/-shm untouched too.
    std::error_code error;
    const auto size = std::filesystem::file_size(m_FilePath, error);
    if (error || size == 0) {
        return OpenResult::Ok; // absent or empty: SQLite creates or initialises it
    }
    static constexpr char kMagic[] = "SQLite format 3";
    char header[100] = {};
    std::FILE* file = std::fopen(m_FilePath.c_str(), "rb");
    if (file == nullptr) {
        return OpenResult::Ok; // let SQLite report why it cannot be opened
    }
    const std::size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    // A complete header is 100 bytes. A file of 40 bytes is therefore bad, while one of 0 bytes
    // has already been accepted above as new.
    if (got < sizeof header) {
        problem = "file of " + std::to_string(got) + " bytes is shorter than a database header";
        return OpenResult::BadFile;
    }
    // sizeof counts the terminating zero, so 16 bytes are compared; the format's own signature
    // ends in that zero byte as well.
    if (std::memcmp(header, kMagic, sizeof kMagic) != 0) {
        problem = "not a SQLite database";
        return OpenResult::BadFile;
    }
    return OpenResult::Ok;
}

PreferenceStore::OpenResult PreferenceStore::Connect(std::string& problem) {
    const int code =
        sqlite3_open_v2(m_FilePath.c_str(), &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        // The handle can be null when SQLite could not allocate it; then only the code is left to
        // describe the error.
        problem = m_Db != nullptr ? sqlite3_errmsg(m_Db) : sqlite3_errstr(code);
        return IsBadFileCode(code) ? OpenResult::BadFile : OpenResult::Failed;
    }
    sqlite3_extended_result_codes(m_Db, 1);
    sqlite3_busy_timeout(m_Db, kBusyTimeoutMs);
    // Until the file is known to be good, closing must not fold its WAL into it.
    sqlite3_db_config(m_Db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return OpenResult::Ok;
}

PreferenceStore::OpenResult PreferenceStore::CheckIntegrity(std::string& problem) {
    // integrity_check rather than quick_check: it also proves that every index matches its
    // table, and a store of a few hundred keys checks in about a millisecond.
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(m_Db, "PRAGMA integrity_check", -1, &check, nullptr);
    std::string verdict;
    int rows = 0;
    // SQLITE_OK from the prepare gets the loop started, SQLITE_ROW keeps it going, and SQLITE_DONE
    // or an error ends it. A failed prepare skips it altogether.
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(check);
        ++m_StatementsExecuted;
        if (code == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            // All rows are counted but only the first three go into the message, so a badly
            // damaged file does not flood the log.
            if (rows++ < 3) {
                verdict += (verdict.empty() ? "" : "; ") + std::string(text != nullptr ? text : "");
            }
        }
    }
    sqlite3_finalize(check);
    if (code != SQLITE_DONE) {
        problem = sqlite3_errmsg(m_Db);
        return IsBadFileCode(code) ? OpenResult::BadFile : OpenResult::Failed;
    }
    // A sound database answers with exactly one row reading "ok"; anything else is a list of
    // problems.
    if (rows != 1 || verdict != "ok") {
        problem = "integrity_check: " + verdict;
        return OpenResult::BadFile;
    }
    return OpenResult::Ok;
}

// Tells three cases apart: no table yet, a usable table whose rows are loaded, and something else
// under the same name. It only reads, so it also serves the read-only open.
PreferenceStore::OpenResult PreferenceStore::CheckLayoutAndLoad(std::string& problem) {
    // Names of tables, views and indexes share one space in SQLite, compared without case.
    sqlite3_stmt* lookup = nullptr;
    int code = sqlite3_prepare_v2(
        m_Db, "SELECT type FROM sqlite_schema WHERE lower(name) = 'prefs' AND type != 'trigger'", -1, &lookup,
        nullptr);
    code = code == SQLITE_OK ? sqlite3_step(lookup) : code;
    ++m_StatementsExecuted;
    std::string type;
    if (code == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(lookup, 0));
        type = text != nullptr ? text : "";
    }
    sqlite3_finalize(lookup);
    if (code == SQLITE_DONE) {
        return OpenResult::Ok; // a new file: Configure creates the table
    }
    if (code != SQLITE_ROW) {
        problem = sqlite3_errmsg(m_Db);
        return IsBadFileCode(code) ? OpenResult::BadFile : OpenResult::Failed;
    }
    if (type != "table") {
        problem = "\"prefs\" is a " + type + ", not a table";
        return OpenResult::BadFile;
    }
    // Our fixed SQL failing to prepare against an existing table means the table is not ours.
    sqlite3_stmt* probe = nullptr;
    // Preparing compiles the statement without running it, so nothing is written. A table without
    // a kind column, for instance, fails here with SQLITE_ERROR and is treated as a bad file.
    code = sqlite3_prepare_v2(m_Db, kUpsertSql, -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (code == SQLITE_OK && !LoadEntries()) {
        code = sqlite3_errcode(m_Db);
    }
    if (code != SQLITE_OK) {
        problem = std::string("unexpected table layout: ") + sqlite3_errmsg(m_Db);
        return IsBadFileCode(code) || (code & 0xff) == SQLITE_ERROR ? OpenResult::BadFile
                                                                    : OpenResult::Failed;
    }
    return OpenResult::Ok;
}

PreferenceStore::OpenResult PreferenceStore::Configure(std::string& problem) {
    // WAL: a commit appends to the log and never rewrites the database in place, so a kill at
    // any instant leaves either the old or the new state.
    sqlite3_stmt* mode = nullptr;
    int code = sqlite3_prepare_v2(m_Db, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
    code = code == SQLITE_OK ? sqlite3_step(mode) : code;
    ++m_StatementsExecuted;
    if (code == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
        if (text == nullptr || std::strcmp(text, "wal") != 0) {
            Debug::LogWarning("PreferenceStore: " + m_FilePath.string() +
                              ": WAL unavailable, committing through the rollback journal");
        }
    }
    sqlite3_finalize(mode);
    // The order counts: the two statements can be prepared only once the table exists. The value
    // column has no declared type, so SQLite stores what was bound without converting it, and
    // LoadEntries can check the stored type against the kind.
    const bool ok =
        code == SQLITE_ROW && Exec("PRAGMA synchronous=FULL") &&
        Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
             "value) WITHOUT ROWID") &&
        sqlite3_prepare_v3(m_Db, kUpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &m_Upsert, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v3(m_Db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &m_Delete,
                           nullptr) == SQLITE_OK;
    if (!ok) {
        problem = sqlite3_errmsg(m_Db);
        return IsBadFileCode(sqlite3_errcode(m_Db)) ? OpenResult::BadFile : OpenResult::Failed;
    }
    CheckSchemaVersion();
    // The file has passed every check, so closing may fold the log into it again.
    sqlite3_db_config(m_Db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Ok;
}

// Fills the map from the table. A row that makes no sense is logged and skipped, and its key then
// reads as absent; only an SQLite error makes the whole load fail.
bool PreferenceStore::LoadEntries() {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(m_Db, "SELECT key, kind, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
        return false;
    }
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        // Read as bytes with an explicit length, so a zero byte inside a key survives. SQLite
        // returns null for an empty value, hence the fallback.
        const auto* keyText = static_cast<const char*>(sqlite3_column_blob(select, 0));
        const std::string key(keyText != nullptr ? keyText : "",
                              static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        const auto kind = sqlite3_column_int64(select, 1);
        const int valueType = sqlite3_column_type(select, 2);
        Entry entry;
        bool valid = true;
        if (kind == static_cast<int>(Kind::String) && valueType != SQLITE_NULL) {
            const auto* text = static_cast<const char*>(sqlite3_column_blob(select, 2));
            entry.text.assign(text != nullptr ? text : "",
                              static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
            entry.kind = Kind::String;
        } else if (kind == static_cast<int>(Kind::Int) && valueType == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(select, 2);
            // SQLite integers have 64 bits. A stored 3000000000 does not fit and is skipped as
            // unreadable rather than loaded as a wrapped number.
            valid = value >= std::numeric_limits<std::int32_t>::min() &&
                    value <= std::numeric_limits<std::int32_t>::max();
            entry.intValue = static_cast<std::int32_t>(value);
            entry.kind = Kind::Int;
        } else if (kind == static_cast<int>(Kind::Float) &&
                   (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER || valueType == SQLITE_NULL)) {
            // SQLite stores a NaN as NULL; NULL under the float kind can only have been a NaN.
            entry.floatValue = valueType == SQLITE_NULL
                                   ? std::numeric_limits<float>::quiet_NaN()
                                   : static_cast<float>(sqlite3_column_double(select, 2));
            entry.kind = Kind::Float;
        } else {
            valid = false;
        }
        if (!valid) {
            Debug::LogWarning("PreferenceStore: " + m_FilePath.string() + ": key \"" + key +
                              "\": unreadable value, ignored");
            continue;
        }
        m_Entries.insert_or_assign(key, std::move(entry));
        ++m_Present;
    }
    ++m_StatementsExecuted;
    sqlite3_finalize(select);
    // Leaving the loop with anything but SQLITE_DONE means that an error cut the read short and
    // the map may be incomplete.
    return code == SQLITE_DONE;
}

void PreferenceStore::CloseDatabase() {
    // Statements go first, because sqlite3_close refuses to close a connection that still has
    // some. Finalizing null does nothing and the pointers are reset, so calling this twice or
    // after a failed open is fine.
    sqlite3_finalize(m_Upsert);
    sqlite3_finalize(m_Delete);
    m_Upsert = m_Delete = nullptr;
    if (m_Db != nullptr) {
        sqlite3_close(m_Db);
        m_Db = nullptr;
    }
}

// Renames the damaged file and its companions to a free name. Returns true only if all of them
// left, as the caller creates a new database at the old path after that.
bool PreferenceStore::MoveAside(const std::string& reason) {
    const std::string stamp = UtcStamp();
    for (int n = 0; n < 1000; ++n) {
        const std::string aside =
            m_FilePath.string() + ".corrupt-" + stamp + (n > 0 ? "-" + std::to_string(n) : "");
        // The name must be free for the companions too. SQLite finds a log by adding -wal to the
        // database name, so the set stays usable only if all parts share one base name.
        bool free = !Exists(aside);
        for (const char* suffix : kCompanionSuffixes) {
            free = free && !Exists(aside + suffix);
        }
        if (!free) {
            continue;
        }
        const int error = RenameNoReplace(m_FilePath, aside);
        // The name was taken after the test above; the next number is tried.
        if (error == EEXIST) {
            continue;
        }
        if (error != 0) {
            Debug::LogError("PreferenceStore: " + m_FilePath.string() + " is damaged (" + reason +
                            ") and could not be moved aside to " + aside + ": " + std::strerror(error));
            return false;
        }
        // A stale -wal beside a fresh database would be replayed into it, so the companions
        // must leave with the file.
        bool allMoved = true;
        for (const char* suffix : kCompanionSuffixes) {
            const std::filesystem::path companion = PathWithSuffix(m_FilePath, suffix);
            if (!Exists(companion)) {
                continue;
            }
            int companionError = RenameNoReplace(companion, aside + suffix);
            // If a companion's name was taken in the meantime, it gets a number of its own, since
            // leaving it beside the new database would be worse.
            for (int k = 1; companionError == EEXIST && k < 1000; ++k) {
                companionError = RenameNoReplace(companion, aside + suffix + "-" + std::to_string(k));
            }
            if (companionError != 0) {
                allMoved = false;
                Debug::LogError("PreferenceStore: cannot move " + companion.string() +
                                " aside: " + std::strerror(companionError));
            }
        }
        Debug::LogError("PreferenceStore: " + m_FilePath.string() + " is damaged (" + reason +
                        "); it was moved aside to " + aside + " and an empty store starts in its place");
        return allMoved;
    }
    Debug::LogError("PreferenceStore: " + m_FilePath.string() + " is damaged (" + reason +
                    ") and no free name was found to move it aside");
    return false;
}

void PreferenceStore::CheckSchemaVersion() {
    sqlite3_stmt* read = nullptr;
    int version = 0;
    if (sqlite3_prepare_v2(m_Db, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK &&
        sqlite3_step(read) == SQLITE_ROW) {
        version = sqlite3_column_int(read, 0);
    }
    ++m_StatementsExecuted;
    sqlite3_finalize(read);
    // 0 is what SQLite reports for a file whose version was never set, so a new store gets its
    // number here.
    if (version == 0) {
        Exec(kSetSchemaVersion);
    } else if (version > kSchemaVersion) {
        Debug::LogWarning("PreferenceStore: " + m_FilePath.string() + " was written by a newer version (" +
                          std::to_string(version) + "); reading its entries as they are");
    }
}

// Reports only success or failure; the message stays with the connection, where the callers fetch
// it through sqlite3_errmsg.
bool PreferenceStore::Exec(const char* sql) {
    ++m_StatementsExecuted;
    return sqlite3_exec(m_Db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool PreferenceStore::StepDone(sqlite3_stmt* statement) {
    ++m_StatementsExecuted;
    const int code = sqlite3_step(statement);
    // The reset makes the statement ready for the next row, and clearing the bindings drops the
    // pointers into the batch's buffers. The step's own code is saved before, as it decides the
    // result.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE;
}

void PreferenceStore::LogSqliteError(const std::string& what) const {
    Debug::LogError("PreferenceStore: " + m_FilePath.string() + ": " + what + ": " +
                    (m_Db != nullptr ? sqlite3_errmsg(m_Db) : "not open"));
}

} // namespace Engine
