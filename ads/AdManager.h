#pragma once
// The one component that drives the five ad kinds of the native SDK: rewarded video,
// interstitial, banner, feed (a native ad drawn into a panel of a screen) and splash. It asks the
// strategy whether a kind may be requested and with which slots, issues the SDK calls through
// the facade, takes every ad result from the UI event bus (SDK_AD_RESULT), keeps the per-kind
// flags, reports analytics, hands the reward to the game (AdsManager), starts cool-downs after
// failures, and marks the bound account banned once every ad kind has failed in this run. Once
// per frame it advances the strategy's timers and the retry queue with scaled time, so they
// stand still while a rewarded video holds the game at time scale 0.
//
// Two guards the SDK's own messages cannot be trusted to provide, both in real time (the game's
// time stands still under a full-screen ad):
//   - a shown full-screen ad ends the hold on the game however it ends (ERROR too), and one that
//     sends no end at all within ShownWatchdogSeconds counts as closed without reward;
//   - a request whose result never comes frees its kind after RequestTimeoutSeconds.
//
// One instance for the process (Singleton<T>, persistent). Main thread only.
#include "ads/StrategyEnums.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/WeakRef.h"
#include "framework/sdk/AnySDKDefine.h"

#include <any>
#include <chrono>
#include <string>
#include <string_view>

namespace Engine {
class Canvas;
class RectTransform;
} // namespace Engine

class AdManager : public Singleton<AdManager> {
public:
    using SDKResultArgs = Kestrel::Framework::SDK::AnySDKDefine::SDKResultArgs;
    using SdkType = Kestrel::Framework::SDK::AnySDKDefine::SdkType;

    // Kinds that have reported an error since the process started (interstitials set none).
    static constexpr int ADErrorFlag_Splash = 1;
    static constexpr int ADErrorFlag_Banner = 2;
    static constexpr int ADErrorFlag_Reward = 4;
    static constexpr int ADErrorFlag_Feed = 8;
    static constexpr int ADErrorFlag_All = 15;

    // The bounded waits, seconds of real time (settings; tests shorten them).
    struct Settings {
        double ShownWatchdogSeconds = 120.0;
        double RequestTimeoutSeconds = 60.0;
    };
    static Settings& GetSettings();

    AdManager();

    // Lifecycle.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Rewarded video.
    void showRewarded();
    void requestRV();
    // Interstitial.
    void requestInter();
    bool showInterstitial();
    // Banner.
    void ShowBanner();
    void HideBanner();
    // Feed.
    void requestFeed(Engine::RectTransform* drawPanel, Engine::Canvas* canvas);
    void ShowFeedAd();
    void HideFeedAd();
    void PushFeedStack();
    void PopFeedStack();
    void ClearPopupAd();
    // Splash.
    void ShowSplash();
    // The ban test.
    void CheckBanAccount();

    // SDK_AD_RESULT listener, and the per-kind handlers.
    void OnAdResult(const std::any& data);
    void OnAdRewardResult(const SDKResultArgs& args);
    void OnAdInterstitialResult(const SDKResultArgs& args);
    void OnAdSplashResult(const SDKResultArgs& args);
    void OnAdBannerResult(const SDKResultArgs& args);
    void OnAdFeedResult(const SDKResultArgs& args);

    // The text of the last rewarded-video load failure shown to the player.
    const std::string& ADErrorTip() const { return m_ADErrorTip; }
    void SetADErrorTip(std::string_view tip) { m_ADErrorTip.assign(tip); }

    // Where the last feed request wants its ad: the panel's screen rectangle (x, y, w, h with
    // y up); false when no live panel asked.
    bool FeedPanelScreenRect(float (&rect)[4]) const;

    // State, for the state file and tests.
    int adErrorFlag() const { return m_adErrorFlag; }
    bool flagRVNetworkLoad() const { return m_flagRVNetworkLoad; }
    bool flagInterNetworkLoad() const { return m_flagInterNetworkLoad; }
    bool flagFeedLoading() const { return m_flagFeedLoading; }
    int feedStackDeep() const { return _feedStackDeep; }
    float currentTimeScale() const { return m_currentTimeScale; }
    // One word per kind: rewarded "idle", "requested", "shown", "rewarded"; interstitial "idle",
    // "loading", "loaded", "shown"; banner "hidden", "loaded", "shown"; feed "idle", "loading",
    // "loaded", "shown"; splash "idle", "requested", "shown", "ended".
    const char* RewardedState() const;
    const char* InterstitialState() const;
    const char* BannerState() const;
    const char* FeedState() const;
    const char* SplashState() const;

    // Class-wide kind flags.
    static inline bool interLoaded = false;
    static inline bool interShow = false;
    static inline bool feedShow = false;
    static inline bool feedLoaded = false;
    static inline bool bannerLoaded = false;
    static inline bool bannerShow = false;
    // Back to the start of a run (tests): the class-wide flags cleared.
    static void ResetClassState();

private:
    using Clock = std::chrono::system_clock; // moments come from Engine::UtcClock
    enum class RewardPhase { Idle, Requested, Shown, Rewarded };
    enum class SplashPhase { Idle, Requested, Shown, Ended };

    // Named steps of the handlers.
    void RewardedVideoLoaded();
    void RewardedVideoFailedToLoad();
    void RewardedVideoRewardUser();
    void RewardedVideoClosed();
    void RewardedVideoFailed(const SDKResultArgs& args);
    void InterstitialAdLoaded();
    void InterstitialShown();
    void InterstitialFailedToShow(const SDKResultArgs& args);
    void InterstitialClosed();
    void FeedAdLoaded();
    void FeedAdShown();
    void FeedAdFailedToShow() {}
    void FeedAdClosed();
    void SplashEnded();
    void BannerGone();

    // The hold on the game while a full-screen ad is on screen; Release is safe to repeat.
    void HoldGame();
    void ReleaseGame();
    // The bounded waits (real time).
    void CheckWatchdogs();
    static double RealNow();

    void Toast(std::string_view text);
    static void ReportShow(std::string_view label);
    static void ReportClick(std::string_view label);
    static void ReportShowEnd(std::string_view label);
    void ReportAccountAction(int action, int retryType);

    int m_adErrorFlag = 0;
    bool m_flagRVNetworkLoad = false;
    bool m_flagInterNetworkLoad = false;
    bool m_flagFeedLoading = false;
    Clock::time_point m_timeRVNetworkLoad;
    Clock::time_point m_timeInterNetworkLoad;
    float m_currentTimeScale = 1.0f;
    int _feedStackDeep = 0;
    std::string m_ADErrorTip;

    bool m_subscribed = false;
    bool m_gameHeld = false;    // HoldGame ran without its ReleaseGame
    bool m_heldByFront = false; // the game's own time-scale hold took it
    RewardPhase m_rewardPhase = RewardPhase::Idle;
    bool m_rewardAbandoned = false; // the watchdog ended the shown video: its late results pay nothing
    bool m_interAbandoned = false;
    SplashPhase m_splashPhase = SplashPhase::Idle;
    double m_rvRequestedAt = 0.0;
    double m_rvShownAt = 0.0;
    double m_interRequestedAt = 0.0;
    double m_interShownAt = 0.0;
    double m_feedRequestedAt = 0.0;
    double m_splashRequestedAt = 0.0;
    Engine::WeakRef<Engine::RectTransform> m_feedPanel;
    Engine::WeakRef<Engine::Canvas> m_feedCanvas;
};
