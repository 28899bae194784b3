#include "game/core/ApplicationManagerExtension.h"

#include "game/core/Contains.h"
#include "game/core/LevelData.h"
#include "game/core/PlayerData.h"

namespace {

struct Installed {
    const void* owner = nullptr;
    ApplicationManagerExtension::Operations operations;
};

Installed& Current() {
    static Installed installed;
    return installed;
}

} // namespace

void ApplicationManagerExtension::Install(const void* owner, Operations operations) {
    Current() = Installed{owner, std::move(operations)};
}

void ApplicationManagerExtension::Uninstall(const void* owner) {
    if (Current().owner == owner)
        Current() = Installed{};
}

bool ApplicationManagerExtension::IsInstalled() {
    return Current().owner != nullptr;
}

void ApplicationManagerExtension::LoadLevelParameter() {
    const Engine::Delegate<void()> call = Current().operations.LoadLevelParameter;
    if (call)
        call();
}

void ApplicationManagerExtension::LoadLevelParameter(const LevelData& levelData) {
    Contains::ExpNeedReach = levelData.GetExpWithLevel(PlayerData::Level);
}
