// The bonus panel in the game scene, opened by the bonus controller: its labels in the current
// language, the offer's picture, and its two buttons reaching the controller.
#include "tests/game/hud/HudSceneFixture.h"

#include "engine/graphics/Sprites.h"
#include "game/services/ApplicationLanguage.h"
#include "game/features/bonus/UIBonusManager.h"
#include "game/features/bonus/BonusManager.h"

#include <string>

namespace {

// LoadBonus fills both pointers from the loaded scene, so it runs before Open or any read of the
// panel. A state that must be there at loading, such as a full board, is prepared before
// LoadBonus.
class UIBonusManagerTest : public HudSceneFixture {
protected:
    // Registered sprites outlive a single test. Left in place, the diamond picture of one test
    // would be found by the next, and the check that an unregistered picture stays hidden would
    // depend on the test order.
    void TearDown() override {
        Engine::Sprites::Clear();
        HudSceneFixture::TearDown();
    }
    void LoadBonus() {
        LoadHud();
        bonus = BonusManager::Instance;
        ASSERT_NE(bonus, nullptr) << "the game scene has the bonus car";
        ASSERT_NE(bonus->_UiBonusManager, nullptr) << "linked to the HUD's bonus panel";
        panel = bonus->_UiBonusManager;
    }
    // Opens the panel offering a chosen kind.
    void Open(BonusEnums::BonusId kind) {
        // The kind goes in first because EnableBonusManager takes no argument and offers whatever
        // _BonusId holds.
        bonus->_BonusId = kind;
        bonus->EnableBonusManager();
        Step();
    }

    BonusManager* bonus = nullptr;
    UIBonusManager* panel = nullptr;
};

TEST_F(UIBonusManagerTest, PanelWaitsClosedAndOpensWithItsLabelsInTheCurrentLanguage) {
    LoadBonus();
    EXPECT_FALSE(panel->IsShown()) << "closed at start";
    Open(BonusEnums::BonusId::X5RewardCoins);
    EXPECT_TRUE(panel->IsShown()) << "the controller opens it";
    EXPECT_EQ(panel->_TextTitle->text(), ApplicationLanguage::Text_label_bonus_reward) << "the title";
    EXPECT_EQ(panel->_TextFree->text(), ApplicationLanguage::Text_label_free) << "the watch button's label";
    EXPECT_EQ(panel->_TextTitle->text(), "Bonus Reward") << "in English";
    EXPECT_TRUE(hud->IsEnableHubCoins()) << "the top bar shows the coins while it is open";

    bonus->DisableBonusManager();
    // The language changes while the panel is closed, so only the second opening can bring the
    // German text. Labels filled once at loading would still read English here.
    ApplicationLanguage::ChangeLanguage("de");
    Open(BonusEnums::BonusId::X5RewardCoins);
    EXPECT_EQ(panel->_TextFree->text(), "Gratis") << "reopened after a switch: German";
}

TEST_F(UIBonusManagerTest, OfferPictureIsShownOnlyWhenItExists) {
    LoadBonus();
    Open(BonusEnums::BonusId::FreeDiamonds);
    // Guards the rest of the test: the sprite registered below must carry exactly the name the
    // offer asks for, or the second half would prove nothing.
    ASSERT_EQ(bonus->GetIcon(), "icon_diamond") << "the shipped table's picture of diamonds";
    EXPECT_FALSE(panel->_ImageIcon->enabled()) << "no such sprite registered: no plain square instead";

    Engine::Sprite* diamond = Engine::Sprites::Register("icon_diamond", Engine::Image(8, 8));
    bonus->DisableBonusManager();
    Open(BonusEnums::BonusId::FreeDiamonds);
    EXPECT_TRUE(panel->_ImageIcon->enabled()) << "a known picture is shown";
    EXPECT_EQ(panel->_ImageIcon->sprite(), diamond);
    // Called while the diamond is on show, so the check covers switching the image off and not
    // merely leaving it off.
    panel->SetIcon("");
    EXPECT_FALSE(panel->_ImageIcon->enabled()) << "no picture named: none shown";
}

TEST_F(UIBonusManagerTest, WatchButtonAsksTheController) {
    // A full 2 x 2 board: a box offer is refused before any advertisement, with a message.
    PlayerData::Level = 1;
    UseLevels({{4, 2}});
    // The four entries cover each pair of 0 and 1 in their first two fields, which leaves no free
    // place on the board.
    SaveItems({{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}});
    LoadBonus();
    Open(BonusEnums::BonusId::RandomBox);
    TapWidget("bonus.watch");
    EXPECT_EQ(SoundCount(AudioEnums::SoundId::TapOnButton), 1) << "the button sounds";
    EXPECT_TRUE(messages->IsEnableMessage()) << "the controller's answer: no room for boxes";
    EXPECT_EQ(MessageText(), ApplicationLanguage::Text_description_no_more_park);
    EXPECT_TRUE(panel->IsShown()) << "the panel stays open";
}

TEST_F(UIBonusManagerTest, CloseButtonClosesWithoutAReward) {
    LoadBonus();
    const int diamonds = PlayerData::Diamonds;
    Open(BonusEnums::BonusId::FreeDiamonds);
    // Without this, the later check for no open dialog would also pass if the panel had never
    // become the dialog.
    ASSERT_EQ(ApplicationManager::Instance->GetDialog(), bonus) << "the panel is the open dialog";
    TapWidget("bonus.close");
    EXPECT_EQ(SoundCount(AudioEnums::SoundId::TapOnButton), 1) << "the button sounds";
    EXPECT_FALSE(panel->IsShown()) << "closed";
    EXPECT_FALSE(bonus->IsEnable) << "the controller knows";
    EXPECT_EQ(ApplicationManager::Instance->GetDialog(), nullptr) << "no dialog left open";
    EXPECT_FALSE(hud->IsEnableHubCoins()) << "the level counter is back";
    EXPECT_TRUE(board->IsTouchReady()) << "the board takes touches again";
    EXPECT_EQ(PlayerData::Diamonds, diamonds) << "nothing granted";
}

} // namespace
