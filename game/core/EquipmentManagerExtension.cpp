#include "game/core/EquipmentManagerExtension.h"

EquipmentManagerExtension::Installed EquipmentManagerExtension::Install(Operations operations) {
    return Installed(std::move(operations));
}

EquipmentManagerExtension::Installed EquipmentManagerExtension::Install(PercentQuery getPercents) {
    return Installed(Operations{std::move(getPercents), {}});
}

bool EquipmentManagerExtension::IsInstalled() {
    return Installed::Front::IsInstalled();
}

float EquipmentManagerExtension::GetPercents(EquipmentEnums::AbilityId id) {
    const Operations* operations = Installed::Front::Get();
    if (operations == nullptr)
        return 0.0f;
    const PercentQuery query = operations->GetPercents;
    return query ? query(id) : 0.0f;
}

Engine::Color EquipmentManagerExtension::GetColor(EquipmentEnums::AbilityId id, std::int32_t level) {
    const Engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const Operations* operations = Installed::Front::Get();
    if (operations == nullptr)
        return white;
    // Called without a copy: a colour query never uninstalls its manager.
    return operations->GetColor ? operations->GetColor(id, level) : white;
}
