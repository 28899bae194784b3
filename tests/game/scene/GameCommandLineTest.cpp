// The game binary with hostile command lines, data folders and saves: every fault is an error
// with a non-zero exit code (or a short, escaped message), never a silent run, a hang or a crash.
#include "tests/support/GameProcess.h"
#include "tests/game/board/BoardTempDirectory.h"

#include "engine/store/PlayerPrefs.h"
#include "engine/time/UtcClock.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"
#include "game/core/TutorialEnums.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Starts the game as a separate process for each case and judges it from outside, by exit code,
// output streams and dumped state. A test first prepares a save, a script or a changed copy of the
// data in its own temporary directory, then calls Run, which points the game at the save folder
// there. The parameterised suites below share this fixture and feed it broken data files and bad
// arguments. Saves are written in the test process itself, so the preferences must be closed
// before the game is started on the same folder.
class GameCommandLineTest : public testing::Test {
protected:
    GameRun Run(std::vector<std::string> arguments, std::chrono::seconds limit = std::chrono::seconds{120},
                const std::vector<std::pair<std::string, std::string>>& environment = {}) {
        // The save folder goes in front of the test's own words, so a case can still pass a second
        // --save-dir after it. The vector is a copy, so the caller's list stays as it was.
        arguments.insert(arguments.begin(), {"--save-dir", SaveDir().string()});
        return RunGame(m_Directory.Path(), arguments, limit, environment);
    }
    fs::path SaveDir() const { return m_Directory.Path() / "save"; }

    // A copy of the shipped data whose file `relative` has the given text ("" deletes it).
    fs::path DataWith(const std::string& relative, const std::string& text) const {
        const fs::path data = m_Directory.Path() / "data";
        // The shipped folder itself is never touched. Overwriting lets a test ask for a second
        // copy, which puts back files changed by the first.
        fs::copy(MR_DATA_DIR, data, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        if (text.empty())
            fs::remove(data / relative);
        else
            m_Directory.Write((fs::path("data") / relative).string(), text);
        return data;
    }

    // A save with level-1 cars in the given cells (and keys elsewhere when asked) and no
    // tutorial to hold the board.
    void PrepareSave(const std::vector<std::pair<int, int>>& cells) {
        Engine::UtcClock::Reset();
        // The store has to be open on the test's folder before PlayerData loads from it or saves
        // to it.
        Engine::PlayerPrefs::Open(SaveDir());
        PlayerData::Load();
        for (const auto& [x, y] : cells)
            PlayerData::SaveItemStatic(1, x, y);
        // Ids start at 1 and stop before the size. Each is marked as done, so no tutorial step
        // waits for the player.
        for (int id = 1; id < TutorialEnums::GetSizeTutorial(); ++id)
            PlayerData::SaveTutorial(static_cast<TutorialEnums::TutorialId>(id), true);
        // Stamps the bonus reward as having last appeared at this moment.
        PlayerData::_LastTimeAppearBonusReward = Helper::GetUtcTimeString();
        PlayerData::SaveLastTimeAppearBonusReward();
        // Ends this process's hold on the save before the game opens the same folder.
        Engine::PlayerPrefs::Close();
    }

    // GoogleTest builds a new fixture for each test, so saves, data copies and scripts are not
    // shared between tests.
    BoardTempDirectory m_Directory;
};

// ---- start-up -----------------------------------------------------------------------------

struct BrokenData {
    const char* name;
    // Path relative to the data folder.
    const char* file;
    std::string text; // "" removes the file
    // A part of the expected error; it may stand anywhere in stderr.
    const char* message;
};

// GoogleTest finds this overload by argument lookup and prints the short name, not the raw bytes
// of the struct.
void PrintTo(const BrokenData& c, std::ostream* os) {
    *os << c.name;
}

// Becomes the last part of the test's name, so each case name must be unique and hold only
// letters, digits or underscores.
std::string BrokenDataName(const testing::TestParamInfo<BrokenData>& info) {
    return info.param.name;
}

class GameStartFailureTest : public GameCommandLineTest, public testing::WithParamInterface<BrokenData> {};

TEST_P(GameStartFailureTest, EndsWithAnErrorAndExitCodeOne) {
    const BrokenData& c = GetParam();
    // The frame limit also bounds a start that wrongly succeeds: it would end after 5 frames and
    // then fail on the exit code.
    const GameRun run = Run({"--headless", "--frames", "5", "--data-dir", DataWith(c.file, c.text).string()});
    EXPECT_FALSE(run.timedOut) << c.name;
    EXPECT_EQ(run.exitCode, 1) << c.name << ": the start fails instead of running without its scene; stderr: "
                               << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos)
        << c.name << " says \"" << c.message << "\": " << run.err;
    EXPECT_EQ(run.out.find("ran "), std::string::npos) << c.name << ": no frame loop ran";
}

// The cases fail at different stages: file absent, text not JSON, JSON of the wrong type, and a
// valid scene with no objects. The nested case has 100,000 opening and as many closing brackets,
// so it is well-formed and must be refused for its depth.
INSTANTIATE_TEST_SUITE_P(Cases, GameStartFailureTest,
                         testing::Values(BrokenData{"MissingGameScene", "scenes/Scene-Game.json", "",
                                                    "the game scene Scene-Game could not be loaded"},
                                         BrokenData{"BrokenGameScene", "scenes/Scene-Game.json",
                                                    "{\"objects\": [", "Scene-Game.json: not valid JSON"},
                                         BrokenData{"MissingInitScene", "scenes/Scene-Init.json", "",
                                                    "Scene-Init could not be loaded"},
                                         BrokenData{"BrokenInitScene", "scenes/Scene-Init.json", "[1, 2]",
                                                    "Scene-Init.json: not a JSON object"},
                                         BrokenData{"GameSceneWithoutItsObjects", "scenes/Scene-Game.json",
                                                    "{\"objects\": []}", "the game scene lacks"},
                                         BrokenData{"DeeplyNestedGameScene", "scenes/Scene-Game.json",
                                                    "{\"objects\": " + std::string(100000, '[') +
                                                        std::string(100000, ']') + "}",
                                                    "nested more than 64 levels deep"}),
                         BrokenDataName);

// ---- arguments ------------------------------------------------------------------------------

struct BadArguments {
    const char* name;
    // The word "@folder" stands for the test's temporary directory and is replaced before the run.
    std::vector<std::string> arguments;
    int exitCode;
    const char* message;
};

void PrintTo(const BadArguments& c, std::ostream* os) {
    *os << c.name;
}

std::string BadArgumentsName(const testing::TestParamInfo<BadArguments>& info) {
    return info.param.name;
}

class GameBadArgumentsTest : public GameCommandLineTest, public testing::WithParamInterface<BadArguments> {};

TEST_P(GameBadArgumentsTest, AreReportedWithTheirOption) {
    const BadArguments& c = GetParam();
    std::vector<std::string> arguments = c.arguments;
    // The parameters are built before any fixture exists, so the directory's path can only be
    // filled in here, on a copy of the constant list.
    for (std::string& word : arguments)
        if (word == "@folder")
            word = m_Directory.Path().string();
    // The offscreen driver is for the case without --headless, which would otherwise need a
    // display.
    const GameRun run = Run(arguments, std::chrono::seconds{60}, {{"SDL_VIDEODRIVER", "offscreen"}});
    EXPECT_FALSE(run.timedOut) << c.name;
    EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "; stderr: " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos)
        << c.name << " says \"" << c.message << "\": " << run.err;
}

// Expected codes are 3 for a script that cannot be used, 2 for a bad option and 1 for a failed
// write. EmptySaveDir follows the valid folder that Run puts first, so the later empty value must
// still be reported. On Linux /dev/full can be opened, but every write to it fails for lack of
// space.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameBadArgumentsTest,
    testing::Values(
        BadArguments{
            "ScriptIsAFolder", {"--headless", "--script", "@folder"}, 3, "is a folder, not a script file"},
        BadArguments{
            "ScreenshotWithoutValue", {"--headless", "--screenshot"}, 2, "--screenshot needs a file"},
        BadArguments{"SdkWithoutValue", {"--headless", "--sdk"}, 2, "--sdk needs a mode"},
        BadArguments{"EmptySaveDir", {"--headless", "--save-dir", ""}, 2, "--save-dir needs a folder"},
        BadArguments{"TinyFixedStep", {"--headless", "--fixed-dt", "1e-30"}, 2, "--fixed-dt: not a number"},
        BadArguments{"ScreenshotOnAFullDisk",
                     {"--frames", "2", "--screenshot", "/dev/full"},
                     1,
                     "could not write /dev/full"}),
    BadArgumentsName);

TEST_F(GameCommandLineTest, FramesStopAWindowedRun) {
    // There is no --headless here, so the real window path runs; the SDL drivers replace the
    // display and the sound device.
    const GameRun run = Run({"--frames", "20"}, std::chrono::seconds{60},
                            {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}});
    EXPECT_FALSE(run.timedOut) << "the window closes after its frames instead of running on";
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

// ---- the board before the first script line ----------------------------------------------------

TEST_F(GameCommandLineTest, QuitAsTheFirstLineDumpsTheSavedBoard) {
    PrepareSave({{0, 0}, {1, 1}});
    const fs::path state = m_Directory.Path() / "state.json";
    const GameRun run = Run({"--headless", "--script", m_Directory.Write("quit.txt", "quit\n").string(),
                             "--dump-state", state.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // With exceptions turned off, a missing or damaged dump parses to a discarded value, which the
    // next assertion catches.
    const nlohmann::json dumped = nlohmann::json::parse(ReadWholeFile(state), nullptr, false);
    ASSERT_TRUE(dumped.is_object()) << "the state was written";
    EXPECT_EQ(dumped["board"]["columns"], 2) << "the real 2 x 2 board of level 1, not 0 x 0";
    EXPECT_EQ(dumped["board"]["rows"], 2);
    int cars = 0;
    for (const auto& cell : dumped["board"]["cells"])
        cars += cell["kind"] == "item" ? 1 : 0;
    EXPECT_EQ(cars, 2) << "with the two saved cars";
    // Runs on the same save folder as the first run and taps one of the two cells that were given
    // a car.
    const GameRun tap =
        Run({"--headless", "--script", m_Directory.Write("tap.txt", "tap cell 1 1\n").string()});
    EXPECT_EQ(tap.exitCode, 0) << "a cell command on the first line finds the board: " << tap.err;
}

TEST_F(GameCommandLineTest, TheSummaryCountsTheCarsOnTheBoard) {
    std::vector<std::pair<int, int>> everywhere;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            everywhere.emplace_back(x, y);
    PrepareSave(everywhere); // keys for 64 cells; the level-1 board has 4
    const GameRun run = Run({"--headless", "--frames", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The comma closes the number, so a count such as 40 does not match.
    EXPECT_NE(run.out.find("cars on the board 4,"), std::string::npos)
        << "the cars the board holds, not the stored keys: " << run.out;
}

// ---- outside text in error lines --------------------------------------------------------------

TEST_F(GameCommandLineTest, AHugeScriptLineIsCutInTheError) {
    const GameRun run = Run(
        {"--headless", "--script", m_Directory.Write("huge.txt", std::string(1 << 20, 'w') + "\n").string()});
    EXPECT_EQ(run.exitCode, 3) << "a bad line";
    EXPECT_LT(run.err.size(), 2000u) << "stderr quotes an excerpt of the 1 MB line";
    // The count is 1 << 20, the length of the line without its newline. The failure text is cut as
    // well, so a long stderr does not flood the test log.
    EXPECT_NE(run.err.find("(1048576 bytes)"), std::string::npos) << run.err.substr(0, 500);
}

TEST_F(GameCommandLineTest, AHugeSavedLanguageIsCutInTheLog) {
    Engine::PlayerPrefs::Open(SaveDir());
    // The NUL is added as a counted string, since a plain literal would end at it. The stored
    // value is 10,485,760 letters plus that one byte.
    Engine::PlayerPrefs::SetString(PlayerData::KeyDefaultLanguage,
                                   std::string(10 << 20, 'z') + std::string(1, '\0'));
    Engine::PlayerPrefs::Close();
    const GameRun run = Run({"--headless", "--frames", "2"});
    EXPECT_EQ(run.exitCode, 0) << "an unknown saved language is no reason to stop";
    EXPECT_LT(run.err.size() + run.out.size(), 200'000u) << "the 10 MB language text is not echoed whole";
    // Searching for the character covers the whole string, past any NUL inside it.
    EXPECT_EQ(run.err.find('\0'), std::string::npos) << "nor its NUL byte";
}

} // namespace
