// The real game binary in a real window (the CI runs this binary under xvfb-run): the first
// frame shows the HUD, the track and the board; clicking through the language dialog with
// scripted pointer input switches the texts, and the Chinese title renders.
#include "engine/render/Image.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// The tests start the game as a child process through RunGame and judge the run by the two files
// it leaves behind, the screenshot and the state file. Their paths lie under m_Dir, which SetUp
// creates and TearDown removes.
class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        }
        // The process id keeps test processes that run at the same time apart. An earlier process
        // may have had the same id, so leftovers are removed first; an old save could otherwise
        // change what the game shows.
        m_Dir = fs::temp_directory_path() / ("mr_game_window_" + std::to_string(::getpid()));
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }

    // Runs the game with a script on an unguided board (--skip-tutorial); returns its exit code.
    int RunGame(const std::string& script, const fs::path& screenshot, const fs::path& state,
                const std::string& extraArguments = "") {
        const fs::path scriptFile = m_Dir / "play.txt";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the script before the game is started to read it.
        std::ofstream(scriptFile) << script;
        // The single quotes let paths contain spaces. extraArguments stays unquoted so that one
        // string can carry several words, such as --fixed-dt 0.05. Both output streams go to
        // out.txt, which the next run in the same folder overwrites.
        const std::string command = std::string("SDL_AUDIODRIVER=dummy '") + MR_GAME_BINARY +
                                    "' --save-dir '" + (m_Dir / "save").string() + "' --script '" +
                                    scriptFile.string() + "' --dump-state '" + state.string() +
                                    "' --screenshot '" + screenshot.string() + "' --skip-tutorial " +
                                    extraArguments + " > '" + (m_Dir / "out.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not an exit code, so it has to be unpacked. A shell
        // ended by a signal gives -1, which the callers can't mistake for the 0 of success.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Takes the rectangle as fractions of the picture, so the checks don't depend on one window
    // size. Row 0 is the top and the end edges are exclusive: on a height of 1280, y from 0.0 to
    // 0.02 covers rows 0 to 24. The rectangle must span at least one pixel, because the sums are
    // divided by the pixel count.
    static Rgb Average(const Engine::Image& image, double x0, double y0, double x1, double y1) {
        Rgb sum;
        int count = 0;
        for (int y = static_cast<int>(y0 * image.Height()); y < static_cast<int>(y1 * image.Height()); ++y) {
            for (int x = static_cast<int>(x0 * image.Width()); x < static_cast<int>(x1 * image.Width());
                 ++x) {
                // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the bits above
                // are ignored.
                const std::uint32_t p = image.At(x, y);
                sum.r += (p >> 16) & 0xFF;
                sum.g += (p >> 8) & 0xFF;
                sum.b += p & 0xFF;
                ++count;
            }
        }
        return {sum.r / count, sum.g / count, sum.b / count};
    }

    fs::path m_Dir;
};

TEST_F(GameWindowTest, FirstFrameShowsTheHudTheTrackAndTheBoard) {
    const fs::path shot = m_Dir / "first.png";
    ASSERT_EQ(RunGame("wait 30\n", shot, m_Dir / "state.json"), 0) << "the game ran its script and exited";
    Engine::Image image;
    ASSERT_TRUE(Engine::Image::LoadPng(shot.string(), image)) << "the screenshot was written";
    ASSERT_GT(image.Width(), 100);

    std::set<std::uint32_t> colours(image.Pixels().begin(), image.Pixels().end());
    EXPECT_GT(colours.size(), 500u) << "a drawn scene, not a blank or single-colour window";

    // The HUD's top bar is a dark navy strip; the track's infield is grass green; the board
    // below it is a slate blue-grey.
    const Rgb hud = Average(image, 0.0, 0.0, 1.0, 0.02);
    EXPECT_LT(hud.r + hud.g + hud.b, 3 * 110.0) << "dark HUD bar at the top";
    EXPECT_GT(hud.b, hud.r) << "the HUD bar is bluish";
    // A patch of the infield's lawn left of the race line's count, off the bonus car's route.
    const Rgb grass = Average(image, 0.22, 0.29, 0.26, 0.315);
    EXPECT_GT(grass.g, grass.r + 30) << "green infield of the track";
    EXPECT_GT(grass.g, grass.b + 30) << "green infield of the track";
    const Rgb board = Average(image, 0.05, 0.55, 0.25, 0.60);
    EXPECT_GT(board.b, board.r) << "slate board area below the track";
    EXPECT_LT(std::abs(board.g - board.r), 40) << "the board area is a muted grey-blue, not green";
}

TEST_F(GameWindowTest, ChoosingChineseInTheLanguageDialogRendersTheChineseTitle) {
    const fs::path shot = m_Dir / "chinese.png";
    const fs::path stateFile = m_Dir / "state.json";
    ASSERT_EQ(RunGame("wait 30\ntap button language\nwait 30\ntap button language.zh-CHS\nwait 30\n", shot,
                      stateFile),
              0)
        << "every tap found its button";
    nlohmann::json state;
    std::ifstream(stateFile) >> state;
    ASSERT_TRUE(state.contains("widgets"));
    // operator[] on this non-const object inserts null for a missing key, so an absent title shows
    // up in the is_object check below. The reference stays valid when later lookups insert more
    // keys.
    const auto& title = state["widgets"]["language.title"];
    ASSERT_TRUE(title.is_object()) << "the dialog's title is in the state file";
    EXPECT_EQ(title["text"], "语言") << "the title switched to Chinese";
    EXPECT_EQ(state["widgets"]["shop"]["text"], "商店") << "the HUD's labels switched too";
    EXPECT_EQ(state["dialog"], "UILanguageManager") << "the dialog is still open";

    Engine::Image image;
    ASSERT_TRUE(Engine::Image::LoadPng(shot.string(), image));
    // The title's rectangle, from canvas pixels (720 x 1280, origin bottom-left) to the picture.
    const double sx = image.Width() / 720.0, sy = image.Height() / 1280.0;
    const int x0 = static_cast<int>(title["x"].get<double>() * sx);
    const int x1 = static_cast<int>((title["x"].get<double>() + title["width"].get<double>()) * sx);
    // The state file gives the title's lower edge as y, while picture rows count down from the
    // top, so the rows are flipped. At scale 1 a title with y 1000 and height 50 covers rows 230
    // to 279.
    const int y1 = static_cast<int>((1280.0 - title["y"].get<double>()) * sy);
    const int y0 = static_cast<int>((1280.0 - title["y"].get<double>() - title["height"].get<double>()) * sy);
    // Two pixels inside the top left corner, where the panel is expected rather than a glyph; the
    // glyph test below is relative to this colour.
    const std::uint32_t background = image.At(x0 + 2, y0 + 2);
    int glyphPixels = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t p = image.At(x, y);
            const int dark = 255 * 3 - static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF));
            const int backgroundDark =
                255 * 3 - static_cast<int>(((background >> 16) & 0xFF) + ((background >> 8) & 0xFF) +
                                           (background & 0xFF));
            // Both values are 765 minus the channel sum, so this asks for a pixel whose sum is
            // more than 200 below the panel's. With a panel of (240, 240, 240) and a glyph pixel
            // of (80, 80, 80) the values are 45 and 525, and the difference of 480 counts.
            if (dark - backgroundDark > 200) {
                ++glyphPixels;
            }
        }
    }
    EXPECT_GT(glyphPixels, 150) << "dark glyph pixels of 语言 on the light panel";
}

TEST_F(GameWindowTest, BoardWithRacersOnTheTrackAndTheShopAreDrawn) {
    // Four touch boxes opened into cars, two of them sent racing; then the shop opened.
    const std::string play = "wait 9s\ntap button touchbox\nwait 9s\ntap button touchbox\nwait 9s\n"
                             "tap button touchbox\nwait 9s\ntap button touchbox\nwait 2s\n"
                             "tap cell 0 0\ntap cell 0 1\ntap cell 1 0\ntap cell 1 1\nwait 2s\n"
                             "drag cell 0 0 line\nwait 1s\ndrag cell 1 1 line\nwait 4s\n";
    const fs::path racingShot = m_Dir / "racing.png";
    const fs::path racingState = m_Dir / "racing.json";
    // Long waits in game time: coarser frames keep the software-drawn run short.
    ASSERT_EQ(RunGame(play, racingShot, racingState, "--fixed-dt 0.05"), 0);
    nlohmann::json state;
    std::ifstream(racingState) >> state;
    EXPECT_EQ(state["line"]["count"], 2) << "two racers on the line";
    int racing = 0;
    for (const auto& cell : state["board"]["cells"]) {
        racing += cell["kind"] == "racing" ? 1 : 0;
    }
    EXPECT_EQ(racing, 2) << "their cells show the racing marker";
    EXPECT_GT(state["coins"]["value"].get<double>(), 0.0) << "laps have paid coins";

    const fs::path shopShot = m_Dir / "shop.png";
    const fs::path shopState = m_Dir / "shop.json";
    // The second run uses the same save folder, so the save of the racing run is removed to let
    // the shop open on a fresh game.
    fs::remove_all(m_Dir / "save");
    ASSERT_EQ(RunGame("wait 30\ntap button shop\nwait 1s\n", shopShot, shopState), 0);
    std::ifstream(shopState) >> state;
    EXPECT_TRUE(state["widgets"]["shop.close"]["shown"].get<bool>()) << "the shop is open";

    Engine::Image racingImage, shopImage;
    ASSERT_TRUE(Engine::Image::LoadPng(racingShot.string(), racingImage));
    ASSERT_TRUE(Engine::Image::LoadPng(shopShot.string(), shopImage));
    // The shop's panel covers the middle of the screen, which shows the track otherwise.
    int changed = 0;
    // The same coordinates index both pictures, so the two runs must produce equal sizes.
    for (int y = racingImage.Height() / 4; y < racingImage.Height() * 3 / 4; y += 4) {
        for (int x = racingImage.Width() / 4; x < racingImage.Width() * 3 / 4; x += 4) {
            changed += racingImage.At(x, y) != shopImage.At(x, y) ? 1 : 0;
        }
    }
    // Half the height in steps of 4 gives height / 8 rows, and likewise for columns: 720 x 1280
    // gives 160 x 90 = 14400 samples, of which more than 7200 must differ.
    const int sampled = (racingImage.Height() / 8) * (racingImage.Width() / 8);
    EXPECT_GT(changed, sampled / 2) << "the shop panel is drawn over the middle of the screen";
}

} // namespace
