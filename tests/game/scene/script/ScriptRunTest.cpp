// The game binary itself playing scripts headless: a session, a quit, a second start from the
// same save, and the exit codes of scripts that go wrong. The tests prepare the save through
// the preference store and read the results from --dump-state.
#include "tests/game/board/BoardTempDirectory.h"
#include "tests/support/GameScript.h"

#include "engine/store/PlayerPrefs.h"
#include "engine/time/UtcClock.h"
#include "game/core/DataPath.h"
#include "game/core/GameTables.h"
#include "game/core/MissionData.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"
#include "game/core/TutorialEnums.h"
#include "game/core/BonusEnums.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Preparing, playing and checking share one temporary directory. PrepareSave writes the store in
// this process and closes it, Start runs the game as a child process on the same folder, and State
// parses the JSON the child dumped. PrepareSave therefore has to come before Start. A test that
// calls neither PrepareSave nor a copy step starts the game with no save at all.
class ScriptRunTest : public ::testing::Test {
protected:
    // The clock is static state of the test process, so a clock left set by one test would
    // otherwise carry over into the next one.
    void TearDown() override { Engine::UtcClock::Reset(); }

    // Starts merge-rally with the arguments and waits for it: headless, or in a window of the
    // offscreen video driver (no display needed) with real frame times.
    GameRun Start(const std::vector<std::string>& arguments, bool headless = true,
                  const std::filesystem::path& saveDir = {}) {
        // An empty saveDir stands for the fixture's own save folder; the seeded test passes its
        // own copies instead, so that two runs can start from equal saves.
        std::vector<std::string> words{"--save-dir", (saveDir.empty() ? SaveDir() : saveDir).string()};
        if (headless)
            words.insert(words.begin(), "--headless");
        // The caller's words go last, after --save-dir and its value, so a test can add options
        // without knowing which ones the fixture has already put in.
        words.insert(words.end(), arguments.begin(), arguments.end());
        GameOptions options;
        // A run with a window still needs no display, because the environment picks the offscreen
        // driver. A headless run keeps the default options.
        if (!headless)
            options.environment = kOffscreenWindow;
        return RunGame(m_Directory.Path(), words, options, kScriptRunLimit);
    }

    // A save made as the game would have left it: the given cars on the board, the tutorials
    // done (so that no guided step holds the board), the bonus car just collected (so that it
    // stays away for the whole run), coins for a purchase, and the cars of `racingCells` (cells
    // of `levelOneCells`) out on the race line.
    void PrepareSave(const std::vector<std::pair<int, int>>& levelOneCells, double coins = 0.0,
                     const std::vector<std::pair<int, int>>& racingCells = {}) {
        Engine::UtcClock::Reset(); // the child runs on the system clock too
        // PlayerData works on whatever store is open, so the order is open, load, change, save,
        // close. Each changed group has its own Save call; assigning a static such as Coins does
        // not by itself put it into the save.
        Engine::PlayerPrefs::Open(SaveDir());
        PlayerData::Load();
        for (const auto& [x, y] : levelOneCells)
            PlayerData::SaveItemStatic(1, x, y);
        // A racing car is written twice, first as a car standing on its cell and then as a moving
        // one, so a cell listed here has to be in levelOneCells as well.
        for (const auto& [x, y] : racingCells)
            PlayerData::SaveItemMoving(1, x, y);
        // Ids run from 1 up to but not including the size; id 0 is not marked. The cast is needed
        // because the loop counts in plain integers.
        for (int id = 1; id < TutorialEnums::GetSizeTutorial(); ++id)
            PlayerData::SaveTutorial(static_cast<TutorialEnums::TutorialId>(id), true);
        PlayerData::_LastTimeAppearBonusReward = Helper::GetUtcTimeString();
        PlayerData::SaveLastTimeAppearBonusReward();
        PlayerData::Coins = coins;
        // Amounts are a value times 1000 to the power of the unit, so unit 0 makes `coins` the
        // plain number of coins: 1000.0 is saved as 1000, not as 1 of the next unit.
        PlayerData::CoinUnit = 0;
        PlayerData::SaveCoins();
        // The store is closed before Start is called, so the child process opens a finished save
        // that this process no longer holds.
        Engine::PlayerPrefs::Close();
    }

    // This gives only the path. The ads tests rely on that: they never prepare a save here, so the
    // game meets a fresh start.
    std::filesystem::path SaveDir() const { return m_Directory.Path() / "save"; }
    std::filesystem::path Script(const std::string& name, const std::string& text) const {
        return m_Directory.Write(name, text);
    }
    // Parsing with exceptions off turns bad text into a discarded value instead of a throw. The
    // EXPECT records the failure but lets the test go on, which is why callers follow with ASSERT
    // on is_object before they index into the result.
    nlohmann::json State(const std::filesystem::path& path) const {
        const std::string text = ReadWholeFile(path);
        const nlohmann::json state = nlohmann::json::parse(text, nullptr, false);
        EXPECT_FALSE(state.is_discarded()) << path << " holds one JSON object: " << text;
        return state;
    }

    // GoogleTest builds a new fixture object for each test, so saves, scripts and state files are
    // not shared between tests, although they are shared by the runs inside one test.
    BoardTempDirectory m_Directory;
};

// The first run builds up a state by playing; the second does almost nothing, so whatever its dump
// shows must have come out of the save.
TEST_F(ScriptRunTest, SessionQuitAndRestartFromTheSameSave) {
    PrepareSave({}, 1000.0);
    const std::filesystem::path first = m_Directory.Path() / "first.json";
    // Four level-1 cars merge pairwise into two of level 2, and those into one of level 3, which
    // then races. The 8.2 s waits are just longer than the box button's reload. The last line
    // names a target that does not exist, which would end the run with exit code 3, so exit code 0
    // also proves that nothing is played after quit.
    const GameRun session =
        Start({"--script",
               Script("session.txt", R"(# four boxes from the box button, which reloads for 8 s
wait 8.2s
tap button touchbox
wait 8.2s
tap button touchbox
wait 8.2s
tap button touchbox
wait 8.2s
tap button touchbox
wait 0.5s
tap cell 0 0     # each box opens into a level-1 car
tap cell 1 0
tap cell 0 1
tap cell 1 1
wait 0.5s
drag cell 0 0 cell 1 0
wait 1s
tap button unlock.close  # the first level-2 car is announced
drag cell 0 1 cell 1 1
wait 1s
drag cell 1 0 cell 1 1   # level 3, and level 2 for the player
wait 1.5s
tap button unlock.close  # and the first level-3 car
tap button shop
wait 0.5s
tap button shop.buy.1    # a level-1 car in a shop box on a free cell
wait 0.5s
tap button shop.close
wait 0.5s
tap cell 0 0             # open the shop box wherever it landed; empty cells ignore a tap
tap cell 1 0
tap cell 2 0
tap cell 3 0
tap cell 0 1
wait 0.5s
drag cell 1 1 line
wait 5s                  # one lap
quit
tap button nosuch        # never played
)")
                   .string(),
               "--dump-state", first.string()});
    ASSERT_EQ(session.exitCode, 0) << "the session plays to its quit; stderr: " << session.err;
    const nlohmann::json before = State(first);
    ASSERT_TRUE(before.is_object()) << "the first run wrote its state";
    EXPECT_EQ(before["level"], 2) << "the merges levelled the player up";
    EXPECT_EQ(before["board"]["columns"], 4) << "to the 4 x 2 board";
    EXPECT_EQ(before["board"]["usable"], 6) << "with six cells";
    EXPECT_EQ(before["line"]["count"], 1) << "one car races";
    // The array is indexed by car level, with an entry for index 0, so a purchase of level 1 alone
    // gives two entries.
    ASSERT_EQ(before["buyCounts"].size(), 2u) << "one shop level bought";
    EXPECT_EQ(before["buyCounts"][1], 1) << "one car of level 1 bought";
    int cars = 0;
    // The level-3 car is out of this count because of the level test. The kind is tested first, so
    // the level is read from item cells only; operator[] on a const JSON object must not be given
    // a key that is absent.
    for (const auto& cell : before["board"]["cells"])
        cars += cell["kind"] == "item" && cell["level"] == 1 ? 1 : 0;
    EXPECT_EQ(cars, 1) << "the bought car stands on the board, out of its box";
    // The first purchase costs the table's base price; a lap of the level-3 car pays its profit
    // per second times its lap seconds.
    const GameTables tables = GameTables::Load(DataPath::Tables());
    // The tables are the same data the game reads, so the expected price and profit follow a
    // change of balance without an edit here. `tables` has to stay alive as long as these pointers
    // are used.
    const ItemNodeData* level1 = tables.Items.GetDataItemWithLevel(1);
    const ItemNodeData* level3 = tables.Items.GetDataItemWithLevel(3);
    const double price = level1->Prices;
    const double lap = static_cast<double>(level3->ProfitPerSec * level3->PerCircleTime);
    // The script buys once and waits for one lap, so the sum is exact up to rounding. With a price
    // of 100 and a lap of 12, for example, 1000 - 100 + 12 = 912 coins would be left.
    EXPECT_NEAR(before["coins"]["value"].get<double>(), 1000.0 - price + lap, 1e-3)
        << "the purchase took " << price << " and a lap paid " << lap;

    const std::filesystem::path second = m_Directory.Path() / "second.json";
    // A number without the letter s is a count of frames, so this script lasts a single frame and
    // leaves little time for the state to move on from what was loaded.
    const GameRun restart =
        Start({"--script", Script("restart.txt", "wait 1\n").string(), "--dump-state", second.string()});
    ASSERT_EQ(restart.exitCode, 0) << "the second start plays; stderr: " << restart.err;
    const nlohmann::json after = State(second);
    ASSERT_TRUE(after.is_object()) << "the second run wrote its state";

    // Whole JSON subtrees are compared here, so a field added to the dumped board or line is
    // covered without a change to the test.
    EXPECT_EQ(after["board"], before["board"]) << "the board is as the first run left it";
    EXPECT_EQ(after["line"], before["line"]) << "the racer is on the line again";
    EXPECT_EQ(after["racers"], 1) << "and runs on the track";
    // Coins and fuel are saved as text of 15 significant digits. The restored racer runs while the
    // game logs in, before the script's first line, so the coins may hold one more whole lap.
    for (const char* key : {"coins", "coca"}) {
        EXPECT_EQ(after[key]["unit"], before[key]["unit"]) << key << " unit is as it was";
        const double was = before[key]["value"].get<double>();
        const double now = after[key]["value"].get<double>();
        // For coins, the gain is turned into a number of laps: with a lap of 12, a gain of 12
        // gives 1 and no gain gives 0. Fuel is not paid by laps, so it is held to 0 and must come
        // back unchanged.
        const double laps = std::string_view(key) == "coins" ? std::round((now - was) / lap) : 0.0;
        EXPECT_TRUE(laps == 0.0 || laps == 1.0) << key << ": " << laps << " laps paid after the restart";
        // The tolerance grows with the amount because the saved text keeps a fixed number of
        // significant digits, not of decimals. At 912 coins it is about 9e-11; below 1 it stays at
        // 1e-13, so a zero balance does not ask for a zero tolerance. Adding laps * lap keeps the
        // check strict even when a lap was paid.
        EXPECT_NEAR(now, was + laps * lap, 1e-13 * std::max(1.0, std::abs(was + laps * lap)))
            << key << " value is as it was, plus " << laps << " laps";
        // The displayed text can be compared only when no lap was added, since an extra lap may
        // change the shown digits.
        if (laps == 0.0) {
            EXPECT_EQ(after[key]["text"], before[key]["text"]) << key << " text is as it was";
        }
    }
    // A lap does not touch these values, so they are compared exactly, with no allowance for the
    // racer.
    for (const char* key : {"diamonds", "level", "exp", "lastLevelUnlocked", "buyCounts"})
        EXPECT_EQ(after[key], before[key]) << key << " is as it was";
}

TEST_F(ScriptRunTest, LapCoinsEnableABuyButtonWhileTheShopStaysOpen) {
    // Two level-1 cars racing and a few coins short of the level-1 car: the shop is opened, its
    // buy button pressed while it is off (nothing happens), then the laps pay while the shop stays
    // open, and the same button, pressed again without closing the shop, buys.
    const GameTables tables = GameTables::Load(DataPath::Tables());
    const ItemNodeData* level1 = tables.Items.GetDataItemWithLevel(1);
    const double price = level1->Prices;
    const double lap = static_cast<double>(level1->ProfitPerSec * level1->PerCircleTime);
    ASSERT_GT(lap, 0.0) << "a lap pays";
    // The half lap keeps the start away from the border, where rounding could decide whether the
    // button is on. With a price of 100 and a lap of 10, the start is 65: three laps make 95,
    // still short, and four make 105, enough. Laps of both racers count towards the four.
    const double coins = price - 3.5 * lap; // four laps make the price
    // The two cells appear in both lists because a racing car also has to be saved on its board
    // cell.
    PrepareSave({{0, 0}, {1, 0}}, coins, {{0, 0}, {1, 0}});
    const std::filesystem::path state = m_Directory.Path() / "shop.json";
    // The two early taps must do nothing and the third must buy, all in one opening of the shop. A
    // button whose state was worked out only when the shop opened would stay off and leave
    // buyCounts empty.
    const GameRun run = Start({"--script",
                               Script("shop.txt", R"(wait 0.5s
tap button shop
wait 0.5s
tap button shop.buy.1    # short of the price: the button is off
wait 0.5s
tap button shop.buy.1
wait 12s                 # the racers lap while the shop is open
tap button shop.buy.1    # the same shop, never closed
wait 0.5s
)")
                                   .string(),
                               "--dump-state", state.string()});
    ASSERT_EQ(run.exitCode, 0) << "the script plays; stderr: " << run.err;
    const nlohmann::json dumped = State(state);
    ASSERT_TRUE(dumped.is_object()) << "the run wrote its state";
    EXPECT_EQ(dumped["dialog"], "ShopManager") << "the shop was open all along";
    ASSERT_EQ(dumped["buyCounts"].size(), 2u) << "one car was bought, after the laps paid";
    EXPECT_EQ(dumped["buyCounts"][1], 1) << "exactly one, of level 1";
    const double left = dumped["coins"]["value"].get<double>();
    // This solves left = coins + laps * lap - price for the laps. Starting from 65 with a price of
    // 100 and laps of 10, 15 coins left means (15 - 65 + 100) / 10 = 5 laps.
    const double laps = (left - coins + price) / lap;
    // The exact number of laps depends on timing, so the test asks only for a whole number. A
    // charge other than the price would normally show up as a fraction.
    EXPECT_NEAR(laps, std::round(laps), 1e-6)
        << "coins left are the start, whole laps and one price: " << left;
    EXPECT_GE(std::round(laps), 4.0) << "the purchase came after the laps that made the price";
    int boxes = 0;
    // The script never taps the board after the purchase, so the car must still be in its box. As
    // with item cells elsewhere, the kind is tested before the key that belongs to it.
    for (const auto& cell : dumped["board"]["cells"])
        boxes += cell["kind"] == "box" && cell["box"] == "ShopBox" ? 1 : 0;
    EXPECT_EQ(boxes, 1) << "the bought car waits in a shop box on the board";
}

TEST_F(ScriptRunTest, ATapOnABuyButtonThatIsOffSaysNotEnoughAndChargesNothing) {
    const GameTables tables = GameTables::Load(DataPath::Tables());
    // Half the table's price is short by a wide margin, and no car races in this save, so no lap
    // can make up the difference during the run.
    const double coins = tables.Items.GetDataItemWithLevel(1)->Prices / 2.0;
    PrepareSave({{0, 0}}, coins);
    const std::filesystem::path state = m_Directory.Path() / "refused.json";
    const GameRun run =
        Start({"--script",
               Script("refused.txt", "wait 0.5s\ntap button shop\nwait 0.5s\n"
                                     "tap button shop.buy.1    # half the price: off\nwait 0.3s\n")
                   .string(),
               "--dump-state", state.string()});
    ASSERT_EQ(run.exitCode, 0) << "the script plays; stderr: " << run.err;
    const nlohmann::json dumped = State(state);
    ASSERT_TRUE(dumped.is_object()) << "the run wrote its state";
    EXPECT_EQ(dumped["toasts"]["message"], "Not enough coins!") << "the tap was answered with the toast";
    // With no income and no charge the balance has to come back as it was put in, so this is a
    // comparison within a few units of the last place and not a loose tolerance.
    EXPECT_DOUBLE_EQ(dumped["coins"]["value"].get<double>(), coins) << "nothing was charged";
    int bought = 0;
    // Summing the counts accepts an empty array as well as one filled with zeros; both mean that
    // nothing was bought.
    for (const auto& count : dumped["buyCounts"])
        bought += count.get<int>();
    EXPECT_EQ(bought, 0) << "nothing was bought";
    int boxes = 0;
    // Any kind of box counts here, not just a shop box. The script taps no box button, so the
    // board should hold none at all.
    for (const auto& cell : dumped["board"]["cells"])
        boxes += cell["kind"] == "box" ? 1 : 0;
    EXPECT_EQ(boxes, 0) << "no shop box landed";
}

TEST_F(ScriptRunTest, ScriptPlaysInTheWindowOnRealFrameTimes) {
    PrepareSave({{0, 0}, {1, 0}});
    const std::filesystem::path state = m_Directory.Path() / "window.json";
    // The script mixes waits in frames with waits in seconds and goes through pause and resume
    // with the clock moved on by 60 in between, so it covers both ways of waiting and the return
    // from the background. The final false asks Start for the window.
    const GameRun run = Start({"--script",
                               Script("window.txt", "wait 5\ndrag cell 0 0 cell 1 0\nwait 0.5s\npause\n"
                                                    "clock +60\nresume\nwait 3\n")
                                   .string(),
                               "--dump-state", state.string()},
                              false);
    ASSERT_EQ(run.exitCode, 0) << "the script plays in the window; stderr: " << run.err;
    const nlohmann::json dumped = State(state);
    ASSERT_TRUE(dumped.is_object()) << "the window run wrote its state";
    int level2 = 0;
    for (const auto& cell : dumped["board"]["cells"])
        level2 += cell["kind"] == "item" && cell["level"] == 2 ? 1 : 0;
    EXPECT_EQ(level2, 1) << "the drag merged the two cars in the window too";
    EXPECT_FALSE(dumped["paused"].get<bool>()) << "back from the background";
    // This is a lower bound of 17 and not an exact count: 5 and 3 are the two waits in frames,
    // while the number of frames that pass in 0.5 s depends on the real frame rate.
    EXPECT_GE(dumped["frame"].get<int>(), 5 + 8 + 3 + 1) << "the waits and the drag ran their frames";
}

TEST_F(ScriptRunTest, ASeededScriptOnCopiesOfOneSaveGivesTheSameStateFile) {
    // A level-8 player (13 cells, all tapped open): touch boxes land on cells drawn at random and open into
    // cars of levels drawn from the touch-box table, so an unseeded run lays out another board.
    PrepareSave({});
    // PrepareSave has closed the store, so it is opened again to raise the level. Loading first
    // brings the prepared values back into PlayerData, and SaveLevel then writes the new level.
    Engine::PlayerPrefs::Open(SaveDir());
    PlayerData::Load();
    PlayerData::Level = 8;
    PlayerData::SaveLevel();
    Engine::PlayerPrefs::Close();
    std::string script;
    // Six boxes leave free cells on a board of 13, so both the cells drawn and the levels drawn
    // can differ between runs with different seeds.
    for (int box = 0; box < 6; ++box)
        script += "wait 8.2s\ntap button touchbox\n";
    script += "wait 1s\n";
    // Since the landing cells are random, the script taps the whole board: 4 x 3 = 12 cells here
    // and one more below. Taps on empty cells are ignored, so the same script works for any
    // layout.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y)
            script += "tap cell " + std::to_string(x) + " " + std::to_string(y) + "\n";
    script += "tap cell 0 3\nwait 2s\n"; // the 13th cell
    const std::filesystem::path play = Script("seeded.txt", script);

    std::vector<std::string> states;
    for (const char* copy : {"copy-a", "copy-b"}) {
        const std::filesystem::path save = m_Directory.Path() / copy;
        // Both copies are taken from a save that no run has played on, because each run writes to
        // its own copy. Running twice on SaveDir would start the second run from the first one's
        // result.
        std::filesystem::copy(SaveDir(), save, std::filesystem::copy_options::recursive);
        const std::filesystem::path state = m_Directory.Path() / (std::string(copy) + ".json");
        const GameRun run = Start(
            {"--seed", "20260314", "--script", play.string(), "--dump-state", state.string()}, true, save);
        ASSERT_EQ(run.exitCode, 0) << "the seeded script plays on " << copy << "; stderr: " << run.err;
        states.push_back(ReadWholeFile(state));
    }
    // Equal files alone would not prove much, as two runs that did nothing would match too. The
    // count of six opened cars shows that random draws really took place.
    const nlohmann::json first = nlohmann::json::parse(states[0], nullptr, false);
    ASSERT_TRUE(first.is_object()) << "the first run wrote its state: " << states[0];
    int cars = 0;
    for (const auto& cell : first["board"]["cells"])
        cars += cell["kind"] == "item" ? 1 : 0;
    EXPECT_EQ(cars, 6) << "the six boxes landed and opened: " << first["board"].dump();
    // The seed fixes every draw, not the wall clock: the time left to the next UTC midnight is
    // the one figure that follows the real time.
    auto withoutWallClock = [](const std::string& text) {
        // Text that does not parse skips the erase, which needs an object. Both sides are parsed
        // and dumped again the same way, so the comparison is of content, and dump(2) spreads it
        // over lines that make a difference easy to find.
        nlohmann::json state = nlohmann::json::parse(text, nullptr, false);
        if (state.is_object() && state.contains("missions"))
            state["missions"].erase("dailyResetIn");
        return state.dump(2);
    };
    EXPECT_EQ(withoutWallClock(states[0]), withoutWallClock(states[1]))
        << "the second run on the other copy wrote the same state file";
}

TEST_F(ScriptRunTest, SeedMustBeAWholeNumber) {
    PrepareSave({});
    // The list covers a negative number, a word that merely contains a digit, and 4294967296,
    // which is 2 to the 32nd and so one more than an unsigned 32-bit number can hold.
    for (const char* bad : {"-1", "x7", "4294967296", ""}) {
        const GameRun run = Start({"--seed", bad, "--script", Script("one.txt", "wait 1\n").string()});
        // Exit code 2 is for bad arguments; a script that goes wrong gives 3. The script passed
        // along is a good one, so the seed is the only thing left to refuse.
        EXPECT_EQ(run.exitCode, 2) << "--seed " << bad << " is a bad argument";
        EXPECT_NE(run.err.find("--seed takes a whole number"), std::string::npos)
            << "stderr says what --seed takes: " << run.err;
    }
}

TEST_F(ScriptRunTest, UnknownTargetEndsWithCodeThreeAndTheLine) {
    PrepareSave({{0, 0}});
    const std::filesystem::path state = m_Directory.Path() / "state.json";
    const GameRun run = Start(
        {"--script", Script("play.txt", "wait 2\n# look for the shop\ntap button nosuch\nwait 10\n").string(),
         "--dump-state", state.string()});
    EXPECT_EQ(run.exitCode, 3) << "an unknown target is exit code 3";
    EXPECT_NE(run.err.find("play.txt:3: no widget or tap area called \"nosuch\""), std::string::npos)
        << "stderr names the file, the line and the reason: " << run.err;
    const nlohmann::json dumped = State(state);
    ASSERT_TRUE(dumped.is_object()) << "the state is written for a failed run too";
    EXPECT_EQ(dumped["frame"], 2) << "the run stopped where the script did: the two frames waited";
}

TEST_F(ScriptRunTest, BadLineEndsWithCodeThreeBeforeAnyFrame) {
    PrepareSave({});
    // The second line gives a cell with one coordinate instead of two. It is an error of syntax,
    // unlike an unknown target, which can only be noticed when the line is played.
    const GameRun run = Start({"--script", Script("bad.txt", "wait 2\ntap cell 0\n").string()});
    EXPECT_EQ(run.exitCode, 3) << "bad syntax is exit code 3";
    EXPECT_NE(run.err.find("bad.txt:2: missing values"), std::string::npos)
        << "stderr names the line and the reason: " << run.err;
    // The path points into the temporary directory but nothing was written there, so the file is
    // sure to be absent.
    const GameRun missing = Start({"--script", (m_Directory.Path() / "none.txt").string()});
    EXPECT_EQ(missing.exitCode, 3) << "a script that cannot be read is exit code 3";
    EXPECT_NE(missing.err.find("none.txt: cannot be read"), std::string::npos) << missing.err;
}

// ---- ads with the simulated plug-in, from a fresh save -------------------------------------------

// The balances of a fresh save, read from an empty store as the game would start.
struct FreshSave {
    // Payments are checked as a difference from this starting balance, so the tests do not depend
    // on how many diamonds a new player is given.
    int diamonds = 0;
};

// These tests skip PrepareSave, which would mark the bonus car as just collected and keep it away.
// They start on an absent save and pass --skip-tutorial, so that no guided step stands between the
// script and the bonus.
class ScriptAdsTest : public ScriptRunTest {
protected:
    // The read goes through a separate folder, so the save folder that the child will use stays
    // untouched. The value is copied out of PlayerData's static before the store is closed.
    FreshSave Fresh() {
        const std::filesystem::path empty = m_Directory.Path() / "empty";
        Engine::PlayerPrefs::Open(empty);
        PlayerData::Load();
        FreshSave fresh{PlayerData::Diamonds};
        Engine::PlayerPrefs::Close();
        return fresh;
    }
    static int RewardBoxes(const nlohmann::json& state) {
        int boxes = 0;
        for (const auto& cell : state["board"]["cells"])
            boxes += cell["kind"] == "box" && cell["box"] == "RewardBox" ? 1 : 0;
        return boxes;
    }
    // What the bonus paid, against a fresh save, by the kind on offer: the quantity of the bonus
    // table for the kind paid, nothing of the others.
    static void ExpectPaid(const nlohmann::json& state, const FreshSave& fresh, int times) {
        // `times` multiplies the table's quantity: 1 expects one payment, 0 expects none whatever
        // the offer was. With 20 diamonds at the start and a quantity of 5, for example, one
        // payment of FreeDiamonds must give 25 and any other offer must leave 20. An ASSERT that
        // fails in here leaves this helper only, not the calling test.
        const GameTables tables = GameTables::Load(DataPath::Tables());
        const std::string offer =
            state["bonus"]["offer"].is_string() ? state["bonus"]["offer"].get<std::string>() : "";
        ASSERT_FALSE(offer.empty()) << "a kind was on offer: " << state["bonus"];
        auto quantity = [&](BonusEnums::BonusId id) { return times * tables.Bonus.GetQuantity(id); };
        // At most one of the three is true, so each check below expects either the full quantity
        // or no payment, and a bonus that paid the wrong kind is caught as well.
        const bool diamonds = offer == "FreeDiamonds";
        const bool coins = offer == "X5RewardCoins";
        const bool boxes = offer == "RandomBox";
        EXPECT_EQ(state["diamonds"],
                  fresh.diamonds + (diamonds ? quantity(BonusEnums::BonusId::FreeDiamonds) : 0))
            << offer << " paid " << times << " time(s): the diamonds";
        EXPECT_EQ(state["bonus"]["multiCoinsSeconds"],
                  coins ? quantity(BonusEnums::BonusId::X5RewardCoins) : 0)
            << offer << " paid " << times << " time(s): the multiplied coins";
        EXPECT_EQ(RewardBoxes(state), boxes ? quantity(BonusEnums::BonusId::RandomBox) : 0)
            << offer << " paid " << times << " time(s): the reward boxes";
    }
    // The text ends right after the tap that asks for the ad, with a line break, so each test
    // appends its own wait and goes on from there. It is a plain C string, hence the std::string
    // around it wherever text is added.
    static constexpr const char* kOpenTheBonus = "wait 1s\n"
                                                 "tap button bonus.car\n"
                                                 "wait 1s\n"
                                                 "tap button bonus.watch\n";
};

TEST_F(ScriptAdsTest, TheBonusWatchButtonShowsTheTestRewardedAd) {
    const std::filesystem::path state = m_Directory.Path() / "ad.json";
    // Nothing closes the ad, so the dump shows the moment it covers the game. The script's last
    // wait still runs out although the time scale is 0, so script time does not follow the game's
    // scaled time.
    const GameRun run = Start({"--skip-tutorial", "--script",
                               Script("watch.txt", std::string(kOpenTheBonus) + "wait 1s\n").string(),
                               "--dump-state", state.string()});
    ASSERT_EQ(run.exitCode, 0) << "the script plays; stderr: " << run.err;
    const nlohmann::json dumped = State(state);
    ASSERT_TRUE(dumped.is_object()) << "the run wrote its state";
    EXPECT_EQ(dumped["ads"]["splash"], "ended") << "the start-up splash was over before the script's input";
    EXPECT_EQ(dumped["ads"]["rewarded"], "shown") << "the rewarded video is on screen: " << dumped["ads"];
    EXPECT_EQ(dumped["ads"]["timeScale"], 0.0) << "the game stands still under it";
    EXPECT_TRUE(dumped["widgets"]["ad.rewarded"]["shown"].get<bool>()) << "the test ad is drawn";
    EXPECT_TRUE(dumped["widgets"]["ad.close"]["shown"].get<bool>()) << "with its close button";
    EXPECT_EQ(dumped["bonus"]["car"], "open") << "the bonus panel waits under the ad";
}

TEST_F(ScriptAdsTest, ClosingTheWatchedTestAdPaysTheBonusOnceAndRestoresTheTime) {
    // The starting balance is read before the game runs; the offer itself is drawn by the game, so
    // the test learns from the dump which kind it has to check.
    const FreshSave fresh = Fresh();
    const std::filesystem::path state = m_Directory.Path() / "paid.json";
    // The ad is closed after its countdown, which is what makes it count as watched. The wait
    // after closing gives the reward time to arrive before the state is written.
    const GameRun run = Start({"--skip-tutorial", "--script",
                               Script("paid.txt", std::string(kOpenTheBonus) +
                                                      "wait 6s              # past the test ad's countdown\n"
                                                      "tap button ad.close\n"
                                                      "wait 3s              # what the bonus pays lands\n")
                                   .string(),
                               "--dump-state", state.string()});
    ASSERT_EQ(run.exitCode, 0) << "the script plays; stderr: " << run.err;
    const nlohmann::json dumped = State(state);
    ASSERT_TRUE(dumped.is_object()) << "the run wrote its state";
    EXPECT_EQ(dumped["ads"]["rewarded"], "idle") << "the video is over: " << dumped["ads"];
    EXPECT_EQ(dumped["ads"]["timeScale"], 1.0) << "the game runs again";
    EXPECT_FALSE(dumped["widgets"]["ad.rewarded"]["shown"].get<bool>()) << "the test ad is gone";
    EXPECT_EQ(dumped["bonus"]["car"], "hidden") << "the bonus was collected: the car is away";
    EXPECT_TRUE(dumped["dialog"].is_null()) << "and its panel closed";
    ExpectPaid(dumped, fresh, 1);
    // The development backend's invitation draws 20 to 30 views a day; one was used.
    const int left = dumped["ads"]["leftRewardedToday"].get<int>();
    // The day's number is random, so the check takes the whole range less one: 20 - 1 = 19 up to
    // 30 - 1 = 29.
    EXPECT_TRUE(left >= 19 && left <= 29) << "one view of the day's 20 to 30 was used: " << left;
    EXPECT_EQ(dumped["ads"]["coolDown"]["type"], "None") << "no cool-down after a watched video";
}

TEST_F(ScriptAdsTest, NoFillShowsThe20001ToastAndTheCoolDownAndPaysNothing) {
    const FreshSave fresh = Fresh();
    const std::filesystem::path failed = m_Directory.Path() / "nofill.json";
    // The sdk line has to come before the bonus is opened, because it sets how the simulated
    // plug-in will answer the request made by the watch button.
    const GameRun run = Start(
        {"--skip-tutorial", "--script",
         Script("nofill.txt", "sdk rewarded nofill\n" + std::string(kOpenTheBonus) + "wait 0.5s\n").string(),
         "--dump-state", failed.string()});
    ASSERT_EQ(run.exitCode, 0) << "the script plays; stderr: " << run.err;
    const nlohmann::json dumped = State(failed);
    ASSERT_TRUE(dumped.is_object()) << "the run wrote its state";
    EXPECT_EQ(dumped["toasts"]["message"], "激励广告加载失败20001") << "the failure's toast";
    EXPECT_EQ(dumped["ads"]["errorTip"], "激励广告加载失败20001") << "kept as the error tip";
    EXPECT_EQ(dumped["ads"]["coolDown"]["type"], "Ad") << "the 20001 cool-down runs: " << dumped["ads"];
    const int seconds = dumped["ads"]["coolDown"]["seconds"].get<int>();
    // About half a second has gone by since the failure, so the value should be near 60. The lower
    // bound leaves room for start-up and rounding but would still catch a cool-down of another
    // length.
    EXPECT_TRUE(seconds > 55 && seconds <= 60) << "of 60 s in the online version: " << seconds;
    EXPECT_EQ(dumped["ads"]["rewarded"], "idle") << "no video shown";
    EXPECT_EQ(dumped["ads"]["timeScale"], 1.0) << "the game never stopped";
    EXPECT_EQ(dumped["bonus"]["car"], "open") << "the panel stays open for another try";
    ExpectPaid(dumped, fresh, 0);

    // Another tap during the cool-down says how long it lasts, and still pays nothing.
    const std::filesystem::path again = m_Directory.Path() / "again.json";
    // Removing the save makes the second run start as new, so the balance in `fresh` is the right
    // base for it too, and the cool-down it meets is the one its own failed request begins.
    std::filesystem::remove_all(SaveDir());
    const GameRun second = Start({"--skip-tutorial", "--script",
                                  Script("again.txt", "sdk rewarded nofill\n" + std::string(kOpenTheBonus) +
                                                          "wait 0.5s\ntap button bonus.watch\nwait 0.2s\n")
                                      .string(),
                                  "--dump-state", again.string()});
    ASSERT_EQ(second.exitCode, 0) << "the script plays; stderr: " << second.err;
    const nlohmann::json later = State(again);
    ASSERT_TRUE(later.is_object()) << "the run wrote its state";
    // With no toast the message is null, and get would throw on it. The empty string makes the
    // check below fail with a readable text instead.
    const std::string message =
        later["toasts"]["message"].is_string() ? later["toasts"]["message"].get<std::string>() : "";
    // rfind with position 0 can match at the very start only, which makes it a prefix test. The
    // rest of the toast is the remaining time, which varies from run to run.
    EXPECT_EQ(message.rfind("广告(20001)冷却中: ", 0), 0u) << "the cool-down's toast: " << message;
    ExpectPaid(later, fresh, 0);
}

TEST_F(ScriptAdsTest, TheStartUpSplashEndsByItselfOrWithAdCloseAndTheBannerTakesItsStrip) {
    const std::filesystem::path waited = m_Directory.Path() / "waited.json";
    const GameRun run = Start({"--skip-tutorial", "--script", Script("wait.txt", "wait 30\n").string(),
                               "--dump-state", waited.string()});
    ASSERT_EQ(run.exitCode, 0) << "the script plays; stderr: " << run.err;
    const nlohmann::json first = State(waited);
    ASSERT_TRUE(first.is_object()) << "the run wrote its state";
    // Headless frames can be counted exactly, so this also shows that the splash and the start-up
    // are not charged to the script.
    EXPECT_EQ(first["frame"], 30) << "the script's own frames, after the start-up";
    EXPECT_EQ(first["ads"]["splash"], "ended") << "the splash ended by itself before the script began";
    EXPECT_EQ(first["ads"]["banner"], "shown") << "the end of the splash brought the banner";
    const auto& banner = first["widgets"]["ad.banner"];
    EXPECT_TRUE(banner["shown"].get<bool>()) << "the test banner is drawn";
    EXPECT_EQ(banner["y"], 0.0) << "along the bottom edge";
    EXPECT_EQ(banner["height"], 96.0) << "in its strip";
    for (const char* button : {"shop", "speedup", "touchbox", "wheel", "missions"}) {
        // Heights are measured from the bottom edge: the banner covers 0 to 96, so a button whose
        // y is 96 or more does not overlap it.
        EXPECT_GE(first["widgets"][button]["y"].get<double>(), 96.0) << button << " is above the banner";
    }

    // From the login scene, the splash comes up right after the login; ad.close ends it early.
    std::filesystem::remove_all(SaveDir());
    const std::filesystem::path closed = m_Directory.Path() / "closed.json";
    const GameRun skip =
        Start({"--from-start", "--script",
               Script("skip.txt", "wait 3s\ntap button login.toggle\ntap button login\nwait 2s\n"
                                  "tap button ad.close\nwait 2\n")
                   .string(),
               "--dump-state", closed.string()});
    ASSERT_EQ(skip.exitCode, 0) << "ad.close reaches the splash while it is shown; stderr: " << skip.err;
    const nlohmann::json second = State(closed);
    ASSERT_TRUE(second.is_object()) << "the run wrote its state";
    EXPECT_EQ(second["ads"]["splash"], "ended") << "the script closed the splash";
    EXPECT_FALSE(second["widgets"]["ad.splash"]["shown"].get<bool>()) << "it is gone";
}

// Runs with no ad at all: without network (no invitation code) and with the build that has no
// ad SDK (the invitation comes, the ads stay off).
struct NoAdsCase {
    // This becomes the last part of the test's name, so it has to be made of letters and digits
    // and differ between the cases.
    const char* name;
    std::vector<std::string> arguments;
    // It says whether the case gets an invitation code and with it a number of views for the day,
    // which decides if that number can be checked.
    bool invitation;
};

// ScriptAdsTest already brings in ::testing::Test, so the parameter comes through
// WithParamInterface. TestWithParam would add a second Test base and make the class ambiguous.
class ScriptNoAdsTest : public ScriptAdsTest, public ::testing::WithParamInterface<NoAdsCase> {};

TEST_P(ScriptNoAdsTest, TheWatchButtonAsksForNothingAndNothingIsPaid) {
    const NoAdsCase& c = GetParam();
    const FreshSave fresh = Fresh();
    const std::filesystem::path state = m_Directory.Path() / "noads.json";
    // The parameter is const and shared, so the arguments are copied before the script options are
    // added after them.
    std::vector<std::string> arguments = c.arguments;
    const std::vector<std::string> script{
        "--skip-tutorial", "--script", Script("noads.txt", std::string(kOpenTheBonus) + "wait 1s\n").string(),
        "--dump-state", state.string()};
    arguments.insert(arguments.end(), script.begin(), script.end());
    const GameRun run = Start(arguments);
    ASSERT_EQ(run.exitCode, 0) << "the script plays; stderr: " << run.err;
    const nlohmann::json dumped = State(state);
    ASSERT_TRUE(dumped.is_object()) << "the run wrote its state";
    // A splash that never started is "idle", while one that was shown and finished is "ended", so
    // this tells no ad apart from an ad that is over.
    EXPECT_EQ(dumped["ads"]["splash"], "idle") << "no splash";
    EXPECT_EQ(dumped["ads"]["banner"], "hidden") << "no banner";
    EXPECT_EQ(dumped["ads"]["rewarded"], "idle") << "the watch button asks for nothing";
    EXPECT_EQ(dumped["ads"]["timeScale"], 1.0) << "the game runs";
    // With an invitation the number of views is drawn at random and nothing is used up here, so
    // the test leaves it unchecked in that case.
    if (!c.invitation) {
        EXPECT_EQ(dumped["ads"]["leftRewardedToday"], 0) << "no views without an invitation code";
    }
    // The bonus panel was still offered and its button pressed, so an offer must be in the dump,
    // but a press without an ad may not pay.
    ExpectPaid(dumped, fresh, 0);
}

// Both cases run the same test body. The function at the end replaces GoogleTest's numbers with
// names, so a failure reads NoNetwork or StandaloneSdk instead of 0 or 1.
INSTANTIATE_TEST_SUITE_P(Runs, ScriptNoAdsTest,
                         ::testing::Values(NoAdsCase{"NoNetwork", {"--backend-url", "none"}, false},
                                           NoAdsCase{"StandaloneSdk", {"--sdk", "standalone"}, true}),
                         [](const ::testing::TestParamInfo<NoAdsCase>& info) {
                             return std::string(info.param.name);
                         });

// --- Missions ---------------------------------------------------------------------------------

// The mission of a kind in one list of the state file's "missions", or null.
nlohmann::json MissionOf(const nlohmann::json& state, const char* list, int id) {
    // The first entry with the id is returned as a copy. If there is none, the result is JSON
    // null, which fails is_object; indexing such a temporary gives null again, so a comparison
    // fails instead of crashing.
    for (const auto& mission : state["missions"][list])
        if (mission["id"] == id)
            return mission;
    return nullptr;
}

// These are ids as written in the state file. The first is looked up in the "normal" list and is
// also the number in the button name missions.claim.1; the second is looked up in the "daily"
// list.
constexpr int kOwnItem = 1;
constexpr int kMerge = 2;

TEST_F(ScriptRunTest, TwoMergesAdvanceTheMergeMissionByTwo) {
    // Four cars make two separate pairs, so both merges give level 2. The same two merges must
    // then count differently: twice for the merge quest, once for the item mission.
    PrepareSave({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    const std::filesystem::path state = m_Directory.Path() / "merges.json";
    // The unlock window appears for the first level-2 car alone, so it is closed once, and the
    // second merge needs no such step.
    const GameRun run = Start({"--skip-tutorial", "--script",
                               Script("merges.txt", R"(wait 0.5s
drag cell 0 0 cell 1 0
wait 1s
tap button unlock.close
wait 0.5s
drag cell 0 1 cell 1 1
wait 1.5s
)")
                                   .string(),
                               "--dump-state", state.string()});
    ASSERT_EQ(run.exitCode, 0) << "the script plays; stderr: " << run.err;
    const nlohmann::json dumped = State(state);
    const nlohmann::json merge = MissionOf(dumped, "daily", kMerge);
    ASSERT_TRUE(merge.is_object()) << "the daily merge quest is live: " << dumped["missions"];
    EXPECT_EQ(merge["level"], 0) << "at its first level";
    EXPECT_EQ(merge["quantity"], 2) << "two merges count two";
    // The right side is itself a true or false, so the check holds whatever target the tables
    // give: below it the mission must not be claimable, at it it must be.
    EXPECT_EQ(merge["claimable"], merge["quantity"] == merge["target"]) << "claimable only at its target";
    const nlohmann::json own = MissionOf(dumped, "normal", kOwnItem);
    ASSERT_TRUE(own.is_object()) << "the item mission is live";
    EXPECT_EQ(own["quantity"], 1)
        << "the first car of level 2 made counts once, the second is past the target";
}

TEST_F(ScriptRunTest, ACompletedMissionShowsTheBadgeAndItsClaimPaysOnce) {
    PrepareSave({{0, 0}, {1, 0}});
    const std::filesystem::path made = m_Directory.Path() / "made.json";
    // The first run earns the mission and quits without claiming, so the second run can claim only
    // if the progress was saved.
    const GameRun first = Start(
        {"--script", Script("made.txt", "wait 0.5s\ndrag cell 0 0 cell 1 0\nwait 1.5s\nquit\n").string(),
         "--dump-state", made.string()});
    ASSERT_EQ(first.exitCode, 0) << "the merge plays; stderr: " << first.err;
    const nlohmann::json before = State(made);
    const nlohmann::json own = MissionOf(before, "normal", kOwnItem);
    ASSERT_TRUE(own.is_object()) << "the item mission is live: " << before["missions"];
    EXPECT_EQ(own["quantity"], own["target"]) << "a car of level 2 made: the mission reached its target";
    EXPECT_EQ(own["claimable"], true) << "and waits to be claimed";
    EXPECT_EQ(before["missions"]["badge"], true) << "the HUD badge shows";

    const GameTables tables = GameTables::Load(DataPath::Tables());
    // The first mission in the table at its level 0 is the one the script completes, and its
    // rewards give the expected payment.
    const MissionData::MissionProperty& level0 = tables.Missions.front().GetMissionProperty(0);
    double cash = 0.0;
    int diamonds = 0;
    for (const MissionData::MissionReward& reward : level0._MissionReward) {
        // A reward's unit is a power of 1000: a value of 2 with unit 1 is 2 * 1000 = 2000 coins.
        // Rewards of the same kind are added up, and other kinds are passed over.
        if (reward.RewardId == RewardEnums::RewardId::Cash)
            cash += reward.Value * std::pow(1000.0, reward.Unit);
        if (reward.RewardId == RewardEnums::RewardId::Diamonds)
            diamonds += reward.Value;
    }
    // Without a payment to expect, the comparisons below would hold even if the claim did nothing.
    ASSERT_GT(cash + diamonds, 0.0) << "the first item mission pays coins or diamonds";

    const std::filesystem::path claimed = m_Directory.Path() / "claimed.json";
    // The claim button is tapped twice on purpose. After the first payment the mission moves to
    // its next level with no progress, so the second tap has to be refused and leave the balances
    // alone.
    const GameRun second = Start({"--script",
                                  Script("claim.txt", R"(wait 0.5s
tap button missions
wait 0.5s
tap button missions.tab.normal
wait 0.2s
tap button missions.claim.1
wait 2s
tap button missions.claim.1   # the next level is not complete: nothing more is paid
wait 0.5s
)")
                                      .string(),
                                  "--dump-state", claimed.string()});
    ASSERT_EQ(second.exitCode, 0) << "the claim plays; stderr: " << second.err;
    const nlohmann::json after = State(claimed);
    // The payment may lift the balance into a higher unit, so the value is turned back into plain
    // coins first: 1.5 with unit 1 is 1500.
    EXPECT_NEAR(after["coins"]["value"].get<double>() * std::pow(1000.0, after["coins"]["unit"].get<int>()),
                before["coins"]["value"].get<double>() + cash, 1e-6)
        << "the claim paid its coins once";
    EXPECT_EQ(after["diamonds"].get<int>(), before["diamonds"].get<int>() + diamonds)
        << "and its diamonds once";
    const nlohmann::json next = MissionOf(after, "normal", kOwnItem);
    ASSERT_TRUE(next.is_object()) << "the item mission goes on";
    EXPECT_EQ(next["level"], 1) << "at its next level";
    EXPECT_EQ(next["quantity"], 0) << "from no progress";
    EXPECT_EQ(after["missions"]["badge"], false) << "the badge is gone";
    EXPECT_EQ(after["toasts"]["message"], "Mission not complete yet!") << "the second tap was told so";
}

TEST_F(ScriptRunTest, ADailyQuestResetsAfterADayInTheBackground) {
    PrepareSave({{0, 0}, {1, 0}});
    const std::filesystem::path today = m_Directory.Path() / "today.json";
    const GameRun first = Start(
        {"--script", Script("today.txt", "wait 0.5s\ndrag cell 0 0 cell 1 0\nwait 1.5s\nquit\n").string(),
         "--dump-state", today.string()});
    ASSERT_EQ(first.exitCode, 0) << "the merge plays; stderr: " << first.err;
    const nlohmann::json before = State(today);
    // A merge has to be on the count first, otherwise the zero found after the reset would prove
    // nothing.
    ASSERT_EQ(MissionOf(before, "daily", kMerge)["quantity"], 1)
        << "one merge counted today: " << before["missions"];

    const std::filesystem::path tomorrow = m_Directory.Path() / "tomorrow.json";
    // 86400 seconds is one full day, so exactly one UTC midnight is passed whatever the time of
    // the run. The clock is moved between pause and resume, so the game has to notice the new day
    // when it comes back.
    const GameRun second = Start({"--script",
                                  Script("tomorrow.txt", R"(wait 0.5s
pause
clock +86400
resume
wait 2s
)")
                                      .string(),
                                  "--dump-state", tomorrow.string()});
    ASSERT_EQ(second.exitCode, 0) << "the day passes; stderr: " << second.err;
    const nlohmann::json after = State(tomorrow);
    const nlohmann::json merge = MissionOf(after, "daily", kMerge);
    ASSERT_TRUE(merge.is_object()) << "the merge quest is live: " << after["missions"];
    EXPECT_EQ(merge["level"], 0) << "back at its first level";
    EXPECT_EQ(merge["quantity"], 0) << "yesterday's merge is wiped";
    // Checking a normal mission in the same dump shows that the reset is limited to the daily list
    // and does not clear all progress.
    EXPECT_EQ(MissionOf(after, "normal", kOwnItem)["claimable"], true)
        << "the normal mission keeps its progress";
    // The exact figure depends on when the test runs, so only the range is fixed: more than 0 and
    // at most the length of a day.
    const double left = after["missions"]["dailyResetIn"].get<double>();
    EXPECT_GT(left, 0.0) << "the new day's countdown runs";
    EXPECT_LE(left, 86400.0) << "to the next midnight";
}

} // namespace
