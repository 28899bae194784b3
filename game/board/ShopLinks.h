#pragma once
// The shop's calls into parts of the game scene that are built on their own: the advertisement
// calls of the game (rewarded videos for advertisement rows and the closing advertisement),
// the shop box that a purchase drops on the board, and the HUD's counters. Each call answers as
// the part's front answers when the part is absent -- no advertisement shown (the failure
// callback runs), the item placed on a free cell as it is, nothing done -- so the shop's code
// does not change when a part joins the game; only the forwarding here does.
#include "engine/core/Delegate.h"

#include <cstdint>

class ShopLinks {
public:
    using Done = Engine::Delegate<void()>;

    // Advertisements; onCompleted runs at most once, when the advertisement pays (a rewarded
    // video) or closes (a full-screen one); onFailed only when no advertisement service exists.
    static bool IsRewardVideoAvailable(const void* owner);
    static bool IsFullScreenAvailable(const void* owner);
    static void ExecuteRewardAds(const void* owner, Done onCompleted, Done onFailed = {});
    static void ExecuteFullScreenAds(const void* owner, Done onCompleted, Done onFailed = {});

    // The purchase on the board: a shop box holding an item of the level, on a random free cell
    // (nothing when the board is full or absent).
    static void SetBoxReward(std::int32_t itemLevel);

    // HUD counters while the shop is open (coins) and after (level).
    static void EnableHubCoins();
    static void EnableHubLevel();
};
