#pragma once
// How the features that grant speed-up seconds (missions, the lucky wheel) reach the speed-up
// manager (SpeedUpManager), which is built on its own. The manager installs its AddSpeedUP when
// it wakes and keeps the returned holder as long as it lives; without one, a grant does nothing
// and no speed-up counts as running.
#include "engine/core/Delegate.h"
#include "game/core/InstalledOperations.h"

class SpeedUpManagerExtension {
public:
    struct Operations {
        Engine::Delegate<void(int)> AddSpeedUP;
        Engine::Delegate<bool()> IsEnableSpeedUp;
    };
    using Installed = InstalledOperations<Operations>;
    [[nodiscard]] static Installed Install(Operations operations);

    // Adds seconds of speed-up (the manager caps the total).
    static void AddSpeedUP(int seconds);
    static bool IsEnableSpeedUp();
};
