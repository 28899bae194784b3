// The five kinds' requests and results.
#include "ads/AdManager.h"

#include "ads/AdSession.h"
#include "ads/AdsManager.h"
#include "ads/StrategyManager.h"
#include "engine/anim/TimedSystems.h"
#include "engine/log/Debug.h"
#include "engine/time/UtcClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/event/UIEventDefine.h"
#include "framework/event/UIEventManager.h"
#include "framework/log/KSLog.h"
#include "framework/sdk/AnySDK.h"
#include "framework/setting/DefineConfigMgr.h"

#include <fmt/format.h>

using Kestrel::Framework::Event::UIEventDefine;
using Kestrel::Framework::Event::UIEventManager;
using Kestrel::Framework::SDK::AnySDK;
using Kestrel::Framework::SDK::AnySDKDefine;
using Kestrel::Framework::Setting::DefineConfigMgr;
using Kestrel::Framework::Utility::KSLog;
using AdEvent = UIEventDefine::AdEvent;

namespace {

constexpr std::string_view kRewardLabel = "激励视频";
constexpr std::string_view kInterLabel = "插屏广告";
constexpr std::string_view kSplashLabel = "开屏广告";
constexpr std::string_view kBannerLabel = "Banner广告";
constexpr std::string_view kFeedLabel = "信息流广告";

void Raise(int eventType) {
    UIEventManager::Instance().RaiseUIEvent(eventType);
}

// Removes "99_" wherever it stands, not just at the start: "99_20001" becomes "20001". The search
// goes on from the cut itself, because the following text has moved there, so "99_99_5" becomes
// "5". A "99_" formed across the cut from an earlier character is left in place.
std::string WithoutPrefix(std::string code) {
    for (std::size_t at = code.find("99_"); at != std::string::npos; at = code.find("99_", at))
        code.erase(at, 3);
    return code;
}

} // namespace

// ---- Rewarded video -----------------------------------------------------------------------------

void AdManager::showRewarded() {
    KSLog::Info("showRewarded");
    requestRV();
}

// The checks run from the most to the least serious. A ban, a cool-down and a used-up daily count
// are told to the player, while a missing strategy or a request already running ends silently. The
// caller gets no result either way.
void AdManager::requestRV() {
    StrategyManager& strategy = StrategyManager::Instance();
    if (strategy.IsBan()) {
        Toast("账号异常中，需要进行养号...");
        return;
    }
    if (strategy.IsAdCool()) {
        // Limit is the cool-down RewardedVideoClosed sets when videos follow each other too
        // quickly; the other text belongs to the one set after error 20001.
        if (strategy.GetAdCoolType() == AdCoolType::Limit)
            Toast(fmt::format("广告冷却中: {0}s", strategy.AdCoolTime()));
        else
            Toast(fmt::format("广告(20001)冷却中: {0}s", strategy.AdCoolTime()));
        return;
    }
    if (DefineConfigMgr::SupportOfflineVersion() && strategy.NotLeftRVTimes()) {
        Toast("今日广告次数已用完");
        return;
    }
    if (!strategy.HasStrategy(StrategyType::RewardVideo) || m_flagRVNetworkLoad)
        return;
    // All of this is set before the SDK call, so a result delivered during the call already finds
    // the new request. Two clocks are noted: the UTC time serves the interval rule in
    // RewardedVideoClosed, the real time the request timeout. Clearing m_rewardAbandoned lets the
    // results of the new video through again.
    m_flagRVNetworkLoad = true;
    m_timeRVNetworkLoad = Engine::UtcClock::Now();
    m_rvRequestedAt = RealNow();
    m_rewardPhase = RewardPhase::Requested;
    m_rewardAbandoned = false;
    KSLog::Info("showRewarded real");
    AnySDK::Instance().LoadAndShowAd(SdkType::RewardVideo, strategy.GetStrategy(StrategyType::RewardVideo),
                                     0);
}

void AdManager::OnAdRewardResult(const SDKResultArgs& args) {
    // Whatever a video that the watchdog already ended still sends pays nothing and ends nothing.
    if (m_rewardAbandoned && m_rewardPhase == RewardPhase::Idle &&
        args.Code != AnySDKDefine::SDK_AD_RESULT_LOAD && args.Code != AnySDKDefine::SDK_AD_RESULT_CACHE) {
        // CLOSE is taken as the last message of the abandoned video, so the filter is lifted with
        // it. LOAD and CACHE never reach this branch; they only log or clear the error tip.
        if (args.Code == AnySDKDefine::SDK_AD_RESULT_CLOSE)
            m_rewardAbandoned = false;
        return;
    }
    switch (args.Code) {
    case AnySDKDefine::SDK_AD_RESULT_LOAD:
        KSLog::Info("激励广告加载完成，可以展示广告");
        break;
    case AnySDKDefine::SDK_AD_RESULT_SHOW:
        KSLog::Info("展示激励广告");
        // The game is frozen at SHOW and not at the request, so it keeps running while the video
        // loads.
        HoldGame();
        m_rewardPhase = RewardPhase::Shown;
        m_rvShownAt = RealNow();
        ReportShow(kRewardLabel);
        break;
    case AnySDKDefine::SDK_AD_RESULT_ERROR:
        RewardedVideoFailed(args);
        break;
    case AnySDKDefine::SDK_AD_RESULT_CLICK:
        KSLog::Info("点击激励广告");
        ReportClick(kRewardLabel);
        break;
    case AnySDKDefine::SDK_AD_RESULT_CACHE:
        KSLog::Info("激励广告缓存完成，可以安全地展示广告");
        RewardedVideoLoaded();
        break;
    case AnySDKDefine::SDK_AD_RESULT_CLOSE:
        KSLog::Info("激励广告关闭！");
        // Does nothing if the game is not held, so a CLOSE without a SHOW does no harm to the time
        // scale.
        ReleaseGame();
        ReportShowEnd(kRewardLabel);
        RewardedVideoClosed();
        break;
    case AnySDKDefine::SDK_AD_RESULT_REWARD:
        KSLog::Info("激励广告播放完成，给奖励！");
        RewardedVideoRewardUser();
        break;
    default:
        break;
    }
}

void AdManager::RewardedVideoFailed(const SDKResultArgs& args) {
    // An error after SHOW ends the video as surely as a close does.
    ReleaseGame();
    const std::string code = WithoutPrefix(args.SdkCode);
    // Looks for 20001 anywhere in the code, so extra text around it does not matter.
    if (code.find("20001") != std::string::npos) {
        // The pause is 600 seconds when the offline version is supported and 60 otherwise.
        // requestRV refuses new videos while it runs.
        StrategyManager::Instance().SetCool(DefineConfigMgr::SupportOfflineVersion() ? 600 : 60,
                                            AdCoolType::Ad);
        ReportAccountAction(AdSession::ACTION_20001, AdSession::RETRY_20001);
    }
    m_ADErrorTip = "激励广告加载失败" + code;
    Toast(m_ADErrorTip);
    // The bit has to be set before CheckBanAccount, or this failure would not count in the test.
    m_adErrorFlag |= ADErrorFlag_Reward;
    CheckBanAccount();
    KSLog::Info("激励广告加载失败: " + code + " - " + args.SdkMsg);
    // Frees the request flag; without it requestRV would turn down every later request.
    RewardedVideoFailedToLoad();
}

void AdManager::RewardedVideoLoaded() {
    Engine::Debug::Log("_rewarded loaded ");
    m_ADErrorTip.clear();
}

void AdManager::RewardedVideoFailedToLoad() {
    Engine::Debug::Log("_rewarded failed to load ");
    m_flagRVNetworkLoad = false;
    m_rewardPhase = RewardPhase::Idle;
}

void AdManager::RewardedVideoRewardUser() {
    Engine::Debug::Log("_rewarded video GIVING REWARD to user ");
    // Only a video still on screen moves on to Rewarded. A reward that comes after CLOSE finds the
    // phase Idle and is still paid below, but must not reopen the phase, or the watchdog would
    // later end a video that is already over.
    if (m_rewardPhase == RewardPhase::Shown)
        m_rewardPhase = RewardPhase::Rewarded;
    if (AdsManager* registry = AdsManager::Instance)
        registry->DoCompletedRewardVideo();
    // The count goes down with the reward and not with the showing, so a video closed early uses
    // up nothing.
    StrategyManager::Instance().ConsumeRVTime();
    ReportAccountAction(AdSession::ACTION_VIEWAD, AdSession::RETRY_VIEWAD);
}

void AdManager::RewardedVideoClosed() {
    Engine::Debug::Log("_rewarded video closed");
    StrategyManager& strategy = StrategyManager::Instance();
    // The interval runs from the request, so loading and playing time count towards it. With an
    // interval of 30 and a close after 12.4 seconds, 17.6 are left and the cast makes it a
    // cool-down of 17. A close after 30 seconds or more starts none.
    if (strategy.IsCoolEnable()) {
        const double elapsed =
            std::chrono::duration<double>(Engine::UtcClock::Now() - m_timeRVNetworkLoad).count();
        const int interval = strategy.GetRVInterval();
        if (elapsed < interval)
            strategy.SetCool(static_cast<int>(interval - elapsed), AdCoolType::Limit);
    }
    m_flagRVNetworkLoad = false;
    m_rewardPhase = RewardPhase::Idle;
}

// ---- Interstitial -------------------------------------------------------------------------------

void AdManager::requestInter() {
    StrategyManager& strategy = StrategyManager::Instance();
    // The flag stays up from here until the ad closes, fails or is given up, so a loaded or shown
    // interstitial is never requested over. Unlike the rewarded video, this only loads;
    // showInterstitial does the showing.
    if (!strategy.HasStrategy(StrategyType::Interstitial) || m_flagInterNetworkLoad)
        return;
    m_flagInterNetworkLoad = true;
    m_timeInterNetworkLoad = Engine::UtcClock::Now();
    m_interRequestedAt = RealNow();
    m_interAbandoned = false;
    AnySDK::Instance().LoadAd(SdkType::Interstitial, strategy.GetStrategy(StrategyType::Interstitial), 0);
}

bool AdManager::showInterstitial() {
    // All three must hold: a strategy, a loaded ad and none on screen. True means that the SDK was
    // asked to show it; interShow changes only when SHOW arrives.
    if (!StrategyManager::Instance().HasStrategy(StrategyType::Interstitial) || !interLoaded || interShow)
        return false;
    AnySDK::Instance().ShowAd(SdkType::Interstitial);
    return true;
}

void AdManager::OnAdInterstitialResult(const SDKResultArgs& args) {
    // After the watchdog has ended an interstitial, its late results are dropped up to and
    // including its CLOSE. Otherwise that CLOSE would run the registered callback for an ad
    // already given up.
    if (m_interAbandoned && !interShow && !interLoaded && args.Code != AnySDKDefine::SDK_AD_RESULT_LOAD) {
        if (args.Code == AnySDKDefine::SDK_AD_RESULT_CLOSE)
            m_interAbandoned = false;
        return;
    }
    switch (args.Code) {
    case AnySDKDefine::SDK_AD_RESULT_LOAD:
        KSLog::Info("插屏广告加载完毕");
        InterstitialAdLoaded();
        break;
    case AnySDKDefine::SDK_AD_RESULT_SHOW:
        KSLog::Info("展示插屏广告！");
        ReportShow(kInterLabel);
        InterstitialShown();
        break;
    case AnySDKDefine::SDK_AD_RESULT_ERROR:
        InterstitialFailedToShow(args);
        break;
    case AnySDKDefine::SDK_AD_RESULT_CLICK:
        KSLog::Info("点击插屏广告");
        ReportClick(kInterLabel);
        break;
    case AnySDKDefine::SDK_AD_RESULT_CLOSE:
        KSLog::Info("插屏广告关闭！");
        ReportShowEnd(kInterLabel);
        InterstitialClosed();
        break;
    default:
        break;
    }
}

void AdManager::InterstitialAdLoaded() {
    interLoaded = true;
}

void AdManager::InterstitialShown() {
    interShow = true;
    // The loaded ad is used up once shown, so IsFullScreenAvailable answers false until the next
    // LOAD.
    interLoaded = false;
    m_interShownAt = RealNow();
}

// Clears the request flag too, so that a later requestInter can load again. No error bit is set,
// so interstitial failures play no part in the ban test.
void AdManager::InterstitialFailedToShow(const SDKResultArgs& args) {
    KSLog::InfoFormat("插屏广告展示失败 {0}, {1}", args.SdkCode, args.SdkMsg);
    m_flagInterNetworkLoad = false;
    interLoaded = false;
    interShow = false;
}

void AdManager::InterstitialClosed() {
    // The flags are cleared before the callback and the delayed request: the callback sees an idle
    // interstitial, and requestInter would return at once if the request flag were still up.
    m_flagInterNetworkLoad = false;
    interLoaded = false;
    interShow = false;
    if (AdsManager* registry = AdsManager::Instance)
        registry->DoCompletedFullScreen();
    // Loads the next interstitial shortly after this one, so that one can be ready for the next
    // showInterstitial.
    Engine::Invoke(this, Engine::InvokeScheduler::Callback(this, &AdManager::requestInter), 0.1f);
}

// ---- Banner -------------------------------------------------------------------------------------

void AdManager::ShowBanner() {
    StrategyManager& strategy = StrategyManager::Instance();
    // The banner switch of the strategy counts only when the offline version is supported;
    // otherwise a strategy for the kind is enough.
    if ((DefineConfigMgr::SupportOfflineVersion() && !strategy.AdBannerEnable()) || bannerShow ||
        !strategy.HasStrategy(StrategyType::Banner))
        return;
    KSLog::Info("开始显示Banner广告");
    AnySDK::Instance().LoadAndShowAd(SdkType::Banner, strategy.GetStrategy(StrategyType::Banner), 0);
}

void AdManager::HideBanner() {
    // Without a banner on screen neither the SDK call nor the hide event is made, so callers may
    // hide at any time.
    if (!bannerShow)
        return;
    AnySDK::Instance().HideAd(SdkType::Banner);
    Raise(AdEvent::AD_Banner_Hide);
    bannerShow = false;
}

void AdManager::OnAdBannerResult(const SDKResultArgs& args) {
    switch (args.Code) {
    case AnySDKDefine::SDK_AD_RESULT_LOAD:
        KSLog::Info("Banner广告加载完成");
        Raise(AdEvent::AD_Banner_Load);
        bannerLoaded = true;
        break;
    case AnySDKDefine::SDK_AD_RESULT_SHOW:
        KSLog::Info("展示Banner广告");
        ReportShow(kBannerLabel);
        Raise(AdEvent::AD_Banner_Show);
        bannerShow = true;
        break;
    case AnySDKDefine::SDK_AD_RESULT_ERROR:
        KSLog::InfoFormat("Banner广告加载失败: {0} - {1}", args.Code, args.SdkMsg);
        // Set before CheckBanAccount so that this failure is part of the test.
        m_adErrorFlag |= ADErrorFlag_Banner;
        CheckBanAccount();
        BannerGone();
        break;
    case AnySDKDefine::SDK_AD_RESULT_CLICK:
        KSLog::Info("点击Banner广告");
        ReportClick(kBannerLabel);
        break;
    case AnySDKDefine::SDK_AD_RESULT_CLOSE:
        KSLog::Info("Banner广告关闭！");
        ReportShowEnd(kBannerLabel);
        BannerGone();
        break;
    default:
        break;
    }
}

void AdManager::BannerGone() {
    // Also raised when a banner failed before it was ever shown, so listeners must cope with a
    // hide that had no show.
    Raise(AdEvent::AD_Banner_Hide);
    bannerShow = false;
    bannerLoaded = false;
}

// ---- Feed ---------------------------------------------------------------------------------------

void AdManager::requestFeed(Engine::RectTransform* drawPanel, Engine::Canvas* canvas) {
    StrategyManager& strategy = StrategyManager::Instance();
    // While a request is running a second one is dropped, and the panel of the first stays the
    // target.
    if (!strategy.HasStrategy(StrategyType::Feed) || m_flagFeedLoading)
        return;
    m_flagFeedLoading = true;
    m_feedRequestedAt = RealNow();
    // Held weakly because the screen may be destroyed while the ad loads; FeedPanelScreenRect then
    // returns false instead of reading a dead panel.
    m_feedPanel = Engine::WeakRef<Engine::RectTransform>(drawPanel);
    m_feedCanvas = Engine::WeakRef<Engine::Canvas>(canvas);
    // The SDK wants the height after canvas scaling: a panel 400 high on a canvas with scale 1.5
    // gives 600, with fractions cut off. Without a panel the height is 0, and without a canvas the
    // scale is 1.
    const float panelHeight = drawPanel != nullptr ? drawPanel->rect().height : 0.0f;
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    const int height = static_cast<int>(panelHeight * scale);
    KSLog::InfoFormat("native height {0}", height);
    AnySDK::Instance().LoadAd(SdkType::Feed, strategy.GetStrategy(StrategyType::Feed), height);
}

bool AdManager::FeedPanelScreenRect(float (&rect)[4]) const {
    const Engine::RectTransform* panel = m_feedPanel.Get();
    const Engine::Canvas* canvas = m_feedCanvas.Get();
    // rect is left unwritten in this case, so callers must check the result before using it.
    if (panel == nullptr || canvas == nullptr)
        return false;
    const Engine::Rect bounds = panel->canvasBounds();
    const Engine::Vector2 low = canvas->CanvasToScreenPoint({bounds.x, bounds.y});
    const Engine::Vector2 high =
        canvas->CanvasToScreenPoint({bounds.x + bounds.width, bounds.y + bounds.height});
    // Two opposite corners are converted and then sorted, so the size stays positive even if the
    // conversion flips an axis. Corners at (100, 50) and (400, 250) give 100, 50, 300, 200.
    rect[0] = std::min(low.x, high.x);
    rect[1] = std::min(low.y, high.y);
    rect[2] = std::abs(high.x - low.x);
    rect[3] = std::abs(high.y - low.y);
    return true;
}

void AdManager::OnAdFeedResult(const SDKResultArgs& args) {
    // Any result, whatever its code, shows that the SDK has answered, so the loading flag goes
    // down and the timeout no longer applies.
    m_flagFeedLoading = false;
    switch (args.Code) {
    case AnySDKDefine::SDK_AD_RESULT_LOAD:
        KSLog::Info("信息流广告加载完毕");
        FeedAdLoaded();
        break;
    case AnySDKDefine::SDK_AD_RESULT_SHOW:
        KSLog::Info("展示信息流广告");
        ReportShow(kFeedLabel);
        FeedAdShown();
        break;
    case AnySDKDefine::SDK_AD_RESULT_ERROR:
        KSLog::InfoFormat("信息流广告展示失败 {0}, {1}", args.SdkCode, args.SdkMsg);
        m_adErrorFlag |= ADErrorFlag_Feed;
        CheckBanAccount();
        FeedAdFailedToShow();
        break;
    case AnySDKDefine::SDK_AD_RESULT_CLICK:
        KSLog::Info("点击信息流广告");
        ReportClick(kFeedLabel);
        break;
    case AnySDKDefine::SDK_AD_RESULT_CLOSE:
        KSLog::Info("信息流广告关闭！");
        ReportShowEnd(kFeedLabel);
        FeedAdClosed();
        break;
    default:
        break;
    }
}

void AdManager::FeedAdLoaded() {
    // Loading does not put the feed on screen; that waits for ShowFeedAd, which PushFeedStack
    // calls.
    feedLoaded = true;
}

void AdManager::FeedAdShown() {
    feedShow = true;
    // AdFeedDrawControl answers this by hiding the banner and raising its panel.
    Raise(AdEvent::AD_Draw_Show);
}

void AdManager::FeedAdClosed() {
    // Only the panel is hidden. feedShow stays set, so the next HideFeedAd still does its work and
    // asks for a new feed.
    Raise(AdEvent::AD_Draw_Hide);
}

void AdManager::ShowFeedAd() {
    if (feedShow || !feedLoaded)
        return;
    KSLog::Info("开始显示信息流广告");
    AnySDK::Instance().ShowAd(SdkType::Feed);
}

void AdManager::HideFeedAd() {
    if (!feedShow)
        return;
    AnySDK::Instance().HideAd(SdkType::Feed);
    // Cleared before the events, because the request event can start a new load through
    // AdFeedDrawControl. Clearing afterwards could wipe out the LOAD of that new feed.
    feedShow = false;
    feedLoaded = false;
    Raise(AdEvent::AD_Draw_Hide);
    Raise(AdEvent::AD_Draw_Request);
}

void AdManager::PushFeedStack() {
    // Counts nested users of the feed. A further push while the feed is on screen only raises the
    // count, since ShowFeedAd then returns at once.
    ++_feedStackDeep;
    ShowFeedAd();
}

void AdManager::PopFeedStack() {
    // The count never goes below 0. From 2 a pop leaves 1 and the feed stays; from 1 it reaches 0,
    // the feed is hidden and the banner returns. A pop at 0 takes the same path, which SplashEnded
    // uses to bring the banner up with nothing pushed.
    if (_feedStackDeep > 0)
        --_feedStackDeep;
    if (_feedStackDeep == 0) {
        HideFeedAd();
        ShowBanner();
    }
}

void AdManager::ClearPopupAd() {
    // Ends with neither feed nor banner, unlike the last pop, which shows the banner. With the
    // count back at 0, the next push starts again from 1.
    HideFeedAd();
    HideBanner();
    _feedStackDeep = 0;
}

// ---- Splash -------------------------------------------------------------------------------------

void AdManager::ShowSplash() {
    StrategyManager& strategy = StrategyManager::Instance();
    // Returning here leaves the phase at Idle, so a caller that waits for the splash must accept
    // "idle" as well as "ended".
    if (!strategy.HasConfig(StrategyType::Splash) || !AnySDK::Instance().HasAdRole())
        return;
    // Set before the SDK call, so that a result arriving during the call is not overwritten by
    // Requested.
    m_splashPhase = SplashPhase::Requested;
    m_splashRequestedAt = RealNow();
    AnySDK::Instance().LoadAndShowAd(SdkType::Splash, strategy.GetStrategy(StrategyType::Splash), 0);
}

void AdManager::OnAdSplashResult(const SDKResultArgs& args) {
    switch (args.Code) {
    case AnySDKDefine::SDK_AD_RESULT_LOAD:
        KSLog::Info("开屏广告加载完成");
        break;
    case AnySDKDefine::SDK_AD_RESULT_SHOW:
        KSLog::Info("展示开屏广告");
        ReportShow(kSplashLabel);
        m_splashPhase = SplashPhase::Shown;
        // The banner must not lie over the splash; PopFeedStack in SplashEnded asks for it again.
        HideBanner();
        Raise(AdEvent::AD_Splash_Show);
        break;
    case AnySDKDefine::SDK_AD_RESULT_ERROR:
        KSLog::InfoFormat("开屏广告加载失败: {0} - {1}", args.Code, args.SdkMsg);
        m_splashPhase = SplashPhase::Ended;
        m_adErrorFlag |= ADErrorFlag_Splash;
        CheckBanAccount();
        break;
    case AnySDKDefine::SDK_AD_RESULT_CLICK:
        KSLog::Info("点击开屏广告");
        ReportClick(kSplashLabel);
        break;
    case AnySDKDefine::SDK_AD_RESULT_CLOSE:
        KSLog::Info("开屏广告关闭！");
        ReportShowEnd(kSplashLabel);
        SplashEnded();
        break;
    case AnySDKDefine::SDK_AD_RESULT_UNKNOWN:
        KSLog::Info("开屏广告未知错误！");
        SplashEnded();
        break;
    default:
        break;
    }
}

// Reached by CLOSE and by UNKNOWN, so an unclear end also lets the game go on. It asks active
// screens for a feed ad, announces the end, brings back the banner if the feed count reaches 0,
// and loads an interstitial 3 seconds later. From then on each closed interstitial requests the
// next.
void AdManager::SplashEnded() {
    m_splashPhase = SplashPhase::Ended;
    Raise(AdEvent::AD_Draw_Request);
    Raise(AdEvent::AD_Splash_Hide);
    PopFeedStack();
    Engine::Invoke(this, Engine::InvokeScheduler::Callback(this, &AdManager::requestInter), 3.0f);
}
