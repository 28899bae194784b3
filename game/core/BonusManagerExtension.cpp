/*
 * Hands the position to the installed bonus service, without the owner.
 */
#include "game/core/BonusManagerExtension.h"

void BonusManagerExtension::PostPositionBonusReward(const void* owner, Engine::Vector3 position) {
    (void)owner;
    BonusFront::Call(&IBonusService::PostPositionBonusReward, position);
}
