#pragma once
// The registry of the game's ad callbacks. Features register their reward (or follow-up) through
// AdManagerExtension; the ad manager pays it when the SDK reports the reward of a rewarded video
// or the close of an interstitial.
//
// Each kind keeps only the latest registration, and pays it at most once, on the main thread.
// A registration made for a scene object is never paid once that object is gone (or is being
// destroyed): the owner's liveness is checked right before the call. OnFailed is stored with
// the pair and never called by the ad system.
#include "engine/core/Delegate.h"
#include "engine/scene/Singleton.h"

namespace Engine {
class Object;
}

// Who registered a callback: a scene object (checked for liveness) or nobody in particular.
class AdOwner {
public:
    AdOwner() = default;
    explicit AdOwner(const Engine::Object* object);
    bool IsAlive() const;

private:
    const Engine::Object* m_object = nullptr;
    int m_id = 0;
};

class AdsManager : public Singleton<AdsManager> {
public:
    using Callback = Engine::Delegate<void()>;

    using Owner = AdOwner;

    AdsManager() { _IsPersistent = true; }

    // Lifecycle: registration with the scene singleton, then RefreshRemoveAds.
    void Awake() override;
    void Init();

    // Registrations, replacing the kind's earlier pair.
    void RegisterEvent(Callback OnCompleted, Callback OnFailed, Owner owner = {});
    void RegisterEventFullScreen(Callback OnCompleted, Callback OnFailed, Owner owner = {});
    void RegisterEvent() {}

    // Invoke and clear the completion callback, if set and its owner still lives.
    void DoCompletedRewardVideo();
    void DoCompletedFullScreen();

    // Copies the player's ads-removed flag; when set, the banner goes.
    void RefreshRemoveAds();
    void OnApplicationPause(bool paused) override { (void)paused; }

    bool HasRewardCallback() const { return static_cast<bool>(OnCompletedRewardVideo); }
    bool HasFullScreenCallback() const { return static_cast<bool>(OnCompletedFullScreen); }

    Callback OnCompletedRewardVideo;
    Callback OnFailedRewardVideo;
    Callback OnCompletedFullScreen;
    Callback OnFailedFullScreen;
    bool IsRemoveAds = false;

private:
    static void Pay(Callback& callback, Owner& owner);

    Owner m_rewardOwner;
    Owner m_fullScreenOwner;
};
