#pragma once
// The board's announcement of a newly reached highest item level on the unlock screen
// (UnlockManager), a feature of its own. The unlock feature installs its IUnlockManager when it
// wakes and keeps the token for as long as it lives; without it nothing is announced (the new
// level is still recorded by the board).
#include "framework/interface/Front.h"

#include <cstdint>

class IUnlockManager {
public:
    virtual ~IUnlockManager() = default;
    virtual void UnlockItemLevel(std::int32_t level) = 0; // fill the dialog with that level's item
    virtual void EnableHud() = 0;                         // open it as the current dialog
};
using UnlockFront = Kestrel::Framework::Interface::Front<IUnlockManager>;

class UnlockManagerExtension {
public:
    // Called in this order when the board reaches a new highest level.
    static void UnlockItemLevel(std::int32_t level);
    static void EnableHud();
};
