// The ad manager through the simulated plug-in and the UI event bus: what each kind's results
// do, the cool-downs, the ban test, and the guards against a frozen game and a blocked kind.
#include "ads/AdManagerExtension.h"
#include "ads/AdsState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "tests/ads/AdsFixture.h"

#include <fmt/format.h>

namespace {

using namespace AdsTestSupport;
using AdEvent = Kestrel::Framework::Event::UIEventDefine::AdEvent;

// A feature that asks for a reward, as the bonus car does.
// Its reward counts into `paid`, which outlives it.
class RewardSeeker : public Engine::Component {
public:
    // Passes the component itself as the owner, which ties the registration to its lifetime; Watch
    // in the fixture below passes no owner.
    void Ask(int* paid) {
        AdManagerExtension::ExecuteRewardAds(this, [paid] { ++*paid; });
    }
};

// Notes the ids of ad events in the order they arrive. It hears only what is raised after its
// construction, so the moment a test creates it decides which events count.
class BusRecorder {
public:
    BusRecorder() {
        // One listener per id: the payload does not name the event, so each listener captures its
        // own id.
        for (int id = AdEvent::AD_Banner_Load; id <= AdEvent::AD_Splash_Hide; ++id)
            Bus().AddEventListener(id,
                                   Engine::AnyDelegate([this, id](const std::any&) { seen.push_back(id); }));
    }
    static Kestrel::Framework::Event::UIEventManager& Bus() {
        return Kestrel::Framework::Event::UIEventManager::Instance();
    }
    std::vector<int> seen;
};

class AdManagerTest : public AdsFixture {
protected:
    StrategyManager& strategy() { return StrategyManager::Instance(); }
    // Asks for a rewarded video without an owner or a failure action; paid counts how often the
    // reward runs and must outlive the registration.
    void Watch(int* paid) {
        AdManagerExtension::ExecuteRewardAds(nullptr, [paid] { ++*paid; });
    }
};

// Two requests are made before any frame runs, so the second meets the first in flight. The one
// video then pays second, and the budget goes from left to left - 1. The REWARD posted by hand
// afterwards has no registration to pay but still lowers the budget to left - 2.
TEST_F(AdManagerTest, ARewardedVideoPaysItsLatestRegistrationOnceAndUsesOneView) {
    int first = 0;
    int second = 0;
    const int left = strategy().LeftRVTimes();
    Watch(&first);
    Watch(&second); // in flight: refused silently, but the registration is replaced
    EXPECT_EQ(AdCalls("loadAndShowAd", SdkType::RewardVideo), 1u) << "one video while one is in flight";
    Step(3);
    EXPECT_EQ(first, 0) << "a replaced registration is never paid";
    EXPECT_EQ(second, 1) << "the latest registration is paid once";
    EXPECT_EQ(strategy().LeftRVTimes(), left - 1) << "one view of today's budget";
    PostAd(SdkType::RewardVideo, AnySDKDefine::SDK_AD_RESULT_REWARD);
    Step(2);
    EXPECT_EQ(second, 1) << "a second REWARD finds the registration cleared";
    EXPECT_EQ(strategy().LeftRVTimes(), left - 2) << "a REWARD without a callback still uses a view";
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "the close restored the game's time";
    EXPECT_STREQ(ads->RewardedState(), "idle");
}

// A 30 s cool-down refuses the first request before anything is loaded. Passing 31 s to OnUpdate
// ends it without running frames, so the second request can load and pay. The separate counters
// show which registration was paid.
TEST_F(AdManagerTest, ARefusedRequestKeepsItsRegistrationUntilTheNextOneReplacesIt) {
    strategy().SetCool(30, AdCoolType::Limit);
    int refused = 0;
    Watch(&refused);
    EXPECT_TRUE(Toasted("广告冷却中: 30s")) << "the interval cool-down toast";
    EXPECT_EQ(AdCalls("loadAndShowAd", SdkType::RewardVideo), 0u) << "nothing loads while cooling";
    strategy().OnUpdate(31.0f);
    int later = 0;
    Watch(&later);
    Step(3);
    EXPECT_EQ(refused, 0) << "the refused registration was replaced";
    EXPECT_EQ(later, 1) << "only the second registration is paid";
}

// One version of the game and the cool-down that an unfilled video starts in it.
struct NoFillCase {
    const char* name;
    bool offline;
    int coolSeconds;
};

// The fixture already derives from a test class, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second test base.
class NoFillTest : public AdManagerTest, public ::testing::WithParamInterface<NoFillCase> {};

// Runs once for each version: a video without fill must show its error, start the Ad cool-down and
// free the kind. The second request must then be turned away with the remaining seconds, leaving
// the load count at 1.
TEST_P(NoFillTest, NoFillCoolsDownTheRewardedVideoAndTellsThePlayer) {
    if (GetParam().offline)
        UseOfflineVersion();
    sdkPlugin->SetAdOutcome(SdkType::RewardVideo, SimulatedSDKPlugin::AdOutcome::NotFilled());
    int paid = 0;
    Watch(&paid);
    Step(2);
    EXPECT_TRUE(Toasted("激励广告加载失败20001")) << "the failure toast, with the prefix removed";
    EXPECT_EQ(ads->ADErrorTip(), "激励广告加载失败20001");
    ASSERT_TRUE(strategy().IsAdCool());
    EXPECT_EQ(strategy().GetAdCoolType(), AdCoolType::Ad);
    EXPECT_LE(strategy().AdCoolTime(), GetParam().coolSeconds);
    // Frames have run since the failure and count the cool-down down, so one second less is
    // accepted: 59 or 60 online, 599 or 600 offline.
    EXPECT_GE(strategy().AdCoolTime(), GetParam().coolSeconds - 1);
    EXPECT_FALSE(ads->flagRVNetworkLoad()) << "the failure ends the request";
    // Cleared so that the next toast is the only one and can be compared by index.
    toasts.texts.clear();
    Watch(&paid);
    ASSERT_EQ(toasts.texts.size(), 1u);
    EXPECT_EQ(toasts.texts[0], fmt::format("广告(20001)冷却中: {0}s", strategy().AdCoolTime()));
    EXPECT_EQ(AdCalls("loadAndShowAd", SdkType::RewardVideo), 1u) << "nothing more is loaded";
    EXPECT_EQ(paid, 0);
}

INSTANTIATE_TEST_SUITE_P(Versions, NoFillTest,
                         ::testing::Values(NoFillCase{"Online", false, 60}, NoFillCase{"Offline", true, 600}),
                         [](const ::testing::TestParamInfo<NoFillCase>& info) {
                             // The case name becomes part of the test's name, where GoogleTest
                             // takes only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// The counterpart to the no-fill test: code 3001 shows a toast as well, but the second request
// reaches the plug-in and the load count rises to 2.
TEST_F(AdManagerTest, AnErrorWithoutCode20001StartsNoCoolDown) {
    sdkPlugin->SetAdOutcome(SdkType::RewardVideo, SimulatedSDKPlugin::AdOutcome::Failed("3001", "bad"));
    int paid = 0;
    Watch(&paid);
    Step(2);
    EXPECT_TRUE(Toasted("激励广告加载失败3001"));
    EXPECT_FALSE(strategy().IsAdCool()) << "only 20001 cools down";
    Watch(&paid);
    EXPECT_EQ(AdCalls("loadAndShowAd", SdkType::RewardVideo), 2u) << "the next request goes out";
}

// The account's interval is 90 s and the clock is held still, so the times are exact: a request at
// T and a close at T + 30 s leave 90 - 30 = 60 s of cool-down.
TEST_F(AdManagerTest, OfflineAVideoClosedBeforeTheIntervalCoolsDownForTheRest) {
    UseOfflineVersion();
    BindAccount("tester", 1800, 90);
    int paid = 0;
    sdkPlugin->SetAdOutcome(SdkType::RewardVideo, SimulatedSDKPlugin::AdOutcome::NeverClosed());
    const auto requested = Engine::UtcClock::Now();
    // Fixed before the request, so that the request time the strategy works from is exactly this
    // one.
    Engine::UtcClock::SetFixed(requested);
    Watch(&paid);
    Step(2);
    // The clock moves while the video is still open; the close posted below then comes 30 s after
    // the request.
    Engine::UtcClock::SetFixed(requested + std::chrono::seconds(30));
    // What the strategy holds right after the close (later frames count it down).
    int coolAtClose = -1;
    // The -1 marks that nothing has been read yet. Only the first value seen with the interval
    // cool-down running is kept, so a later result cannot overwrite it.
    const Engine::AnyDelegate afterClose([&coolAtClose, this](const std::any&) {
        if (strategy().IsLimitCool() && coolAtClose < 0)
            coolAtClose = strategy().AdCoolTime();
    });
    BusRecorder::Bus().AddEventListener(Kestrel::Framework::Event::UIEventDefine::NormalEvent::SDK_AD_RESULT,
                                        afterClose);
    PostAd(SdkType::RewardVideo, AnySDKDefine::SDK_AD_RESULT_CLOSE);
    Step(2);
    // The listener holds a reference to a local variable, so it must leave the bus before the test
    // returns.
    BusRecorder::Bus().RemoveEventListener(
        Kestrel::Framework::Event::UIEventDefine::NormalEvent::SDK_AD_RESULT, afterClose);
    ASSERT_TRUE(strategy().IsLimitCool()) << "the interval cool-down";
    EXPECT_EQ(coolAtClose, 60) << "the interval less the time since the request";
    toasts.texts.clear();
    Watch(&paid);
    ASSERT_FALSE(toasts.texts.empty());
    // Only the start of the toast is compared, since the seconds that follow depend on the frames
    // run since the close.
    EXPECT_EQ(toasts.texts.back().rfind("广告冷却中: ", 0), 0u) << toasts.texts.back();
}

// The scale starts at 0.5 rather than 1, which tells a restored value apart from a plain reset to
// 1. The video never closes by itself, so the posted error is what ends it.
TEST_F(AdManagerTest, AnErrorAfterTheShowRestoresTheGamesTime) {
    Engine::Time::SetTimeScale(0.5f);
    sdkPlugin->SetAdOutcome(SdkType::RewardVideo, SimulatedSDKPlugin::AdOutcome::NeverClosed());
    int paid = 0;
    Watch(&paid);
    Step(2);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "the game stands still under the video";
    PostAd(SdkType::RewardVideo, AnySDKDefine::SDK_AD_RESULT_ERROR, "5005", "player crashed");
    Step(2);
    EXPECT_EQ(Engine::Time::timeScale(), 0.5f) << "an error ends the video as a close does";
    EXPECT_FALSE(ads->flagRVNetworkLoad());
    EXPECT_EQ(paid, 0);
}

// Restoring the scale found at the show would give 0 again and leave the game frozen after the
// video; 1 is expected in its place.
TEST_F(AdManagerTest, ATimeScaleOfZeroAtTheShowIsRestoredAsOne) {
    Engine::Time::SetTimeScale(0.0f);
    int paid = 0;
    Watch(&paid);
    Step(3);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "a game already still is not left frozen";
}

// Walks across the 120 s bound: 119 s after the show the game still stands, and 2 s more make 121
// and end the video. The late REWARD and CLOSE imitate a plug-in that answers after all, and must
// not pay the registration that the watchdog dropped.
TEST_F(AdManagerTest, AShownVideoThatNeverEndsIsClosedWithoutRewardByTheWatchdog) {
    EXPECT_EQ(AdManager::GetSettings().ShownWatchdogSeconds, 120.0) << "the default bound";
    sdkPlugin->SetAdOutcome(SdkType::RewardVideo, SimulatedSDKPlugin::AdOutcome::NeverClosed());
    int paid = 0;
    Watch(&paid);
    Step(2);
    ASSERT_STREQ(ads->RewardedState(), "shown");
    Engine::Time::AdvanceVirtualClock(119.0);
    // Advancing the clock alone changes nothing the test can see; the manager notices the elapsed
    // time in the frame that follows.
    Step();
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "still within the bound";
    Engine::Time::AdvanceVirtualClock(2.0);
    Step();
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "past the bound the game goes on";
    EXPECT_FALSE(ads->flagRVNetworkLoad()) << "the kind is free again";
    EXPECT_EQ(AdCalls("hideAd", SdkType::RewardVideo), 1u) << "the stuck ad is asked to go";
    PostAd(SdkType::RewardVideo, AnySDKDefine::SDK_AD_RESULT_REWARD);
    PostAd(SdkType::RewardVideo, AnySDKDefine::SDK_AD_RESULT_CLOSE);
    Step(2);
    EXPECT_EQ(paid, 0) << "a video the watchdog closed pays nothing afterwards";
    // The outcome set earlier never closes, so it is replaced before the kind is tried again.
    sdkPlugin->SetAdOutcome(SdkType::RewardVideo, SimulatedSDKPlugin::AdOutcome::Filled());
    Watch(&paid);
    Step(3);
    EXPECT_EQ(paid, 1) << "the next video works as usual";
}

// Both kinds are left waiting for an answer, and one advance of 61 s takes them past the 60 s
// bound together. The third request then goes out, its messages are not discarded, and it pays as
// usual.
TEST_F(AdManagerTest, ARequestWithoutAnyResultFreesItsKindAfterTheBoundedWait) {
    EXPECT_EQ(AdManager::GetSettings().RequestTimeoutSeconds, 60.0) << "the default bound";
    int paid = 0;
    Watch(&paid);
    // Must come before the next Step, which would deliver the simulated plug-in's queued answer
    // and end the request normally.
    Engine::JavaInterop::Messages().DiscardPending(); // the SDK never answers
    Step();
    Watch(&paid);
    EXPECT_EQ(AdCalls("loadAndShowAd", SdkType::RewardVideo), 1u) << "blocked while in flight";
    ads->requestInter();
    Engine::JavaInterop::Messages().DiscardPending();
    Engine::Time::AdvanceVirtualClock(61.0);
    Step();
    EXPECT_FALSE(ads->flagRVNetworkLoad()) << "the rewarded kind is free again";
    EXPECT_FALSE(ads->flagInterNetworkLoad()) << "and the interstitial";
    Watch(&paid);
    EXPECT_EQ(AdCalls("loadAndShowAd", SdkType::RewardVideo), 2u) << "a new request goes out";
    Step(3);
    EXPECT_EQ(paid, 1);
}

// Errors of a kind set one bit each, and the ban needs all four bits: rewarded, banner, feed and
// splash. Five interstitial errors come in between to show that neither their number nor their
// kind counts. After the ban the account's state is 2 in memory and in the stored record, and the
// backend holds one ban report.
TEST_F(AdManagerTest, TheBanFollowsTheFourthErrorKindOfABoundAccountAndReachesTheBackend) {
    DevBackend::BackendServer& server = StartBackend();
    BindAccount("tester");
    const SdkType kinds[] = {SdkType::RewardVideo, SdkType::Banner, SdkType::Feed};
    for (SdkType type : kinds)
        PostAd(type, AnySDKDefine::SDK_AD_RESULT_ERROR, "3001", "bad");
    for (int i = 0; i < 5; ++i)
        PostAd(SdkType::Interstitial, AnySDKDefine::SDK_AD_RESULT_ERROR, "3001", "bad");
    Step(2);
    EXPECT_EQ(ads->adErrorFlag(),
              AdManager::ADErrorFlag_Reward | AdManager::ADErrorFlag_Banner | AdManager::ADErrorFlag_Feed)
        << "interstitial errors set no bit";
    EXPECT_FALSE(strategy().IsBan()) << "three kinds are not enough";
    PostAd(SdkType::Splash, AnySDKDefine::SDK_AD_RESULT_ERROR, "3001", "bad");
    Step(2);
    EXPECT_TRUE(strategy().IsBan()) << "the fourth kind bans";
    EXPECT_FALSE(strategy().AdEnable());
    EXPECT_EQ(SceneLoader::gameUpdateAccountData.account->state, 2);
    EXPECT_NE(PrefsDataManager::ReadString(PrefsDefine::AppBindAccountData, "").find("\"state\":2"),
              std::string::npos)
        << "the banned record is stored";
    // The report travels to a server with threads of its own, so frames are run until it arrives;
    // a fixed number of steps would depend on timing.
    ASSERT_TRUE(StepUntil([&] {
        return server.Store().ReportCount("tester", DevBackend::BackendStore::KindBan) == 1;
    })) << "the ban report reaches the backend";
    // Availability does not reflect the ban; the refusal comes only with the request itself, as a
    // toast.
    EXPECT_TRUE(AdManagerExtension::IsRewardVideoAvailable(nullptr)) << "still available to ask for";
    int paid = 0;
    Watch(&paid);
    EXPECT_TRUE(Toasted("账号异常中，需要进行养号...")) << "the ban toast";
    EXPECT_FALSE(strategy().HasStrategy(StrategyType::Banner)) << "every kind refused";
}

// Sets the same four bits as the ban test but binds no account, which shows that a full error mask
// alone is not enough.
TEST_F(AdManagerTest, AllFourErrorKindsWithoutAnAccountBanNothing) {
    for (SdkType type : {SdkType::RewardVideo, SdkType::Banner, SdkType::Feed, SdkType::Splash})
        PostAd(type, AnySDKDefine::SDK_AD_RESULT_ERROR, "3001", "bad");
    Step(2);
    EXPECT_EQ(ads->adErrorFlag(), AdManager::ADErrorFlag_All);
    EXPECT_FALSE(strategy().IsBan()) << "accounts exist only when bound";
}

// Follows three videos: a filled one leaves a view report, an unfilled one a 20001 report, and a
// second unfilled one fails to report because the server has stopped. That last report must turn
// up in the stored retry data with a count of 1.
TEST_F(AdManagerTest, TheViewAndThe20001ReportsReachTheBackendOrQueueARetry) {
    DevBackend::BackendServer& server = StartBackend();
    BindAccount("tester");
    int paid = 0;
    Watch(&paid);
    ASSERT_TRUE(StepUntil([&] {
        return server.Store().ReportCount("tester", DevBackend::BackendStore::KindView) == 1;
    })) << "the view report";
    sdkPlugin->SetAdOutcome(SdkType::RewardVideo, SimulatedSDKPlugin::AdOutcome::NotFilled());
    Watch(&paid);
    ASSERT_TRUE(StepUntil([&] {
        return server.Store().ReportCount("tester", DevBackend::BackendStore::Kind20001) == 1;
    })) << "the 20001 report";
    backend->Stop();
    // The unfilled video started a 60 s cool-down, which would refuse the next request; 61 s end
    // it.
    strategy().OnUpdate(61.0f);
    Watch(&paid);
    ASSERT_TRUE(StepUntil([] {
        return PrefsDataManager::ReadString(PrefsDefine::AppRetryData, "").find("\"retry20001Num\":1") !=
               std::string::npos;
    })) << "a failed report is queued for retry: "
        << PrefsDataManager::ReadString(PrefsDefine::AppRetryData, "");
}

// Takes three owners in turn: one already destroyed, one marked for destruction in the current
// frame, and one alive. The counters are locals of the test, so a wrong payment would show up as a
// count and not as a write into a destroyed component.
TEST_F(AdManagerTest, AnOwnerDestroyedBeforeTheRewardIsNeverPaid) {
    sdkPlugin->SetAdOutcome(SdkType::RewardVideo, SimulatedSDKPlugin::AdOutcome::NeverClosed());
    int paidToFreed = 0;
    auto* seeker = Engine::GameObject::Create("Bonus")->AddComponent<RewardSeeker>();
    seeker->Ask(&paidToFreed);
    Step(2);
    Engine::Object::Destroy(seeker->gameObject());
    // Lets the destruction finish, so the reward finds the owner gone and not merely marked.
    Step();
    PostAd(SdkType::RewardVideo, AnySDKDefine::SDK_AD_RESULT_REWARD);
    Step(2);
    EXPECT_EQ(paidToFreed, 0) << "the owner is gone: its reward never runs";
    EXPECT_FALSE(registry->HasRewardCallback()) << "the registration is used up";

    int paidToDying = 0;
    auto* dying = Engine::GameObject::Create("Bonus")->AddComponent<RewardSeeker>();
    // Ends the first owner's video, which was set never to close; while it is in flight no new one
    // could be loaded.
    PostAd(SdkType::RewardVideo, AnySDKDefine::SDK_AD_RESULT_CLOSE);
    Step(2);
    dying->Ask(&paidToDying);
    Step(2);
    // Destroys the component and not its game object, and runs no frame before the reward is
    // posted.
    Engine::Object::Destroy(dying);
    PostAd(SdkType::RewardVideo, AnySDKDefine::SDK_AD_RESULT_REWARD);
    Step(); // the reward arrives in the frame the owner is being destroyed
    EXPECT_EQ(paidToDying, 0) << "an owner marked for destruction is not paid either";

    int paidToLiving = 0;
    auto* living = Engine::GameObject::Create("Bonus")->AddComponent<RewardSeeker>();
    // The living owner gets a video that completes by itself, so no result has to be posted for
    // it.
    sdkPlugin->SetAdOutcome(SdkType::RewardVideo, SimulatedSDKPlugin::AdOutcome::Filled());
    PostAd(SdkType::RewardVideo, AnySDKDefine::SDK_AD_RESULT_CLOSE);
    Step(2);
    living->Ask(&paidToLiving);
    Step(3);
    EXPECT_EQ(paidToLiving, 1) << "a living owner is paid";
}

// Three steps are 0.05 s, so a step is 1/60 s. At most 5 frames, about 0.083 s, have passed since
// the close at the first check of the load count, and at least 8, about 0.133 s, at the second;
// the 0.1 s delay lies between them.
TEST_F(AdManagerTest, AnInterstitialPaysItsFollowUpOnCloseAndReloadsAfterATenthOfASecond) {
    ads->requestInter();
    Step(2);
    ASSERT_TRUE(AdManagerExtension::IsFullScreenAvailable(nullptr)) << "loaded";
    int closed = 0;
    AdManagerExtension::ExecuteFullScreenAds(nullptr, [&closed] { ++closed; });
    Step(2);
    EXPECT_EQ(closed, 1) << "the follow-up runs when it closes";
    // The one load counted here is the requestInter at the start, so the reload has to bring the
    // count to 2.
    const std::size_t loads = AdCalls("loadAd", SdkType::Interstitial);
    EXPECT_EQ(loads, 1u) << "not reloaded at once";
    Step(3); // 0.05 s
    EXPECT_EQ(AdCalls("loadAd", SdkType::Interstitial), 1u);
    Step(5); // past 0.1 s
    EXPECT_EQ(AdCalls("loadAd", SdkType::Interstitial), 2u) << "the next interstitial is preloaded";
}

// At 1/60 s a step, no more than 174 frames or 2.9 s have passed at the check after Step(170), and
// 20 more frames take the time since the splash ended beyond 3 s. The checks lie on both sides of
// the delay, so changing a step count can make either one meaningless.
TEST_F(AdManagerTest, TheSplashEndStepsRunInOrderAndPreloadAnInterstitialAfterThreeSeconds) {
    // Created before the splash is shown, since its first event would otherwise be missed.
    BusRecorder events;
    ads->ShowSplash();
    Step(2);
    // The whole sequence is compared, so an extra or repeated event fails the test as well as a
    // wrong order.
    const std::vector<int> expected = {AdEvent::AD_Splash_Show, AdEvent::AD_Draw_Request,
                                       AdEvent::AD_Splash_Hide, AdEvent::AD_Banner_Load,
                                       AdEvent::AD_Banner_Show};
    Step(2);
    EXPECT_EQ(events.seen, expected) << "splash shown, ended: feed request, hide, then the banner comes";
    EXPECT_EQ(AdCalls("loadAndShowAd", SdkType::Banner), 1u) << "the last pop shows the banner";
    EXPECT_STREQ(ads->SplashState(), "ended");
    EXPECT_EQ(AdCalls("loadAd", SdkType::Interstitial), 0u);
    Step(170);
    EXPECT_EQ(AdCalls("loadAd", SdkType::Interstitial), 0u) << "not before 3 s";
    Step(20);
    EXPECT_EQ(AdCalls("loadAd", SdkType::Interstitial), 1u) << "the interstitial preload 3 s later";
}

// The depth goes 1, 2, 1, 0. The first push shows the loaded feed, the pop from 2 to 1 leaves it
// alone, and the pop to 0 hides it and brings the banner.
TEST_F(AdManagerTest, TheFeedStackHidesTheFeedOnlyAtItsLastPop) {
    Engine::Canvas* canvas = Engine::UIFactory::CreateCanvas("Screen");
    Engine::RectTransform* panel = Engine::UIFactory::CreateRect("FeedPanel", *canvas->transform(),
                                                                 Engine::UIPlace::Centre({600.0f, 300.0f}));
    ads->requestFeed(panel, canvas);
    Step(2);
    ASSERT_STREQ(ads->FeedState(), "loaded");
    // The panel is 300 canvas units high and the plug-in is given screen pixels, so the height is
    // multiplied by the canvas scale and cut to a whole number: a scale of 1.5 would give 450.
    EXPECT_EQ(java->CallsOf("loadAd").back().args[2].AsInt(),
              static_cast<int>(300.0f * canvas->scaleFactor()))
        << "the panel's height in screen pixels";
    ads->PushFeedStack();
    Step(2);
    ASSERT_STREQ(ads->FeedState(), "shown");
    ads->PushFeedStack();
    ads->PopFeedStack();
    EXPECT_EQ(ads->feedStackDeep(), 1);
    EXPECT_STREQ(ads->FeedState(), "shown") << "at depth 2 a pop only lowers the depth";
    ads->PopFeedStack();
    EXPECT_EQ(AdCalls("hideAd", SdkType::Feed), 1u) << "the last pop hides the feed";
    EXPECT_EQ(AdCalls("loadAndShowAd", SdkType::Banner), 1u) << "and brings the banner";
    Step(2);
    ASSERT_STREQ(ads->BannerState(), "shown");
    // Starts recording only once the banner is shown, so the list holds nothing but what the two
    // HideBanner calls raise.
    BusRecorder events;
    ads->HideBanner();
    EXPECT_EQ(AdCalls("hideAd", SdkType::Banner), 1u);
    ads->HideBanner();
    EXPECT_EQ(AdCalls("hideAd", SdkType::Banner), 1u) << "hiding a hidden banner sends nothing";
    EXPECT_EQ(events.seen, std::vector<int>{AdEvent::AD_Banner_Hide}) << "and raises nothing";
}

// The account is bound with a banner budget of 0, so ShowBanner sends nothing. The clock then
// moves by a whole day before RefreshLimitTimes, because the limits are renewed for a new day, and
// the account is bound again with a budget of 100.
TEST_F(AdManagerTest, WithoutABannerBudgetTheOfflineBannerStaysHidden) {
    UseOfflineVersion();
    BindAccount("tester", 0);
    strategy().ResetBannerLife();
    ads->ShowBanner();
    EXPECT_EQ(AdCalls("loadAndShowAd", SdkType::Banner), 0u) << "the day's banner time is used up";
    Engine::UtcClock::Advance(std::chrono::hours(24));
    BindAccount("tester", 100);
    strategy().RefreshLimitTimes();
    ads->ShowBanner();
    EXPECT_EQ(AdCalls("loadAndShowAd", SdkType::Banner), 1u) << "the next day's reset brings it back";
}

} // namespace

namespace {

using namespace AdsTestSupport;

// Uses the shared ad fixture unchanged; the name only groups the tests of the state object.
class AdsStateTest : public AdsFixture {};

// Compares the idle state as exact text, so a renamed, added or reordered key fails here. After
// that it follows one unfilled video from "requested" back to "idle" with a cool-down.
TEST_F(AdsStateTest, TheStateFileObjectFollowsAFailedVideoAndItsCoolDown) {
    EXPECT_EQ(AdsState::Current().ToJson().dump(),
              R"({"rewarded":"idle","interstitial":"idle","banner":"hidden","feed":"idle","splash":"idle",)"
              R"("coolDown":{"seconds":0,"type":"None"},"errorTip":"","leftRewardedToday":5,"banned":false,)"
              R"("timeScale":1.0})")
        << "every key, in order";
    sdkPlugin->SetAdOutcome(SdkType::RewardVideo, SimulatedSDKPlugin::AdOutcome::NotFilled());
    AdManagerExtension::ExecuteRewardAds(nullptr, [] {});
    // Read before any frame has run, while the plug-in's answer is still waiting to be delivered.
    EXPECT_EQ(AdsState::Current().rewarded, "requested");
    Step(2);
    const AdsState state = AdsState::Current();
    EXPECT_EQ(state.rewarded, "idle");
    EXPECT_EQ(state.coolDownType, "Ad");
    // The cool-down starts at 60 s in this version, and the frames already run may have taken it
    // just below that.
    EXPECT_GE(state.coolDownSeconds, 59);
    EXPECT_EQ(state.errorTip, "激励广告加载失败20001");
    EXPECT_EQ(state.leftRewardedToday, 5) << "a failed video uses no view";
}

} // namespace
