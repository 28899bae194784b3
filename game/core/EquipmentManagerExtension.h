#pragma once
// The questions of the game-progress code to the equipment manager (EquipmentManager), which
// is built on its own. Without an equipment manager loaded every ability counts as 0 %, as the
// game's other fronts answer neutrally when their scene singleton is absent: the manager
// installs its answer when it wakes and removes it when it goes.
#include "engine/core/Delegate.h"
#include "game/core/EquipmentEnums.h"

class EquipmentManagerExtension {
public:
    using PercentQuery = Engine::Delegate<float(EquipmentEnums::AbilityId)>;

    // Installation by the equipment manager; Uninstall only removes the owner's own.
    static void Install(const void* owner, PercentQuery getPercents);
    static void Uninstall(const void* owner);
    static bool IsInstalled();

    // The percentage (a fraction: 0.25 is 25 %) of an ability; 0 without a manager.
    static float GetPercents(EquipmentEnums::AbilityId id);
};
