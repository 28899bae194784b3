// A save that cannot be written: a folder that refuses new files, or a full disk. Both are made
// real with a file size limit of the process (FileSizeLimit).
#include "engine/store/PreferenceStore.h"

#include "tests/engine/store/FileSizeLimit.h"
#include "tests/engine/store/TempDirectory.h"

#include <gtest/gtest.h>

#include <string>

using Engine::PreferenceStore;
using TestSupport::FileSizeLimit;

namespace {

// googletest builds a new fixture object for each test, so no test sees another's save: m_Dir is a
// fresh folder each time and is removed when the fixture is destroyed.
class PreferenceStoreUnwritableTest : public ::testing::Test {
protected:
    // Writes the two entries that both tests start from. The helper returns void because
    // ASSERT_TRUE can only be used in such a function.
    void WriteSave() {
        PreferenceStore store(m_Dir.Path());
        store.SetInt("coins", 1234);
        store.SetString("name", "racer");
        ASSERT_TRUE(store.Save());
    } // closed: its WAL is folded into the file and removed

    TestSupport::TempDirectory m_Dir;
};

} // namespace

TEST_F(PreferenceStoreUnwritableTest, ASaveThatCannotBeWrittenIsOpenedReadOnlyAndWrittenOnceItCanBe) {
    WriteSave();
    {
        // Room for the captured log, none for SQLite's 32 KiB shared-memory file.
        FileSizeLimit full(16 * 1024);
        ::testing::internal::CaptureStderr();
        // The limit is already in force here, so it is the opening itself that meets the
        // unwritable folder. 16 KiB lies below the 32 KiB that the shared-memory file needs.
        PreferenceStore store(m_Dir.Path());
        const std::string openLog = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(store.GetInt("coins", 0), 1234)
            << "the existing save is read, not replaced by an empty one";
        EXPECT_EQ(store.GetString("name"), "racer") << "every saved entry is there";
        EXPECT_TRUE(store.IsReadOnly()) << "the save is open read-only";
        EXPECT_FALSE(store.IsSaving()) << "the store says that progress is not being saved";
        EXPECT_NE(openLog.find("progress is not being saved"), std::string::npos)
            << "the log says so: " << openLog;

        store.SetInt("coins", 2000);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(store.Save()) << "a commit cannot reach the disk yet";
        ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(store.HasUnsavedChanges()) << "the change stays pending";
        EXPECT_EQ(store.GetInt("coins", 0), 2000) << "reads see the change";

        // Lifted while the same store object is still open, so the next Save has to recover by
        // itself, without the store being built again.
        full.Lift();
        EXPECT_TRUE(store.Save()) << "the next commit opens the file for writing and commits";
        EXPECT_TRUE(store.IsSaving()) << "progress is saved again";
        EXPECT_TRUE(store.IsPersistent()) << "the save is open for writing now";
    }
    // The first store was closed at the end of the block above, so this one can only get the
    // values from the file.
    PreferenceStore reader(m_Dir.Path());
    EXPECT_EQ(reader.GetInt("coins", 0), 2000) << "the change made while read-only reached the file";
    EXPECT_EQ(reader.GetString("name"), "racer") << "the other entries are intact";
}

TEST_F(PreferenceStoreUnwritableTest, CommitsThatFailMidGameKeepEveryChangeForTheNextOne) {
    WriteSave();
    // Unlike in the test above, the store is open for writing before the limit comes, so the
    // failure hits a commit and not the opening.
    PreferenceStore store(m_Dir.Path());
    ASSERT_TRUE(store.IsPersistent());
    {
        FileSizeLimit full(0);
        store.SetString("big", std::string(200'000, 'b'));
        store.DeleteKey("name");
        ::testing::internal::CaptureStderr();
        store.Commit(); // in the background, as the autosave does
        // The commit runs in the background, so its outcome may be checked only after this wait.
        store.WaitForCommits();
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(store.IsSaving()) << "the failed commit is noticed: " << log;
        EXPECT_TRUE(store.HasUnsavedChanges()) << "its changes are pending again";
        // Made after the failed commit, so the next successful save has to write older pending
        // changes and a newer one together.
        store.SetInt("coins", 5);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(store.Save()) << "the disk is still full";
        ::testing::internal::GetCapturedStderr();
    }
    EXPECT_TRUE(store.Save()) << "with room again, one commit writes everything";
    EXPECT_TRUE(store.IsSaving());
    PreferenceStore reader(m_Dir.Path());
    EXPECT_EQ(reader.GetString("big").size(), 200'000u) << "the value of the failed commit is on disk";
    EXPECT_FALSE(reader.HasKey("name")) << "the deletion of the failed commit is on disk";
    EXPECT_EQ(reader.GetInt("coins", 0), 5) << "the later change is on disk";
}
