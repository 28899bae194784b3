/*
 * Keeps the owned level and percentage of each ability in memory and answers questions from there.
 * Awake creates the entries, loads the stored levels and only then installs the answers behind
 * EquipmentManagerExtension; OnDestroy withdraws them. SetAbility is the one way a level changes
 * afterwards, and it updates memory, the store and the listeners in that order.
 */
#include "game/features/equipment/EquipmentManager.h"

#include "engine/log/Debug.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/EquipmentData.h"

#include <fmt/format.h>

using AbilityId = EquipmentEnums::AbilityId;

// Leaves out the entries and the installed answers, so a copy builds its own in Awake instead of
// sharing a registration.
EquipmentManager::EquipmentManager(const EquipmentManager& other)
    : Singleton<EquipmentManager>(other), _EquipmentData(other._EquipmentData), _SceneData(other._SceneData) {
}

void EquipmentManager::Awake() {
    // Starts from an empty list so that waking again does not double the entries. The ids begin at
    // 1 because 0 is None.
    _EquipmentProperties.clear();
    for (int id = 1; id < EquipmentEnums::GetLength(); ++id)
        _EquipmentProperties.push_back({static_cast<AbilityId>(id), 0.0f, 0});
    // Must come before Install, or an early question would be answered with level 0.
    Load();
    EquipmentManagerExtension::Operations operations;
    operations.GetPercents = {this, &EquipmentManager::GetPercents};
    operations.GetLevel = {this, &EquipmentManager::GetLevel};
    operations.IsBuyCompleted = {this, &EquipmentManager::IsBuyCompleted};
    operations.IsUnlockedToBuy = {this, &EquipmentManager::IsUnlockedToBuy};
    operations.SetAbility = {this, &EquipmentManager::SetAbility};
    m_Front = EquipmentManagerExtension::Install(std::move(operations));
}

void EquipmentManager::Start() {
    ActionManagerExtension::PostActionEvent<ActionEnums::ActionID::UpdateEarningCoins>(this);
    ActionManagerExtension::PostActionEvent<ActionEnums::ActionID::UpdateDiscountBuy>(this);
}

void EquipmentManager::OnDestroy() {
    m_Front.Reset();
}

// A stored -3 becomes level 0 in memory, while the store itself is not rewritten. A level without
// a record is kept, but gives the fallback of PercentOf.
void EquipmentManager::Load() {
    for (EquipmentProperty& property : _EquipmentProperties) {
        const std::int32_t stored = Engine::PlayerPrefs::GetInt(EquipmentEnums::GetKey(property.id), 0);
        // A damaged save (negative, or beyond the table) keeps what it can: no level below 0.
        property.level = stored < 0 ? 0 : stored;
        property.percent = PercentOf(property.id, property.level);
    }
}

// An owned level's record wins; the base record of MultiRewardCoins is the fallback for level 0 or
// a level without a record. Without a table the result is 0.
float EquipmentManager::PercentOf(AbilityId id, std::int32_t level) const {
    const EquipmentData* record =
        _EquipmentData != nullptr && level >= 1 ? _EquipmentData->GetDataItemWithLevel(id, level) : nullptr;
    if (record != nullptr)
        return record->Value;
    if (id == AbilityId::MultiRewardCoins && _EquipmentData != nullptr)
        return _EquipmentData->_EquipmentMultiRewardCoins.Value;
    return 0.0f;
}

// The pointer refers into the vector, which only Awake refills, so it should not be kept. Before
// Awake it is null, and the questions answer 0 or false.
EquipmentManager::EquipmentProperty* EquipmentManager::Find(AbilityId id) {
    for (EquipmentProperty& property : _EquipmentProperties)
        if (property.id == id)
            return &property;
    return nullptr;
}

const EquipmentManager::EquipmentProperty* EquipmentManager::Find(AbilityId id) const {
    for (const EquipmentProperty& property : _EquipmentProperties)
        if (property.id == id)
            return &property;
    return nullptr;
}

// --- Questions -----------------------------------------------------------------------------------

float EquipmentManager::GetPercents(AbilityId id) const {
    const EquipmentProperty* property = Find(id);
    return property != nullptr ? property->percent : 0.0f;
}

std::int32_t EquipmentManager::GetLevel(AbilityId id) const {
    const EquipmentProperty* property = Find(id);
    return property != nullptr ? property->level : 0;
}

bool EquipmentManager::IsBuyCompleted(AbilityId id, std::int32_t level) const {
    const EquipmentProperty* property = Find(id);
    return property != nullptr && property->level >= level;
}

// With level 2 owned, levels up to 3 give true and 4 gives false. Levels already owned give true
// as well, so IsBuyCompleted is needed to tell them apart.
bool EquipmentManager::IsUnlockedToBuy(AbilityId id, std::int32_t level) const {
    const EquipmentProperty* property = Find(id);
    return property != nullptr && property->level + 1 >= level;
}

// --- Purchases -----------------------------------------------------------------------------------

void EquipmentManager::SetAbility(AbilityId id, std::int32_t level) {
    EquipmentProperty* property = Find(id);
    if (property == nullptr)
        return;
    const EquipmentData* record =
        _EquipmentData != nullptr ? _EquipmentData->GetDataItemWithLevel(id, level) : nullptr;
    if (record == nullptr) {
        Engine::Debug::LogWarning(fmt::format("equipment: no record of {} level {}; nothing recorded",
                                              EquipmentEnums::GetKey(id), level));
        return;
    }
    // Reached only with a record in hand. Whether the level may be bought is for the caller to
    // ask, as IsUnlockedToBuy is not consulted here.
    property->level = level;
    property->percent = record->Value;
    Engine::PlayerPrefs::SetInt(EquipmentEnums::GetKey(id), level);
    // Posted last, so a listener that asks for the percentage gets the new one.
    ActionManagerExtension::PostActionEvent<ActionEnums::ActionID::UpdateEarningCoins>(this);
}
