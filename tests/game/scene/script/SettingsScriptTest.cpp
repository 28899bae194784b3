// The game binary playing scripts on the settings panel, headless, against the development
// backend it runs in-process on 127.0.0.1: binding an account with `type` in the offline
// version, the online version's hidden binding area, the music switch, and `type` without a
// focused field. The results are read from --dump-state.
#include "tests/game/board/BoardTempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ProcessRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SettingsScriptTest : public ::testing::Test {
protected:
    // Plays the script from a fresh save, headless, and reads the state file.
    ProcessRun Play(const std::string& script, const std::vector<std::string>& arguments = {}) {
        const std::filesystem::path out = m_Directory.Path() / "stdout.txt";
        const std::filesystem::path err = m_Directory.Path() / "stderr.txt";
        std::vector<std::string> words{MR_GAME_BINARY,
                                       "--headless",
                                       "--skip-tutorial",
                                       "--save-dir",
                                       (m_Directory.Path() / "save").string(),
                                       "--script",
                                       m_Directory.Write("play.txt", script).string(),
                                       "--dump-state",
                                       StatePath().string()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        ProcessRun run;
        const pid_t child = ::fork();
        if (child == 0) {
            const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (outFd < 0 || errFd < 0 || ::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0)
                ::_exit(120);
            ::execv(argv[0], argv.data());
            ::_exit(121);
        }
        if (child < 0) {
            ADD_FAILURE() << "fork failed";
            return run;
        }
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.out = ReadFile(out);
        run.err = ReadFile(err);
        return run;
    }
    std::filesystem::path StatePath() const { return m_Directory.Path() / "state.json"; }
    nlohmann::json Settings() const {
        const std::string text = ReadFile(StatePath());
        const nlohmann::json state = nlohmann::json::parse(text, nullptr, false);
        EXPECT_TRUE(state.is_object()) << "the state file holds one JSON object: " << text;
        return state.is_object() ? state["settings"] : nlohmann::json();
    }

    BoardTempDirectory m_Directory;
};

TEST_F(SettingsScriptTest, OfflineVersionBindsTheTypedAccount) {
    const ProcessRun run = Play(R"(wait 30
tap button settings
wait 10
tap button settings.account
type tester
tap button settings.bind
wait 1s
)",
                                {"--define", "SupportOfflineVersion=true"});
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
    const ProcessRun run = Play("wait 30\ntap button settings\nwait 10\ntap button settings.bind\n");
    EXPECT_EQ(run.exitCode, 3) << "the hidden bind button ends the script";
    EXPECT_NE(run.err.find("play.txt:4: widget \"settings.bind\" is not shown"), std::string::npos)
        << run.err;
    const nlohmann::json settings = Settings();
    EXPECT_EQ(settings["binding"], false) << "online: the binding area is hidden";
    EXPECT_EQ(settings["result"], nullptr);
}

TEST_F(SettingsScriptTest, MusicSwitchTurnsOffAndItsKnobGoesLeft) {
    const ProcessRun run =
        Play("wait 30\ntap button settings\nwait 10\ntap button settings.music\nwait 0.5s\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json settings = Settings();
    EXPECT_EQ(settings["music"], false) << settings.dump();
    EXPECT_EQ(settings["musicKnob"], "left");
    EXPECT_EQ(settings["sound"], true) << "the sound switch is untouched";
    EXPECT_EQ(settings["soundKnob"], "right");
}

TEST_F(SettingsScriptTest, TypeWithoutAFocusedFieldIsAScriptError) {
    const ProcessRun run = Play("wait 30\ntap button settings\nwait 10\ntype tester\n",
                                {"--define", "SupportOfflineVersion=true"});
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_NE(run.err.find("play.txt:4: no text field has the focus"), std::string::npos) << run.err;
    EXPECT_EQ(Settings()["account"], "") << "nothing was typed";
}

} // namespace
