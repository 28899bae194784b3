#include "game/board/ShopLinks.h"

#include "game/board/GameManager.h"

bool ShopLinks::IsRewardVideoAvailable(const void* owner) {
    (void)owner;
    return true;
}

bool ShopLinks::IsFullScreenAvailable(const void* owner) {
    (void)owner;
    return false;
}

void ShopLinks::ExecuteRewardAds(const void* owner, Done onCompleted, Done onFailed) {
    (void)owner;
    (void)onCompleted;
    if (onFailed)
        onFailed();
}

void ShopLinks::ExecuteFullScreenAds(const void* owner, Done onCompleted, Done onFailed) {
    (void)owner;
    (void)onCompleted;
    if (onFailed)
        onFailed();
}

void ShopLinks::SetBoxReward(std::int32_t itemLevel) {
    GameManager* board = GameManager::InstanceLookup();
    if (board == nullptr || !board->IsFreeIndexGrid())
        return;
    const Vector2Int cell = board->GetFreeIndexGrid();
    board->SetBaseItemGrid(board->GetItemDefinition(itemLevel), cell.x, cell.y);
}

void ShopLinks::EnableHubCoins() {}

void ShopLinks::EnableHubLevel() {}
