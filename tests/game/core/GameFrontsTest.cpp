// The fronts of the features built on their own (tutorial, missions, unlock screen, offline
// earnings, equipment colour): the neutral answer while nothing is installed, the call reaching
// the newest installed implementation, and the token's end uninstalling it.
#include "game/core/EquipmentManagerExtension.h"
#include "game/core/MissionManagerExtension.h"
#include "game/core/OfflineManagerExtension.h"
#include "game/core/PlayerData.h"
#include "game/core/TutorialManagerExtension.h"
#include "game/core/UnlockManagerExtension.h"
#include "tests/game/board/BoardTempDirectory.h"

#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <optional>

#include <string>
#include <vector>

namespace {

using TutorialId = TutorialEnums::TutorialId;
using MissionId = MissionEnums::MissionId;

// Records the calls it receives as short texts in one list, so a single vector comparison checks
// which calls arrived, their arguments and their order. A tutorial id is written as the number of
// its enum value, so renumbering the enum changes the expected texts.
struct Tutorial : ITutorialManager {
    void ExecuteTutorial(TutorialId id) override { calls.push_back("execute " + Id(id)); }
    // The interface passes only the new state here, not which tutorial it belongs to, so the
    // record cannot show an id either.
    void SetStateCompleted(bool state) override { calls.push_back(state ? "state 1" : "state 0"); }
    void PostCompleted(TutorialId id) override { calls.push_back("completed " + Id(id)); }
    void PostTapAnyWhere() override { calls.push_back("tap"); }
    static std::string Id(TutorialId id) { return std::to_string(static_cast<int>(id)); }
    std::vector<std::string> calls;
};

// Writes a report as "id:payload". An absent payload becomes -1, so OwnItem with 5 reads "1:5" and
// GetBonus without one reads "3:-1". A real payload of -1 would look the same, so tests should not
// send one.
struct Missions : IMissionService {
    void PostMissionEvent(MissionId id, std::optional<std::int32_t> payload) override {
        calls.push_back(std::to_string(static_cast<int>(id)) + ":" + std::to_string(payload.value_or(-1)));
    }
    std::vector<std::string> calls;
};

// Puts both calls in one list, which also checks their relative order. EnableHud carries no
// argument and is recorded as "open".
struct Unlock : IUnlockManager {
    void UnlockItemLevel(std::int32_t level) override { calls.push_back("level " + std::to_string(level)); }
    void EnableHud() override { calls.push_back("open"); }
    std::vector<std::string> calls;
};

// Keeps the arguments of the latest call and a count. The count is what shows that an earlier call
// was not delivered as well, since the fields would only show the last one.
struct Offline : IOfflineManager {
    void EnableOfflineProfit(double profitPerSec, std::int32_t profitUnit) override {
        value = profitPerSec;
        unit = profitUnit;
        ++calls;
    }
    double value = 0.0;
    std::int32_t unit = 0;
    int calls = 0;
};

class GameFrontsTest : public ::testing::Test {
protected:
    // The store has to be open before PlayerData::Load, which reads the saved state from it.
    // GoogleTest builds a new fixture for each test, so each one gets its own directory object and
    // its own load.
    void SetUp() override {
        Engine::PlayerPrefs::Open(m_Directory.Path());
        PlayerData::Load();
    }
    // Runs before the fixture's members are destroyed, so the store is closed while m_Directory
    // still exists.
    void TearDown() override { Engine::PlayerPrefs::Close(); }
    BoardTempDirectory m_Directory;
};

// The assertion at the top guards the premise: an installation left over from another test would
// make the neutral answers below meaningless, so the test stops there.
TEST_F(GameFrontsTest, WithoutATutorialCallsDoNothingAndCompletionIsTheSavedFlag) {
    ASSERT_FALSE(TutorialFront::IsInstalled());
    TutorialManagerExtension::ExecuteTutorial(this, TutorialId::HowToPlayGame);
    TutorialManagerExtension::PostTapAnyWhere(this);
    // Posting a completion only notifies an installed tutorial. The check that follows shows that
    // it does not set the saved flag; SetStateTutorial does that.
    TutorialManagerExtension::PostCompletedTutorial(this, TutorialId::HowToPlayGame);
    EXPECT_FALSE(TutorialManagerExtension::IsTutorialCompleted(this, TutorialId::HowToPlayGame))
        << "a fresh save has not completed it";
    TutorialManagerExtension::SetStateTutorial(this, TutorialId::HowToPlayGame, true);
    EXPECT_TRUE(TutorialManagerExtension::IsTutorialCompleted(this, TutorialId::HowToPlayGame))
        << "the flag is saved without a tutorial";
    // Loading again makes the next check depend on what was written to the store, not on the value
    // still held in memory.
    PlayerData::Load();
    EXPECT_TRUE(TutorialManagerExtension::IsTutorialCompleted(this, TutorialId::HowToPlayGame))
        << "and read back from the store";
    EXPECT_FALSE(TutorialManagerExtension::IsTutorialCompleted(this, TutorialId::HowToMerge))
        << "other tutorials keep their own flag";
}

TEST_F(GameFrontsTest, TheInstalledTutorialHearsEveryCallUntilItsTokenGoes) {
    // Declared outside the inner block so that it outlives the token, and its list can still be
    // read after the uninstall.
    Tutorial tutorial;
    {
        // The token must be kept in a named variable. A discarded result would be destroyed at the
        // end of the statement and uninstall the tutorial before the first call.
        const auto token = TutorialFront::Install(tutorial);
        TutorialManagerExtension::ExecuteTutorial(this, TutorialId::HowToPlayGame);
        TutorialManagerExtension::PostTapAnyWhere(this);
        TutorialManagerExtension::PostCompletedTutorial(this, TutorialId::HowToMerge);
        TutorialManagerExtension::SetStateTutorial(this, TutorialId::HowToTouchBox, false);
        EXPECT_FALSE(TutorialManagerExtension::IsTutorialCompleted(this, TutorialId::HowToTouchBox));
    }
    // Five calls were made but four are expected, because IsTutorialCompleted asks for the flag
    // and is not passed on as a call. HowToPlayGame is 1 and HowToMerge is 3; "state 0" comes from
    // the false given to SetStateTutorial.
    const std::vector<std::string> expected = {"execute 1", "tap", "completed 3", "state 0"};
    EXPECT_EQ(tutorial.calls, expected) << "each call reaches the tutorial once, in order";
    TutorialManagerExtension::PostTapAnyWhere(this);
    EXPECT_EQ(tutorial.calls.size(), expected.size()) << "a tutorial whose token went hears nothing";
}

// Installations stack: while the second token lives, reports go to the newer manager alone, and
// when it ends they go to the older one again. The Merge report sent before the first installation
// appears in neither list, so it is dropped and not kept for later.
TEST_F(GameFrontsTest, MissionReportsReachTheNewestMissionsManager) {
    MissionManagerExtension::PostMissionEvent(this, MissionId::Merge); // nobody listens: nothing
    Missions older;
    Missions newer;
    const auto first = MissionFront::Install(older);
    MissionManagerExtension::PostMissionEvent(this, MissionId::OwnItem, 5);
    {
        // Lives only to the end of this block, while the first token stays alive around it. The
        // GetBonus report after the block therefore lands in the older manager.
        const auto second = MissionFront::Install(newer);
        MissionManagerExtension::PostMissionEvent(this, MissionId::Merge);
    }
    MissionManagerExtension::PostMissionEvent(this, MissionId::GetBonus);
    EXPECT_EQ(older.calls, (std::vector<std::string>{"1:5", "3:-1"})) << "the item level, then no payload";
    EXPECT_EQ(newer.calls, (std::vector<std::string>{"2:-1"})) << "only while it was the newest";
}

TEST_F(GameFrontsTest, UnlockAndOfflineCallsReachTheirFeatureOrNothing) {
    // These three calls find nothing installed. Their values differ from the later ones, so a call
    // that was stored and delivered on installation would show up as "level 7" or as a second
    // offline call.
    UnlockManagerExtension::UnlockItemLevel(7);
    UnlockManagerExtension::EnableHud();
    OfflineManagerExtension::EnableOfflineProfit(12.5, 2);
    Unlock unlock;
    Offline offline;
    // The tokens are declared after the objects they install. Locals are destroyed in reverse
    // order, so both features are uninstalled before the objects go away.
    const auto unlockToken = UnlockFront::Install(unlock);
    const auto offlineToken = OfflineFront::Install(offline);
    UnlockManagerExtension::UnlockItemLevel(8);
    UnlockManagerExtension::EnableHud();
    OfflineManagerExtension::EnableOfflineProfit(250.0, 1);
    EXPECT_EQ(unlock.calls, (std::vector<std::string>{"level 8", "open"}))
        << "only the calls made while installed";
    EXPECT_EQ(offline.calls, 1);
    EXPECT_DOUBLE_EQ(offline.value, 250.0) << "the rate's value";
    EXPECT_EQ(offline.unit, 1) << "and its unit";
}

// Goes through three stages: no manager, a manager that answers only percents, and one that
// answers percents and colours. The first two must give the same white.
TEST_F(GameFrontsTest, EquipmentColourIsWhiteWithoutAnAnswer) {
    // Exact comparison is fine here because 1.0f is represented exactly and no arithmetic is
    // expected on the way. Alpha counts too, so a transparent white fails.
    const auto white = [](Engine::Color c) {
        return c.r == 1.0f && c.g == 1.0f && c.b == 1.0f && c.a == 1.0f;
    };
    EXPECT_TRUE(white(EquipmentManagerExtension::GetColor(EquipmentEnums::AbilityId::IncreaseEarnCoins, 1)))
        << "no equipment manager: white";
    {
        // Only the percent answer is given and the colour answer is left out. The token ends with
        // this block, before the full pair is installed below.
        const auto percents =
            EquipmentManagerExtension::Install([](EquipmentEnums::AbilityId) { return 0.5f; });
        EXPECT_TRUE(
            white(EquipmentManagerExtension::GetColor(EquipmentEnums::AbilityId::IncreaseEarnCoins, 1)))
            << "a manager without colours: white";
        EXPECT_FLOAT_EQ(EquipmentManagerExtension::GetPercents(EquipmentEnums::AbilityId::DiscountBuy), 0.5f);
    }
    // The colour answer encodes its arguments in separate channels: ability id / 10 in red and
    // level / 10 in green. DiscountBuy has the value 2, so asking for it at level 3 gives 0.2 and
    // 0.3, and swapped or lost arguments would be visible.
    const auto both = EquipmentManagerExtension::Install(
        {[](EquipmentEnums::AbilityId) { return 0.25f; },
         [](EquipmentEnums::AbilityId id, std::int32_t level) {
             return Engine::Color{static_cast<float>(id) / 10.0f, static_cast<float>(level) / 10.0f, 0.0f,
                                  1.0f};
         }});
    const Engine::Color c = EquipmentManagerExtension::GetColor(EquipmentEnums::AbilityId::DiscountBuy, 3);
    EXPECT_FLOAT_EQ(c.r, 0.2f) << "the ability reaches the answer";
    EXPECT_FLOAT_EQ(c.g, 0.3f) << "and the level";
    EXPECT_FLOAT_EQ(EquipmentManagerExtension::GetPercents(EquipmentEnums::AbilityId::DiscountBuy), 0.25f);
}

} // namespace
