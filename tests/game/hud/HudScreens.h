#pragma once
// Screens for the HUD's openers in tests: one counting opener per screen, installed while the
// object lives (the newest install answers, so these take the place of the scene's own screens),
// and the removal of the scene's own screens.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/HudLinks.h"

#include <array>
#include <cstddef>
#include <tuple>
#include <utility>

template <HudLinks::Screen S> class CountingScreen : public HudLinks::IScreen<S> {
public:
    explicit CountingScreen(int* count) : m_Count(count) {}
    void OpenScreen() override { ++*m_Count; }

private:
    int* m_Count;
};

template <class Indices> class CountingScreensOf;
template <std::size_t... N> class CountingScreensOf<std::index_sequence<N...>> {
public:
    CountingScreensOf()
        : m_Screens(&opened[N]...),
          m_Tokens(HudLinks::InstallScreen<static_cast<HudLinks::Screen>(N)>(std::get<N>(m_Screens))...) {}
    CountingScreensOf(const CountingScreensOf&) = delete;
    CountingScreensOf& operator=(const CountingScreensOf&) = delete;

    int Opened(HudLinks::Screen screen) const { return opened[static_cast<std::size_t>(screen)]; }
    int Total() const { return (opened[N] + ...); }

    std::array<int, sizeof...(N)> opened{}; // before the screens that count into it

private:
    std::tuple<CountingScreen<static_cast<HudLinks::Screen>(N)>...> m_Screens;
    std::tuple<HudLinks::ScreenToken<static_cast<HudLinks::Screen>(N)>...> m_Tokens; // go first
};
using CountingScreens = CountingScreensOf<std::make_index_sequence<HudLinks::ScreenCount>>;

// Destroys the scene component behind every installed screen; the screens are gone once the
// frame has ended (their tokens go with them).
template <std::size_t... N> void DestroySceneScreens(std::index_sequence<N...>) {
    (
        [] {
            auto* screen = HudLinks::ScreenFront<static_cast<HudLinks::Screen>(N)>::Get();
            if (auto* component = dynamic_cast<Engine::Component*>(screen))
                Engine::Object::Destroy(component);
        }(),
        ...);
}
inline void DestroySceneScreens() {
    DestroySceneScreens(std::make_index_sequence<HudLinks::ScreenCount>{});
}
