// The game binary playing scripts on the settings panel, headless, against the development
// backend it runs in-process on 127.0.0.1: binding an account with `type` in the offline
// version, the online version's hidden binding area, the music switch, and `type` without a
// focused field. The results are read from --dump-state.
#include "tests/game/board/BoardTempDirectory.h"
#include "tests/support/GameScript.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

// Runs short scripts in the game and compares the exit code, the error output and the dumped
// settings with what each script should cause. Play and Settings() share one temporary directory,
// so Settings() has a state file to read only after Play has run. A script that reaches its end
// gives exit code 0. The two failing scripts expect 3 and an error naming the script line, and
// their state is still read afterwards.
class SettingsScriptTest : public ::testing::Test {
protected:
    // Plays the script from a fresh save, headless; the state file is read by Settings().
    ScriptRun Play(const std::string& script, const std::vector<std::string>& arguments = {}) {
        // GoogleTest builds a new fixture object for each test, so the save folder under
        // m_Directory is not carried from one test to the next.
        std::vector<std::string> words{"--headless", "--skip-tutorial", "--save-dir",
                                       (m_Directory.Path() / "save").string()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        return PlayScript(m_Directory.Path(), "play", script, words);
    }
    nlohmann::json Settings() const {
        const std::string text = ReadWholeFile(m_Directory.Path() / "play.json");
        // The last argument turns parse exceptions off. Broken or empty text then gives a
        // discarded value, which is no object, so the check below fails and prints the text.
        const nlohmann::json state = nlohmann::json::parse(text, nullptr, false);
        EXPECT_TRUE(state.is_object()) << "the state file holds one JSON object: " << text;
        return state.is_object() ? state["settings"] : nlohmann::json();
    }

    BoardTempDirectory m_Directory;
};

TEST_F(SettingsScriptTest, OfflineVersionBindsTheTypedAccount) {
    const ScriptRun run = Play(R"(wait 30
tap button settings
wait 10
tap button settings.account
type tester
tap button settings.bind
wait 1s
)",
                               {"--define", "SupportOfflineVersion=true"});
    // A script that stopped early would leave the panel half operated, so the test ends here and
    // shows the error output.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json settings = Settings();
    EXPECT_EQ(settings["open"], true) << settings.dump();
    EXPECT_EQ(settings["binding"], true) << "offline: the binding area is shown";
    EXPECT_EQ(settings["account"], "tester") << "the typed text is in the field";
    EXPECT_EQ(settings["result"], "绑定成功") << "the development backend binds tester";
    EXPECT_EQ(settings["bindButton"], false) << "the bind button hides once bound";
    EXPECT_NE(run.err.find("account.act.php?action=2&account=tester"), std::string::npos)
        << "the backend's log holds the bind request: " << run.err;
}

TEST_F(SettingsScriptTest, OnlineVersionHasNoBindButtonToTap) {
    const ScriptRun run = Play("wait 30\ntap button settings\nwait 10\ntap button settings.bind\n");
    EXPECT_EQ(run.exitCode, 3) << "the hidden bind button ends the script";
    // Script lines count from 1: the tap on settings.bind is the fourth. The file name comes from
    // the name "play" that Play passes on.
    EXPECT_NE(run.err.find("play.txt:4: widget \"settings.bind\" is not shown"), std::string::npos)
        << run.err;
    const nlohmann::json settings = Settings();
    EXPECT_EQ(settings["binding"], false) << "online: the binding area is hidden";
    // A JSON null compares equal to nullptr, meaning no bind result was ever shown.
    EXPECT_EQ(settings["result"], nullptr);
}

TEST_F(SettingsScriptTest, MusicSwitchTurnsOffAndItsKnobGoesLeft) {
    const ScriptRun run =
        Play("wait 30\ntap button settings\nwait 10\ntap button settings.music\nwait 0.5s\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json settings = Settings();
    EXPECT_EQ(settings["music"], false) << settings.dump();
    EXPECT_EQ(settings["musicKnob"], "left");
    EXPECT_EQ(settings["sound"], true) << "the sound switch is untouched";
    EXPECT_EQ(settings["soundKnob"], "right");
}

TEST_F(SettingsScriptTest, TypeWithoutAFocusedFieldIsAScriptError) {
    // The offline version shows the account field, so the script fails for lack of a tap on it and
    // not because the field is hidden.
    const ScriptRun run = Play("wait 30\ntap button settings\nwait 10\ntype tester\n",
                               {"--define", "SupportOfflineVersion=true"});
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_NE(run.err.find("play.txt:4: no text field has the focus"), std::string::npos) << run.err;
    EXPECT_EQ(Settings()["account"], "") << "nothing was typed";
}

} // namespace
