// The diamond shop in the game scene: the free offer's wait from the stored time (a clock set
// back included), its count-down while the shop is open, the grant, the offers' badges and
// locks, and a paid offer that changes nothing.
#include "tests/game/features/ScreenSceneFixture.h"

#include "ads/IapManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/core/HudLinks.h"
#include "game/core/Helper.h"
#include "game/features/diamonds/DiamondItemView.h"
#include "game/features/diamonds/DiamondManager.h"
#include "game/features/diamonds/UIDiamondManager.h"
#include "game/services/ApplicationLanguage.h"
#include "game/services/ApplicationManager.h"
#include "game/services/MessageManager.h"
#include "game/services/UIMessageManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace {

using std::chrono::seconds;

// The stored time of the last free diamonds, relative to now; nullopt: a text that is no time.
struct WaitCase {
    // Serves both the failure message and the generated test name, so two cases must still differ
    // once their spaces and brackets have become underscores.
    const char* name;
    // Positive values lie in the past, negative ones ahead of the clock: -3600 stores a time one
    // hour from now.
    std::optional<int> takenSecondsAgo;
    int expectedWait;
};

// Writes the time as text and saves it, measured from the clock's reading at the moment of the
// call. The tests call it after LoadShop and before Open, so the opening shop works from this
// time.
void StoreTaken(std::optional<int> secondsAgo) {
    PlayerData::_LastTimeWatchAdsForFreeDiamonds =
        secondsAgo ? Helper::ToTimeString(Helper::GetUtcTime() - seconds(*secondsAgo)) : "not a time";
    PlayerData::SaveLastTimeWatchAdsForFreeDiamonds();
}

// LoadShop sets the two pointers that the other helpers read, and Open then shows the screen
// through the HUD. CountDown, FreeLocked and Toast report what the player would see, while Live
// lets time pass with the shop open.
class DiamondShopTest : public ScreenSceneFixture {
protected:
    void LoadShop() {
        SkipTutorial();
        LoadScene(2);
        shop = DiamondManager::InstanceLookup();
        ASSERT_NE(shop, nullptr) << "the game scene has a diamond shop";
        ui = shop->_UiDiamondManager;
        ASSERT_NE(ui, nullptr) << "the shop has its screen";
    }
    void Open() {
        ASSERT_TRUE(HudLinks::OpenScreen(HudLinks::Screen::DiamondsShop))
            << "the HUD's opener reaches the shop";
        Step(2);
    }
    // An empty result means the text is missing or hidden, also when only a parent is switched
    // off. Comparing with an empty string therefore tests visibility, whatever text the hidden
    // label still holds.
    std::string CountDown() const {
        const Engine::Text* text = ui->_TextNextTimeViewFree;
        return text != nullptr && text->gameObject()->activeInHierarchy() ? text->text() : std::string();
    }
    bool FreeLocked() const { return ui->_ItemViewFree->IsLocked; }
    // Game time and the UTC clock moving together, as they do for a player.
    void Live(int secondsToPass) {
        // Goes second by second, moving the UTC clock before the frames run, so that each update
        // sees both times in agreement. A single large jump would not show that the count-down
        // keeps running.
        for (int i = 0; i < secondsToPass; ++i) {
            Engine::UtcClock::SetFixed(Helper::GetUtcTime() + seconds(1));
            StepSeconds(1.0f);
        }
    }
    DiamondItemView* Offer(IapEnums::IapId id) const {
        for (DiamondItemView* view : ui->_ItemViews)
            if (view->_IapData.id == id)
                return view;
        // The remove-ads offer is held apart from the list, so it is the answer only after the
        // search has failed. Another id that is not found gives null, which the caller has to
        // check.
        return id == IapEnums::IapId::RemoveAdsPack ? ui->_ItemViewNoAds : nullptr;
    }
    // Gives an empty string when no message is showing, so the text of an earlier, closed message
    // is never taken for a new one.
    static std::string Toast() {
        const MessageManager* messages = MessageManager::InstanceLookup();
        if (messages == nullptr || !messages->IsEnableMessage())
            return {};
        return messages->_UiMessageManager->_TextMessage->text();
    }

    DiamondManager* shop = nullptr;
    UIDiamondManager* ui = nullptr;
};

// Joins the shop helpers with one WaitCase per run, so each stored time gets a freshly loaded
// shop.
class FreeOfferWaitTest : public DiamondShopTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(FreeOfferWaitTest, WaitsTheRestOfTheFullTimeAndNeverLonger) {
    LoadShop();
    StoreTaken(GetParam().takenSecondsAgo);
    // Asked before the shop opens, so the wait must come from the stored time alone. The lock and
    // the shop's own counter are then held to the same number.
    EXPECT_EQ(DiamondManager::WaitingSeconds(), GetParam().expectedWait)
        << "seconds the free offer still waits when it was taken " << GetParam().name;
    Open();
    EXPECT_EQ(FreeLocked(), GetParam().expectedWait > 0) << "the free offer is locked exactly while it waits";
    EXPECT_EQ(shop->_TimeForWaiting, GetParam().expectedWait) << "the shop counts down from that wait";
}

// The cases at 119 and 120 seconds sit on both sides of the limit: 120 - 119 leaves 1, 120 - 120
// leaves 0. For a time an hour ahead, plain subtraction would give 120 + 3600 = 3720, so the
// expected 120 proves the cap. An unreadable time counts as never taken and leaves no wait.
INSTANTIATE_TEST_SUITE_P(StoredTimes, FreeOfferWaitTest,
                         ::testing::Values(WaitCase{"just now", 0, 120}, WaitCase{"30 s ago", 30, 90},
                                           WaitCase{"119 s ago", 119, 1}, WaitCase{"120 s ago", 120, 0},
                                           WaitCase{"a day ago", 86400, 0},
                                           WaitCase{"an hour ahead of the clock", -3600, 120},
                                           WaitCase{"ten years ahead of the clock", -315360000, 120},
                                           WaitCase{"never (unreadable)", std::nullopt, 0}),
                         [](const ::testing::TestParamInfo<WaitCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter's name, so "30 s ago" becomes "30_s_ago". The cast to
                             // unsigned char is needed because std::isalnum is undefined for
                             // negative values.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST_F(DiamondShopTest, CountDownFrom90sAndUnlocksWhileTheShopStaysOpen) {
    LoadShop();
    StoreTaken(30);
    Open();
    EXPECT_EQ(CountDown(), "01:30") << "opening 30 s after the free diamonds shows 90 s left";
    EXPECT_TRUE(FreeLocked()) << "and the free offer locked";
    Live(60);
    EXPECT_EQ(CountDown(), "00:30") << "the count-down runs once a second while the shop is open";
    // Together with the 60 seconds before, this makes 91, one more than the 90 that were left, so
    // the check does not fall on the very moment of the change.
    Live(31);
    EXPECT_EQ(CountDown(), "") << "at 120 s the count-down is hidden";
    EXPECT_FALSE(FreeLocked()) << "and the free offer unlocks with the shop still open";
}

TEST_F(DiamondShopTest, AStoredTimeInTheFutureWaitsTheFullTimeOnceThenUnlocks) {
    LoadShop();
    StoreTaken(-3600); // the clock was set back an hour after the free diamonds
    Open();
    EXPECT_EQ(CountDown(), "02:00") << "the wait is capped at the full 120 s";
    // The full wait and one second more. Without the cap the offer would still have 3720 - 121 =
    // 3599 seconds to go.
    Live(121);
    EXPECT_FALSE(FreeLocked()) << "120 s later the free offer is available, not an hour later";
    EXPECT_EQ(CountDown(), "") << "and its count-down hidden";
}

TEST_F(DiamondShopTest, TheGrantPaysTheOfferAndStartsTheWait) {
    LoadShop();
    Open();
    ASSERT_FALSE(FreeLocked()) << "a fresh save can take the free offer";
    const int value = ui->_ItemViewFree->_IapData.Value;
    // A value of 0 would let the balance check below pass without anything having been paid.
    ASSERT_GT(value, 0) << "the free offer gives diamonds";
    // Calls the grant directly, with no advertisement. The shop is already open, so the lock and
    // the count-down must follow on the screen without reopening it.
    DiamondManager::GetFreeDiamonds(value);
    Step(2);
    EXPECT_EQ(PlayerData::Diamonds, value) << "the diamonds are paid (and saved) at once";
    EXPECT_TRUE(FreeLocked()) << "the free offer waits again";
    EXPECT_EQ(CountDown(), "02:00") << "for the full 120 s";
    EXPECT_EQ(DiamondManager::WaitingSeconds(), GameConfig::MaxTimeWaitingAdsForFreeDiamonds)
        << "from the stored time";
    // After this only static state is read, since shop and ui were taken from the scene before the
    // restart. The wait is still the full 120 because the UTC clock has not been moved.
    Restart(2);
    EXPECT_EQ(PlayerData::Diamonds, value) << "the diamonds survive a restart";
    EXPECT_EQ(DiamondManager::WaitingSeconds(), 120) << "and so does the time they were taken";
}

TEST_F(DiamondShopTest, OffersShowTheirBadgesAndARemovedAdsOfferIsLocked) {
    // Set before loading, so the shop meets a save in which the ads are already gone.
    PlayerData::IsRemoveAds(true);
    LoadShop();
    Open();
    DiamondItemView* small = Offer(IapEnums::IapId::SmallDiamondsPack);
    DiamondItemView* medium = Offer(IapEnums::IapId::MediumDiamondsPack);
    DiamondItemView* noAds = Offer(IapEnums::IapId::RemoveAdsPack);
    ASSERT_TRUE(small && medium && noAds) << "the shop shows the packs and the remove-ads offer";
    EXPECT_TRUE(small->_IapData.DescriptionSalePercent.empty()) << "the small pack has no sale text";
    EXPECT_FALSE(small->_SaleBadge->activeSelf()) << "so it shows no sale badge";
    EXPECT_TRUE(medium->_SaleBadge->activeSelf()) << "the medium pack shows its badge";
    EXPECT_EQ(medium->_TextSale->text(), medium->_IapData.DescriptionSalePercent) << "with its sale text";
    EXPECT_EQ(small->_TextPrice->text(), small->_IapData.PriceOffline) << "a pack shows its price text";
    EXPECT_TRUE(noAds->IsLocked) << "with ads removed the remove-ads offer is locked";
    EXPECT_TRUE(noAds->_LockOverlay->activeSelf()) << "and shows its lock";
    EXPECT_FALSE(small->IsLocked) << "the packs stay unlocked";

    // Forgets the sounds of loading and opening. The comparison below takes the whole list, so a
    // second sound would fail it just as a missing one would.
    sounds.clear();
    ASSERT_TRUE(TapWidget("diamonds.buy.3"));
    EXPECT_EQ(sounds, std::vector<std::int32_t>{kTapOnButton})
        << "a locked offer still answers with the tap sound";
    EXPECT_EQ(Toast(), "") << "and nothing else: no purchase is asked for";
}

TEST_F(DiamondShopTest, APaidPackChangesNothingAndSaysSo) {
    LoadShop();
    Open();
    // An unlocked pack answers with a message, unlike the locked offer in the test before, which
    // gives only the tap sound.
    ASSERT_TRUE(TapWidget("diamonds.buy.1"));
    EXPECT_EQ(PlayerData::Diamonds, 0) << "this build has no store: a paid pack grants nothing";
    EXPECT_FALSE(Toast().empty()) << "the player is told that purchases are not available";
    EXPECT_NE(ApplicationManager::InstanceLookup()->GetDialog(), nullptr) << "the shop stays open";
}

TEST_F(DiamondShopTest, OpeningAndClosingLikeTheShop) {
    LoadShop();
    Open();
    EXPECT_TRUE(shop->IsEnable) << "the HUD's opener opens the shop";
    // The cast compares the shop as an IDialog pointer, the type GetDialog deals in. With several
    // base classes that address can differ from the object's own.
    EXPECT_EQ(ApplicationManager::InstanceLookup()->GetDialog(), static_cast<IDialog*>(shop))
        << "as the open dialog";
    EXPECT_FALSE(board->IsTouchReady()) << "the board takes no touch behind it";
    EXPECT_EQ(ui->_LabelDiamondShop->text(), ApplicationLanguage::Text_label_diamond_shop) << "titled";
    ASSERT_TRUE(TapWidget("diamonds.close"));
    EXPECT_FALSE(shop->IsEnable) << "the close button closes it";
    EXPECT_FALSE(ui->IsShown()) << "and hides it";
    EXPECT_TRUE(board->IsTouchReady()) << "the board takes touches again";
    EXPECT_EQ(ApplicationManager::InstanceLookup()->GetDialog(), nullptr) << "no dialog is open";
}

} // namespace
