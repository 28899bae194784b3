/*
 * Keeps one opener per screen and one mission query in static storage, each beside the owner that
 * installed it. Installing replaces whatever the slot held, uninstalling clears it only for the
 * matching owner, and opening or asking runs a copy of the stored call.
 */
#include "game/core/HudLinks.h"

#include <array>

namespace {

template <typename Call> struct Installed {
    const void* owner = nullptr;
    Call call;
};

// Built on first use, so an install made during another file's static initialisation still finds a
// constructed array.
std::array<Installed<HudLinks::Opener>, HudLinks::ScreenCount>& Screens() {
    static std::array<Installed<HudLinks::Opener>, HudLinks::ScreenCount> screens;
    return screens;
}

Installed<HudLinks::MissionQuery>& Missions() {
    static Installed<HudLinks::MissionQuery> missions;
    return missions;
}

// Null for a value outside the enumeration, such as 7, so callers test the slot first.
Installed<HudLinks::Opener>* Slot(HudLinks::Screen screen) {
    const auto index = static_cast<std::size_t>(screen);
    return index < HudLinks::ScreenCount ? &Screens()[index] : nullptr;
}

} // namespace

void HudLinks::InstallScreen(Screen screen, const void* owner, Opener open) {
    if (Installed<Opener>* slot = Slot(screen))
        *slot = {owner, std::move(open)};
}

void HudLinks::UninstallScreen(Screen screen, const void* owner) {
    Installed<Opener>* slot = Slot(screen);
    // A late uninstall by an earlier owner must not remove its successor's opener.
    if (slot != nullptr && slot->owner == owner)
        *slot = {};
}

bool HudLinks::IsScreenInstalled(Screen screen) {
    const Installed<Opener>* slot = Slot(screen);
    return slot != nullptr && slot->call;
}

bool HudLinks::OpenScreen(Screen screen) {
    const Installed<Opener>* slot = Slot(screen);
    if (slot == nullptr || !slot->call)
        return false;
    // A copy: the screen may uninstall itself (or another) while it opens.
    const Opener open = slot->call;
    open();
    return true;
}

void HudLinks::InstallMissionQuery(const void* owner, MissionQuery isHaveMissionCompleted) {
    Missions() = {owner, std::move(isHaveMissionCompleted)};
}

void HudLinks::UninstallMissionQuery(const void* owner) {
    if (Missions().owner == owner)
        Missions() = {};
}

bool HudLinks::IsHaveMissionCompleted() {
    // Copied as in OpenScreen, because the query may uninstall itself while it runs.
    const MissionQuery query = Missions().call;
    return query ? query() : false;
}
