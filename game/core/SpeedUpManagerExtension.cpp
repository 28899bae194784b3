/*
 * Passes speed-up grants and queries to whichever operations are installed at the moment of the
 * call, with false as the answer to a query nobody takes.
 */
#include "game/core/SpeedUpManagerExtension.h"

SpeedUpManagerExtension::Installed SpeedUpManagerExtension::Install(Operations operations) {
    return Installed(std::move(operations));
}

void SpeedUpManagerExtension::AddSpeedUP(int seconds) {
    const Operations* operations = Installed::Front::Get();
    // No installation and an empty delegate end in the same test below.
    const auto add = operations != nullptr ? operations->AddSpeedUP : Engine::Delegate<void(int)>{};
    if (add)
        add(seconds);
}

bool SpeedUpManagerExtension::IsEnableSpeedUp() {
    const Operations* operations = Installed::Front::Get();
    const auto query = operations != nullptr ? operations->IsEnableSpeedUp : Engine::Delegate<bool()>{};
    return query ? query() : false;
}
