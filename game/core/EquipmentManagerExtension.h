#pragma once
// The questions of the game-progress code to the equipment manager (EquipmentManager), which
// is built on its own. Without an equipment manager loaded every ability counts as 0 %, as the
// game's other fronts answer neutrally when their scene singleton is absent: the manager
// installs its answer when it wakes and keeps the returned holder for as long as it lives.
#include "engine/core/Delegate.h"
#include "game/core/InstalledOperations.h"
#include "game/core/EquipmentEnums.h"

class EquipmentManagerExtension {
public:
    using PercentQuery = Engine::Delegate<float(EquipmentEnums::AbilityId)>;

    struct Operations {
        PercentQuery GetPercents;
    };

    // Installation for as long as the returned holder lives; the newest installed answers.
    using Installed = InstalledOperations<Operations>;
    [[nodiscard]] static Installed Install(PercentQuery getPercents);
    static bool IsInstalled();

    // The percentage (a fraction: 0.25 is 25 %) of an ability; 0 without a manager.
    static float GetPercents(EquipmentEnums::AbilityId id);
};
