#include "game/scene/DebugOperations.h"

#include "game/core/ActionManagerExtension.h"
#include "game/core/GameActionManager.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"

void DebugOperations::AddGold(double value, std::int32_t unit) {
    Helper::AddValue(PlayerData::Coins, PlayerData::CoinUnit, value, unit);
    PlayerData::SaveCoins();
    ActionManagerExtension::PostActionEvent(nullptr, ActionEnums::ActionID::RefreshUICoins);
}

void DebugOperations::LevelUp() {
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
