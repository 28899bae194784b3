/*
 * Forwards the board's unlock announcements to the installed IUnlockManager through UnlockFront.
 */
#include "game/core/UnlockManagerExtension.h"

void UnlockManagerExtension::UnlockItemLevel(std::int32_t level) {
    UnlockFront::Call(&IUnlockManager::UnlockItemLevel, level);
}

void UnlockManagerExtension::EnableHud() {
    UnlockFront::Call(&IUnlockManager::EnableHud);
}
