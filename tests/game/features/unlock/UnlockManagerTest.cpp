// The new-car announcement: a merge into a level never reached before shows that car (picture,
// name, speed and earning bars) and holds the board until it is closed; a level reached before
// shows nothing; a level without shop details shows empty bars.
#include "tests/game/features/ScreenSceneFixture.h"

#include "engine/graphics/Sprites.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/features/unlock/UIUnlockManager.h"
#include "game/features/unlock/UnlockManager.h"
#include "game/services/ApplicationLanguage.h"
#include "game/services/ApplicationManager.h"

#include <gtest/gtest.h>

namespace {

// Merges cars on the loaded game scene, or calls UnlockItemLevel directly, and checks what the
// announcement shows and whether the board is held. Each test prepares its saved state first where
// it needs one, then calls Load, which fills the two pointers that the assertions read and that
// are null until then. The merge tests differ only in PlayerData::LastLevelUnlocked, the highest
// level reached, which settles whether the same level-3 merge is announced.
class UnlockTest : public ScreenSceneFixture {
protected:
    // Returns void because the fatal ASSERT checks compile only in a void function, so the results
    // go into members.
    void Load() {
        SkipTutorial();
        LoadScene(2);
        unlock = UnlockManager::InstanceLookup();
        ASSERT_NE(unlock, nullptr) << "the game scene has the announcement";
        ui = unlock->_UiUnlockManager;
        ASSERT_NE(ui, nullptr);
    }
    UnlockManager* unlock = nullptr;
    UIUnlockManager* ui = nullptr;
};

TEST_F(UnlockTest, AFirstLevel3CarIsAnnouncedAndHoldsTheBoardUntilClosed) {
    // With level 2 stored as the highest reached, merging two level-2 cars into a level 3 passes
    // it for the first time.
    PlayerData::LastLevelUnlocked = 2;
    PlayerData::SaveUnlockItemLevel();
    SaveItems({{0, 0, 2}, {1, 0, 2}});
    Load();
    ASSERT_FALSE(ui->IsShown()) << "nothing is announced at start";
    Drag(Centre(0, 0), Centre(1, 0));
    EXPECT_EQ(LevelAt(1, 0), 3) << "the two level-2 cars merged";
    ASSERT_TRUE(ui->IsShown()) << "the first level-3 car is announced";
    EXPECT_EQ(unlock->_Level, 3) << "for level 3";
    EXPECT_EQ(ApplicationManager::InstanceLookup()->GetDialog(), static_cast<IDialog*>(unlock))
        << "as the open dialog";
    // The expected name and bar lengths come from the same tables the scene uses, so a change of
    // the shipped data does not break the test; only the picture's name is fixed here.
    const ItemNodeData* item = tables.Items.GetDataItemWithLevel(3);
    EXPECT_EQ(ui->_TextName->text(), item->Name) << "with the car's name";
    EXPECT_EQ(ui->_ImageIcon->sprite(), Engine::Sprites::Get("car_03")) << "and its picture";
    EXPECT_FLOAT_EQ(ui->_ImageSpeed->fillAmount(), tables.ShopDetails.GetSpeed(3)) << "its speed bar";
    EXPECT_FLOAT_EQ(ui->_ImageEarning->fillAmount(), tables.ShopDetails.GetEarning(3)) << "its earning bar";
    EXPECT_EQ(ui->_LabelUnlocked->text(), ApplicationLanguage::Text_label_unlocked) << "titled";
    EXPECT_FALSE(board->IsTouchReady()) << "the board takes no touch behind it";
    EXPECT_EQ(PlayerData::LastLevelUnlocked, 3) << "the new highest level is recorded";

    ASSERT_TRUE(TapWidget("unlock.close"));
    EXPECT_FALSE(ui->IsShown()) << "the close button closes it";
    EXPECT_TRUE(board->IsTouchReady()) << "and the board takes touches again";
    EXPECT_EQ(ApplicationManager::InstanceLookup()->GetDialog(), nullptr) << "no dialog is open";
}

TEST_F(UnlockTest, ALevelReachedBeforeIsNotAnnouncedAgain) {
    // The merge below also gives level 3, which equals the stored highest level and so is not new.
    PlayerData::LastLevelUnlocked = 3;
    PlayerData::SaveUnlockItemLevel();
    SaveItems({{0, 0, 2}, {1, 0, 2}});
    Load();
    Drag(Centre(0, 0), Centre(1, 0));
    EXPECT_EQ(LevelAt(1, 0), 3) << "the cars merged";
    EXPECT_FALSE(ui->IsShown()) << "a level reached before shows no announcement";
    EXPECT_TRUE(board->IsTouchReady()) << "and the board goes on taking touches";
}

TEST_F(UnlockTest, TheNewCarIsNamedInThePlayersLanguage) {
    Load();
    // The language changes after the scene is loaded, so the name must be looked up when the
    // announcement is made, not at load.
    ApplicationLanguage::ChangeLanguage("ru");
    unlock->UnlockItemLevel(3);
    EXPECT_EQ(ui->_TextName->text(), "Карт")
        << "the Russian name of the level-3 car, not the table's English one";
}

TEST_F(UnlockTest, ALevelWithoutShopDetailsShowsEmptyBars) {
    Load();
    unlock->UnlockItemLevel(3);
    // The bars must be filled first; otherwise the zeros checked below could simply be left from
    // the start.
    ASSERT_GT(ui->_ImageSpeed->fillAmount(), 0.0f) << "a level with details fills its bars";
    const std::int32_t missing = 9999;
    ASSERT_EQ(tables.ShopDetails.GetSpeed(missing), 0.0f) << "the tables have no details for this level";
    unlock->UnlockItemLevel(missing);
    unlock->EnableHud();
    Step(2);
    EXPECT_EQ(ui->_ImageSpeed->fillAmount(), 0.0f) << "no record: an empty speed bar";
    EXPECT_EQ(ui->_ImageEarning->fillAmount(), 0.0f) << "and an empty earning bar";
    EXPECT_EQ(unlock->_Level, missing) << "the level is still the one announced";
}

} // namespace
