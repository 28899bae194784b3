#pragma once
// The questions of the game-progress code and the board to the equipment manager
// (EquipmentManager), which is built on its own. Without an equipment manager loaded every
// ability counts as 0 % and every equipment colour is white, as the game's other fronts answer
// neutrally when their scene singleton is absent: the manager installs its answers when it wakes
// and keeps the returned holder for as long as it lives.
#include "engine/core/Delegate.h"
#include "engine/render/Color.h"
#include "game/core/EquipmentEnums.h"
#include "game/core/InstalledOperations.h"

#include <cstdint>

class EquipmentManagerExtension {
public:
    using PercentQuery = Engine::Delegate<float(EquipmentEnums::AbilityId)>;
    using ColorQuery = Engine::Delegate<Engine::Color(EquipmentEnums::AbilityId, std::int32_t)>;

    struct Operations {
        PercentQuery GetPercents;
        ColorQuery GetColor; // the colour of an ability's picture at a level
    };

    // Installation for as long as the returned holder lives; the newest installed answers.
    using Installed = InstalledOperations<Operations>;
    [[nodiscard]] static Installed Install(Operations operations);
    [[nodiscard]] static Installed Install(PercentQuery getPercents); // colours stay white
    static bool IsInstalled();

    // The percentage (a fraction: 0.25 is 25 %) of an ability; 0 without a manager.
    static float GetPercents(EquipmentEnums::AbilityId id);
    // The colour of an ability's picture at a level; white without a manager or a record.
    static Engine::Color GetColor(EquipmentEnums::AbilityId id, std::int32_t level);
};
