// The offline earnings and the lucky wheel played by the game binary itself, headless with the
// simulated plug-in, from a fresh save: a car sent racing, the game sent to the background while
// the clock moves two hours, the panel on return with the table's amount, collected or doubled
// by the rewarded test ad; and a wheel spin bought with 2 diamonds, paid for the sector where
// the wheel stopped.
#include "tests/game/board/BoardTempDirectory.h"
#include "tests/support/GameScript.h"

#include "engine/store/PlayerPrefs.h"
#include "engine/time/UtcClock.h"
#include "game/core/DataPath.h"
#include "game/core/GameTables.h"
#include "game/core/PlayerData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A touch box opened into a car, wherever it landed, and the car sent racing (the other cells
// are empty and ignore the taps and drags); then two hours in the background.
constexpr const char* kRaceThenAway = R"(wait 8.2s
tap button touchbox
wait 0.5s
tap cell 0 0
tap cell 1 0
tap cell 0 1
tap cell 1 1
wait 0.5s
drag cell 0 0 line
drag cell 1 0 line
drag cell 0 1 line
drag cell 1 1 line
wait 1s
pause
clock +7200
resume
wait 0.5s
)";

class ScriptOfflineWheelTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::UtcClock::Reset(); }

    // merge-rally headless on the save folder; the state file it wrote, or null.
    nlohmann::json Play(const std::string& script) {
        const ScriptRun run = PlayScript(m_Directory.Path(), "play", script,
                                         {"--headless", "--skip-tutorial", "--save-dir", SaveDir().string()});
        EXPECT_EQ(run.exitCode, 0) << "the script plays; stderr: " << run.err;
        EXPECT_TRUE(run.state.is_object()) << "the run wrote its state";
        return run.state.is_object() ? run.state : nlohmann::json();
    }
    std::filesystem::path SaveDir() const { return m_Directory.Path() / "save"; }

    // The amount the shipped bands pay for the seconds away at the earning rate of one level-1
    // car, the car a touch box of a fresh save opens into.
    static double TableAmount(double seconds) {
        const GameTables tables = GameTables::Load(DataPath::Tables());
        const double rate = tables.Items.GetDataItemWithLevel(1)->ProfitPerSec;
        const double capped = tables.Offline.GetMaxSeconds(seconds);
        return rate * capped * tables.Offline.GetPercentProfit(static_cast<int>(capped / 3600.0));
    }
    // Coins a level-1 car earns in a lap.
    static double Lap() {
        const GameTables tables = GameTables::Load(DataPath::Tables());
        const ItemNodeData* level1 = tables.Items.GetDataItemWithLevel(1);
        return static_cast<double>(level1->ProfitPerSec * level1->PerCircleTime);
    }
    static double Coins(const nlohmann::json& state) {
        return state["coins"]["value"].get<double>() * std::pow(1000.0, state["coins"]["unit"].get<int>());
    }
    // Coins beyond `paid`, as a number of laps of the one racer: whole, and few.
    static void ExpectOnlyLapsBeyond(const nlohmann::json& state, double paid) {
        const double laps = (Coins(state) - paid) / Lap();
        EXPECT_NEAR(laps, std::round(laps), 1e-6)
            << "coins beyond the pay are whole laps: " << state["coins"];
        EXPECT_GE(std::round(laps), 0.0) << "the pay arrived in full";
        EXPECT_LE(std::round(laps), 10.0) << "and once: " << state["coins"];
    }

    BoardTempDirectory m_Directory;
};

TEST_F(ScriptOfflineWheelTest, TwoHoursInTheBackgroundOpenThePanelWithTheTablesAmount) {
    const nlohmann::json state = Play(kRaceThenAway);
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["line"]["count"], 1) << "one car raced";
    const nlohmann::json& offline = state["offline"];
    ASSERT_TRUE(offline.is_object()) << state.dump();
    EXPECT_TRUE(offline["shown"].get<bool>()) << "the panel is open on return";
    EXPECT_EQ(state["dialog"], "OfflineManager");
    const double seconds = offline["seconds"].get<double>();
    EXPECT_GE(seconds, 7200.0) << "for the two hours";
    EXPECT_LT(seconds, 7202.0) << "and the moment of the pause";
    EXPECT_NEAR(offline["amount"]["value"].get<double>(), TableAmount(seconds), 1e-6)
        << "the earning rate x the seconds x the band's percent";
    EXPECT_EQ(offline["amount"]["unit"], 0);
    EXPECT_EQ(offline["paid"], 0) << "nothing paid before the player chooses";
    EXPECT_TRUE(state["widgets"]["offline.collect"]["interactable"].get<bool>());
    EXPECT_TRUE(state["widgets"]["offline.watch"]["interactable"].get<bool>());
}

TEST_F(ScriptOfflineWheelTest, CollectPaysTheAmountOnce) {
    const nlohmann::json state =
        Play(std::string(kRaceThenAway) + "tap button offline.collect\nwait 2s\ntap button shop\nwait 0.5s\n"
                                          "tap button shop.close\nwait 1s\n");
    ASSERT_TRUE(state.is_object());
    EXPECT_FALSE(state["offline"]["shown"].get<bool>()) << "collected";
    EXPECT_EQ(state["offline"]["paid"], 1) << "paid once";
    ExpectOnlyLapsBeyond(state, state["offline"]["amount"]["value"].get<double>());
}

TEST_F(ScriptOfflineWheelTest, WatchingTheTestAdPaysDoubleOnce) {
    const nlohmann::json state = Play(std::string(kRaceThenAway) +
                                      "tap button offline.watch\nwait 6s          # the test ad's countdown\n"
                                      "tap button ad.close\nwait 2s\n");
    ASSERT_TRUE(state.is_object());
    const double seconds = state["offline"]["seconds"].get<double>();
    EXPECT_FALSE(state["offline"]["shown"].get<bool>()) << "the reward closed the panel";
    EXPECT_EQ(state["offline"]["paid"], 1) << "paid once";
    EXPECT_NEAR(state["offline"]["amount"]["value"].get<double>(), 2.0 * TableAmount(seconds), 1e-6)
        << "the doubled amount";
    EXPECT_TRUE(state["dialog"].is_null()) << "no dialog left open";
    ExpectOnlyLapsBeyond(state, 2.0 * TableAmount(seconds));
}

TEST_F(ScriptOfflineWheelTest, ADiamondSpinPaysTheSectorTheWheelStoppedOn) {
    // A fresh save with the price of one spin.
    Engine::UtcClock::Reset();
    Engine::PlayerPrefs::Open(SaveDir());
    PlayerData::Load();
    PlayerData::Diamonds = 2;
    PlayerData::SaveDiamonds();
    Engine::PlayerPrefs::Close();

    const nlohmann::json state = Play("wait 1s\ntap button wheel\nwait 0.5s\ntap button wheel.spin.diamonds\n"
                                      "wait 1s\n");
    ASSERT_TRUE(state.is_object());
    EXPECT_TRUE(state["wheel"]["busy"].get<bool>()) << "the wheel turns a second after the spin";
    EXPECT_EQ(state["wheel"]["spins"], 2) << "one spin used";
    EXPECT_EQ(state["diamonds"], 0) << "for 2 diamonds";

    std::filesystem::remove_all(SaveDir());
    Engine::PlayerPrefs::Open(SaveDir());
    PlayerData::Load();
    PlayerData::Diamonds = 2;
    PlayerData::SaveDiamonds();
    Engine::PlayerPrefs::Close();
    const nlohmann::json paid =
        Play("wait 1s\ntap button wheel\nwait 0.5s\ntap button wheel.spin.diamonds\n"
             "wait 6s\ntap button wheel.reward\nwait 2s\ntap button wheel.close\nwait 0.5s\n");
    ASSERT_TRUE(paid.is_object());
    const nlohmann::json& wheel = paid["wheel"];
    ASSERT_TRUE(wheel["lastReward"].is_object()) << "a reward was paid: " << wheel;
    EXPECT_FALSE(wheel["busy"].get<bool>());
    const int sector = wheel["lastReward"]["sector"].get<int>();
    const double angle = wheel["angle"].get<double>();
    EXPECT_EQ(static_cast<int>(angle / 45.0), sector) << "the sector under the pointer, at " << angle;
    const GameTables tables = GameTables::Load(DataPath::Tables());
    const std::string kind(RewardEnums::GetName(tables.Wheel.GetReward(sector)));
    EXPECT_EQ(wheel["lastReward"]["kind"], kind) << "the kind of that sector";
    EXPECT_EQ(wheel["lastReward"]["quantity"], tables.Wheel.GetQuantity(sector)) << "its quantity";
    int boxes = 0;
    for (const auto& cell : paid["board"]["cells"])
        boxes += cell["kind"] == "box" && cell["box"] == "RewardBox" ? 1 : 0;
    EXPECT_EQ(paid["diamonds"], kind == "Diamonds" ? tables.Wheel.GetQuantity(sector) : 0) << "diamonds paid";
    EXPECT_EQ(boxes, kind == "Box" ? tables.Wheel.GetQuantity(sector) : 0) << "reward boxes paid";
    EXPECT_TRUE(paid["dialog"].is_null()) << "the wheel closes once paid";
}

} // namespace
