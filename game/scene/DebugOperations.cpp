/*
 * Forwards debug commands to the wallet, the game actions and the stored player data, keeping no
 * state of its own.
 */
#include "game/scene/DebugOperations.h"

#include "game/core/Wallet.h"

#include "game/core/ActionManagerExtension.h"
#include "game/core/GameActionManager.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"

void DebugOperations::AddGold(double value, std::int32_t unit) {
    Wallet::AddCoins({value, unit});
}

void DebugOperations::AddDiamonds(std::int32_t value) {
    Wallet::AddDiamonds(value);
}

void DebugOperations::LevelUp() {
    // Looked up on each call instead of being kept, so a change of scene leaves no stale pointer
    // here.
    if (GameActionManager* actions = GameActionManager::InstanceLookup())
        actions->LevelUp();
}

void DebugOperations::AddMultiRewardCoins(int time) {
    if (GameActionManager* actions = GameActionManager::InstanceLookup())
        actions->SetMultiRewardCoins(time);
}

void DebugOperations::ClearPlayerData() {
    PlayerData::Clear();
}
