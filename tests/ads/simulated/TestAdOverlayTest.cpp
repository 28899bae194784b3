// The simulated plug-in's test ads on screen: a rewarded video pays only once watched to its end,
// a splash ends by itself, and scripts reach the close button by its name.
#include "ads/AdManagerExtension.h"
#include "ads/simulated/TestAdOverlay.h"
#include "engine/ui/UIRegistry.h"
#include "tests/ads/AdsFixture.h"

namespace {

using namespace AdsTestSupport;

// Plays the simulated plug-in's ads through the ad manager with an overlay drawing them, and
// checks what the player sees, what is paid and whether game time stands still. A test asks for an
// ad, steps frames until it is up, then closes it, waits it out or lets the watchdog act. The
// overlay and the plug-in are joined during set-up, and one counter records the reward and
// follow-up callbacks. The last, parameterised test needs none of this and only reads outcome
// texts into a plug-in of its own.
class TestAdOverlayTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        overlay = TestAdOverlay::Create();
        // A fatal failure during set-up keeps the test body from running, so the tests can use the
        // pointer unchecked.
        ASSERT_NE(overlay, nullptr);
        ASSERT_EQ(sdkPlugin->view(), overlay) << "the overlay draws the plug-in's ads";
    }
    void Watch() {
        // Counts calls rather than setting a flag, so a reward paid twice would show as 2.
        AdManagerExtension::ExecuteRewardAds(nullptr, [this] { ++paid; });
    }
    bool TapClose() {
        // False when the tap reaches no close button, which callers assert on so that a missed tap
        // is not mistaken for a close.
        if (!Engine::UIRegistry::Tap("ad.close"))
            return false;
        // Gives the close a few frames to travel from the overlay to the ad manager before results
        // are read.
        Step(4);
        return true;
    }

    TestAdOverlay* overlay = nullptr;
    int paid = 0;
};

TEST_F(TestAdOverlayTest, ClosingTheRewardedTestAdEarlyPaysNothing) {
    Watch();
    Step(2);
    ASSERT_TRUE(overlay->IsShowing(SdkType::RewardVideo)) << "the video is on screen";
    EXPECT_TRUE(Engine::UIRegistry::Find("ad.close").shown) << "a close button from the start";
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "the game stands still under it";
    // Frames are a sixtieth of a second here, so the ad is well short of its end when it is
    // closed.
    Step(60); // one second of five
    ASSERT_TRUE(TapClose());
    EXPECT_FALSE(overlay->IsShowing(SdkType::RewardVideo));
    EXPECT_EQ(paid, 0) << "closed before its end: no reward";
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "the game goes on";
    EXPECT_STREQ(ads->RewardedState(), "idle");
}

TEST_F(TestAdOverlayTest, ARewardedTestAdWatchedToItsEndPaysOnceAndClosesWithAdClose) {
    Watch();
    Step(2);
    // Seconds times 60 gives the frames of the whole countdown, and ten more let the result
    // arrive. The time scale is 0 meanwhile, so a countdown in scaled game time would never
    // finish.
    Step(static_cast<int>(TestAdOverlay::RewardSeconds * 60.0f) + 10); // real time runs on
    EXPECT_EQ(paid, 1) << "the countdown's end is the reward";
    EXPECT_TRUE(overlay->IsShowing(SdkType::RewardVideo)) << "still shown until closed";
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(TapClose());
    // Closing after the end must not run the reward a second time.
    EXPECT_EQ(paid, 1) << "paid once";
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Engine::UIRegistry::Find("ad.close").shown) << "nothing covers the game any more";
}

TEST_F(TestAdOverlayTest, ASplashEndsByItselfAndAnInterstitialWithAdClose) {
    ads->ShowSplash();
    Step(2);
    ASSERT_TRUE(overlay->IsShowing(SdkType::Splash));
    EXPECT_TRUE(Engine::UIRegistry::Find("ad.splash").reachable) << "it covers the game and takes the input";
    // No tap here: only the passing frames may end the splash.
    Step(static_cast<int>(TestAdOverlay::SplashSeconds * 60.0f) + 10);
    EXPECT_FALSE(overlay->IsShowing(SdkType::Splash));
    EXPECT_STREQ(ads->SplashState(), "ended");
    EXPECT_TRUE(overlay->IsShowing(SdkType::Banner)) << "the splash's end brings the banner";
    // A centre at half the strip's height puts its lower edge at 0, the bottom of the canvas.
    EXPECT_EQ(Engine::UIRegistry::Find("ad.banner").canvasCenter.y, TestAdOverlay::BannerStripHeight / 2.0f)
        << "the banner is the strip along the bottom";

    // The interstitial is requested first and given two frames, so that one is ready when it is to
    // be shown.
    ads->requestInter();
    Step(2);
    // Unlike the rewarded video, which pays at its countdown's end, this callback waits for the
    // close.
    AdManagerExtension::ExecuteFullScreenAds(nullptr, [this] { ++paid; });
    Step(2);
    ASSERT_TRUE(overlay->IsShowing(SdkType::Interstitial));
    EXPECT_EQ(paid, 0) << "not before it closes";
    ASSERT_TRUE(TapClose());
    EXPECT_EQ(paid, 1) << "the follow-up on close";
}

TEST_F(TestAdOverlayTest, ANoCloseTestAdHasNoCloseButtonUntilTheWatchdogTakesItAway) {
    // Set before the ad is asked for, so that the outcome applies to this showing.
    sdkPlugin->SetAdOutcome(SdkType::RewardVideo, SimulatedSDKPlugin::AdOutcome::NeverClosed());
    Watch();
    Step(2);
    ASSERT_TRUE(overlay->IsShowing(SdkType::RewardVideo));
    EXPECT_FALSE(Engine::UIRegistry::Find("ad.close").shown) << "nothing to close it with";
    // Jumps one second past the configured limit instead of stepping through it; the frames after
    // it let the watchdog notice.
    Engine::Time::AdvanceVirtualClock(AdManager::GetSettings().ShownWatchdogSeconds + 1.0);
    Step(2);
    EXPECT_FALSE(overlay->IsShowing(SdkType::RewardVideo)) << "the watchdog hid the stuck ad";
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(paid, 0);
}

// For a refused text only the name, the text and ok matter; the other fields are fillers, as the
// test returns before comparing them.
struct OutcomeCase {
    const char* name;
    const char* text;
    bool ok;
    SdkType type;
    SimulatedSDKPlugin::AdOutcome::Kind kind;
    const char* sdkCode;
};

class OutcomeTextTest : public ::testing::TestWithParam<OutcomeCase> {};

// An accepted text is checked by reading the outcome back for the expected ad kind, so a text
// applied to the wrong kind fails as well.
TEST_P(OutcomeTextTest, TheCommandLineFormIsReadOrRefused) {
    const OutcomeCase& c = GetParam();
    Engine::SimulatedJavaInterop java;
    Engine::JavaMessageQueue messages;
    SimulatedSDKPlugin plugin(java, messages);
    std::string problem;
    ASSERT_EQ(plugin.ApplyOutcomeText(c.text, &problem), c.ok) << c.text << ": " << problem;
    if (!c.ok) {
        EXPECT_FALSE(problem.empty()) << "a refusal says why";
        return;
    }
    const auto outcome = plugin.GetAdOutcome(c.type);
    EXPECT_EQ(outcome.kind, c.kind);
    EXPECT_EQ(outcome.sdkCode, c.sdkCode);
}

// An equals sign and a space both separate the kind from the outcome. An error has to carry its
// code, while nofill brings 99_20001 by itself.
INSTANTIATE_TEST_SUITE_P(
    Texts, OutcomeTextTest,
    ::testing::Values(OutcomeCase{"NoFill", "rewarded=nofill", true, SdkType::RewardVideo,
                                  SimulatedSDKPlugin::AdOutcome::Kind::NoFill, "99_20001"},
                      OutcomeCase{"ErrorCode", "banner=error 3001", true, SdkType::Banner,
                                  SimulatedSDKPlugin::AdOutcome::Kind::Error, "3001"},
                      OutcomeCase{"ScriptForm", "banner error 3001", true, SdkType::Banner,
                                  SimulatedSDKPlugin::AdOutcome::Kind::Error, "3001"},
                      OutcomeCase{"NoClose", "splash=noclose", true, SdkType::Splash,
                                  SimulatedSDKPlugin::AdOutcome::Kind::NoClose, "0"},
                      OutcomeCase{"Fill", "feed=fill", true, SdkType::Feed,
                                  SimulatedSDKPlugin::AdOutcome::Kind::Fill, "0"},
                      OutcomeCase{"ErrorWithoutCode", "banner=error", false, SdkType::Banner,
                                  SimulatedSDKPlugin::AdOutcome::Kind::Fill, ""},
                      OutcomeCase{"UnknownKind", "video=fill", false, SdkType::Banner,
                                  SimulatedSDKPlugin::AdOutcome::Kind::Fill, ""},
                      OutcomeCase{"UnknownOutcome", "rewarded=sometimes", false, SdkType::Banner,
                                  SimulatedSDKPlugin::AdOutcome::Kind::Fill, ""}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

} // namespace
