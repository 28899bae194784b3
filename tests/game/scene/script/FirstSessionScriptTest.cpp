// A new player's first session, played by the game binary itself headless from an empty save
// folder with the first-run tutorial: the guided steps through their named targets, then touch
// boxes, merges, racing, the shop, a mission claim and a lucky-wheel spin with the rewarded test
// ad, up to player level 5. The player looks before every move: each stretch of play is one run
// of the game on the same save, scripted from the state file the run before wrote, so every
// restart also shows that the save carries the session over. The milestones are checked on the
// state file of the stretch that reached them, and the game time of the whole session (the
// frames the scripts ran) against the pace the economy is built for.
#include "tests/game/board/BoardTempDirectory.h"
#include "tests/support/GameScript.h"

#include "game/core/DataPath.h"
#include "game/core/GameTables.h"
#include "game/core/MissionEnums.h"
#include "game/core/RewardEnums.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The guided tutorial of a fresh save: three welcome messages, two touch boxes (each once the
// button's 8 s reload has run out), the merge the hand shows, the new car's announcement, a car
// sent racing and called back, two more boxes, two merges into the first level-3 car and that car
// sent racing, which ends the tutorial.
constexpr const char* kTutorial = "wait 3s\n"
                                  "tap button tutorial.next\n"
                                  "wait 1s\n"
                                  "tap button tutorial.next\n"
                                  "wait 1s\n"
                                  "tap button tutorial.next\n"
                                  "wait 7s\n"
                                  "tap button touchbox\n"
                                  "wait 8.2s\n"
                                  "tap button touchbox\n"
                                  "wait 1.5s\n"
                                  "drag button tutorial.from button tutorial.to\n"
                                  "wait 1.5s\n"
                                  "tap button unlock.close\n"
                                  "wait 1.5s\n"
                                  "drag button tutorial.from button tutorial.to\n"
                                  "wait 4.5s\n"
                                  "tap button tutorial.from\n"
                                  "wait 1.5s\n"
                                  "tap button touchbox\n"
                                  "wait 8.2s\n"
                                  "tap button touchbox\n"
                                  "wait 1.5s\n"
                                  "drag button tutorial.from button tutorial.to\n"
                                  "wait 1.5s\n"
                                  "drag button tutorial.from button tutorial.to\n"
                                  "wait 1.5s\n"
                                  "tap button unlock.close\n"
                                  "wait 1.5s\n"
                                  "drag button tutorial.from button tutorial.to\n"
                                  "wait 1s\n";

constexpr int kSeed = 7;
constexpr double kFrameSeconds = 1.0 / 60.0; // the headless default step
constexpr int kTargetLevel = 5;
constexpr int kMostStretches = 60;

// The pace a first session must keep to player level 5, in seconds of game time.
// tools/economy_tables.py puts player level 5 at 1:31 of ideal play for a player who taps the
// box button down to a box every 4 s, and at 2:32 for one who waits the full 8 s reload, both
// counting from the first box without the tutorial. Faster than the ideal tapping player would
// mean that levels come cheaper than the tables say; the guided tutorial (about 45 s of
// messages and reload waits), the test ad's 5 s countdown, the wheel's turn and the screens add
// about a minute to the waiting player's pace, so a session beyond twice that (5 min) has been
// held up by something the economy does not plan for.
constexpr double kFastestSession = 91.0;
constexpr double kSlowestSession = 300.0;

struct Cell {
    int column = 0;
    int row = 0;
    std::string kind; // "empty", "item", "box", "racing"
    int level = 0;
    std::string box;
};

double Coins(const nlohmann::json& state) {
    return state["coins"]["value"].get<double>() * std::pow(1000.0, state["coins"]["unit"].get<int>());
}

int BuyCount(const nlohmann::json& state, int level) {
    const nlohmann::json& counts = state["buyCounts"];
    return level < static_cast<int>(counts.size()) ? counts[level].get<int>() : 0;
}

int CountCells(const nlohmann::json& state, const std::string& kind, const std::string& box = "") {
    int count = 0;
    for (const auto& cell : state["board"]["cells"])
        count += cell["kind"] == kind && (box.empty() || cell["box"] == box) ? 1 : 0;
    return count;
}

const nlohmann::json* NormalMission(const nlohmann::json& state, int id) {
    for (const auto& mission : state["missions"]["normal"])
        if (mission["id"] == id)
            return &mission;
    return nullptr;
}

// One stretch of play as a script, written from the board the player sees.
class Stretch {
public:
    void Line(const std::string& line) { m_Text << line << '\n'; }
    void Wait(double seconds) {
        m_Text << "wait " << seconds << "s\n";
        m_Seconds += seconds;
    }
    void Tap(const std::string& name, double after) {
        Line("tap button " + name);
        Wait(after);
    }
    void TapCell(std::pair<int, int> cell, double after) {
        Line("tap cell " + std::to_string(cell.first) + " " + std::to_string(cell.second));
        Wait(after);
    }
    double Seconds() const { return m_Seconds; }
    std::string Text() const { return m_Text.str(); }

private:
    std::ostringstream m_Text;
    double m_Seconds = 0.0;
};

class FirstSessionScriptTest : public ::testing::Test {
protected:
    struct Run : ScriptRun {
        std::string script;
    };

    // Plays the script headless on the session's save and reads the state file it left.
    Run Play(const std::string& script) {
        ++m_Runs;
        Run run;
        static_cast<ScriptRun&>(run) =
            PlayScript(m_Directory.Path(), "stretch-" + std::to_string(m_Runs), script,
                       {"--headless", "--seed", std::to_string(kSeed), "--save-dir",
                        (m_Directory.Path() / "save").string()});
        run.script = script;
        if (run.state.is_object())
            m_GameSeconds += run.state["frame"].get<double>() * kFrameSeconds;
        return run;
    }

    // The item level a box shows once opened, when the player can know it before: a touch box
    // whose table gives one level at this player level, or the shop box of the last purchase.
    std::optional<int> KnownContent(const Cell& cell, int playerLevel) const {
        if (cell.box == "ShopBox" && m_LastBought > 0)
            return m_LastBought;
        if (cell.box != "RandomBox")
            return std::nullopt;
        std::set<int> levels;
        for (const auto& record : m_Tables.TouchBoxes._RewardProperties)
            if (record.Level == playerLevel)
                for (const auto& detail : record.Details)
                    if (detail.Percent > 0)
                        levels.insert(detail.ItemLevel);
        return levels.size() == 1 ? std::optional<int>(*levels.begin()) : std::nullopt;
    }

    // The price of the next car of a level, from the table and the purchases so far.
    double Price(const nlohmann::json& state, int level) const {
        const ItemNodeData* item = m_Tables.Items.GetDataItemWithLevel(level);
        return item->Prices * std::pow(1000.0, item->PricesUnit) *
               std::pow(item->PricesCoefficient, BuyCount(state, level));
    }
    // The best level the shop sells for coins that the coins reach, or 0.
    int Affordable(const nlohmann::json& state) const {
        const int top =
            m_Tables.Items.GetDataItemWithLevel(state["lastLevelUnlocked"].get<int>())->BuyFromLevel;
        return Coins(state) >= Price(state, top) ? top : 0;
    }
    // Most coins racing can have paid in `seconds` between two states: every place on the line
    // taken by the best car of either board, lapping as often as the fastest lap allows, at the
    // extra earning and the multiplied coins of either state.
    double MostLapPay(const nlohmann::json& before, const nlohmann::json& after, double seconds) const {
        int best = 1;
        for (const nlohmann::json* state : {&before, &after})
            for (const auto& cell : (*state)["board"]["cells"])
                if (cell["level"].is_number())
                    best = std::max(best, cell["level"].get<int>());
        const ItemNodeData* car = m_Tables.Items.GetDataItemWithLevel(best);
        double factor = 1.0;
        for (const nlohmann::json* state : {&before, &after})
            factor = std::max(
                factor, (1.0 + (*state)["multiplier"]["value"].get<double>()) *
                            (1.0 + (*state)["equipment"]["increase_earn_coins"]["percent"].get<double>()));
        const double lap = car->ProfitPerSec * std::pow(1000.0, car->ProfitPerSecUnit) * car->PerCircleTime;
        const double laps =
            std::floor(seconds / m_Tables.Items.GetDataItemWithLevel(best)->PerCircleTime) + 1.0;
        return after["line"]["capacity"].get<double>() * lap * laps * factor;
    }

    // What a player does next on this board: closes what is open; buys the best car the coins
    // reach when a cell is free; otherwise opens the boxes, calls back racers that have a twin,
    // merges every pair (best first), sends the best cars without a twin racing, then either
    // claims a completed mission, spins the wheel once there is room for its boxes, or taps the
    // box button for more boxes. A stretch ends at a level-up (the board grows), so that the
    // next look sees what changed.
    std::string NextStretch(const nlohmann::json& state) {
        Stretch stretch;
        if (state["dialog"] == "UnlockManager")
            stretch.Tap("unlock.close", 0.5);
        if (state["ads"]["interstitial"] == "shown")
            stretch.Tap("ad.close", 0.5);
        m_Purchase = 0;
        if (const int level = Affordable(state); level > 0 && CountCells(state, "empty") > 0) {
            // The shop on its own, so that the coins show its price; its closing may bring an
            // advertisement, which the next look closes.
            stretch.Tap("shop", 0.6);
            stretch.Tap("shop.buy." + std::to_string(level), 0.6);
            stretch.Tap("shop.close", 0.5);
            m_Purchase = m_LastBought = level;
            return stretch.Text();
        }

        const int level = state["level"].get<int>();
        int exp = state["exp"].get<int>();
        int unlocked = state["lastLevelUnlocked"].get<int>();
        std::map<std::pair<int, int>, int> cars; // cell -> level, racers included
        std::set<std::pair<int, int>> racing;
        int unknown = 0;
        for (const auto& entry : state["board"]["cells"]) {
            Cell cell{entry["col"].get<int>(), entry["row"].get<int>(), entry["kind"].get<std::string>(),
                      entry["level"].is_number() ? entry["level"].get<int>() : 0,
                      entry["box"].is_string() ? entry["box"].get<std::string>() : ""};
            const std::pair<int, int> at{cell.column, cell.row};
            if (cell.kind == "item" || cell.kind == "racing")
                cars[at] = cell.level;
            if (cell.kind == "racing")
                racing.insert(at);
            if (cell.kind == "box") {
                // The board is busy while a box opens.
                stretch.TapCell(at, 0.3);
                if (const std::optional<int> content = KnownContent(cell, level))
                    cars[at] = *content;
                else
                    ++unknown;
            }
        }
        m_LastBought = 0; // its box is open now
        const auto twins = [&](std::pair<int, int> at, bool withRacers) {
            return std::count_if(cars.begin(), cars.end(), [&](const auto& other) {
                return other.first != at && other.second == cars[at] &&
                       (withRacers || !racing.count(other.first));
            });
        };
        for (auto it = racing.begin(); it != racing.end();) {
            if (twins(*it, false) > 0) {
                stretch.TapCell(*it, 0.4); // called back to its cell
                it = racing.erase(it);
            } else {
                ++it;
            }
        }
        bool levelUp = false;
        while (!levelUp) {
            // The highest level with two cars off the track; the first of them in cell order
            // takes the other.
            std::map<int, std::vector<std::pair<int, int>>> free;
            for (const auto& car : cars)
                if (!racing.count(car.first))
                    free[car.second].push_back(car.first);
            std::optional<std::pair<std::pair<int, int>, std::pair<int, int>>> pair;
            for (auto group = free.rbegin(); group != free.rend() && !pair; ++group)
                if (group->second.size() >= 2)
                    pair = std::make_pair(group->second[0], group->second[1]);
            if (!pair)
                break;
            const auto [into, from] = *pair;
            stretch.Line("drag cell " + std::to_string(from.first) + " " + std::to_string(from.second) +
                         " cell " + std::to_string(into.first) + " " + std::to_string(into.second));
            stretch.Wait(0.8); // the merge, and the experience stars reaching the bar
            const int made = cars[into] + 1;
            cars.erase(from);
            cars[into] = made;
            exp += m_Tables.Items.GetDataItemWithLevel(made)->Exp;
            if (made > unlocked) {
                unlocked = made;
                stretch.Wait(0.7);
                stretch.Tap("unlock.close", 0.5);
            }
            if (exp >= m_Tables.Levels.GetExpWithLevel(level)) {
                levelUp = true;
                stretch.Wait(1.0);
            }
        }
        if (levelUp)
            return stretch.Text();

        const std::size_t capacity = state["line"]["capacity"].get<std::size_t>();
        std::vector<std::pair<int, int>> byLevel;
        for (const auto& car : cars)
            if (!racing.count(car.first))
                byLevel.push_back(car.first);
        std::stable_sort(byLevel.begin(), byLevel.end(), [&](auto a, auto b) { return cars[a] > cars[b]; });
        for (const auto& at : byLevel) {
            if (racing.size() >= capacity)
                break;
            if (twins(at, true) > 0)
                continue;
            stretch.Line("drag cell " + std::to_string(at.first) + " " + std::to_string(at.second) + " line");
            stretch.Wait(0.4);
            racing.insert(at);
        }

        const int freeCells = state["board"]["usable"].get<int>() - static_cast<int>(cars.size()) - unknown;
        std::optional<int> claim;
        for (const auto& mission : state["missions"]["normal"])
            if (mission["claimable"].get<bool>())
                claim = mission["id"].get<int>();
        if (claim && !m_Claimed) {
            stretch.Tap("missions", 0.6);
            stretch.Tap("missions.tab.normal", 0.4);
            stretch.Tap("missions.claim." + std::to_string(*claim), 1.0);
            stretch.Tap("missions.close", 0.5);
            m_Claimed = true;
            return stretch.Text();
        }
        // The wheel may pay up to three reward boxes.
        if (m_Claimed && !m_Spun && freeCells >= 3) {
            stretch.Tap("wheel", 0.6);
            stretch.Tap("wheel.spin.ad", 5.5); // past the test ad's countdown
            stretch.Tap("ad.close", 6.0);      // the wheel turns and stops
            stretch.Tap("wheel.reward", 2.0);
            stretch.Tap("wheel.close", 0.5);
            m_Spun = true;
            return stretch.Text();
        }

        // Boxes until one cell is left to merge into: the button's reload starts at 8 s with the
        // game, and each tap while it reloads takes a second off.
        const int wanted = freeCells - 1;
        double reload = std::max(0.0, 8.0 - stretch.Seconds());
        for (int drops = 0, taps = 0; drops < wanted && taps < 60; ++taps) {
            stretch.Line("tap button touchbox");
            if (reload <= 0.0) {
                ++drops;
                reload = 8.0;
            } else {
                reload -= 1.0;
            }
            stretch.Wait(0.25);
            reload -= 0.25 + 2.0 * kFrameSeconds;
        }
        return stretch.Text();
    }

    BoardTempDirectory m_Directory;
    GameTables m_Tables = GameTables::Load(DataPath::Tables());
    int m_Runs = 0;
    double m_GameSeconds = 0.0;
    int m_LastBought = 0; // the level in the shop box on the board
    int m_Purchase = 0;   // the level the last stretch bought, or 0
    bool m_Claimed = false;
    bool m_Spun = false;
};

TEST_F(FirstSessionScriptTest, ANewPlayerReachesLevel5WithEveryFeatureAtTheEconomysPace) {
    // Milestone 1: the tutorial from an empty save.
    const Run tutorial = Play(kTutorial);
    ASSERT_EQ(tutorial.exitCode, 0) << "every guided step finds its named target: " << tutorial.err;
    ASSERT_TRUE(tutorial.state.is_object()) << "the run wrote its state";
    const nlohmann::json& first = tutorial.state;
    EXPECT_EQ(first["tutorial"]["completed"], true) << "tutorial: saved as completed";
    EXPECT_EQ(first["tutorial"]["id"], "none") << "tutorial: nothing guided any more";
    EXPECT_EQ(first["level"], 2) << "tutorial: its three merges (1 + 1 + 2 experience) make level 2";
    EXPECT_EQ(first["lastLevelUnlocked"], 3) << "tutorial: a level-3 car was made";
    EXPECT_EQ(first["line"]["count"], 1) << "tutorial: the level-3 car races";
    EXPECT_EQ(first["diamonds"], 0) << "tutorial: nothing paid diamonds yet";
    EXPECT_TRUE(first["dialog"].is_null()) << "tutorial: no dialog left open";
    ASSERT_NE(NormalMission(first, 1), nullptr) << first["missions"];
    EXPECT_TRUE((*NormalMission(first, 1))["claimable"].get<bool>())
        << "tutorial: the own-a-level-2 mission is done";
    const double tutorialSeconds = m_GameSeconds;

    nlohmann::json before = first;
    std::optional<double> firstPurchaseAt, claimAt, spinAt;
    std::map<int, double> levelAt{{2, tutorialSeconds}};
    std::string played = kTutorial;
    while (before["level"].get<int>() < kTargetLevel && m_Runs < kMostStretches) {
        const Run run = Play(NextStretch(before));
        played += "# ---- restart\n" + run.script;
        ASSERT_EQ(run.exitCode, 0) << "stretch " << m_Runs << " plays: " << run.err << "\n" << run.script;
        ASSERT_TRUE(run.state.is_object()) << "stretch " << m_Runs << " wrote its state";
        const nlohmann::json& after = run.state;
        const std::string where =
            "stretch " + std::to_string(m_Runs) + " at " + std::to_string(m_GameSeconds) + " s: ";

        // Every stretch: the save carried the session over the restart, nothing went negative.
        EXPECT_EQ(after["tutorial"]["completed"], true) << where << "the tutorial stays completed";
        EXPECT_EQ(after["tutorial"]["id"], "none") << where << "and does not come back";
        EXPECT_GE(after["level"].get<int>(), before["level"].get<int>()) << where << "the level is kept";
        EXPECT_GE(after["lastLevelUnlocked"].get<int>(), before["lastLevelUnlocked"].get<int>()) << where;
        EXPECT_GE(Coins(after), 0.0) << where << "coins never go negative";
        EXPECT_GE(after["diamonds"].get<int>(), 0) << where << "diamonds never go negative";
        EXPECT_LT(after["exp"].get<int>(), after["expNeedReach"].get<int>())
            << where << "a full bar levels up";
        EXPECT_LE(after["line"]["count"].get<int>(), after["line"]["capacity"].get<int>()) << where;
        for (int level = 1; level < 40; ++level)
            EXPECT_GE(BuyCount(after, level), BuyCount(before, level)) << where << "purchases are kept";

        // Every purchase: the price of the table charged once, the car on the board in its box;
        // the first one is the shop's milestone.
        const double seconds = after["frame"].get<double>() * kFrameSeconds;
        if (m_Purchase > 0) {
            firstPurchaseAt = firstPurchaseAt.value_or(m_GameSeconds);
            const double price = Price(before, m_Purchase);
            EXPECT_EQ(BuyCount(after, m_Purchase), BuyCount(before, m_Purchase) + 1)
                << where << "one car of level " << m_Purchase << " bought";
            // The balance is kept in single precision.
            const double slack = 1e-5 * Coins(before) + 1e-3;
            EXPECT_GE(Coins(after), Coins(before) - price - slack)
                << where << "its price charged once: " << price;
            EXPECT_LE(Coins(after), Coins(before) - price + MostLapPay(before, after, seconds))
                << where << "its price charged: " << price;
            EXPECT_EQ(CountCells(after, "box", "ShopBox"), 1)
                << where << "the car waits on the board in a shop box";
        }
        // Milestone: the first mission claimed, paying what its table entry says.
        const nlohmann::json* mission = NormalMission(after, 1);
        if (!claimAt && mission != nullptr && (*mission)["level"].get<int>() > 0) {
            claimAt = m_GameSeconds;
            EXPECT_EQ((*mission)["level"], 1) << where << "the claim moved the mission on by one level";
            double cash = 0.0;
            int diamonds = 0;
            const auto own =
                std::find_if(m_Tables.Missions.begin(), m_Tables.Missions.end(), [](const MissionData& data) {
                    return data.GetId() == MissionEnums::MissionId::OwnItem;
                });
            ASSERT_NE(own, m_Tables.Missions.end()) << "the missions table has the own-an-item chain";
            for (const auto& reward : own->GetMissionProperty(0)._MissionReward) {
                if (reward.RewardId == RewardEnums::RewardId::Cash)
                    cash += reward.Value * std::pow(1000.0, reward.Unit);
                if (reward.RewardId == RewardEnums::RewardId::Diamonds)
                    diamonds += reward.Value;
            }
            EXPECT_GT(cash, 0.0) << "the first mission pays coins";
            EXPECT_EQ(after["diamonds"].get<int>(), before["diamonds"].get<int>() + diamonds)
                << where << "the claim paid its diamonds once";
            EXPECT_GE(Coins(after), Coins(before) + cash)
                << where << "and its coins (racing only adds to them)";
            EXPECT_LE(Coins(after), Coins(before) + cash + MostLapPay(before, after, seconds))
                << where << "once";
            EXPECT_TRUE(after["dialog"].is_null()) << where << "the missions screen was closed";
        }
        // Milestone: one spin of the wheel for the rewarded test ad, its reward paid once.
        if (!spinAt && after["wheel"]["lastReward"].is_object()) {
            spinAt = m_GameSeconds;
            const nlohmann::json& reward = after["wheel"]["lastReward"];
            EXPECT_EQ(after["wheel"]["spins"].get<int>(), before["wheel"]["spins"].get<int>() - 1)
                << where << "the spin used one stored spin";
            EXPECT_EQ(after["ads"]["leftRewardedToday"].get<int>(),
                      before["ads"]["leftRewardedToday"].get<int>() - 1)
                << where << "for one rewarded view";
            EXPECT_EQ(after["diamonds"].get<int>(),
                      before["diamonds"].get<int>() +
                          (reward["kind"] == "Diamonds" ? reward["quantity"].get<int>() : 0))
                << where << "no diamonds spent; diamonds only as the reward: " << reward;
            if (reward["kind"] == "Box") {
                EXPECT_EQ(CountCells(after, "box", "RewardBox"), reward["quantity"].get<int>())
                    << where << "the reward boxes landed, once: " << reward;
            }
            EXPECT_FALSE(after["wheel"]["busy"].get<bool>()) << where;
            EXPECT_TRUE(after["dialog"].is_null()) << where << "the wheel was closed once paid";
        }
        // Milestones: each level-up, with the board and the race line it opens.
        const int level = after["level"].get<int>();
        if (level > before["level"].get<int>()) {
            levelAt[level] = m_GameSeconds;
            EXPECT_EQ(level, before["level"].get<int>() + 1) << where << "one level at a time";
            EXPECT_EQ(after["board"]["usable"].get<int>(), m_Tables.Levels.GetMaxItemWithLevel(level))
                << where << "level " << level << " opens its cells";
            EXPECT_EQ(after["line"]["capacity"].get<int>(), m_Tables.Levels.GetMaxItemInPlayWithLevel(level))
                << where << "and its places on the race line";
            EXPECT_EQ(after["expNeedReach"].get<int>(), m_Tables.Levels.GetExpWithLevel(level)) << where;
        }
        before = after;
    }

    ASSERT_EQ(before["level"].get<int>(), kTargetLevel)
        << "the player stalled at level " << before["level"] << " after " << m_Runs << " stretches and "
        << m_GameSeconds << " s; the last state: " << before.dump() << "\nthe session:\n"
        << played;
    EXPECT_TRUE(firstPurchaseAt.has_value()) << "the session bought in the shop";
    EXPECT_TRUE(claimAt.has_value()) << "the session claimed a mission";
    EXPECT_TRUE(spinAt.has_value()) << "the session spun the wheel";
    EXPECT_GE(before["lastLevelUnlocked"].get<int>(), 5) << "level 5 takes at least a level-5 car's merges";
    EXPECT_GE(m_GameSeconds, kFastestSession) << "faster than the economy's ideal player; the session:\n"
                                              << played;
    EXPECT_LE(m_GameSeconds, kSlowestSession) << "slower than a first session should take; the session:\n"
                                              << played;
    std::printf(
        "first session: tutorial %.1f s, first purchase %.1f s, mission claimed %.1f s, wheel spun %.1f s, "
        "level 3 at %.1f s, level 4 at %.1f s, level 5 at %.1f s (%d runs)\n",
        tutorialSeconds, firstPurchaseAt.value_or(0.0), claimAt.value_or(0.0), spinAt.value_or(0.0),
        levelAt[3], levelAt[4], levelAt[5], m_Runs);
}

} // namespace
