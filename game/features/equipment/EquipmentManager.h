#pragma once
// The owned equipment: per ability (IncreaseEarnCoins, DiscountBuy, MultiRewardCoins) the level
// bought and the percentage it gives, and the answers the rest of the game asks through
// EquipmentManagerExtension while the manager is awake. One per scene (Singleton).
//
// Levels are stored as ints under the ability's key ("increase_earn_coins", "discount_buy",
// "multi_reward_coins"; 0 when absent) and only ever set by a purchase. The percentage of a
// level is the Value of its record in the equipment table, 0 for level 0 -- except
// MultiRewardCoins, which gives the table's base record (_EquipmentMultiRewardCoins) until a
// level of it is owned, and its level's record from then on, so that buying its levels
// strengthens the multiplied coins.
//
// At start (Start, once every other part is awake and listening) the manager announces the
// percentages: UpdateEarningCoins and UpdateDiscountBuy.
#include "engine/scene/Singleton.h"
#include "game/core/EquipmentEnums.h"
#include "game/core/EquipmentManagerExtension.h"

#include <cstdint>
#include <memory>
#include <vector>

class EquipmentGroupData;

class EquipmentManager : public Singleton<EquipmentManager> {
public:
    struct EquipmentProperty {
        EquipmentEnums::AbilityId id = EquipmentEnums::AbilityId::None;
        float percent = 0.0f;
        std::int32_t level = 0;
    };

    EquipmentManager() = default;
    EquipmentManager(const EquipmentManager& other); // the scene data only

    // ---- Scene data ----------------------------------------------------------------------------
    const EquipmentGroupData* _EquipmentData = nullptr;
    std::shared_ptr<const void> _SceneData; // keeps the table alive

    // ---- Questions -----------------------------------------------------------------------------
    float GetPercents(EquipmentEnums::AbilityId id) const; // 0 for an ability without an entry
    std::int32_t GetLevel(EquipmentEnums::AbilityId id) const;
    bool IsBuyCompleted(EquipmentEnums::AbilityId id, std::int32_t level) const;  // owned >= level
    bool IsUnlockedToBuy(EquipmentEnums::AbilityId id, std::int32_t level) const; // owned + 1 >= level

    // ---- Purchases -----------------------------------------------------------------------------
    // Records a bought level: level, percentage, the stored int, then UpdateEarningCoins. A level
    // without a record of that ability changes nothing (a wrong call must not cost the player a
    // level already owned).
    void SetAbility(EquipmentEnums::AbilityId id, std::int32_t level);

    const std::vector<EquipmentProperty>& Properties() const { return _EquipmentProperties; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    EquipmentProperty* Find(EquipmentEnums::AbilityId id);
    const EquipmentProperty* Find(EquipmentEnums::AbilityId id) const;
    float PercentOf(EquipmentEnums::AbilityId id, std::int32_t level) const;
    void Load();

    std::vector<EquipmentProperty> _EquipmentProperties;
    EquipmentManagerExtension::Installed m_Front; // while awake
};
