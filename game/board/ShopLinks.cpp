/*
 * Forwards the shop's requests to the advertisement front, the board and the HUD front, and keeps
 * no state. The board is looked up anew for each purchase, and without one the call does nothing.
 */
#include "game/board/ShopLinks.h"

#include "ads/AdManagerExtension.h"
#include "game/app/UIGameManagerExtension.h"
#include "game/board/GameManager.h"

bool ShopLinks::IsRewardVideoAvailable(const void* owner) {
    return AdManagerExtension::IsRewardVideoAvailable(owner);
}

bool ShopLinks::IsFullScreenAvailable(const void* owner) {
    return AdManagerExtension::IsFullScreenAvailable(owner);
}

void ShopLinks::ExecuteRewardAds(const void* owner, Done onCompleted, Done onFailed) {
    // Both callbacks are moved along, since this layer neither runs nor stores them.
    AdManagerExtension::ExecuteRewardAds(owner, std::move(onCompleted), std::move(onFailed));
}

void ShopLinks::ExecuteFullScreenAds(const void* owner, Done onCompleted, Done onFailed) {
    AdManagerExtension::ExecuteFullScreenAds(owner, std::move(onCompleted), std::move(onFailed));
}

void ShopLinks::SetBoxReward(std::int32_t itemLevel) {
    if (GameManager* board = GameManager::InstanceLookup())
        board->SetBoxReward(itemLevel);
}

void ShopLinks::EnableHubCoins() {
    UIGameManagerExtension::EnableHubCoins();
}

void ShopLinks::EnableHubLevel() {
    UIGameManagerExtension::EnableHubLevel();
}
