#include "game/core/EquipmentManagerExtension.h"

EquipmentManagerExtension::Installed EquipmentManagerExtension::Install(PercentQuery getPercents) {
    return Installed(Operations{std::move(getPercents)});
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
