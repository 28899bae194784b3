#include "game/core/HudLinks.h"

#include <utility>

namespace {

using Screen = HudLinks::Screen;

static_assert(static_cast<std::size_t>(Screen::Mission) + 1 == HudLinks::ScreenCount,
              "ScreenCount counts every screen");

template <Screen S> HudLinks::IScreen<S>* Installed() {
    return HudLinks::ScreenFront<S>::Get();
}

template <Screen S> bool Open() {
    HudLinks::IScreen<S>* screen = Installed<S>();
    if (screen == nullptr)
        return false;
    // The screen object outlives its own call even if it uninstalls itself while it opens.
    screen->OpenScreen();
    return true;
}

// Runs `fn<S>()` for the screen of the run-time value; false outside the enumeration.
template <class Fn, std::size_t... N> bool Dispatch(Screen screen, Fn fn, std::index_sequence<N...>) {
    bool result = false;
    const auto index = static_cast<std::size_t>(screen);
    ((index == N ? (result = fn(std::integral_constant<Screen, static_cast<Screen>(N)>{}), true) : false) ||
     ...);
    return result;
}

template <class Fn> bool Dispatch(Screen screen, Fn fn) {
    return Dispatch(screen, fn, std::make_index_sequence<HudLinks::ScreenCount>{});
}

} // namespace

bool HudLinks::IsScreenInstalled(Screen screen) {
    return Dispatch(screen, [](auto s) { return Installed<decltype(s)::value>() != nullptr; });
}

bool HudLinks::OpenScreen(Screen screen) {
    return Dispatch(screen, [](auto s) { return Open<decltype(s)::value>(); });
}

HudLinks::MissionQueryFront::Token HudLinks::InstallMissionQuery(IMissionQuery& query) {
    return MissionQueryFront::Install(query);
}

bool HudLinks::IsHaveMissionCompleted() {
    return MissionQueryFront::CallOr(false, &IMissionQuery::IsHaveMissionCompleted);
}
