/*
 * Checks what a preference store does when the database it opens is damaged, foreign, empty or
 * beside odd companion files. The tests plant files in a temporary directory, open a store over
 * them with stderr captured, then look at the files left behind, the log text or the store
 * contents. The clock is fixed for the whole fixture, so the timestamped name that a bad file is
 * moved to is known beforehand. Where a value must be shown to persist, the first store is closed
 * before another one reads the directory.
 */
#include "engine/store/PreferenceStore.h"
#include "engine/time/UtcClock.h"

#include "tests/engine/store/TempDirectory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <vector>

using Engine::PreferenceStore;
using Engine::UtcClock;

namespace {

// 1'800'000'000 s after the epoch is 2027-01-15 08:00:00 UTC.
const UtcClock::TimePoint kMoment{std::chrono::seconds{1'800'000'000}};
// Must stay in step with kMoment: the expected aside names are built from this text, while the
// store takes its time from the fixed clock.
const std::string kStamp = "20270115T080000Z";

// A file that cannot be opened yields an empty string, not an error, so comparing with non-empty
// expected bytes also proves that the file exists.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of the statement, so the bytes are written out
// before a store opens the path.
void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The same seed gives the same bytes on each run, because the output of mt19937 is fixed by the
// C++ standard. A failure can therefore be repeated exactly.
std::string PseudoRandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(generator() & 0xff);
    }
    return bytes;
}

// A healthy store file of many pages, closed (so the WAL is folded into it).
void WriteLargeStore(const std::filesystem::path& directory) {
    PreferenceStore store(directory);
    // The values alone take 600 * 200 = 120000 bytes, about 29 pages of 4096, which leaves room
    // for cutting or damaging the file beyond its first pages.
    for (int i = 0; i < 600; ++i) {
        store.SetString("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
    }
    // A failed ASSERT returns from this helper only. The calling test still runs on, with the
    // failure recorded.
    ASSERT_TRUE(store.Save());
}

std::vector<std::string> FileNames(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives entries in no specified order, so they are sorted to make the list
    // comparable.
    std::sort(names.begin(), names.end());
    return names;
}

class PreferenceStoreRecoveryTest : public ::testing::Test {
protected:
    // The fixed time belongs to UtcClock and not to this object, so TearDown has to reset it or it
    // would carry over into later tests of the same process.
    void SetUp() override { UtcClock::SetFixed(kMoment); }
    void TearDown() override { UtcClock::Reset(); }

    std::filesystem::path DbPath() const { return m_Dir.Path() / PreferenceStore::kFileName; }
    // The extra text goes after the stamp: "-wal" gives the database name followed by
    // ".corrupt-20270115T080000Z-wal", and "-1" gives the first numbered alternative.
    std::filesystem::path AsidePath(const std::string& extra = "") const {
        return DbPath().string() + ".corrupt-" + kStamp + extra;
    }

    // Opens the store over whatever is on disk and returns what it logged.
    std::string OpenCapturingLog(std::unique_ptr<PreferenceStore>& store) {
        ::testing::internal::CaptureStderr();
        // The new store is built before the assignment drops an old one, so pass an empty pointer;
        // otherwise two stores would be open on the directory for a moment.
        store = std::make_unique<PreferenceStore>(m_Dir.Path());
        return ::testing::internal::GetCapturedStderr();
    }

    // The fresh store in place of a bad file is a real, working one.
    void ExpectFreshWorkingStore(std::unique_ptr<PreferenceStore>& store) {
        EXPECT_TRUE(store->IsPersistent()) << "a fresh file-backed store starts";
        EXPECT_EQ(store->Count(), 0u) << "the fresh store is empty";
        store->SetInt("after", 9);
        ASSERT_TRUE(store->Save()) << "the fresh store commits";
        // Closes the caller's store and leaves its pointer empty. The value read next must then
        // come from the file and not from the first store's memory.
        store.reset();
        PreferenceStore reopened(m_Dir.Path());
        EXPECT_EQ(reopened.GetInt("after", 0), 9) << "the fresh store persists";
    }

    TestSupport::TempDirectory m_Dir;
};

} // namespace

TEST_F(PreferenceStoreRecoveryTest, BadFilesAreMovedAsideUnchangedAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& directory, const std::filesystem::path& db)> make;
    };
    const std::vector<Case> cases = {
        {"garbage bytes", [](auto&, auto& db) { WriteAll(db, PseudoRandomBytes(8192, 1)); }},
        {"a text file", [](auto&, auto& db) { WriteAll(db, "coins=100\nlevel=3\n"); }},
        {"header cut short",
         [](auto& dir, auto& db) {
             // The header of an SQLite file is 100 bytes long, so 50 bytes keep its opening
             // signature but lose the rest.
             WriteLargeStore(dir);
             std::filesystem::resize_file(db, 50);
         }},
        {"database truncated to half",
         [](auto& dir, auto& db) {
             // The header and the first pages stay intact here; the damage is that the file ends
             // long before the pages that the header counts.
             WriteLargeStore(dir);
             std::filesystem::resize_file(db, std::filesystem::file_size(db) / 2);
         }},
        {"a damaged page",
         [](auto& dir, auto& db) {
             WriteLargeStore(dir);
             std::string bytes = ReadAll(db);
             // Guarantees that the bytes replaced below, 20480 to 20991, lie inside the file. With
             // a shorter one, replace could throw or make the file grow.
             ASSERT_GT(bytes.size(), 6u * 4096);
             // Offset 5 * 4096 is the start of the sixth page at a page size of 4096. Swapping 512
             // bytes for 512 keeps the file size, so only the content gives the damage away.
             bytes.replace(5 * 4096, 512, PseudoRandomBytes(512, 2));
             WriteAll(db, bytes);
         }},
        {"a SQLite file of another layout",
         [](auto&, auto& db) {
             sqlite3* handle = nullptr;
             ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
             // This is a valid database for SQLite itself; only the columns of its prefs table
             // differ from what the store uses.
             ASSERT_EQ(sqlite3_exec(handle, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2);",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_close(handle);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs its own directory: with the clock fixed, all cases share one stamp, and
        // an aside file from an earlier case would already hold the expected name.
        TestSupport::TempDirectory dir;
        const auto db = dir.Path() / PreferenceStore::kFileName;
        const std::filesystem::path aside = db.string() + ".corrupt-" + kStamp;
        c.make(dir.Path(), db);
        // Has to be read before the store opens, since opening moves the file away and puts a
        // fresh one in its place.
        const std::string original = ReadAll(db);

        ::testing::internal::CaptureStderr();
        auto store = std::make_unique<PreferenceStore>(dir.Path());
        const std::string log = ::testing::internal::GetCapturedStderr();

        ASSERT_TRUE(std::filesystem::exists(aside)) << "the bad file is moved to " << aside;
        EXPECT_EQ(ReadAll(aside), original) << "the bad file is kept byte for byte";
        EXPECT_NE(log.find(db.string()), std::string::npos) << "the log names the store file: " << log;
        EXPECT_NE(log.find(aside.string()), std::string::npos) << "the log names the aside file: " << log;
        EXPECT_NE(log.find("[error]"), std::string::npos) << "the problem is logged as an error: " << log;
        EXPECT_TRUE(store->IsPersistent()) << "a fresh file-backed store starts";
        EXPECT_EQ(store->Count(), 0u) << "the fresh store is empty";
        store->SetInt("after", 9);
        ASSERT_TRUE(store->Save()) << "the fresh store commits";
        store.reset();
        PreferenceStore reopened(dir.Path());
        EXPECT_EQ(reopened.GetInt("after", 0), 9) << "the fresh store persists";
        // Compared a second time because a save, a close and a reopen have happened since the
        // first check.
        EXPECT_EQ(ReadAll(aside), original) << "the aside file is never written to";
    }
}

TEST_F(PreferenceStoreRecoveryTest, AZeroLengthFileIsAnEmptyStore) {
    WriteAll(DbPath(), "");
    std::unique_ptr<PreferenceStore> store;
    const std::string log = OpenCapturingLog(store);
    EXPECT_EQ(log, "") << "a zero-length file is what SQLite creates before the first commit: no error";
    EXPECT_FALSE(std::filesystem::exists(AsidePath())) << "a zero-length file is not moved aside";
    ExpectFreshWorkingStore(store);
}

TEST_F(PreferenceStoreRecoveryTest, CompanionFilesLeaveWithTheBadFile) {
    // Different seeds give the three files different contents, so a mix-up between them would show
    // in the comparisons below.
    const std::string db = PseudoRandomBytes(4096, 3);
    const std::string wal = PseudoRandomBytes(4096, 4);
    const std::string shm = PseudoRandomBytes(32768, 5);
    WriteAll(DbPath(), db);
    WriteAll(DbPath().string() + "-wal", wal);
    WriteAll(DbPath().string() + "-shm", shm);
    std::unique_ptr<PreferenceStore> store;
    const std::string log = OpenCapturingLog(store);
    EXPECT_EQ(ReadAll(AsidePath()), db) << "the database is kept";
    // SQLite looks for a WAL under the database name plus "-wal". With the suffix after the stamp,
    // the moved files still belong together by name.
    EXPECT_EQ(ReadAll(AsidePath("-wal")), wal) << "its WAL is kept beside it, unchanged";
    EXPECT_EQ(ReadAll(AsidePath("-shm")), shm) << "its shared-memory file is kept beside it, unchanged";
    ExpectFreshWorkingStore(store);
}

TEST_F(PreferenceStoreRecoveryTest, AnOlderAsideFileIsNeverOverwritten) {
    // Takes the plain aside name in advance, so that each bad file below needs a numbered one.
    WriteAll(AsidePath(), "older aside file");
    WriteAll(AsidePath("-wal"), "older aside wal");
    const std::vector<std::string> garbage = {"first bad file", "second bad file", "third bad file"};
    for (std::size_t i = 0; i < garbage.size(); ++i) {
        // Overwrites the fresh store left by the previous round. The padding makes each file
        // longer than the 100 bytes of an SQLite header, so shortness is not what makes it bad.
        WriteAll(DbPath(), garbage[i] + std::string(200, 'x'));
        std::unique_ptr<PreferenceStore> store;
        const std::string log = OpenCapturingLog(store);
        // Numbers start at 1: round 0 expects "-1", and round 2 expects "-3" because the two
        // earlier names are taken by then.
        const auto expected = AsidePath("-" + std::to_string(i + 1));
        EXPECT_EQ(ReadAll(expected), garbage[i] + std::string(200, 'x'))
            << "bad file " << i << " goes to the next free name " << expected;
        EXPECT_NE(log.find(expected.string()), std::string::npos) << "the log names the chosen aside file";
        store.reset();
    }
    EXPECT_EQ(ReadAll(AsidePath()), "older aside file") << "the oldest aside file is untouched";
    EXPECT_EQ(ReadAll(AsidePath("-wal")), "older aside wal") << "the oldest aside WAL is untouched";
}

TEST_F(PreferenceStoreRecoveryTest, AGarbageWalBesideAGoodFileKeepsTheCommittedData) {
    {
        // The inner block closes this store, which folds the commit into the database file. The
        // garbage WAL written afterwards therefore hides no real data.
        PreferenceStore store(m_Dir.Path());
        store.SetInt("coins", 77);
        ASSERT_TRUE(store.Save());
    }
    WriteAll(DbPath().string() + "-wal", PseudoRandomBytes(8192, 6));
    std::unique_ptr<PreferenceStore> store;
    OpenCapturingLog(store);
    EXPECT_EQ(store->GetInt("coins", 0), 77) << "a WAL that fails its checksums is ignored, the data stays";
    EXPECT_FALSE(std::filesystem::exists(AsidePath())) << "a good file is not moved aside";
}

TEST_F(PreferenceStoreRecoveryTest, AGoodFileIsLeftWhereItIs) {
    WriteLargeStore(m_Dir.Path());
    std::unique_ptr<PreferenceStore> store;
    const std::string log = OpenCapturingLog(store);
    EXPECT_EQ(log, "") << "a healthy file opens silently";
    EXPECT_EQ(store->Count(), 600u) << "every entry loads";
    store.reset();
    const std::vector<std::string> expected = {PreferenceStore::kFileName};
    // Comparing the whole list also catches a leftover WAL, a shared-memory file or an aside file.
    EXPECT_EQ(FileNames(m_Dir.Path()), expected) << "after a clean close only the database file remains";
}

// A view (or an index) named prefs is as foreign as a bad file: the file goes aside, a fresh
// store starts, instead of a store that cannot write to its own table.
TEST_F(PreferenceStoreRecoveryTest, APrefsViewInsteadOfTheTableIsMovedAside) {
    // The first view offers the columns key, kind and value, so reading from it could work and
    // only writing would fail. The second relies on SQLite ignoring case in names, and the third
    // uses the name for an index.
    for (const char* schema :
         {"CREATE TABLE other(k, v); CREATE VIEW prefs AS SELECT k AS key, 1 AS kind, v AS value "
          "FROM other;",
          "CREATE TABLE other(k, v); CREATE VIEW PREFS AS SELECT k, v FROM other;",
          "CREATE TABLE other(k, v); CREATE INDEX prefs ON other(k);"}) {
        SCOPED_TRACE(schema);
        // Clears the aside file of the previous round, which would otherwise occupy the expected
        // name. remove_all deletes the directory too, hence the next line.
        std::filesystem::remove_all(m_Dir.Path());
        std::filesystem::create_directories(m_Dir.Path());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        const std::string original = ReadAll(DbPath());
        std::unique_ptr<PreferenceStore> store;
        const std::string log = OpenCapturingLog(store);
        EXPECT_TRUE(ReadAll(AsidePath()) == original) << "the file with the view is moved aside unchanged";
        EXPECT_NE(log.find("not a table"), std::string::npos) << "the log says what was wrong: " << log;
        ExpectFreshWorkingStore(store);
    }
}

// A folder where SQLite keeps its shared memory (or its WAL) holds nothing of the store: it is
// moved aside by itself and the save opens and commits as usual.
TEST_F(PreferenceStoreRecoveryTest, ACompanionThatIsAFolderIsMovedAsideAndTheSaveStaysWritable) {
    for (const char* suffix : {"-shm", "-wal"}) {
        SCOPED_TRACE(suffix);
        std::filesystem::remove_all(m_Dir.Path());
        std::filesystem::create_directories(m_Dir.Path());
        {
            // Closed before the folder is made, because an open store may hold a regular file
            // under the companion's name and the folder could not be created there.
            PreferenceStore store(m_Dir.Path());
            store.SetInt("coins", 41);
            ASSERT_TRUE(store.Save());
        }
        const std::filesystem::path folder = DbPath().string() + suffix;
        // The nested folder makes the companion non-empty, so the later check can tell a move from
        // a delete and recreate.
        std::filesystem::create_directories(folder / "inside");
        std::unique_ptr<PreferenceStore> store;
        const std::string log = OpenCapturingLog(store);
        EXPECT_EQ(store->GetInt("coins", 0), 41) << "the save is read";
        EXPECT_TRUE(store->IsPersistent()) << "the save is open for writing";
        store->SetInt("coins", 42);
        ::testing::internal::CaptureStderr();
        // Captured apart from the opening log, so a read-only error found here can only come from
        // this commit.
        const bool saved = store->Save();
        const std::string saveLog = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(saved) << "the commit succeeds: " << saveLog;
        EXPECT_EQ(saveLog.find("readonly"), std::string::npos) << "no read-only error: " << saveLog;
        // Here the stamp follows the companion's own suffix, as in "-shm.corrupt-" plus the stamp.
        // When a bad database takes its companions along, the order is the reverse.
        const std::filesystem::path aside = folder.string() + ".corrupt-" + kStamp;
        EXPECT_TRUE(std::filesystem::is_directory(aside / "inside")) << "the folder is kept aside as it was";
        EXPECT_NE(log.find(aside.string()), std::string::npos) << "the log names where it went: " << log;
        store.reset();
        PreferenceStore reopened(m_Dir.Path());
        EXPECT_EQ(reopened.GetInt("coins", 0), 42) << "the commit reached the file";
    }
}
