/*
 * Exercises the preference facade against the real engine store, which the fixture opens in a
 * temporary directory for each of its tests and closes afterwards. Values go in through WriteData
 * and come back through the typed reads, either at once or after Save and Restart, which shows
 * what reached the file. Together the tests fix how a read of another type behaves, how far Erase
 * reaches, and that a back end instance and the facade work on one store. The last test needs no
 * store: it pins the texts of the stored keys.
 */
#include "framework/device/EnginePrefsData.h"
#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"

#include "engine/store/PlayerPrefs.h"
#include "tests/engine/store/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using Kestrel::Framework::Device::EnginePrefsData;
using Kestrel::Framework::Device::PrefsDataManager;
using Kestrel::Framework::Device::PrefsDefine;

namespace {

class PrefsDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::PlayerPrefs::Open(m_Dir.Path()); }
    // Runs before m_Dir is destroyed, so the store is closed while its directory object still
    // exists.
    void TearDown() override { Engine::PlayerPrefs::Close(); }

    // Simulates a restart of the app: the store is closed and opened again from its file.
    void Restart() {
        // Nothing is saved here; a test that checks persistence calls Save first. Without the
        // Close, later reads could be answered from the store that was already open instead of
        // from the file.
        Engine::PlayerPrefs::Close();
        Engine::PlayerPrefs::Open(m_Dir.Path());
    }

    // Stays the same across Restart, which is how the reopened store finds the earlier data.
    TestSupport::TempDirectory m_Dir;
};

// Kept by hand: a key added to PrefsDefine must be added here too, or the Erase test and the
// duplicate check do not cover it.
const std::vector<std::string_view> kAllKeys = {
    PrefsDefine::AutoLogin,          PrefsDefine::AppVersion,       PrefsDefine::AppReuseVersion,
    PrefsDefine::AppFirstLogin,      PrefsDefine::AppData,          PrefsDefine::AppDenyPermission,
    PrefsDefine::AppBindTeam,        PrefsDefine::AppBindTeamData,  PrefsDefine::AppBindAccount,
    PrefsDefine::AppBindAccountData, PrefsDefine::AppRetryData,     PrefsDefine::AppLastDate,
    PrefsDefine::AppRVLeftTimes,     PrefsDefine::AppLastCloseDate, PrefsDefine::AppAdCoolType,
    PrefsDefine::AppAdCoolTime,      PrefsDefine::AppBannerLife,
};

} // namespace

// A stored integer decides the result whatever the default is, so 2 and -1 read as false even
// under a default of true. An entry of another type is treated like a missing key, and the
// caller's default comes back.
TEST_F(PrefsDataManagerTest, ReadBoolIsTrueExactlyWhenTheStoredIntegerIsOne) {
    struct Case {
        const char* name;
        std::function<void()> write; // what is stored under "flag" first (nothing when empty)
        // In the rows that store a boolean or an integer this is the opposite of the expected
        // result, so a read that wrongly fell back to the default fails the row.
        bool defaultValue;
        bool expected;
    };
    // The string and float rows come with both defaults. If text were parsed, "1" under default
    // false would give true and "0" under default true would give false; the expected results are
    // the reverse, so a conversion cannot go unnoticed.
    const std::vector<Case> cases = {
        {"missing key, default false", nullptr, false, false},
        {"missing key, default true", nullptr, true, true},
        {"written true", [] { PrefsDataManager::WriteData("flag", true); }, false, true},
        {"written false", [] { PrefsDataManager::WriteData("flag", false); }, true, false},
        {"integer 1", [] { PrefsDataManager::WriteData("flag", 1); }, false, true},
        {"integer 0", [] { PrefsDataManager::WriteData("flag", 0); }, true, false},
        {"integer 2", [] { PrefsDataManager::WriteData("flag", 2); }, true, false},
        {"integer -1", [] { PrefsDataManager::WriteData("flag", -1); }, true, false},
        {"string \"1\" is not an integer", [] { PrefsDataManager::WriteData("flag", "1"); }, false, false},
        {"string under default true", [] { PrefsDataManager::WriteData("flag", "0"); }, true, true},
        {"float 1 is not an integer", [] { PrefsDataManager::WriteData("flag", 1.0f); }, false, false},
        {"float under default true", [] { PrefsDataManager::WriteData("flag", 0.0f); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one key and one open store, so the value of the row before has to go
        // first.
        PrefsDataManager::Erase();
        // A nullptr in the table makes an empty std::function, and calling that would throw
        // std::bad_function_call.
        if (c.write) {
            c.write();
        }
        EXPECT_EQ(PrefsDataManager::ReadBool("flag", c.defaultValue), c.expected);
        // Saved so that the reopened store shows the state of this row, including the erased key
        // when the row writes nothing.
        PrefsDataManager::Save();
        Restart();
        EXPECT_EQ(PrefsDataManager::ReadBool("flag", c.defaultValue), c.expected)
            << "the same after a restart";
    }
}

TEST_F(PrefsDataManagerTest, BooleansAreTheIntegersOneAndZeroOfTheSameEntry) {
    PrefsDataManager::WriteData("on", true);
    PrefsDataManager::WriteData("off", false);
    EXPECT_EQ(PrefsDataManager::ReadInt("on", 0), 1) << "true is stored as the integer 1";
    // The default 5 differs from the stored 0, so a missing key could not pass as a stored false.
    EXPECT_EQ(PrefsDataManager::ReadInt("off", 5), 0) << "false is stored as the integer 0";
    EXPECT_EQ(PrefsDataManager::ReadString("on", "none"), "none") << "a boolean is not stored as text";
    // The same key now holds 7 instead of 1. As 7 is not 1, ReadBool gives false although the
    // default is true.
    PrefsDataManager::WriteData("on", 7);
    EXPECT_FALSE(PrefsDataManager::ReadBool("on", true)) << "an integer write replaces the boolean";
}

// In C++ a literal decays to a pointer, and pointer to bool is a standard conversion that overload
// resolution prefers to building a string class. This test fails if a change to the WriteData
// overloads lets literals fall into the boolean one.
TEST_F(PrefsDataManagerTest, AStringLiteralIsWrittenAsText) {
    PrefsDataManager::WriteData("name", "player");
    const std::string owned = "owned";
    PrefsDataManager::WriteData("owned", owned);
    EXPECT_EQ(PrefsDataManager::ReadString("name", ""), "player") << "a literal is text, not a boolean";
    EXPECT_EQ(PrefsDataManager::ReadInt("name", -3), -3) << "nothing was stored as an integer";
    EXPECT_EQ(PrefsDataManager::ReadString("owned", ""), "owned") << "a std::string is text";
}

TEST_F(PrefsDataManagerTest, ReadsOfMissingKeysReturnTheCallersDefault) {
    EXPECT_EQ(PrefsDataManager::ReadString(PrefsDefine::AppData, ""), "") << "callers pass the empty string";
    EXPECT_EQ(PrefsDataManager::ReadString(PrefsDefine::AppData, "{}"), "{}");
    EXPECT_EQ(PrefsDataManager::ReadInt(PrefsDefine::AppRVLeftTimes, 8), 8);
    EXPECT_EQ(PrefsDataManager::ReadFloat(PrefsDefine::AppAdCoolTime, 1.5f), 1.5f);
    // Two reads of this key with different defaults came before, so a read that stored its default
    // would show here.
    EXPECT_FALSE(PrefsDataManager::HasData(PrefsDefine::AppData)) << "reading does not create a key";
}

TEST_F(PrefsDataManagerTest, EveryKindSurvivesARestartAfterSave) {
    // The text holds quotes and non-ASCII characters, so the round trip also checks that the bytes
    // come back unchanged.
    PrefsDataManager::WriteData(PrefsDefine::AppBindTeamData, R"({"TeamId":12,"Name":"红队"})");
    PrefsDataManager::WriteData(PrefsDefine::AppRVLeftTimes, 6);
    // 30.25 has an exact binary form, so the exact comparison after the restart is not disturbed
    // by rounding.
    PrefsDataManager::WriteData(PrefsDefine::AppAdCoolTime, 30.25f);
    PrefsDataManager::WriteData(PrefsDefine::AutoLogin, true);
    PrefsDataManager::Save();
    Restart();
    // Each default below differs from the value written, so a lost entry cannot look like a kept
    // one.
    EXPECT_EQ(PrefsDataManager::ReadString(PrefsDefine::AppBindTeamData, ""),
              R"({"TeamId":12,"Name":"红队"})");
    EXPECT_EQ(PrefsDataManager::ReadInt(PrefsDefine::AppRVLeftTimes, 0), 6);
    EXPECT_EQ(PrefsDataManager::ReadFloat(PrefsDefine::AppAdCoolTime, 0.0f), 30.25f);
    EXPECT_TRUE(PrefsDataManager::ReadBool(PrefsDefine::AutoLogin, false));
}

TEST_F(PrefsDataManagerTest, DeleteDataRemovesOneKeyAndIgnoresAMissingOne) {
    PrefsDataManager::WriteData("a", 1);
    PrefsDataManager::WriteData("b", 2);
    PrefsDataManager::DeleteData("a");
    PrefsDataManager::DeleteData("never");
    EXPECT_FALSE(PrefsDataManager::HasData("a")) << "the deleted key is gone";
    EXPECT_TRUE(PrefsDataManager::HasData("b")) << "the other key stays";
    EXPECT_FALSE(PrefsDataManager::HasData("never")) << "deleting a missing key creates nothing";
}

TEST_F(PrefsDataManagerTest, AfterEraseNoKeyExistsEvenAfterARestart) {
    for (std::string_view key : kAllKeys) {
        PrefsDataManager::WriteData(key, std::string(key) + " value");
    }
    PrefsDataManager::WriteData("game key", 3);
    // Puts the keys into the file first, so Erase has saved data to remove and not just fresh
    // writes.
    PrefsDataManager::Save();
    PrefsDataManager::Erase();
    for (std::string_view key : kAllKeys) {
        EXPECT_FALSE(PrefsDataManager::HasData(key)) << key << " is gone after Erase";
    }
    EXPECT_FALSE(PrefsDataManager::HasData("game key")) << "Erase removes keys outside PrefsDefine too";
    // The keys were already seen to be gone in the open store; this Save and the restart check
    // that the file does not bring them back.
    PrefsDataManager::Save();
    Restart();
    for (std::string_view key : kAllKeys) {
        EXPECT_FALSE(PrefsDataManager::HasData(key)) << key << " stays gone after a restart";
    }
}

TEST_F(PrefsDataManagerTest, EnginePrefsDataHasNoStateOfItsOwn) {
    EnginePrefsData first;
    EnginePrefsData second;
    first.WriteData("shared", 9);
    EXPECT_EQ(second.ReadInt("shared", 0), 9) << "every back end instance sees the one engine store";
    EXPECT_EQ(PrefsDataManager::ReadInt("shared", 0), 9) << "and so does the facade";
    // Reads past both wrappers, so a cache shared by the back end and the facade would not be
    // enough to pass.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("shared", 0), 9) << "the value lives in the engine store";
}

TEST(PrefsDefineTest, KeyTextsAreTheStoredOnes) {
    // These texts are on players' devices already; a renamed constant must keep its text.
    const std::vector<std::pair<std::string_view, std::string_view>> keys = {
        {PrefsDefine::AutoLogin, "NewAutoLogin"},
        {PrefsDefine::AppVersion, "NewAppVersion"},
        {PrefsDefine::AppReuseVersion, "NewAppReuseVersion"},
        {PrefsDefine::AppFirstLogin, "NewAppFirstLogin"},
        {PrefsDefine::AppData, "NewAppData"},
        {PrefsDefine::AppDenyPermission, "NewAppDenyPermission"},
        {PrefsDefine::AppBindTeam, "NewAppBindTeam"},
        {PrefsDefine::AppBindTeamData, "NewAppBindTeamData"},
        {PrefsDefine::AppBindAccount, "NewAppBindAccount"},
        {PrefsDefine::AppBindAccountData, "NewAppBindAccountData"},
        {PrefsDefine::AppRetryData, "NewAppRetryData"},
        {PrefsDefine::AppLastDate, "NewAppLastDateEx"},
        {PrefsDefine::AppRVLeftTimes, "NewAppRVLeftTimes"},
        {PrefsDefine::AppLastCloseDate, "NewAppLastCloseDate"},
        {PrefsDefine::AppAdCoolType, "NewAppAdCoolType"},
        {PrefsDefine::AppAdCoolTime, "NewAppAdCoolTime"},
        {PrefsDefine::AppBannerLife, "NewAppBannerLife"},
    };
    // The name of a constant does not determine its text: AppLastDate is stored as
    // "NewAppLastDateEx".
    for (const auto& [constant, text] : keys) {
        EXPECT_EQ(constant, text) << "stored key name";
    }
    // adjacent_find compares neighbours, so equal texts must be sorted next to each other first.
    // Two constants with one text would overwrite each other's value in the store.
    std::vector<std::string_view> sorted(kAllKeys);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
        << "no two constants share a key";
}
