#pragma once
// The game's one way to ask for advertisements. Features never talk to the ad manager: they
// call these static operations with their reward (or follow-up) as OnCompleted. `owner` is the
// calling component and only identifies the caller.
//
// The reward contract the game relies on: OnCompleted runs at most once, on the main thread,
// when a rewarded video pays its reward (for ExecuteFullScreenAds: when an interstitial closes).
// A refused request, a failed video or one closed early calls nothing. OnFailed is called only
// when the game has no game-facing ad registry (AdsManager) at all, and at once.
//
// This build has no ad registry and no ad manager: the game runs without advertisements, so
// every request calls its OnFailed (when given) and nothing else, banners stay hidden and no
// interstitial is ever loaded. A rewarded video still counts as available, as it always does:
// whether one can really be shown is only known once it is asked for, and the features show
// their "no advertisement" message only when that question says no.
#include "engine/core/Delegate.h"

class AdManagerExtension {
public:
    using Callback = Engine::Delegate<void()>;

    // Rewarded video: OnCompleted pays the reward. Interstitial: OnCompleted runs when it closes.
    static void ExecuteRewardAds(const void* owner, Callback OnCompleted, Callback OnFailed = {});
    static void ExecuteFullScreenAds(const void* owner, Callback OnCompleted, Callback OnFailed = {});

    // Banner under the board.
    static void ExecuteBanner(const void* owner);
    static void DisableBanner(const void* owner);

    // Availability: a rewarded video always counts as available; an interstitial only once one
    // is loaded.
    static bool IsRewardVideoAvailable(const void* owner);
    static bool IsFullScreenAvailable(const void* owner);
};
