/*
 * Holds the part of the ad manager that all ad kinds share. Start subscribes OnAdResult to the
 * event bus, and OnAdResult passes each result to the handler of its ad type. Those handlers move
 * the phases, flags and start times that CheckWatchdogs compares with the real-time clock on every
 * Update. HoldGame and ReleaseGame freeze and free the game as a pair joined by m_gameHeld. The
 * ban and account reports go out through AdSession, which also queues their retries.
 */
#include "ads/AdManager.h"

#include "ads/AdSession.h"
#include "ads/AdsManager.h"
#include "ads/StrategyManager.h"
#include "engine/anim/TimedSystems.h"
#include "engine/log/Debug.h"
#include "engine/time/UtcClock.h"
#include "engine/time/Time.h"
#include "framework/device/Device.h"
#include "framework/event/UIEventDefine.h"
#include "framework/event/UIEventManager.h"
#include "framework/interface/GameFronts.h"
#include "framework/log/KSLog.h"
#include "framework/sdk/AnySDK.h"

#include <fmt/format.h>

using Kestrel::Framework::Event::UIEventDefine;
using Kestrel::Framework::Event::UIEventManager;
using Kestrel::Framework::SDK::AnySDK;
using Kestrel::Framework::Utility::KSLog;
namespace Fronts = Kestrel::Framework::Interface;

AdManager::Settings& AdManager::GetSettings() {
    // Built on the first call and shared by all callers. CheckWatchdogs reads it afresh every
    // frame, so a changed limit also applies to waits already running.
    static Settings settings;
    return settings;
}

AdManager::AdManager() {
    _IsPersistent = true;
}

// ---- Lifecycle ----------------------------------------------------------------------------------

void AdManager::Awake() {
    // A starting value for RewardedVideoClosed, which measures the time since the last request.
    // Left at the clock's epoch, the elapsed time would look like decades.
    m_timeRVNetworkLoad = Engine::UtcClock::Now();
    m_timeInterNetworkLoad = Engine::UtcClock::Now();
}

void AdManager::Start() {
    Kestrel::Framework::Device::Device::Instance().GameStart();
    UIEventManager::Instance().AddEventListener(UIEventDefine::NormalEvent::SDK_AD_RESULT, this,
                                                &AdManager::OnAdResult);
    m_subscribed = true;
}

void AdManager::OnDestroy() {
    // m_subscribed is still false if the object is destroyed before Start ran, and then there is
    // no listener to remove.
    if (m_subscribed && UIEventManager::HasInstance())
        UIEventManager::Instance().RemoveEventListener(UIEventDefine::NormalEvent::SDK_AD_RESULT, this,
                                                       &AdManager::OnAdResult);
    m_subscribed = false;
    // Nothing may keep the game frozen once the ad manager is gone.
    ReleaseGame();
}

void AdManager::Update() {
    const float dt = Engine::Time::deltaTime();
    AdSession::TickRetry(dt);
    StrategyManager::Instance().OnUpdate(dt);
    // Takes no dt: under a held game the scaled dt is 0, and a wait counted with it would never
    // end.
    CheckWatchdogs();
}

void AdManager::ResetClassState() {
    // These flags are static and outlive any instance. The phases and request flags kept in the
    // instance are not touched here.
    interLoaded = interShow = feedShow = feedLoaded = bannerLoaded = bannerShow = false;
}

// ---- Result dispatch ----------------------------------------------------------------------------

void AdManager::OnAdResult(const std::any& data) {
    // The event carries a pointer, so the cast gives a pointer to that pointer. It is null when
    // the payload has another type, and the stored pointer can be null as well, hence the two
    // tests.
    const auto* argsPointer = std::any_cast<SDKResultArgs*>(&data);
    if (argsPointer == nullptr || *argsPointer == nullptr)
        return;
    const SDKResultArgs& args = **argsPointer;
    Engine::Debug::Log(
        fmt::format("OnAdResult:-----{0}, {1}, {2}", static_cast<int>(args.type), args.Code, args.SdkCode));
    switch (args.type) {
    case SdkType::RewardVideo:
        OnAdRewardResult(args);
        break;
    case SdkType::Interstitial:
        OnAdInterstitialResult(args);
        break;
    case SdkType::Splash:
        OnAdSplashResult(args);
        break;
    case SdkType::Banner:
        OnAdBannerResult(args);
        break;
    case SdkType::Feed:
        OnAdFeedResult(args);
        break;
    default:
        break;
    }
}

// ---- The ban test -------------------------------------------------------------------------------

void AdManager::CheckBanAccount() {
    // The bits add up and no later success clears one. Reward and feed errors give 4 | 8 = 12,
    // which is not 15, so nothing happens; once splash (1) and banner (2) have failed too, the
    // flag is 15 and the ban goes ahead.
    if ((m_adErrorFlag & ADErrorFlag_All) != ADErrorFlag_All || !AdSession::HasAccount())
        return;
    // The local ban comes before the report, so it holds whatever the server answers.
    AdSession::MarkAccountBanned();
    StrategyManager& strategy = StrategyManager::Instance();
    strategy.SetAdEnable(false);
    strategy.SetBan(true);
    // A reply that is not accepted and a failed call both queue the same retry. The callbacks
    // capture nothing, so they may run after this object is gone.
    AdSession::SendAccountAction(
        AdSession::ACTION_BANACCOUNT,
        [](std::string_view body) {
            if (!AdSession::IsAcceptedReply(body))
                AdSession::AddRetry(AdSession::RETRY_BAN);
        },
        [](std::string_view) { AdSession::AddRetry(AdSession::RETRY_BAN); });
}

void AdManager::ReportAccountAction(int action, int retryType) {
    if (!AdSession::HasAccount())
        return;
    // Any reply counts as delivered here, since the body is ignored; only a failed call queues a
    // retry. retryType is captured by value because the callback can run after this method has
    // returned.
    AdSession::SendAccountAction(
        action, [](std::string_view) {}, [retryType](std::string_view) { AdSession::AddRetry(retryType); });
}

// ---- Holding the game under a full-screen ad ----------------------------------------------------

void AdManager::HoldGame() {
    // A repeated SHOW must not get past this point: it would save the frozen scale 0 as the one to
    // restore.
    if (m_gameHeld)
        return;
    m_gameHeld = true;
    m_currentTimeScale = Engine::Time::timeScale();
    // Remembered so that ReleaseGame undoes the hold by the same route, even if a front is
    // installed or removed in between. Without a front, a game at scale 2 is saved as 2, set to 0
    // and put back to 2.
    m_heldByFront = Fronts::TimeScaleFront::IsInstalled();
    if (m_heldByFront)
        Fronts::TimeScaleFront::Call(&Fronts::ITimeScaleHold::HoldTimeScale);
    Engine::Time::SetTimeScale(0.0f);
    Fronts::SoundPauseFront::Call(&Fronts::ISoundPause::PauseSound, true);
}

void AdManager::ReleaseGame() {
    if (!m_gameHeld)
        return;
    // Cleared before the calls below, so a nested ReleaseGame returns at once.
    m_gameHeld = false;
    if (m_heldByFront)
        Fronts::TimeScaleFront::Call(&Fronts::ITimeScaleHold::RestoreTimeScale);
    else
        Engine::Time::SetTimeScale(m_currentTimeScale);
    // A game that was already still when the ad came must not stay frozen after it.
    if (Engine::Time::timeScale() == 0.0f)
        Engine::Time::SetTimeScale(1.0f);
    Fronts::SoundPauseFront::Call(&Fronts::ISoundPause::PauseSound, false);
}

// ---- The bounded waits --------------------------------------------------------------------------

double AdManager::RealNow() {
    return Engine::Time::realtimeSinceStartup();
}

// Each branch resets the state it tests, so it fires once per wait. With the default 60 seconds, a
// request made at 100 is given up on the first frame after 160.
void AdManager::CheckWatchdogs() {
    const Settings& settings = GetSettings();
    const double now = RealNow();
    if (m_flagRVNetworkLoad && m_rewardPhase == RewardPhase::Requested &&
        now - m_rvRequestedAt > settings.RequestTimeoutSeconds) {
        KSLog::InfoFormat("rewarded video request got no result within {0}s: request flag cleared",
                          settings.RequestTimeoutSeconds);
        m_flagRVNetworkLoad = false;
        m_rewardPhase = RewardPhase::Idle;
    }
    // Rewarded is included because a video can pay and then never send its CLOSE, which would
    // leave the game frozen. The time runs from SHOW in both phases.
    if ((m_rewardPhase == RewardPhase::Shown || m_rewardPhase == RewardPhase::Rewarded) &&
        now - m_rvShownAt > settings.ShownWatchdogSeconds) {
        KSLog::InfoFormat("rewarded video shown without an end for {0}s: closed without reward",
                          settings.ShownWatchdogSeconds);
        // Both fields are set before HideAd, so that a result sent in answer to the hide is
        // already dropped by OnAdRewardResult.
        m_rewardAbandoned = true;
        m_rewardPhase = RewardPhase::Idle;
        AnySDK::Instance().HideAd(SdkType::RewardVideo);
        ReleaseGame();
        // Called directly, so the request flag is freed and the cool-down rule applied as after a
        // real close, but no show-end report is sent.
        RewardedVideoClosed();
    }
    // m_flagInterNetworkLoad stays set while a loaded ad waits to be shown, so the other two flags
    // are needed here: a ready interstitial may wait for as long as it likes.
    if (m_flagInterNetworkLoad && !interLoaded && !interShow &&
        now - m_interRequestedAt > settings.RequestTimeoutSeconds) {
        KSLog::InfoFormat("interstitial request got no result within {0}s: request flag cleared",
                          settings.RequestTimeoutSeconds);
        m_flagInterNetworkLoad = false;
    }
    if (interShow && now - m_interShownAt > settings.ShownWatchdogSeconds) {
        KSLog::InfoFormat("interstitial shown without an end for {0}s: closed",
                          settings.ShownWatchdogSeconds);
        m_interAbandoned = true;
        AnySDK::Instance().HideAd(SdkType::Interstitial);
        m_flagInterNetworkLoad = false;
        interLoaded = false;
        interShow = false;
    }
    if (m_splashPhase == SplashPhase::Requested &&
        now - m_splashRequestedAt > settings.RequestTimeoutSeconds) {
        // The game must not wait behind a splash that never comes.
        KSLog::InfoFormat("splash request got no result within {0}s: treated as ended",
                          settings.RequestTimeoutSeconds);
        m_splashPhase = SplashPhase::Ended;
    }
    if (m_flagFeedLoading && now - m_feedRequestedAt > settings.RequestTimeoutSeconds) {
        KSLog::InfoFormat("feed request got no result within {0}s: request flag cleared",
                          settings.RequestTimeoutSeconds);
        m_flagFeedLoading = false;
    }
}

// ---- Helpers ------------------------------------------------------------------------------------

void AdManager::Toast(std::string_view text) {
    Fronts::GameToastFront::Call(&Fronts::IGameToast::ShowToast, text);
}

namespace {
// Sent unchanged with the show, click and end reports of every kind; only the label tells the
// kinds apart.
constexpr std::string_view kPositionType = "通用";
constexpr std::string_view kPosition = "道具";
} // namespace

void AdManager::ReportShow(std::string_view label) {
    AnySDK::Instance().AdShow(label, kPositionType, kPosition);
}

void AdManager::ReportClick(std::string_view label) {
    AnySDK::Instance().AdButtonClick(label, kPositionType, kPosition);
}

void AdManager::ReportShowEnd(std::string_view label) {
    AnySDK::Instance().AdShowEnd(label, kPositionType, kPosition, "success");
}

// ---- State --------------------------------------------------------------------------------------

const char* AdManager::RewardedState() const {
    switch (m_rewardPhase) {
    case RewardPhase::Requested:
        return "requested";
    case RewardPhase::Shown:
        return "shown";
    case RewardPhase::Rewarded:
        return "rewarded";
    case RewardPhase::Idle:
        break;
    }
    return "idle";
}

// The order matters: the request flag stays set while an ad is loaded or shown, so "loading" can
// only be the last answer.
const char* AdManager::InterstitialState() const {
    if (interShow)
        return "shown";
    if (interLoaded)
        return "loaded";
    return m_flagInterNetworkLoad ? "loading" : "idle";
}

// HideBanner clears only bannerShow, so a banner hidden that way reads "loaded", while one that
// closed or failed reads "hidden".
const char* AdManager::BannerState() const {
    if (bannerShow)
        return "shown";
    return bannerLoaded ? "loaded" : "hidden";
}

// feedLoaded stays set while the feed is shown, so feedShow has to be tested first.
const char* AdManager::FeedState() const {
    if (feedShow)
        return "shown";
    if (feedLoaded)
        return "loaded";
    return m_flagFeedLoading ? "loading" : "idle";
}

const char* AdManager::SplashState() const {
    switch (m_splashPhase) {
    case SplashPhase::Requested:
        return "requested";
    case SplashPhase::Shown:
        return "shown";
    case SplashPhase::Ended:
        return "ended";
    case SplashPhase::Idle:
        break;
    }
    return "idle";
}
