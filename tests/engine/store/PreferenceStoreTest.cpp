/*
 * Pins down how a preference store behaves in memory, on disk and over time. Many tests change a
 * store, commit by one route (Save, a lifecycle hook, Tick, Commit or the destructor) and open
 * another store on the same directory to see what reached the file. Others compare transaction
 * counts, statement counts and file states to show that nothing was written. Commits begun by Tick
 * or Commit run on a writer thread, so those tests call WaitForCommits before they look at the
 * result. Time comes only from the numbers given to Tick, so no test has to sleep.
 */
#include "engine/store/PreferenceStore.h"

#include "tests/engine/store/TempDirectory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

using Engine::PreferenceStore;
using Kind = Engine::PreferenceStore::Kind;

namespace {

// Size and modification time of a file, or nullopt when it does not exist.
struct FileState {
    off_t size = 0;
    // Seconds and nanoseconds joined in one integer. A time of 1.8e9 seconds becomes 1.8e18, well
    // below the 9.2e18 that a 64-bit long long can hold.
    long long mtimeNs = 0;
    // Needed to compare the optionals in EXPECT_EQ. Two empty optionals are equal, so a file that
    // is absent both before and after counts as untouched.
    bool operator==(const FileState&) const = default;
};

std::optional<FileState> StateOf(const std::filesystem::path& path) {
    struct stat info {};
    // Any failure of stat ends here, not just a missing file.
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileState{info.st_size, info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec};
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    // Can be called repeatedly in one test, each time over the same directory. The caller owns the
    // store, and dropping it closes the file and commits what is pending.
    std::unique_ptr<PreferenceStore> OpenStore() { return std::make_unique<PreferenceStore>(m_Dir.Path()); }
    std::filesystem::path DbPath() const { return m_Dir.Path() / PreferenceStore::kFileName; }

    TestSupport::TempDirectory m_Dir;
};

} // namespace

TEST_F(PreferenceStoreTest, OpensAPersistentStoreInTheGivenDirectory) {
    auto store = OpenStore();
    EXPECT_TRUE(store->IsPersistent()) << "a writable directory gives a file-backed store";
    EXPECT_EQ(store->FilePath(), DbPath()) << "the store lives in prefs.sqlite3 of its directory";
    EXPECT_TRUE(std::filesystem::exists(DbPath())) << "the database file is created at open";
    EXPECT_EQ(store->Count(), 0u) << "a new store is empty";
}

TEST_F(PreferenceStoreTest, CreatesAMissingDirectory) {
    // Two levels are missing, so creating only the last one would not be enough.
    const auto nested = m_Dir.Path() / "a" / "b";
    PreferenceStore store(nested);
    EXPECT_TRUE(store.IsPersistent()) << "the nested directory is created";
    EXPECT_TRUE(std::filesystem::is_regular_file(nested / PreferenceStore::kFileName));
}

TEST_F(PreferenceStoreTest, EachKindReadsBackWhatWasWrittenBeforeAndAfterReopen) {
    // Only the field that matches the kind is used; the other two are fillers.
    struct Case {
        const char* key;
        Kind kind;
        std::string text;
        int intValue;
        float floatValue;
    };
    // The values sit at the edges of what may get lost on the way. "s.nul" passes its length of 3
    // because a plain literal would end at the NUL, and "f.tiny" would turn into 0 if subnormals
    // were flushed. A float such as 0.1f fits exactly in the 8-byte REAL of SQLite, so exact
    // equality can be asked for. The last row shows that an empty key is a legal one.
    const std::vector<Case> cases = {
        {"s.plain", Kind::String, "hello", 0, 0},
        {"s.empty", Kind::String, "", 0, 0},
        {"s.chinese", Kind::String, "\xE8\xA7\x86\xE9\xA2\x91\xE5\xB9\xBF\xE5\x91\x8A", 0, 0},
        {"s.nul", Kind::String, std::string("a\0b", 3), 0, 0},
        {"s.json", Kind::String, R"({"Team":"x","Id":1})", 0, 0},
        {"i.zero", Kind::Int, "", 0, 0},
        {"i.min", Kind::Int, "", std::numeric_limits<int>::min(), 0},
        {"i.max", Kind::Int, "", std::numeric_limits<int>::max(), 0},
        {"f.frac", Kind::Float, "", 0, 0.1f},
        {"f.negative", Kind::Float, "", 0, -12345.678f},
        {"f.tiny", Kind::Float, "", 0, std::numeric_limits<float>::denorm_min()},
        {"f.inf", Kind::Float, "", 0, std::numeric_limits<float>::infinity()},
        {"", Kind::Int, "", 42, 0},
    };
    // Runs once on the store that was written and once on a reopened one, so a failure tells
    // whether memory or the file lost the value. A failed ASSERT leaves only this lambda.
    auto check = [&](const PreferenceStore& store, const char* when) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(when) + " key \"" + c.key + "\"");
            ASSERT_TRUE(store.HasKey(c.key)) << "a written key exists";
            EXPECT_EQ(store.KindOf(c.key), c.kind) << "the kind written is the kind held";
            switch (c.kind) {
            case Kind::String:
                // The defaults passed in this switch differ from each value in the table, so a
                // read that falls back to its default cannot pass by accident.
                EXPECT_EQ(store.GetString(c.key, "default"), c.text) << "the exact bytes come back";
                break;
            case Kind::Int:
                EXPECT_EQ(store.GetInt(c.key, -7), c.intValue) << "the exact integer comes back";
                break;
            // Stands for Kind::Float, the one remaining kind in the table. The writing loop below
            // ends in the same way, so a new kind would need a branch in both.
            default:
                EXPECT_EQ(store.GetFloat(c.key, -7.0f), c.floatValue) << "the exact float comes back";
                break;
            }
        }
    };
    {
        auto store = OpenStore();
        for (const Case& c : cases) {
            if (c.kind == Kind::String) {
                store->SetString(c.key, c.text);
            } else if (c.kind == Kind::Int) {
                store->SetInt(c.key, c.intValue);
            } else {
                store->SetFloat(c.key, c.floatValue);
            }
        }
        check(*store, "in memory");
        ASSERT_TRUE(store->Save()) << "the commit succeeds";
    }
    auto reopened = OpenStore();
    // Holds only while the keys in the table are distinct; a repeated key would make the count
    // smaller than the table.
    EXPECT_EQ(reopened->Count(), cases.size()) << "every key was stored";
    check(*reopened, "after reopen");
}

TEST_F(PreferenceStoreTest, NaNSurvivesAReopen) {
    {
        auto store = OpenStore();
        // Kept out of the table above because NaN never equals itself, so EXPECT_EQ would fail
        // even on a correct value. SQLite also turns a bound NaN into NULL, so it cannot come back
        // as an ordinary REAL.
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        ASSERT_TRUE(store->Save());
    }
    auto store = OpenStore();
    EXPECT_EQ(store->KindOf("nan"), Kind::Float) << "a NaN is still a float entry after reopen";
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 1.0f))) << "a NaN reads back as NaN, not as the default";
}

TEST_F(PreferenceStoreTest, MissingKeysAndOtherKindsGiveTheCallersDefault) {
    auto store = OpenStore();
    store->SetString("s", "text");
    store->SetInt("i", 5);
    store->SetFloat("f", 2.5f);
    // One row reads the same key as all three kinds. The expected value differs from the default
    // only in the column of the kind that the key holds.
    struct Case {
        const char* key;
        const char* stringDefault;
        int intDefault;
        float floatDefault;
        std::string expectedString;
        int expectedInt;
        float expectedFloat;
    };
    const std::vector<Case> cases = {
        {"missing", "dflt", 11, 1.5f, "dflt", 11, 1.5f},
        {"s", "dflt", 11, 1.5f, "text", 11, 1.5f},
        {"i", "dflt", 11, 1.5f, "dflt", 5, 1.5f},
        {"f", "dflt", 11, 1.5f, "dflt", 11, 2.5f},
    };
    // No conversion takes place between kinds: "i" holds 5, yet a float read gives the default 1.5
    // and not 5.0.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("key ") + c.key);
        EXPECT_EQ(store->GetString(c.key, c.stringDefault), c.expectedString)
            << "a string read of a non-string key gives the default";
        EXPECT_EQ(store->GetInt(c.key, c.intDefault), c.expectedInt)
            << "an int read of a non-int key gives the default";
        EXPECT_EQ(store->GetFloat(c.key, c.floatDefault), c.expectedFloat)
            << "a float read of a non-float key gives the default";
    }
    EXPECT_EQ(store->GetString("missing"), "") << "the default default is the empty string";
    EXPECT_EQ(store->GetInt("missing"), 0) << "the default default is 0";
}

TEST_F(PreferenceStoreTest, TheKindWrittenLastWinsAndIsWhatPersists) {
    // Each neighbouring pair changes kind, and the last sequence returns to the kind it began
    // with, so an earlier entry that was left behind would show.
    const std::vector<std::vector<Kind>> sequences = {
        {Kind::Int, Kind::Float},
        {Kind::Float, Kind::Int},
        {Kind::String, Kind::Int},
        {Kind::Int, Kind::String},
        {Kind::Float, Kind::String, Kind::Int},
        {Kind::Int, Kind::Float, Kind::Int},
    };
    for (std::size_t i = 0; i < sequences.size(); ++i) {
        // All sequences share one directory but use separate keys, so the keys of earlier rounds
        // are still there when a store is opened.
        const std::string key = "key" + std::to_string(i);
        {
            auto store = OpenStore();
            for (Kind kind : sequences[i]) {
                if (kind == Kind::String) {
                    store->SetString(key, "s");
                } else if (kind == Kind::Int) {
                    store->SetInt(key, 3);
                } else {
                    store->SetFloat(key, 0.75f);
                }
            }
            // In round 4 three kinds are written to "key4", and with key0 to key3 loaded from disk
            // the count is 5.
            EXPECT_EQ(store->Count(), i + 1) << "one entry per key however many kinds were written";
            ASSERT_TRUE(store->Save());
        }
        auto store = OpenStore();
        const Kind last = sequences[i].back();
        SCOPED_TRACE("sequence " + std::to_string(i));
        EXPECT_EQ(store->KindOf(key), last) << "the last kind written is the one stored";
        // The three reads together show that only one kind is left. For sequence 0, which ends in
        // Float, they give "d", -1 and 0.75.
        EXPECT_EQ(store->GetString(key, "d"), last == Kind::String ? "s" : "d");
        EXPECT_EQ(store->GetInt(key, -1), last == Kind::Int ? 3 : -1);
        EXPECT_EQ(store->GetFloat(key, -1.0f), last == Kind::Float ? 0.75f : -1.0f);
    }
}

TEST_F(PreferenceStoreTest, DeleteRemovesTheKeyInMemoryAndOnDiskAfterSave) {
    {
        auto store = OpenStore();
        store->SetInt("keep", 1);
        store->SetInt("gone", 2);
        store->SetString("brief", "x");
        ASSERT_TRUE(store->Save());
        store->DeleteKey("gone");
        store->DeleteKey("never-existed");
        // "brief" is already on disk as "x". Cancelling just this unsaved write on deletion would
        // bring "x" back at the next open, so the deletion has to be committed as well.
        store->SetString("brief", "y");
        store->DeleteKey("brief");
        EXPECT_FALSE(store->HasKey("gone")) << "a deleted key is gone at once";
        EXPECT_FALSE(store->HasKey("brief")) << "a key written then deleted before Save is gone";
        EXPECT_EQ(store->GetInt("gone", 9), 9) << "a deleted key reads as the default";
        EXPECT_EQ(store->Count(), 1u) << "only the kept key counts";
        ASSERT_TRUE(store->Save());
    }
    auto store = OpenStore();
    EXPECT_TRUE(store->HasKey("keep")) << "an untouched key stays";
    EXPECT_FALSE(store->HasKey("gone")) << "the deletion was committed";
    EXPECT_FALSE(store->HasKey("brief")) << "the deletion of a rewritten key was committed";
    EXPECT_EQ(store->Count(), 1u);
}

TEST_F(PreferenceStoreTest, DeleteThenWriteAgainKeepsTheNewValue) {
    {
        auto store = OpenStore();
        store->SetInt("k", 1);
        ASSERT_TRUE(store->Save());
        // Delete and rewrite fall into the same commit, and the kind changes from int to string. A
        // deletion carried out after the write would lose the new value.
        store->DeleteKey("k");
        store->SetString("k", "back");
        ASSERT_TRUE(store->Save());
    }
    auto store = OpenStore();
    EXPECT_EQ(store->GetString("k", "none"), "back") << "the write after the delete wins";
}

TEST_F(PreferenceStoreTest, DeleteAllRemovesEveryKeyAndLaterWritesSurvive) {
    {
        auto store = OpenStore();
        for (int i = 0; i < 50; ++i) {
            store->SetInt("k" + std::to_string(i), i);
        }
        ASSERT_TRUE(store->Save());
        store->SetInt("k1", 100); // dirty when DeleteAll comes
        store->DeleteAll();
        EXPECT_EQ(store->Count(), 0u) << "DeleteAll empties the store at once";
        EXPECT_FALSE(store->HasKey("k1")) << "a dirty key is removed too";
        // Belongs to the same Save as the DeleteAll, so the clearing has to take effect before
        // this write. The count of 1 after reopening also shows that the dirty k1 did not return.
        store->SetInt("after", 7);
        ASSERT_TRUE(store->Save());
    }
    auto store = OpenStore();
    EXPECT_EQ(store->Count(), 1u) << "only the key written after DeleteAll is on disk";
    EXPECT_EQ(store->GetInt("after", 0), 7);
}

TEST_F(PreferenceStoreTest, WritesReachTheFileOnlyThroughSave) {
    // Stays open for the whole test, so neither reader can be seeing a commit made by its
    // destructor.
    auto writer = OpenStore();
    writer->SetInt("committed", 1);
    ASSERT_TRUE(writer->Save());
    writer->SetInt("pending", 2);
    writer->SetInt("committed", 3);
    {
        // A second connection sees exactly what is on disk.
        PreferenceStore reader(m_Dir.Path());
        EXPECT_EQ(reader.GetInt("committed", -1), 1) << "a change not yet saved is not on disk";
        EXPECT_FALSE(reader.HasKey("pending")) << "a key not yet saved is not on disk";
    }
    ASSERT_TRUE(writer->Save());
    // A new store is opened after the Save, so it loads the file as it is now.
    PreferenceStore reader(m_Dir.Path());
    EXPECT_EQ(reader.GetInt("committed", -1), 3) << "Save commits the change";
    EXPECT_EQ(reader.GetInt("pending", -1), 2) << "Save commits the new key";
}

TEST_F(PreferenceStoreTest, ChangingValuesRunsNoStatementAndSaveWithNothingDirtyTouchesNoFile) {
    auto store = OpenStore();
    store->SetInt("a", 1);
    store->SetString("b", "x");
    ASSERT_TRUE(store->Save());
    // The baselines are taken after the first Save, because opening the store and creating the
    // entries may run statements of their own.
    const auto commits = store->TransactionsCommitted();
    const auto statements = store->StatementsExecuted();
    const auto dbBefore = StateOf(DbPath());
    const auto walBefore = StateOf(DbPath().string() + "-wal");

    // Leaves "a" at 999, "b" at "y" and "c" deleted. "c" is created and removed in every round
    // without ever having been on disk.
    for (int i = 0; i < 1000; ++i) {
        store->SetInt("a", i);
        store->SetFloat("c", static_cast<float>(i));
        store->SetString("b", "y");
        store->DeleteKey("c");
        (void)store->GetInt("a");
    }
    EXPECT_EQ(store->StatementsExecuted(), statements) << "changing values runs no SQL at all";
    EXPECT_EQ(StateOf(DbPath().string() + "-wal"), walBefore) << "changing values writes nothing";

    // Undo to the committed values is still a change: Save commits it once...
    store->SetInt("a", 1);
    store->SetString("b", "x");
    ASSERT_TRUE(store->Save());
    // Exactly one more, although several keys were touched.
    EXPECT_EQ(store->TransactionsCommitted(), commits + 1)
        << "dirty entries are committed in one transaction";

    // ...and then nothing is dirty any more.
    const auto statementsAfter = store->StatementsExecuted();
    // A second baseline is needed because the Save above has written to the files; the first one
    // no longer describes them.
    const auto dbAfter = StateOf(DbPath());
    const auto walAfter = StateOf(DbPath().string() + "-wal");
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(store->Save()) << "a clean Save reports success";
    }
    store->OnPause();
    // The other routes to a commit must stay quiet too. The time is far beyond the autosave delay,
    // so only the lack of dirty entries holds the commit back.
    store->Tick(1000.0);
    EXPECT_EQ(store->TransactionsCommitted(), commits + 1) << "Save with nothing dirty commits nothing";
    EXPECT_EQ(store->StatementsExecuted(), statementsAfter) << "Save with nothing dirty runs no SQL";
    EXPECT_EQ(StateOf(DbPath()), dbAfter) << "the database file is untouched";
    EXPECT_EQ(StateOf(DbPath().string() + "-wal"), walAfter) << "the WAL file is untouched";
    EXPECT_TRUE(dbBefore.has_value()) << "the database file exists";
}

TEST_F(PreferenceStoreTest, DeletingAMissingKeyMarksNothingDirty) {
    auto store = OpenStore();
    // If this did mark the store dirty, the next Save would run a transaction that changes
    // nothing.
    store->DeleteKey("nothing");
    EXPECT_FALSE(store->HasUnsavedChanges()) << "deleting a missing key does nothing";
}

TEST_F(PreferenceStoreTest, OnPauseAndOnQuitCommitAtOnce) {
    auto store = OpenStore();
    store->SetInt("paused", 1);
    store->OnPause();
    EXPECT_FALSE(store->HasUnsavedChanges()) << "OnPause commits";
    store->SetInt("quit", 2);
    store->OnQuit();
    EXPECT_FALSE(store->HasUnsavedChanges()) << "OnQuit commits";
    // One commit came from each hook, so neither waited for the other or for a Tick.
    EXPECT_EQ(store->TransactionsCommitted(), 2u) << "one transaction per hook";
    PreferenceStore reader(m_Dir.Path());
    // A value that is missing reads as 0, so only 1 + 2 gives the expected 3.
    EXPECT_EQ(reader.GetInt("paused", 0) + reader.GetInt("quit", 0), 3) << "both values are on disk";
}

TEST_F(PreferenceStoreTest, DestroyingTheStoreCommitsWhatIsDirty) {
    // The temporary store is destroyed at the end of this statement, so its commit is finished
    // before the next line opens the file again.
    OpenStore()->SetString("k", "v");
    EXPECT_EQ(OpenStore()->GetString("k"), "v") << "the destructor commits pending writes";
}

// Virtual frames: at each time, optionally write, then Tick; the frames at which a commit
// happens are compared with the expected ones.
TEST_F(PreferenceStoreTest, TickCommitsAboutTwoSecondsAfterTheLastWrite) {
    // Time is in seconds. When write is set, the write comes just before the Tick of the same
    // frame.
    struct Frame {
        double time;
        bool write;
    };
    struct Case {
        const char* name;
        std::vector<Frame> frames;
        std::vector<double> expectedCommits;
    };
    // Builds evenly spaced frames, both ends included. Multiplying by i avoids the error that
    // repeated adding would pile up, and the 1e-9 keeps a last frame that rounding puts just above
    // the end. From 0 to 25 in steps of 0.5 this gives 51 frames.
    auto steady = [](double from, double to, double step, bool write) {
        std::vector<Frame> frames;
        for (int i = 0; from + i * step <= to + 1e-9; ++i) {
            frames.push_back({from + i * step, write});
        }
        return frames;
    };
    auto join = [](std::vector<Frame> a, const std::vector<Frame>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // A commit comes once 2 seconds pass without a write: writes at 0.0 and 1.5 give 3.5. Steady
    // writes never leave such a gap, so a limit of 10 seconds applies, counted from the first
    // pending write. The one at 0.0 gives 10.0; that commit includes the write of its own frame,
    // so the next pending one is at 10.5 and gives 20.5. When the clock jumps back from 101 to 0,
    // the wait starts again at 0 and ends at 2.0.
    const std::vector<Case> cases = {
        {"one write", {{0.0, true}, {1.0, false}, {1.99, false}, {2.0, false}, {5.0, false}}, {2.0}},
        {"a later write postpones",
         {{0.0, true}, {1.5, true}, {3.0, false}, {3.5, false}, {3.6, false}},
         {3.5}},
        {"no writes, no commits", {{0.0, false}, {10.0, false}, {100.0, false}}, {}},
        {"two separate bursts",
         {{0.0, true}, {2.0, false}, {3.0, true}, {4.9, false}, {5.0, false}},
         {2.0, 5.0}},
        {"steady writes are committed every ten seconds", steady(0.0, 25.0, 0.5, true), {10.0, 20.5}},
        {"frames at 60 Hz", join({{0.0, true}}, steady(1.0 / 60, 3.0, 1.0 / 60, false)), {2.0}},
        {"clock restarts", {{100.0, true}, {101.0, false}, {0.0, false}, {1.0, false}, {2.0, false}}, {2.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate directory and store for each case, so no pending write or running delay is
        // carried over.
        TestSupport::TempDirectory dir;
        PreferenceStore store(dir.Path());
        std::vector<double> commits;
        int value = 0;
        for (const Frame& frame : c.frames) {
            if (frame.write) {
                store.SetInt("v", ++value);
            }
            // Read after the write and before the Tick, so a change in the count can be credited
            // to this frame.
            const auto before = store.TransactionsCommitted();
            store.Tick(frame.time);
            // Without the wait, a commit could finish during a later frame and be recorded with
            // the wrong time.
            store.WaitForCommits(); // the autosave runs on the writer thread
            if (store.TransactionsCommitted() != before) {
                commits.push_back(frame.time);
            }
        }
        // Has to stop the test on a mismatch, because the loop below uses the same index for both
        // lists.
        ASSERT_EQ(commits.size(), c.expectedCommits.size()) << "number of autosave commits";
        for (std::size_t i = 0; i < commits.size(); ++i) {
            // The tolerance covers rounding only. Even at 60 Hz the frames are about 0.0167 s
            // apart, so a commit that is one frame off still fails.
            EXPECT_NEAR(commits[i], c.expectedCommits[i], 1e-6) << "autosave commit " << i << " time";
        }
    }
}

TEST_F(PreferenceStoreTest, AutosavedValuesAreOnDisk) {
    auto store = OpenStore();
    store->SetInt("coins", 500);
    // SetInt is given no time, so the delay starts with the first Tick after the write. Starting
    // at 10 shows that it does not depend on a clock that begins at 0.
    store->Tick(10.0);
    store->Tick(12.0);
    store->WaitForCommits(); // the autosave runs on the writer thread
    // The first store is still alive here, so the value cannot have been saved by its destructor.
    PreferenceStore reader(m_Dir.Path());
    EXPECT_EQ(reader.GetInt("coins", 0), 500) << "the Tick commit reached the file";
}

TEST_F(PreferenceStoreTest, CommitHandsTheWriterASnapshotAndLaterWritesWaitForTheNextCommit) {
    auto store = OpenStore();
    store->SetInt("a", 1);
    store->SetString("s", "first");
    store->Commit();
    store->SetInt("a", 2); // while the writer may still be committing the snapshot
    store->DeleteKey("s");
    EXPECT_EQ(store->GetInt("a", 0), 2) << "reads see the newest value at once";
    // Makes sure that the snapshot is on disk before the reader opens. It does not commit the two
    // later changes, as the checks below show.
    store->WaitForCommits();
    {
        PreferenceStore reader(m_Dir.Path());
        EXPECT_EQ(reader.GetInt("a", 0), 1) << "the commit holds the values of its snapshot";
        EXPECT_EQ(reader.GetString("s"), "first") << "a deletion after the snapshot is not in it";
    }
    // Finishing the earlier commit must not clear the dirty state of changes made after its
    // snapshot, or the Save below would skip them.
    EXPECT_TRUE(store->HasUnsavedChanges()) << "the later writes are still pending";
    EXPECT_TRUE(store->Save());
    PreferenceStore reader(m_Dir.Path());
    EXPECT_EQ(reader.GetInt("a", 0), 2) << "the next commit writes the later value";
    EXPECT_FALSE(reader.HasKey("s")) << "and the later deletion";
}

TEST_F(PreferenceStoreTest, AnUnusableLocationStillWorksInMemory) {
    const auto blocker = m_Dir.Path() / "not-a-directory";
    // Creates a regular file and closes it at once. It is then passed as the store's directory,
    // where no database file can be created.
    std::ofstream(blocker) << "x";
    ::testing::internal::CaptureStderr();
    PreferenceStore store(blocker);
    store.SetInt("k", 4);
    // Runs while stderr is still captured, so the log covers both the failed opening and this
    // failed save.
    const bool saved = store.Save();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store.IsPersistent()) << "a path under a regular file cannot hold the store";
    EXPECT_FALSE(saved) << "Save reports that nothing reached the disk";
    EXPECT_TRUE(store.HasUnsavedChanges()) << "the write stays pending";
    EXPECT_EQ(store.GetInt("k", 0), 4) << "reads still see the write";
    EXPECT_NE(log.find(blocker.string()), std::string::npos) << "the error names the location: " << log;
}

// The store in the first block is a temporary, so its destructor commits "good" and the table
// exists before rows are added by hand.
TEST_F(PreferenceStoreTest, RowsThatCannotBeReadAreSkippedAndTheRestLoads) {
    { OpenStore()->SetInt("good", 1); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
    // Each row is unreadable in its own way: 5000000000 is above the int limit of 2147483647, the
    // second has a kind that the store does not know, and 'abc' is not a number. The inserts name
    // no columns, so they depend on the order key, kind, value.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES('big', 2, 5000000000);"
                           "INSERT INTO prefs VALUES('unknown-kind', 9, 1);"
                           "INSERT INTO prefs VALUES('int-as-text', 2, 'abc');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Ends the handmade connection first, so the store opens a file that nobody else is using.
    sqlite3_close(db);
    ::testing::internal::CaptureStderr();
    auto store = OpenStore();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store->IsPersistent()) << "bad rows do not make the file bad";
    EXPECT_EQ(store->GetInt("good", 0), 1) << "good rows load";
    // Skipped rows must not show up as entries with default values either; the count would reveal
    // them.
    EXPECT_EQ(store->Count(), 1u) << "the three bad rows are skipped";
    for (const char* key : {"big", "unknown-kind", "int-as-text"}) {
        EXPECT_NE(log.find(key), std::string::npos) << "the skipped key " << key << " is logged: " << log;
    }
}
