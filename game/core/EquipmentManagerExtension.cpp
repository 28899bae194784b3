/*
 * Forwards equipment questions to the operations currently installed, and gives a neutral answer
 * when there are none. Install wraps a set of delegates in a holder whose lifetime is that of the
 * installation. Each question fetches the current set through Current, takes the one delegate it
 * needs and calls it if it is not empty.
 */
#include "game/core/EquipmentManagerExtension.h"

namespace {

// Null while nothing is installed, so every caller tests the result before reading a delegate from
// it.
const EquipmentManagerExtension::Operations* Current() {
    return EquipmentManagerExtension::Installed::Front::Get();
}

} // namespace

EquipmentManagerExtension::Installed EquipmentManagerExtension::Install(Operations operations) {
    return Installed(std::move(operations));
}

// The other four delegates stay empty, and the calls below treat an empty delegate like a missing
// manager: GetLevel gives 0 and IsUnlockedToBuy gives false.
EquipmentManagerExtension::Installed EquipmentManagerExtension::Install(PercentQuery getPercents) {
    Operations operations;
    operations.GetPercents = std::move(getPercents);
    return Installed(std::move(operations));
}

bool EquipmentManagerExtension::IsInstalled() {
    return Installed::Front::IsInstalled();
}

// Each call copies its delegate first: the answer may uninstall the front while it runs.

float EquipmentManagerExtension::GetPercents(EquipmentEnums::AbilityId id) {
    const Operations* operations = Current();
    // Both a missing installation and an unset operation end as an empty delegate, so the single
    // test below covers the two cases.
    const PercentQuery query = operations != nullptr ? operations->GetPercents : PercentQuery{};
    return query ? query(id) : 0.0f;
}

std::int32_t EquipmentManagerExtension::GetLevel(EquipmentEnums::AbilityId id) {
    const Operations* operations = Current();
    const LevelQuery query = operations != nullptr ? operations->GetLevel : LevelQuery{};
    return query ? query(id) : 0;
}

bool EquipmentManagerExtension::IsBuyCompleted(EquipmentEnums::AbilityId id, std::int32_t level) {
    const Operations* operations = Current();
    const LevelCheck check = operations != nullptr ? operations->IsBuyCompleted : LevelCheck{};
    return check ? check(id, level) : false;
}

bool EquipmentManagerExtension::IsUnlockedToBuy(EquipmentEnums::AbilityId id, std::int32_t level) {
    const Operations* operations = Current();
    const LevelCheck check = operations != nullptr ? operations->IsUnlockedToBuy : LevelCheck{};
    return check ? check(id, level) : false;
}

void EquipmentManagerExtension::SetAbility(EquipmentEnums::AbilityId id, std::int32_t level) {
    const Operations* operations = Current();
    const Purchase purchase = operations != nullptr ? operations->SetAbility : Purchase{};
    if (purchase)
        purchase(id, level);
}
