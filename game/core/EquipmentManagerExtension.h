#pragma once
// The questions of the game-progress code, the board and the shop to the equipment manager
// (EquipmentManager), which is built on its own. Without an equipment manager loaded every
// ability counts as 0 %, no level is owned, none can be bought and a purchase records nothing,
// as the game's other fronts answer neutrally when their scene singleton is absent: the manager
// installs its answers when it wakes and keeps the returned holder for as long as it lives.
#include "engine/core/Delegate.h"
#include "game/core/InstalledOperations.h"
#include "game/core/EquipmentEnums.h"

#include <cstdint>

class EquipmentManagerExtension {
public:
    using PercentQuery = Engine::Delegate<float(EquipmentEnums::AbilityId)>;
    using LevelQuery = Engine::Delegate<std::int32_t(EquipmentEnums::AbilityId)>;
    using LevelCheck = Engine::Delegate<bool(EquipmentEnums::AbilityId, std::int32_t)>;
    using Purchase = Engine::Delegate<void(EquipmentEnums::AbilityId, std::int32_t)>;

    struct Operations {
        PercentQuery GetPercents;
        LevelQuery GetLevel;
        LevelCheck IsBuyCompleted;
        LevelCheck IsUnlockedToBuy;
        Purchase SetAbility;
    };

    // Installation for as long as the returned holder lives; the newest installed answers.
    using Installed = InstalledOperations<Operations>;
    [[nodiscard]] static Installed Install(Operations operations);
    // Only the percentages (tests of the percentages' users); the rest answers neutrally.
    [[nodiscard]] static Installed Install(PercentQuery getPercents);
    static bool IsInstalled();

    // The percentage (a fraction: 0.25 is 25 %) of an ability; 0 without a manager.
    static float GetPercents(EquipmentEnums::AbilityId id);
    // The owned level of an ability; 0 without a manager.
    static std::int32_t GetLevel(EquipmentEnums::AbilityId id);
    // Owned level >= level; the next level to buy is owned + 1 (false without a manager).
    static bool IsBuyCompleted(EquipmentEnums::AbilityId id, std::int32_t level);
    static bool IsUnlockedToBuy(EquipmentEnums::AbilityId id, std::int32_t level);
    // Records a bought level (nothing without a manager).
    static void SetAbility(EquipmentEnums::AbilityId id, std::int32_t level);
};
