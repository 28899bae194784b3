/*
 * Passes a bonus reward position to the BonusManager, or drops it when there is none.
 */
#include "game/board/BonusManagerExtension.h"

#include "game/board/BonusManager.h"

void BonusManagerExtension::PostPositionBonusReward(const void* owner, Engine::Vector3 position) {
    (void)owner;
    if (BonusManager* bonus = BonusManager::InstanceLookup())
        bonus->PostPositionBonusReward(position);
}
