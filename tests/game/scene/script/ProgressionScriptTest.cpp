// The game binary playing the progression screens headless from a fresh save, as a player meets
// them: the first-run tutorial guiding a box, a merge, a race and a call-back through its named
// targets and not coming back after a restart; the free diamonds coming back 120 s after they
// were taken (and not before); the first level-3 car announced.
#include "tests/game/board/BoardTempDirectory.h"
#include "tests/support/GameScript.h"

#include "game/core/DataPath.h"
#include "game/core/GameTables.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

// Each test gets a new fixture and with it a new m_Directory, while the Play calls inside one test
// go on with the same save. A later run reads what an earlier one left on disk, so the order of
// the calls matters.
class ProgressionScriptTest : public ::testing::Test {
protected:
    using Run = ScriptRun;

    // Plays the script headless on the test's save (fresh at the first run) and reads its state.
    Run Play(const std::string& name, const std::string& script, std::vector<std::string> options = {}) {
        // The save folder does not depend on `name`, so the runs "messages", "guided" and
        // "restart" share one store. `options` is a copy; the common words go in front of the
        // caller's.
        options.insert(options.begin(), {"--headless", "--save-dir", (m_Directory.Path() / "save").string()});
        return PlayScript(m_Directory.Path(), name, script, options);
    }

    BoardTempDirectory m_Directory;
};

// Two touch-box drops: the first once the button's reload has run out, the second after the
// next 8 s reload.
constexpr const char* kTwoBoxes = "tap button touchbox\n"
                                  "wait 8.2s\n"
                                  "tap button touchbox\n"
                                  "wait 1.5s\n";

// Three runs on one save. The first stops after 2.5 s without a tap, so the tutorial is still
// unfinished when the second plays it to the end; the third only waits and shows what the save
// kept.
TEST_F(ProgressionScriptTest, TheTutorialGuidesANewPlayerAndDoesNotComeBack) {
    // Two boxes give 1+1, the first level 2, which races and is called back; two more boxes give
    // another level 2, and 2+2 makes level 3. unlock.close is tapped twice, not three times,
    // because the second level-2 car is not announced. tutorial.from and tutorial.to keep their
    // names while the current step decides what they point at. The waits also cover the box
    // reload: between the second and third touch-box taps lie 1.5 + 1.5 + 1.5 + 4.5 + 1.5 = 10.5
    // s, more than 8.
    const std::string guided = std::string("wait 3s\n"
                                           "tap button tutorial.next\n"
                                           "wait 1s\n"
                                           "tap button tutorial.next\n"
                                           "wait 1s\n"
                                           "tap button tutorial.next\n"
                                           "wait 7s                  # the box button's reload runs out\n") +
                               kTwoBoxes +
                               "drag button tutorial.from button tutorial.to   # the first merge\n"
                               "wait 1.5s\n"
                               "tap button unlock.close  # the first level-2 car is announced\n"
                               "wait 1.5s\n"
                               "drag button tutorial.from button tutorial.to   # to the race line\n"
                               "wait 4.5s\n"
                               "tap button tutorial.from # the racing car called back\n"
                               "wait 1.5s\n" +
                               kTwoBoxes +
                               "drag button tutorial.from button tutorial.to   # two level-1 cars\n"
                               "wait 1.5s\n"
                               "drag button tutorial.from button tutorial.to   # two level-2 cars\n"
                               "wait 1.5s\n"
                               "tap button unlock.close  # the first level-3 car\n"
                               "wait 1.5s\n"
                               "drag button tutorial.from button tutorial.to   # racing again\n"
                               "wait 1s\n";
    // Midway: the guided box step holds the HUD and the board.
    const Run messages = Play("messages", "wait 2.5s\n");
    // A failed run must stop here: `state` is const, and indexing a const nlohmann::json by a key
    // it lacks is undefined.
    ASSERT_EQ(messages.exitCode, 0) << messages.err;
    EXPECT_EQ(messages.state["tutorial"]["id"], "how_to_play_game") << "a fresh save starts the tutorial";
    EXPECT_EQ(messages.state["tutorial"]["step"], "message") << "with its welcome messages";
    EXPECT_TRUE(messages.state["widgets"]["tutorial.next"]["shown"]) << "the message is on screen";
    EXPECT_EQ(messages.state["tutorial"]["completed"], false);

    const Run run = Play("guided", guided);
    ASSERT_EQ(run.exitCode, 0) << "every guided step finds its named target: " << run.err;
    EXPECT_EQ(run.state["tutorial"]["completed"], true) << "the tutorial saved itself as completed";
    EXPECT_EQ(run.state["tutorial"]["id"], "none") << "and nothing runs any more";
    EXPECT_EQ(run.state["lastLevelUnlocked"], 3) << "the player made a level-3 car on the way";
    // One and not two: the level-2 car that raced first was called back and merged into the
    // level-3 car.
    EXPECT_EQ(run.state["line"]["count"], 1) << "which races";
    EXPECT_EQ(run.state["dialog"], nullptr) << "no dialog is left open";

    // The wait is longer than the 2.5 s after which the first run already showed its message, so a
    // tutorial that started again would be seen.
    const Run restart = Play("restart", "wait 3s\n");
    ASSERT_EQ(restart.exitCode, 0) << restart.err;
    EXPECT_EQ(restart.state["tutorial"]["id"], "none") << "a restart does not start the tutorial again";
    EXPECT_EQ(restart.state["tutorial"]["completed"], true);
    EXPECT_FALSE(restart.state["widgets"]["tutorial.next"]["shown"]) << "no welcome message";
    EXPECT_EQ(restart.state["lastLevelUnlocked"], 3) << "on the same save";
}

constexpr const char* kTakeTheFreeDiamonds = "wait 1s\n"
                                             "tap button diamonds\n"
                                             "wait 1s\n"
                                             "tap button diamonds.free\n"
                                             "wait 6s               # past the test ad's countdown\n"
                                             "tap button ad.close\n"
                                             "wait 3s               # the diamonds land\n";

TEST_F(ProgressionScriptTest, TheFreeDiamondsComeBack120sLaterAndNotBefore) {
    const Run first = Play("first",
                           std::string(kTakeTheFreeDiamonds) + "tap button diamonds.close\n" +
                               "clock +60\n"
                               "tap button diamonds\n"
                               "wait 1s\n"
                               "tap button diamonds.free   # still waiting: nothing\n"
                               "wait 6s\n",
                           {"--skip-tutorial"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The amount is remembered rather than written out, so the test does not depend on what the
    // offer pays. The 2 * value below holds only if the save began with no diamonds and the tap on
    // the waiting offer paid nothing.
    const int value = first.state["diamonds"].get<int>();
    EXPECT_GT(value, 0) << "the free offer paid its diamonds";
    EXPECT_EQ(first.state["ads"]["rewarded"], "idle") << "the locked free offer asked for no advertisement";
    // Counted from the closing of the ad, 3 + 60 + 1 + 6 = 70 s have gone by, which leaves about
    // 50 of the 120; the bounds leave room around that.
    const int freeIn = first.state["diamondShop"]["freeIn"].get<int>();
    EXPECT_GE(freeIn, 45) << "60 s after taking them the free offer still waits about 60 s";
    EXPECT_LE(freeIn, 60);

    const Run later = Play("later",
                           std::string("clock +120\n") + "wait 1s\n"
                                                         "tap button diamonds\n"
                                                         "wait 1s\n"
                                                         "tap button diamonds.free\n"
                                                         "wait 6s\n"
                                                         "tap button ad.close\n"
                                                         "wait 3s\n",
                           {"--skip-tutorial"});
    ASSERT_EQ(later.exitCode, 0) << later.err;
    EXPECT_EQ(later.state["diamonds"].get<int>(), 2 * value) << "120 s after taking them they come back";
    // The script waits 3 s after closing the ad, so about 117 of the new 120 s are left.
    EXPECT_GE(later.state["diamondShop"]["freeIn"].get<int>(), 110) << "and the wait starts again";
}

// A merged car stays in the cell dragged to: 0 0 onto 1 0 leaves a level 2 at 1 0, 0 1 onto 1 1
// leaves one at 1 1, and 1 0 onto 1 1 makes the level 3. The script ends with the announcement
// open, as the checks need it on screen.
TEST_F(ProgressionScriptTest, TheFirstLevel3CarIsAnnounced) {
    // Four boxes fill the level-1 board; 1+1 makes the first level 2 (announced and closed),
    // 1+1 another level 2, and 2+2 the first level 3.
    const Run run = Play("unlock",
                         "wait 9s\ntap button touchbox\nwait 9s\ntap button touchbox\n"
                         "wait 9s\ntap button touchbox\nwait 9s\ntap button touchbox\nwait 1s\n"
                         "tap cell 0 0\ntap cell 1 0\ntap cell 0 1\ntap cell 1 1\nwait 1s\n"
                         "drag cell 0 0 cell 1 0\nwait 1.5s\ntap button unlock.close\nwait 0.5s\n"
                         "drag cell 0 1 cell 1 1\nwait 1.5s\n"
                         "drag cell 1 0 cell 1 1\nwait 1.5s\n",
                         {"--skip-tutorial"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.state["lastLevelUnlocked"], 3) << "the merges made a level-3 car";
    EXPECT_EQ(run.state["dialog"], "UnlockManager") << "which is announced";
    const GameTables tables = GameTables::Load(DataPath::Tables());
    EXPECT_TRUE(run.state["widgets"]["unlock.close"]["shown"]) << "with its close button";
    EXPECT_EQ(run.state["widgets"]["unlock.name"]["text"], tables.Items.GetDataItemWithLevel(3)->Name)
        << "and the car's name";
}

} // namespace
