// Define switches: the parsing rules, and the load sequence against real packaged files.
#include "framework/setting/DefineConfigMgr.h"

#include "engine/net/HttpClient.h"
#include "engine/platform/AppPaths.h"
#include "engine/resources/Application.h"
#include "engine/sequence/SequenceScheduler.h"
#include "framework/setting/FileManager.h"
#include "tests/framework/log/LogTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Kestrel::Framework::Setting::DefineConfigMgr;
using Kestrel::Framework::Setting::FileManager;
using Defines = std::map<std::string, bool, std::less<>>;

// Each element of the sample tests one rule. D shows that nesting depth does not matter and that
// spaces around a value are trimmed, F appears twice so that the later FALSE replaces true, and G
// is ignored because its element is not a define.
TEST(DefineConfigParseTest, ValuesParseCaseInsensitivelyAndBadOnesAreSkipped) {
    const char* xml = R"(<root>
        <define name="A" value="True"/>
        <define name="B" value="false"/>
        <define name="C" value="yes"/>
        <group><deeper><define name="D" value="  TRUE  "/></deeper></group>
        <define name="" value="true"/>
        <define name="E"/>
        <define name="F" value="true"/>
        <define name="F" value="FALSE"/>
        <notdefine name="G" value="true"/>
    </root>)";
    std::string error;
    const auto defines = DefineConfigMgr::ParseDefines(xml, &error);
    ASSERT_TRUE(defines.has_value()) << error;
    // The whole map is compared, so a stray entry for C, E, G or the empty name fails the test
    // just as a wrong value would.
    const Defines expected = {{"A", true}, {"B", false}, {"D", true}, {"F", false}};
    EXPECT_EQ(*defines, expected) << "True/false parse; yes, empty names and missing values are skipped; "
                                     "defines anywhere count; the later of two wins";
}

// An empty name only skips an entry, as the previous test shows, but a missing name attribute
// makes the parser refuse the whole document, including its good entries.
TEST(DefineConfigParseTest, MalformedDocumentsAreRefusedWithReason) {
    struct Case {
        std::string name;
        std::string xml;
        std::string reason;
    };
    // The reason is a fragment to look for in the error text, not the full message. In the last
    // case the index counts from zero: the valid define A is define[0], so the one without a name
    // is reported as define[1].
    const std::vector<Case> cases = {
        {"not xml", "define name=A", "not well-formed"},
        {"unclosed", "<root><define name=\"A\" value=\"true\"></root>", "not well-formed"},
        {"define without name", "<root><define name=\"A\" value=\"true\"/><define value=\"true\"/></root>",
         "define[1]"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DefineConfigMgr::ParseDefines(c.xml, &error).has_value()) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST(DefineConfigParseTest, BooleanTexts) {
    // An empty optional means that the text is not a boolean, which differs from a parsed false.
    // Whitespace around the word is dropped, as in "\t false \n", but a space inside it is not, so
    // "tru e" is rejected.
    const std::vector<std::pair<std::string, std::optional<bool>>> cases = {
        {"true", true}, {"TRUE", true}, {"tRuE", true}, {"\t false \n", false}, {"False", false},
        {"yes", {}},    {"1", {}},      {"", {}},       {"true!", {}},          {"tru e", {}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(DefineConfigMgr::ParseBool(text), expected) << "\"" << text << "\"";
}

// Points the package, user and cache folders into a temporary directory, so that a test sees only
// the configuration it writes itself. The published switches are static and the entry table
// belongs to the singleton, so both need a reset between tests.
class DefineConfigLoadTest : public LogTestSupport::LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        Engine::Debug::SetMainThread();
        Engine::Application::SetDataPathOverride(m_dir / "package");
        Engine::AppPaths::SetPersistentDataPathOverride(m_dir / "user");
        Engine::AppPaths::SetTemporaryCachePathOverride(m_dir / "cache");
        DisposeSingletons();
        DefineConfigMgr::ResetSwitches();
    }
    // Clears the overrides here too, because a failed ASSERT leaves a test before its own
    // ClearOverrides call and the overrides would otherwise reach the next test.
    void TearDown() override {
        DisposeSingletons();
        DefineConfigMgr::ResetSwitches();
        DefineConfigMgr::ClearOverrides();
        Engine::Application::SetDataPathOverride({});
        Engine::AppPaths::SetPersistentDataPathOverride({});
        Engine::AppPaths::SetTemporaryCachePathOverride({});
        LogFixture::TearDown();
    }
    static void DisposeSingletons() {
        if (DefineConfigMgr::HasInstance())
            DefineConfigMgr::Instance().Dispose();
        if (FileManager::HasInstance())
            FileManager::Instance().Dispose();
    }

    // Replaces any file written earlier, since opening the stream truncates it. The temporary
    // stream closes at the end of the statement, so the text is fully on disk before a load
    // starts.
    void Package(const std::string& text) {
        std::filesystem::create_directories(m_dir / "package" / "XML");
        std::ofstream(m_dir / "package" / "XML" / "DefineConfig.xml") << text;
    }

    // Runs LoadData as the start-up flow does, frame by frame, until it ends (bounded).
    bool RunLoad() {
        // The manager gets the address of the fixture's client, and the client only makes progress
        // when polled. Each frame therefore polls first and then steps the sequence, so that a
        // finished fetch can be noticed in the same frame.
        DefineConfigMgr::Instance().SetHttpClient(&m_client);
        Engine::SequenceScheduler scheduler;
        const Engine::SequenceHandle handle =
            scheduler.Start(nullptr, DefineConfigMgr::Instance().LoadData());
        // The limit turns a fetch that never finishes into a false result instead of a hanging
        // test. The loop does not sleep; 100000 steps of 0.016 seconds are 1600 seconds of
        // simulated time.
        for (int frame = 0; frame < 100000 && scheduler.IsRunning(handle); ++frame) {
            m_client.Poll();
            scheduler.Step(0.016f, 0.016f);
        }
        // True means that the sequence ended, not that the file was loaded: a missing or broken
        // file gives true as well.
        return !scheduler.IsRunning(handle);
    }

    // Must outlive the manager's use of it. TearDown disposes of the manager before the fixture's
    // members are destroyed.
    Engine::HttpClient m_client;
};

TEST_F(DefineConfigLoadTest, LoadPublishesSwitchesFromPackagedFile) {
    Package(R"(<config><define name="SupportOfflineVersion" value="True"/>
                       <define name="SupportRealName" value="false"/>
                       <define name="Custom" value="true"/></config>)");
    EXPECT_FALSE(DefineConfigMgr::SupportOfflineVersion()) << "false until loaded";
    ASSERT_TRUE(RunLoad()) << "the load sequence ends";
    EXPECT_TRUE(DefineConfigMgr::SupportOfflineVersion());
    EXPECT_FALSE(DefineConfigMgr::SupportRealName());
    EXPECT_FALSE(DefineConfigMgr::SupportPM()) << "absent from the file: default false";
    // The second argument is the fallback for unknown names. Passing false here means that a true
    // result can only come from the file; the next two checks pass both fallbacks for a missing
    // name and expect each one back.
    EXPECT_TRUE(DefineConfigMgr::Instance().HasDefine("Custom", false));
    EXPECT_TRUE(DefineConfigMgr::Instance().HasDefine("NotInFile", true)) << "unknown names give the default";
    EXPECT_FALSE(DefineConfigMgr::Instance().HasDefine("NotInFile", false));
}

// Does not call Package, so the file is absent from the temporary package folder. The load must
// still end, with exactly one error on the console.
TEST_F(DefineConfigLoadTest, MissingFileLogsErrorAndLeavesSwitchesFalse) {
    LogTestSupport::ConsoleRecorder console;
    ASSERT_TRUE(RunLoad());
    EXPECT_FALSE(DefineConfigMgr::SupportOfflineVersion());
    EXPECT_FALSE(DefineConfigMgr::SupportRealName());
    EXPECT_FALSE(DefineConfigMgr::SupportPM());
    ASSERT_EQ(console.entries.size(), 1u);
    EXPECT_EQ(console.entries[0].type, Engine::LogType::Error);
    EXPECT_TRUE(console.entries[0].message.starts_with("Error loading XML file: "))
        << console.entries[0].message;
    EXPECT_GT(console.entries[0].message.size(), std::string("Error loading XML file: ").size())
        << "the request's error text follows";
}

// Starts with a good load that turns two switches on, then offers broken files that try to turn
// one off. A switch that changes would show that part of a refused file was applied.
TEST_F(DefineConfigLoadTest, MalformedFileIsLoggedAndChangesNothing) {
    Package(
        R"(<config><define name="SupportOfflineVersion" value="true"/><define name="SupportPM" value="true"/></config>)");
    ASSERT_TRUE(RunLoad());
    ASSERT_TRUE(DefineConfigMgr::SupportOfflineVersion()) << "test setup: a first good load";

    // The first text never closes its root element; the second is well-formed but has a define
    // without a name. They exercise the two ways in which parsing refuses a document.
    const std::vector<std::string> broken = {
        R"(<config><define name="SupportOfflineVersion" value="false"/>)",
        R"(<config><define name="SupportOfflineVersion" value="false"/><define value="true"/></config>)",
    };
    for (const std::string& text : broken) {
        Package(text);
        // Created anew for each text, so the count of one error below belongs to a single load.
        LogTestSupport::ConsoleRecorder console;
        ASSERT_TRUE(RunLoad()) << "a broken file still ends the sequence: " << text;
        EXPECT_TRUE(DefineConfigMgr::SupportOfflineVersion()) << "switches are not updated: " << text;
        EXPECT_TRUE(DefineConfigMgr::SupportPM()) << text;
        // The static switches keep the values of the last good load, while the entry table no
        // longer knows the name and gives the fallback. After a failed load the two ways of asking
        // can therefore disagree.
        EXPECT_FALSE(DefineConfigMgr::Instance().HasDefine("SupportOfflineVersion", false))
            << "no entry of a broken file is kept: " << text;
        ASSERT_EQ(console.entries.size(), 1u) << text;
        EXPECT_EQ(console.entries[0].type, Engine::LogType::Error);
        EXPECT_NE(console.entries[0].message.find("XML/DefineConfig.xml"), std::string::npos)
            << "the error names the file: " << console.entries[0].message;
    }
}

TEST_F(DefineConfigLoadTest, ShippedDesktopConfigurationLoads) {
    Engine::Application::SetDataPathOverride({}); // the real data folder
    LogTestSupport::ConsoleRecorder console;
    ASSERT_TRUE(RunLoad());
    EXPECT_TRUE(console.entries.empty()) << "the shipped file loads cleanly";
    for (const char* name : {"SupportOfflineVersion", "SupportRealName", "SupportPM"}) {
        // Uses true as the fallback, so the check passes only if the file really contains the name
        // with the value false; a missing entry would fail.
        EXPECT_FALSE(DefineConfigMgr::Instance().HasDefine(name, true))
            << name << " is set to false in the desktop build's file";
    }
}

// Drives the scheduler by hand instead of using RunLoad, because it has to look at the state
// between Start and the first poll.
TEST_F(DefineConfigLoadTest, LoadWaitsForTheFetchAcrossFrames) {
    Package(R"(<config><define name="SupportRealName" value="true"/></config>)");
    DefineConfigMgr::Instance().SetHttpClient(&m_client);
    Engine::SequenceScheduler scheduler;
    const Engine::SequenceHandle handle = scheduler.Start(nullptr, DefineConfigMgr::Instance().LoadData());
    EXPECT_TRUE(scheduler.IsRunning(handle)) << "the fetch completes in a later frame, not during Start";
    EXPECT_FALSE(DefineConfigMgr::SupportRealName());
    for (int frame = 0; frame < 100000 && scheduler.IsRunning(handle); ++frame) {
        m_client.Poll();
        scheduler.Step(0.016f, 0.016f);
    }
    EXPECT_TRUE(DefineConfigMgr::SupportRealName());
}

TEST_F(DefineConfigLoadTest, OverridesWinOverThePackagedFileUntilCleared) {
    Package(R"(<config><define name="SupportOfflineVersion" value="false"/>
                       <define name="SupportRealName" value="true"/></config>)");
    // Overrides are set before the load, one against a value in the file and one for a name the
    // file does not have, to cover both replacing and adding an entry.
    DefineConfigMgr::SetOverride("SupportOfflineVersion", true);
    DefineConfigMgr::SetOverride("Custom", true);
    ASSERT_TRUE(RunLoad());
    EXPECT_TRUE(DefineConfigMgr::SupportOfflineVersion()) << "the override beats the file's false";
    EXPECT_TRUE(DefineConfigMgr::SupportRealName()) << "switches without an override come from the file";
    EXPECT_TRUE(DefineConfigMgr::Instance().HasDefine("Custom", false))
        << "an override of a name not in the file";

    DefineConfigMgr::ClearOverrides();
    // Loads again after clearing, so that the switches are published from the file alone:
    // SupportOfflineVersion returns to false and Custom is unknown again.
    ASSERT_TRUE(RunLoad());
    EXPECT_FALSE(DefineConfigMgr::SupportOfflineVersion()) << "cleared: the file's value again";
    EXPECT_FALSE(DefineConfigMgr::Instance().HasDefine("Custom", false));
}

// Complements the missing-file test above: without a file the switch stays false by default, but
// an override must still be published although there are no entries to merge it with.
TEST_F(DefineConfigLoadTest, OverridesApplyWithoutAConfigurationFile) {
    DefineConfigMgr::SetOverride("SupportOfflineVersion", true);
    ASSERT_TRUE(RunLoad());
    EXPECT_TRUE(DefineConfigMgr::SupportOfflineVersion()) << "a missing file leaves the override in force";
    DefineConfigMgr::ClearOverrides();
}

} // namespace
