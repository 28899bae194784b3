#pragma once
// The game's one way to ask for advertisements. Features never talk to the ad manager: they
// call these static operations with their reward (or follow-up) as OnCompleted. `owner` is the
// calling component; a scene object given as owner is also checked for liveness, so that the
// reward of a request never runs once its owner has been destroyed.
//
// The reward contract the game relies on: OnCompleted runs at most once, on the main thread,
// when a rewarded video pays its reward (for ExecuteFullScreenAds: when an interstitial closes).
// A refused request, a failed video or one closed early calls nothing, and the registration
// stays until the next request replaces it: a later reward pays only the latest one. OnFailed
// is called only when the game has no ad registry (AdsManager) at all, and at once.
//
// A rewarded video always counts as available: whether one can be shown is only known once it
// is asked for, and the ad manager tells the player why when it cannot.
#include "engine/core/Delegate.h"

#include <cstddef>
#include <utility>

namespace Engine {
class Object;
}

class AdManagerExtension {
public:
    using Callback = Engine::Delegate<void()>;

    // Rewarded video: OnCompleted pays the reward. Interstitial: OnCompleted runs when it closes.
    static void ExecuteRewardAds(const void* owner, Callback OnCompleted, Callback OnFailed = {});
    static void ExecuteRewardAds(const Engine::Object* owner, Callback OnCompleted, Callback OnFailed = {});
    static void ExecuteRewardAds(std::nullptr_t, Callback OnCompleted, Callback OnFailed = {}) {
        ExecuteRewardAds(static_cast<const void*>(nullptr), std::move(OnCompleted), std::move(OnFailed));
    }
    static void ExecuteFullScreenAds(const void* owner, Callback OnCompleted, Callback OnFailed = {});
    static void ExecuteFullScreenAds(const Engine::Object* owner, Callback OnCompleted,
                                     Callback OnFailed = {});
    static void ExecuteFullScreenAds(std::nullptr_t, Callback OnCompleted, Callback OnFailed = {}) {
        ExecuteFullScreenAds(static_cast<const void*>(nullptr), std::move(OnCompleted), std::move(OnFailed));
    }

    // Banner under the board.
    static void ExecuteBanner(const void* owner);
    static void DisableBanner(const void* owner);

    // Availability: a rewarded video always counts as available; an interstitial only once one
    // is loaded.
    static bool IsRewardVideoAvailable(const void* owner);
    static bool IsFullScreenAvailable(const void* owner);
};
