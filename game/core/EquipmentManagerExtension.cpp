#include "game/core/EquipmentManagerExtension.h"

namespace {

struct Installed {
    const void* owner = nullptr;
    EquipmentManagerExtension::PercentQuery getPercents;
};

Installed& Current() {
    static Installed installed;
    return installed;
}

} // namespace

void EquipmentManagerExtension::Install(const void* owner, PercentQuery getPercents) {
    Current() = Installed{owner, std::move(getPercents)};
}

void EquipmentManagerExtension::Uninstall(const void* owner) {
    if (Current().owner == owner)
        Current() = Installed{};
}

bool EquipmentManagerExtension::IsInstalled() {
    return Current().owner != nullptr;
}

float EquipmentManagerExtension::GetPercents(EquipmentEnums::AbilityId id) {
    const PercentQuery query = Current().getPercents;
    return query ? query(id) : 0.0f;
}
