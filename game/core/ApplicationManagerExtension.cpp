/*
 * Routes the call without arguments to the operations installed at that moment, and applies the
 * rule that takes the experience goal from a level table.
 */
#include "game/core/ApplicationManagerExtension.h"

#include "game/core/Contains.h"
#include "game/core/LevelData.h"
#include "game/core/PlayerData.h"

ApplicationManagerExtension::Installed ApplicationManagerExtension::Install(Operations operations) {
    return Installed(std::move(operations));
}

bool ApplicationManagerExtension::IsInstalled() {
    return Installed::Front::IsInstalled();
}

void ApplicationManagerExtension::LoadLevelParameter() {
    const Operations* operations = Installed::Front::Get();
    if (operations == nullptr)
        return;
    // Works on a local copy, so nothing is read through the operations pointer once the call has
    // started.
    const Engine::Delegate<void()> call = operations->LoadLevelParameter;
    if (call)
        call();
}

void ApplicationManagerExtension::LoadLevelParameter(const LevelData& levelData) {
    Contains::ExpNeedReach = levelData.GetExpWithLevel(PlayerData::Level);
}
