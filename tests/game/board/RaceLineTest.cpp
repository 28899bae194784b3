/*
 * Sends board items onto the race line and checks the racers, their earnings and what is saved of
 * them. An item dropped on the line stays in its cell, hidden and busy, while a separate racer
 * object runs laps on the path runner. Each finished lap goes from the runner's LapCompleted event
 * to the earnings keeper, which announces the sum through LapPaid and then adds the coins. The
 * racer count, its text, the slot indicators, the earnings entries and the saved racing cells have
 * to stay in step when racers join, leave or come back after a restart.
 */
#include "tests/game/board/BoardSceneFixture.h"

#include "engine/anim/TimedSystems.h"
#include "engine/scene/GameObject.h"
#include "game/core/ActionManagerExtension.h"
#include "game/board/FXCoin.h"
#include "game/core/Helper.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

class RaceLineTest : public BoardSceneFixture {
protected:
    void Board(const std::vector<SavedItem>& items, int lineCapacity = 3, int cells = 16) {
        // One level is enough, as no test of this class merges items or gains a level.
        UseLevels({{cells, lineCapacity}});
        SaveItems(items);
        LoadScene(30);
    }
    // The 0.5 s outlasts the racer's 0.25 s start, so on return it runs at full speed. Tests that
    // count lap time have to include this half second.
    void SendRacing(int x, int y) { Drag(Centre(x, y), LinePoint(), 0.5f); }

    // Null stands for three cases: an empty cell, a node that is no BasePlaneComponent, and an
    // item without a racer. A dynamic_cast of a null pointer gives null, so an empty cell needs no
    // check of its own.
    BasePlaneMoving* RacerOf(int x, int y) const {
        auto* item = dynamic_cast<BasePlaneComponent*>(Node(x, y));
        return item != nullptr ? item->GetPlaneMoving() : nullptr;
    }
    const std::string& CountText() const { return board->_TextBaseActive->text(); }
    // An indicator counts as lit when it shows the active sprite, so the result comes from what is
    // displayed and not from the board's own counter.
    int LitSlots() const {
        int lit = 0;
        for (const SpriteView* slot : board->GetRendererBaseActive())
            lit += slot->spriteName() == board->_SpriteBaseActive ? 1 : 0;
        return lit;
    }
    // A level of the item table with chosen earnings.
    void SetItem(int level, float profitPerSec, int unit, float lapSeconds) {
        // Changes the rows of the given level in the loaded table; a level that is not in it
        // changes nothing. The tests call this before Board(), so that the scene starts with the
        // new values.
        for (ItemNodeData& item : tables.Items._ItemNodeDatas) {
            if (item.Level == level) {
                item.ProfitPerSec = profitPerSec;
                item.ProfitPerSecUnit = unit;
                item.PerCircleTime = lapSeconds;
            }
        }
    }
};

TEST_F(RaceLineTest, DropOnTheLineSendsTheItemRacing) {
    Board({{1, 2, 3}});
    // The pointer is taken before the race to show afterwards that the same object still stands in
    // the cell.
    auto* item = dynamic_cast<BasePlaneComponent*>(Node(1, 2));
    SendRacing(1, 2);
    EXPECT_EQ(Node(1, 2), item) << "the racing item keeps its cell";
    EXPECT_TRUE(item->IsBusy()) << "and is busy";
    EXPECT_FALSE(item->_RendererItem->visible()) << "and hidden";
    EXPECT_FALSE(IsFree(1, 2)) << "its cell stays taken";
    EXPECT_TRUE(Cell(1, 2)->IsIconBackShown()) << "the racing marker shows in its cell";
    EXPECT_TRUE(Cell(1, 2)->IsIconItemShown()) << "and the ghost icon stays";
    EXPECT_EQ(board->GetNumberBaseActive(), 1) << "one racer on the line";
    EXPECT_EQ(CountText(), "1/3") << "count text";
    EXPECT_EQ(LitSlots(), 1) << "one lit slot indicator";
    // Two records are kept: the level under the racing cell and the total number of racers. A
    // restart brings the racers back, so both must be written when the race starts.
    EXPECT_EQ(PlayerData::LoadItemMoving(1, 2), 3) << "the racing cell is saved with the level";
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(PlayerData::KeyTotalItemMoving), 1) << "the racer count is saved";
    ASSERT_EQ(Runner()->GetMovingCount(), 1) << "the path runner has the racer";
    // The racer is an object of its own, linked to the item. The item holds the cell while the
    // racer shows the picture on the path.
    BasePlaneMoving* racer = RacerOf(1, 2);
    ASSERT_NE(racer, nullptr) << "the item is linked to its racer";
    EXPECT_EQ(racer->GetItemNodeData()->Level, 3) << "the racer is of the item's level";
    EXPECT_EQ(racer->_RendererItem->spriteName(), "racer_03") << "with the race-line picture";
    EXPECT_EQ(Earnings()->GetRacerCount(), 1) << "its earning counts";
}

TEST_F(RaceLineTest, FullLineSendsTheItemBack) {
    Board({{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 1}}, 3);
    SendRacing(0, 0);
    SendRacing(1, 0);
    SendRacing(2, 0);
    ASSERT_EQ(board->GetNumberBaseActive(), 3) << "the line is at capacity";
    // The point is the centre of the line, so only the missing room can make this false. The
    // method answers for both place and capacity.
    EXPECT_FALSE(board->IsSetItemForMinerGold(LinePoint())) << "a full line has no room";
    Drag(Centre(3, 0), LinePoint());
    EXPECT_FALSE(Node(3, 0)->IsBusy()) << "the fourth item does not race";
    EXPECT_EQ(Node(3, 0)->GetPosition(), Centre(3, 0)) << "it is back on its cell";
    EXPECT_EQ(board->GetNumberBaseActive(), 3) << "still three racers";
    EXPECT_EQ(Runner()->GetMovingCount(), 3) << "the runner has three";
    EXPECT_EQ(CountText(), "3/3") << "count text at capacity";
    // -1 is what a cell without a racer reads as. A level left here would bring the item back as a
    // racer after a restart.
    EXPECT_EQ(PlayerData::LoadItemMoving(3, 0), -1) << "the returned item is not saved as racing";
}

TEST_F(RaceLineTest, LineRectangleIsStrict) {
    Board({}, 3);
    const Engine::Vector3 c = LinePoint();
    // Half the width and half the height, since the rectangle is measured from its centre. The
    // line is empty, so the position alone decides.
    const float w = board->_WidthLine / 2.0f;
    const float h = board->_HeightLine / 2.0f;
    EXPECT_TRUE(board->IsSetItemForMinerGold(c)) << "the centre is on the line";
    EXPECT_TRUE(board->IsSetItemForMinerGold(c + Engine::Vector3{w - 0.01f, h - 0.01f, 0}))
        << "inside a corner";
    EXPECT_FALSE(board->IsSetItemForMinerGold(c + Engine::Vector3{w + 0.01f, 0, 0})) << "past the right edge";
    EXPECT_FALSE(board->IsSetItemForMinerGold(c + Engine::Vector3{0, -h - 0.01f, 0}))
        << "below the bottom edge";
}

TEST_F(RaceLineTest, TapOnARacingItemCallsItBack) {
    Board({{1, 1, 2}});
    SendRacing(1, 1);
    BasePlaneMoving* racer = RacerOf(1, 1);
    ASSERT_NE(racer, nullptr) << "the item races";
    // Counted while the racer is out, so its return must raise the number by exactly 1.
    const int idleRacers = IdleCount(PoolEnums::PoolId::BaseItemMoving);
    // Press and Release on their own, because the call back has two stages. The runner, the
    // earnings, the count and the save change at the release; the item is shown and free again
    // only after its glide.
    Press(Centre(1, 1));
    Release(Centre(1, 1));
    EXPECT_EQ(Runner()->GetMovingCount(), 0) << "the racer left the path at once";
    EXPECT_EQ(Earnings()->GetRacerCount(), 0) << "and the earning";
    EXPECT_EQ(board->GetNumberBaseActive(), 0) << "the line has room again";
    EXPECT_EQ(CountText(), "0/3") << "count text";
    EXPECT_EQ(PlayerData::LoadItemMoving(1, 1), -1) << "the cell is no longer saved as racing";
    EXPECT_FALSE(board->IsReady()) << "the item glides home";
    StepSeconds(0.25f);
    auto* item = dynamic_cast<BasePlaneComponent*>(Node(1, 1));
    EXPECT_TRUE(board->IsReady()) << "ready after 0.2 s";
    EXPECT_FALSE(item->IsBusy()) << "the item is free again";
    EXPECT_TRUE(item->_RendererItem->visible()) << "and shown";
    EXPECT_EQ(item->GetPosition(), Centre(1, 1)) << "on its cell centre";
    EXPECT_EQ(item->GetPlaneMoving(), nullptr) << "without a racer";
    EXPECT_FALSE(Cell(1, 1)->IsIconBackShown()) << "the racing marker is gone";
    EXPECT_FALSE(Cell(1, 1)->IsIconItemShown()) << "and the ghost icon";
    EXPECT_EQ(IdleCount(PoolEnums::PoolId::BaseItemMoving), idleRacers + 1)
        << "the racer is back in its pool";
    // The racer goes back to its pool and is not destroyed, so the pointer taken at the start can
    // still be read here.
    EXPECT_FALSE(racer->gameObject()->activeSelf()) << "and inactive";
}

TEST_F(RaceLineTest, DraggingARacingItemDoesNothing) {
    Board({{1, 1, 2}});
    SendRacing(1, 1);
    // Read from the item after the race has begun, so the check does not depend on where a racing
    // item is kept.
    const Engine::Vector3 before = Node(1, 1)->GetPosition();
    Drag(Centre(1, 1), Centre(3, 3));
    EXPECT_TRUE(Node(1, 1)->IsBusy()) << "the item still races";
    EXPECT_EQ(Node(1, 1)->GetPosition(), before) << "and did not follow the finger";
    EXPECT_EQ(Node(3, 3), nullptr) << "nothing moved to the drop cell";
    EXPECT_EQ(Runner()->GetMovingCount(), 1) << "the racer runs on";
}

TEST_F(RaceLineTest, TwoRacersOfOneLevelLeaveOneAtATime) {
    // Both racers share one definition. Taking one off must remove a single entry and not every
    // entry of that level: 2.5 + 2.5 = 5 before the tap and 2.5 after it.
    SetItem(1, 2.5f, 0, 4.0f);
    Board({{0, 0, 1}, {1, 0, 1}});
    SendRacing(0, 0);
    SendRacing(1, 0);
    EXPECT_EQ(Earnings()->GetProfitPerSec(), "5") << "two racers of 2.5 per second";
    Tap(Centre(0, 0));
    EXPECT_EQ(Earnings()->GetRacerCount(), 1) << "one entry removed";
    EXPECT_EQ(Earnings()->GetProfitPerSec(), "2") << "2.5 per second shows as 2 (halves to even)";
    EXPECT_DOUBLE_EQ(Earnings()->BaseProfitPerSec(), 2.5) << "one profit subtracted";
}

// A lap is worth 2.5 coins a second for 4 s, that is 10, and the multiplier is added to 1: 0 pays
// 10, 1 pays 20 and 2 pays 30.
struct PayoutCase {
    float multiReward; // Contains::MultiRewardCoins
    double perLap;     // coins of one lap
};

class LapPayoutTest : public RaceLineTest, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(LapPayoutTest, EveryLapPaysProfitPerSecondTimesLapTime) {
    const PayoutCase c = GetParam();
    SetItem(1, 2.5f, 0, 4.0f);
    Board({{0, 0, 1}});
    Contains::MultiRewardCoins = c.multiReward;
    const double start = PlayerData::Coins;
    SendRacing(0, 0);
    // With the 0.5 s of SendRacing about 3.5 s have passed, and the first lap ends at about 4.25
    // s. The later steps lead to about 4.8 s and 8.8 s, after the first and the second lap and
    // well before the third at 12.25 s.
    StepSeconds(3.0f);
    EXPECT_DOUBLE_EQ(PlayerData::Coins, start) << "nothing before the first lap ends";
    StepSeconds(1.3f); // 4 s lap plus the 0.25 s start
    EXPECT_DOUBLE_EQ(PlayerData::Coins - start, c.perLap) << "one lap pays " << c.perLap;
    StepSeconds(4.0f);
    EXPECT_DOUBLE_EQ(PlayerData::Coins - start, 2.0 * c.perLap) << "two laps pay twice";
}

INSTANTIATE_TEST_SUITE_P(Multipliers, LapPayoutTest,
                         ::testing::Values(PayoutCase{0.0f, 10.0}, PayoutCase{1.0f, 20.0},
                                           PayoutCase{2.0f, 30.0}));

TEST_F(RaceLineTest, LapPayoutShowsItsTextAndShakesTheFinish) {
    SetItem(1, 2.5f, 0, 4.0f);
    Board({{0, 0, 1}});
    SendRacing(0, 0);
    // The play count goes on rising, so the burst is measured against its value before the lap
    // ends.
    const int bursts = board->_FxExploseGold->plays();
    // About 4.5 s after the start, 0.25 s past the finish: the text has risen a little and is
    // still within its half second.
    StepSeconds(4.0f);
    std::vector<FXCoin*> texts;
    Engine::SceneManager::FindObjectsOfType(texts);
    ASSERT_EQ(texts.size(), 1u) << "one payout text rises";
    EXPECT_EQ(texts[0]->_TextCoins->text(), "10") << "showing the lap's coins";
    const Engine::Vector3 finish = board->GetPositionEndLine();
    EXPECT_GT(texts[0]->transform()->position().y, finish.y) << "rising from the finish";
    EXPECT_LE(texts[0]->transform()->position().x, finish.x - 0.25f) << "a little before the finish";
    EXPECT_EQ(board->_FxExploseGold->plays(), bursts + 1) << "the burst plays once";
    // Long enough for the text to go, and too short for the second lap to bring a new one.
    StepSeconds(0.6f);
    texts.clear();
    Engine::SceneManager::FindObjectsOfType(texts);
    EXPECT_TRUE(texts.empty()) << "the text is back in its pool after half a second";
}

// Records what the earnings keeper announces, and the balance at that moment.
struct PaidListener {
    void OnPaid(std::string_view text) {
        // The text is copied into a string, because the view need not stay valid after the call.
        texts.emplace_back(text);
        // The balance at this moment shows the order of the two steps: the old balance means that
        // the announcement came first.
        coinsWhenAnnounced.push_back(PlayerData::Coins);
    }
    std::vector<std::string> texts;
    std::vector<double> coinsWhenAnnounced;
};

TEST_F(RaceLineTest, EachLapIsAnnouncedByTheRunnerAndPaidOnceByTheEarningsKeeper) {
    SetItem(1, 2.5f, 0, 4.0f);
    Board({{0, 0, 1}});
    PaidListener paid;
    // The listener is a local object, so it has to be taken off the event again before the test
    // ends. Remove finds it by the same pair of object and method.
    Earnings()->LapPaid.Add({&paid, &PaidListener::OnPaid});
    const double start = PlayerData::Coins;
    // A lap of the path runner with no racer behind it: only the event reaches the payout.
    Runner()->LapCompleted.Invoke(board->GetItemDefinition(1));
    ASSERT_EQ(paid.texts.size(), 1u) << "one lap, one announcement";
    EXPECT_EQ(paid.texts[0], "10") << "2.5 coins a second for a 4 s lap";
    EXPECT_DOUBLE_EQ(paid.coinsWhenAnnounced[0], start) << "announced before the coins are added";
    EXPECT_DOUBLE_EQ(PlayerData::Coins - start, 10.0) << "then paid once";
    // The coins are saved as text and converted back here. The fallback "-1" gives a missing key a
    // number that cannot pass for the balance.
    EXPECT_DOUBLE_EQ(std::stod(Engine::PlayerPrefs::GetString(PlayerData::KeyCoins, "-1")), PlayerData::Coins)
        << "and saved";
    Runner()->LapCompleted.Invoke(nullptr);
    EXPECT_EQ(paid.texts.size(), 1u) << "a lap without a definition pays nothing";
    Earnings()->LapPaid.Remove({&paid, &PaidListener::OnPaid});
}

TEST_F(RaceLineTest, RacersRunTheClosedPathAtTheirLapTime) {
    SetItem(1, 1.0f, 0, 4.0f);
    Board({{0, 0, 1}});
    SendRacing(0, 0);
    BasePlaneMoving* racer = RacerOf(0, 0);
    // Tweens are looked up by handle and the result may be null, hence the ASSERT before it is
    // used.
    Engine::Tween* lap = Engine::Tweens().Get(Runner()->GetTween(0));
    ASSERT_NE(lap, nullptr) << "a lap animation runs";
    EXPECT_FLOAT_EQ(lap->Duration(), 4.0f) << "one lap lasts the item's lap time";
    EXPECT_EQ(lap->Loops(), -1) << "laps repeat forever";
    // Speed is set through the time scale and the duration stays at one lap time. That is why the
    // start and a speed-up can change the pace without a new tween.
    EXPECT_FLOAT_EQ(lap->TimeScale(), 1.0f) << "full speed after the 0.25 s start";
    EXPECT_EQ(lap->WaypointCount(), static_cast<int>(Runner()->GetPositionPath().size()))
        << "through every waypoint";
    EXPECT_NEAR(racer->transform()->localScale().x, 1.0f, 1e-4f) << "the racer's swell is over";
}

TEST_F(RaceLineTest, SpeedUpRaisesEveryLapSpeedAndShowsTrails) {
    // Two items race before the speed-up and the third joins during it, as a late racer has to
    // pick up the state that is already on.
    Board({{0, 0, 1}, {1, 0, 2}, {2, 0, 3}});
    SendRacing(0, 0);
    SendRacing(1, 0);
    ActionManagerExtension::PostActionEvent<ActionEnums::ActionID::SpeedUp>(this, true);
    EXPECT_FLOAT_EQ(Runner()->GetSpeed(), 1.5f) << "speed factor 1.5";
    EXPECT_TRUE(RacerOf(0, 0)->_FxRunLine->isPlaying()) << "trails show at once";
    EXPECT_EQ(RacerOf(1, 0)->_FxRunLine->startColor().r, tables.Colors.GetColor(2).r)
        << "in the level's colour";
    // Trails switch at once, but the lap speed climbs over 0.25 s. Checked without this step, the
    // time scale could still be between 1 and 1.5.
    StepSeconds(0.3f);
    for (int i = 0; i < 2; ++i)
        EXPECT_FLOAT_EQ(Engine::Tweens().Get(Runner()->GetTween(i))->TimeScale(), 1.5f)
            << "lap " << i << " runs 1.5 times faster within 0.25 s";
    SendRacing(2, 0);
    EXPECT_TRUE(RacerOf(2, 0)->_FxRunLine->isPlaying())
        << "a racer sent during a speed-up starts with its trail";
    ActionManagerExtension::PostActionEvent<ActionEnums::ActionID::SpeedUp>(this, false);
    StepSeconds(0.3f);
    EXPECT_FALSE(RacerOf(0, 0)->_FxRunLine->isPlaying()) << "trails off with the speed-up";
    EXPECT_FLOAT_EQ(Engine::Tweens().Get(Runner()->GetTween(0))->TimeScale(), 1.0f) << "normal speed again";
}

TEST_F(RaceLineTest, RacersComeBackAfterARestart) {
    // The item at (1, 1) is not sent. It shows that a restart brings back the saved racers and not
    // simply the whole board.
    Board({{0, 0, 1}, {1, 1, 2}, {2, 2, 3}}, 5);
    SendRacing(0, 0);
    SendRacing(2, 2);
    ASSERT_EQ(CountText(), "2/5") << "two racers of five places";
    // Kept from before the restart, because the earnings have to be built up again from the
    // restored racers.
    const double rate = Earnings()->ProfitPerSec();

    Restart(1);
    EXPECT_EQ(board->GetNumberBaseActive(), 2) << "both racers are restored";
    EXPECT_EQ(CountText(), "2/5") << "the count text reads as before";
    EXPECT_EQ(LitSlots(), 2) << "two lit indicators";
    EXPECT_EQ(Runner()->GetMovingCount(), 2) << "both run again";
    EXPECT_DOUBLE_EQ(Earnings()->ProfitPerSec(), rate) << "the earning rate is as before";
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{2, 2}}) {
        EXPECT_TRUE(Node(x, y)->IsBusy()) << "item (" << x << ", " << y << ") races";
        EXPECT_TRUE(Cell(x, y)->IsIconBackShown()) << "its racing marker shows";
        EXPECT_TRUE(Cell(x, y)->IsIconItemShown()) << "and its ghost icon";
        ASSERT_NE(RacerOf(x, y), nullptr) << "linked to a racer";
    }
    EXPECT_FALSE(Node(1, 1)->IsBusy()) << "the item that did not race stays on the board";
    // Each starts on a waypoint, after a wait of at most half a second.
    const std::vector<Engine::Vector3>& path = Runner()->GetPositionPath();
    for (int i = 0; i < 2; ++i) {
        // The waypoint is chosen at random, so the position is compared with the whole path. This
        // has to come before time is stepped, while the racers still wait.
        const Engine::Vector3 at = Runner()->GetMoving(i)->GetTransform()->position();
        const bool onWaypoint = std::any_of(path.begin(), path.end(), [at](Engine::Vector3 p) {
            return Engine::Vector3::Distance(p, at) < 1e-3f;
        });
        EXPECT_TRUE(onWaypoint) << "restored racer " << i << " waits on a waypoint";
    }
    StepSeconds(0.55f);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(Engine::Tweens().Get(Runner()->GetTween(i))->IsPlaying())
            << "racer " << i << " runs within 0.5 s";
}

TEST_F(RaceLineTest, RestoredRacersStartOnDifferentRandomWaypoints) {
    std::vector<SavedItem> items;
    for (int x = 0; x < 4; ++x)
        items.push_back({x, 0, 1});
    UseLevels({{16, 4}});
    SaveItems(items);
    // Written straight into the save as level, x, y, between saving the items and loading the
    // scene. Board() does both in one call and leaves no room for it.
    for (int x = 0; x < 4; ++x)
        PlayerData::SaveItemMoving(1, x, 0);
    LoadScene(1);
    ASSERT_EQ(Runner()->GetMovingCount(), 4) << "four saved racers";
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i)
        xs.push_back(Runner()->GetMoving(i)->GetTransform()->position().x);
    std::sort(xs.begin(), xs.end());
    // The smallest and the largest x are compared after sorting. A gap above 0.1 proves at least
    // two different waypoints; two racers may still share one.
    EXPECT_GT(xs.back() - xs.front(), 0.1f) << "restored racers do not all start on the same waypoint";
}

TEST_F(RaceLineTest, SavedRacersBeyondTheLineCapacityStayParkedAndTheSaveIsMended) {
    // Four racers saved for a line of two places (a save from a cheat or an older table).
    UseLevels({{16, 2}});
    SaveItems({{0, 0, 1}, {1, 0, 2}, {2, 0, 3}, {3, 0, 4}});
    // Item and racing entry agree on the level, x + 1, so the capacity is the one thing wrong with
    // this save.
    for (int x = 0; x < 4; ++x)
        PlayerData::SaveItemMoving(x + 1, x, 0);
    // Created before the load, since the warnings come while the scene is loading.
    WarningLog log;
    LoadScene(1);

    EXPECT_EQ(board->GetNumberBaseActive(), 2) << "no more racers than the line has places";
    EXPECT_EQ(Runner()->GetMovingCount(), 2) << "two racers run";
    EXPECT_EQ(Earnings()->GetRacerCount(), 2) << "two racers earn";
    EXPECT_EQ(CountText(), "2/2") << "the count text shows a full line, not 4/2";
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(PlayerData::KeyTotalItemMoving), 2) << "the racer count saved is 2";
    // The places go to the first saved cells: (0, 0) and (1, 0) race, (2, 0) and (3, 0) stay
    // parked.
    for (int x = 0; x < 2; ++x) {
        EXPECT_TRUE(Node(x, 0)->IsBusy()) << "the first saved racer in (" << x << ", 0) races";
        EXPECT_NE(RacerOf(x, 0), nullptr) << "and is linked to its racer";
        EXPECT_EQ(PlayerData::LoadItemMoving(x, 0), x + 1) << "and stays saved as racing";
    }
    for (int x = 2; x < 4; ++x) {
        EXPECT_FALSE(Node(x, 0)->IsBusy()) << "the surplus item in (" << x << ", 0) is parked, not busy";
        EXPECT_EQ(RacerOf(x, 0), nullptr) << "it has no racer";
        EXPECT_FALSE(Cell(x, 0)->IsIconBackShown()) << "its cell shows no racing marker";
        EXPECT_FALSE(Cell(x, 0)->IsIconItemShown()) << "and no ghost icon";
        EXPECT_EQ(LevelAt(x, 0), x + 1) << "it keeps its level on its cell";
        EXPECT_EQ(PlayerData::LoadItemMoving(x, 0), -1) << "its racing entry is cleared in the save";
        // For x = 2 this is "ItemMoving-2-0", and the warning must also name level 3.
        const std::string key = "ItemMoving-" + std::to_string(x) + "-0";
        EXPECT_EQ(log.Count({key, std::to_string(x + 1)}), 1)
            << "one warning names " << key << " and its level";
    }

    StepSeconds(0.5f);
    // Parked must mean more than not busy: the item has to take input like one that was never
    // saved as racing.
    Drag(Centre(3, 0), Centre(0, 1));
    EXPECT_EQ(LevelAt(0, 1), 4) << "a parked item moves as a normal item";

    Restart(1);
    EXPECT_EQ(board->GetNumberBaseActive(), 2) << "after a restart the same two racers come back";
    // The log still holds the two warnings of the first load. If the restart had found the surplus
    // entries again, there would be more.
    EXPECT_EQ(log.Count({"ItemMoving-"}), 2) << "the mended save needs no new warning";
    EXPECT_EQ(Runner()->GetMovingCount(), 2) << "and run";
    EXPECT_FALSE(Node(2, 0)->IsBusy()) << "the parked item stays parked";
}

TEST_F(RaceLineTest, CountTextAndIndicatorsFollowTheCapacity) {
    Board({{0, 0, 1}, {1, 0, 1}}, 5);
    SendRacing(0, 0);
    SendRacing(1, 0);
    EXPECT_EQ(CountText(), "2/5") << "two racers at capacity five";
    // Has to be an ASSERT, as the loop below indexes five indicators.
    ASSERT_EQ(board->GetRendererBaseActive().size(), 5u) << "one indicator per place";
    EXPECT_EQ(LitSlots(), 2) << "two lit";
    const float h = board->_OffsetHeightSpriteBaseActive;
    const float d = board->_OffsetDistanceEachBase;
    // The indicators stand h + d apart and start at -(2.5h + d). With h = 1 and d = 0.2 the first
    // is at -2.7, the next at -1.5 and the fifth at 4 * 1.2 - 2.7 = 2.1.
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(
            board->GetRendererBaseActive()[static_cast<std::size_t>(i)]->transform()->localPosition().y,
            (h + d) * static_cast<float>(i) - (5.0f * h / 2.0f + d), 1e-5f)
            << "indicator " << i << " in its place";
}

} // namespace
