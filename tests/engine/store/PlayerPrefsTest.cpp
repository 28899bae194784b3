/*
 * Checks the static PlayerPrefs facade: when it opens its store, in which folder, and that calls
 * and the frame loop's hooks reach the store behind it. The open store is shared by the whole
 * process, so the fixture closes it around each test and points the default data folder at a
 * temporary directory. A second directory lets tests open a different store explicitly and see
 * what becomes of the one it replaces.
 */
#include "engine/store/PlayerPrefs.h"

#include "engine/platform/AppPaths.h"
#include "engine/store/PreferenceStore.h"
#include "tests/engine/store/TempDirectory.h"

#include <gtest/gtest.h>

using Engine::AppPaths;
using Engine::PlayerPrefs;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The facade's state outlives a single test, so a store left open earlier is closed here
        // before the folder is switched.
        PlayerPrefs::Close();
        AppPaths::SetPersistentDataPathOverride(m_Default.Path());
    }
    void TearDown() override {
        // Closing comes first, while the temporary folders still exist: the fixture's members are
        // destroyed only after TearDown.
        PlayerPrefs::Close();
        AppPaths::SetPersistentDataPathOverride({});
    }

    TestSupport::TempDirectory m_Default;
    TestSupport::TempDirectory m_Other;
};

} // namespace

TEST_F(PlayerPrefsTest, FirstUseOpensThePersistentDataFolder) {
    EXPECT_FALSE(PlayerPrefs::IsOpen()) << "nothing is open before first use";
    PlayerPrefs::SetInt("k", 1);
    EXPECT_TRUE(PlayerPrefs::IsOpen()) << "first use opens the store";
    EXPECT_EQ(PlayerPrefs::Store().FilePath(), m_Default.Path() / Engine::PreferenceStore::kFileName)
        << "the store lives in AppPaths::PersistentDataPath()";
}

TEST_F(PlayerPrefsTest, EngineHooksDoNotOpenAStore) {
    PlayerPrefs::Tick(100.0);
    PlayerPrefs::OnPause();
    PlayerPrefs::OnQuit();
    EXPECT_FALSE(PlayerPrefs::IsOpen()) << "the frame loop's hooks never open the store themselves";
    EXPECT_FALSE(std::filesystem::exists(m_Default.Path() / Engine::PreferenceStore::kFileName))
        << "no file is created by the hooks";
}

TEST_F(PlayerPrefsTest, OpenCommitsTheStoreItReplaces) {
    PlayerPrefs::Open(m_Other.Path());
    PlayerPrefs::SetString("where", "other");
    PlayerPrefs::Open(m_Default.Path()); // commits and closes the first
    EXPECT_FALSE(PlayerPrefs::HasKey("where")) << "the second store is a different file";
    // Going back opens the first folder again, so the value can only come from what was committed
    // when its store was replaced.
    PlayerPrefs::Open(m_Other.Path());
    EXPECT_EQ(PlayerPrefs::GetString("where"), "other") << "the replaced store committed its writes";
}

TEST_F(PlayerPrefsTest, FacadeOperationsReachTheOpenStore) {
    PlayerPrefs::Open(m_Other.Path());
    PlayerPrefs::SetInt("i", 3);
    PlayerPrefs::SetFloat("f", 0.5f);
    PlayerPrefs::SetString("s", "x");
    PlayerPrefs::DeleteKey("s");
    EXPECT_EQ(PlayerPrefs::GetInt("i"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("s")) << "DeleteKey reaches the store";
    PlayerPrefs::Tick(0.0);
    PlayerPrefs::Tick(2.5);
    PlayerPrefs::Store().WaitForCommits(); // the autosave runs on the writer thread
    EXPECT_FALSE(PlayerPrefs::Store().HasUnsavedChanges()) << "Tick reaches the store's autosave";
    PlayerPrefs::DeleteAll();
    PlayerPrefs::OnPause();
    EXPECT_EQ(PlayerPrefs::Store().Count(), 0u) << "DeleteAll reaches the store";
    EXPECT_FALSE(PlayerPrefs::Store().HasUnsavedChanges()) << "OnPause commits";
    PlayerPrefs::SetInt("late", 1);
    PlayerPrefs::Save();
    EXPECT_FALSE(PlayerPrefs::Store().HasUnsavedChanges()) << "Save commits";
}
