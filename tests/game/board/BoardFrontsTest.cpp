// The board's calls into the features built on their own, through their fronts: the tutorial
// (start-up, touches, guided steps), the missions (merges and new items), the unlock screen (a
// new highest level), the offline earnings (the restored rate at start-up) and the equipment
// colour of the race line. Recording implementations stand in for the features.
#include "tests/game/board/BoardSceneFixture.h"

#include "game/core/EquipmentManagerExtension.h"
#include "game/core/MissionManagerExtension.h"
#include "game/core/OfflineManagerExtension.h"
#include "game/core/TutorialManagerExtension.h"
#include "game/core/UnlockManagerExtension.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using TutorialId = TutorialEnums::TutorialId;
using MissionId = MissionEnums::MissionId;

// Every call the board makes into the features, in order, as text.
class RecordingFeatures : public ITutorialManager,
                          public IMissionService,
                          public IUnlockManager,
                          public IOfflineManager {
public:
    RecordingFeatures()
        : m_Tutorial(TutorialFront::Install(*this)), m_Missions(MissionFront::Install(*this)),
          m_Unlock(UnlockFront::Install(*this)), m_Offline(OfflineFront::Install(*this)) {}

    // Answers the mission reports again, ahead of the scene's own missions, which woke later.
    void ReinstallMissions() { m_Missions = MissionFront::Install(*this); }

    void ExecuteTutorial(TutorialId id) override { Note("tutorial.execute", static_cast<int>(id)); }
    void SetStateCompleted(bool state) override { Note("tutorial.state", state ? 1 : 0); }
    void PostCompleted(TutorialId id) override { Note("tutorial.completed", static_cast<int>(id)); }
    void PostTapAnyWhere() override { calls.push_back("tutorial.tap"); }
    void PostMissionEvent(MissionId id, std::optional<std::int32_t> payload) override {
        calls.push_back("mission " + std::to_string(static_cast<int>(id)) + " " +
                        std::to_string(payload.value_or(-1)));
    }
    void UnlockItemLevel(std::int32_t level) override { Note("unlock.level", level); }
    void EnableHud() override { calls.push_back("unlock.open"); }
    void EnableOfflineProfit(double profitPerSec, std::int32_t profitUnit) override {
        offline.push_back({profitPerSec, profitUnit});
    }

    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    // Position of the first such call, or -1.
    int IndexOf(const std::string& call) const {
        const auto at = std::find(calls.begin(), calls.end(), call);
        return at == calls.end() ? -1 : static_cast<int>(at - calls.begin());
    }

    struct Rate {
        double value;
        std::int32_t unit;
    };
    std::vector<std::string> calls;
    std::vector<Rate> offline;

private:
    void Note(const char* what, int value) {
        calls.push_back(std::string(what) + " " + std::to_string(value));
    }

    TutorialFront::Token m_Tutorial;
    MissionFront::Token m_Missions;
    UnlockFront::Token m_Unlock;
    OfflineFront::Token m_Offline;
};

class BoardFrontsTest : public BoardSceneFixture {
protected:
    void TearDown() override {
        features.reset();
        BoardSceneFixture::TearDown();
    }
    // A 4 x 4 board with the given saved items, the features recording.
    void Board(const std::vector<SavedItem>& items) {
        UseLevels({{16, 3}, {16, 3}});
        SaveItems(items);
        // Installed once the scene's own features have woken, so that it answers in their place.
        LoadScene(0);
        features.emplace();
        Step(30);
        features->ReinstallMissions();
    }
    std::optional<RecordingFeatures> features;
};

const std::string kHowToPlay =
    "tutorial.execute " + std::to_string(static_cast<int>(TutorialId::HowToPlayGame));
const std::string kStepDone =
    "tutorial.completed " + std::to_string(static_cast<int>(TutorialId::HowToPlayGame));

TEST_F(BoardFrontsTest, AFreshSaveStartsTheFirstRunTutorialOnce) {
    GuideFirstRun();
    Board({});
    EXPECT_EQ(features->Count(kHowToPlay), 1) << "the first-run tutorial starts with the board";
}

TEST_F(BoardFrontsTest, ACompletedTutorialIsNotStartedAgain) {
    PlayerData::SaveTutorial(TutorialId::HowToPlayGame, true);
    Board({});
    EXPECT_EQ(features->Count(kHowToPlay), 0) << "the saved flag keeps the tutorial from starting";
    EXPECT_TRUE(TutorialManagerExtension::IsTutorialCompleted(nullptr, TutorialId::HowToPlayGame));
}

TEST_F(BoardFrontsTest, AMergeReportsToTutorialMissionsAndUnlockScreen) {
    Board({{0, 0, 3}, {1, 0, 3}});
    features->calls.clear();
    Drag(Centre(0, 0), Centre(1, 0));
    ASSERT_EQ(LevelAt(1, 0), 4) << "the items merged";
    EXPECT_EQ(features->Count("tutorial.tap"), 1) << "one touch-down on the board";
    EXPECT_EQ(features->Count(kStepDone), 1) << "the merge completes the tutorial's guided step";
    EXPECT_EQ(features->Count("mission 2 -1"), 1) << "one Merge report without payload";
    EXPECT_EQ(features->Count("mission 1 4"), 1) << "one OwnItem report of the new item's level";
    const int unlock = features->IndexOf("unlock.level 4");
    ASSERT_GE(unlock, 0) << "level 4 is announced as the new highest level";
    EXPECT_EQ(features->IndexOf("unlock.open"), unlock + 1) << "and the unlock screen opens right after";
}

TEST_F(BoardFrontsTest, AMergeBelowTheHighestLevelAnnouncesNothing) {
    PlayerData::LastLevelUnlocked = 6;
    PlayerData::SaveUnlockItemLevel();
    Board({{0, 0, 3}, {1, 0, 3}});
    features->calls.clear();
    Drag(Centre(0, 0), Centre(1, 0));
    ASSERT_EQ(LevelAt(1, 0), 4) << "the items merged";
    EXPECT_EQ(features->Count("unlock.open"), 0) << "level 4 is below the highest level reached";
    EXPECT_EQ(features->Count("mission 1 4"), 1) << "the new item still counts for the missions";
}

TEST_F(BoardFrontsTest, OfflineEarningsGetTheRestoredRateOnceAtStartUp) {
    Board({{0, 0, 2}});
    ASSERT_EQ(features->offline.size(), 1u) << "the offline earnings are asked once per scene";
    Drag(Centre(0, 0), LinePoint(), 0.5f); // a racer on the line, restored by the next start
    ASSERT_EQ(board->GetNumberBaseActive(), 1) << "the item races";
    Restart(0);
    features.emplace(); // in place of the restarted scene's offline earnings
    Step(1);
    ASSERT_EQ(features->offline.size(), 1u) << "once for the restarted scene";
    ASSERT_NE(Earnings(), nullptr);
    EXPECT_GT(Earnings()->ProfitPerSec(), 0.0) << "the restored racer earns";
    EXPECT_DOUBLE_EQ(features->offline[0].value, Earnings()->ProfitPerSec())
        << "the rate includes the racer just restored";
    EXPECT_EQ(features->offline[0].unit, Earnings()->ProfitUnit());
}

TEST_F(BoardFrontsTest, TheRaceLineTakesTheEquipmentColour) {
    // The scene's own equipment manager answers with the picture table's colour.
    Board({});
    const Engine::Color colour =
        EquipmentManagerExtension::GetColor(EquipmentEnums::AbilityId::IncreaseEarnCoins, 1);
    ASSERT_FALSE(colour.r == 1.0f && colour.g == 1.0f && colour.b == 1.0f)
        << "the shipped table gives the earning ability's first level a colour";
    ASSERT_FALSE(board->GetRendererBaseActive().empty());
    for (const SpriteView* indicator : board->GetRendererBaseActive())
        EXPECT_FLOAT_EQ(indicator->color().g, colour.g) << "every slot indicator is tinted";
    EXPECT_FLOAT_EQ(board->_EndLineRenderer->color().b, colour.b) << "and the finish marker";
}

} // namespace
