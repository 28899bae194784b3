#pragma once
// The HUD's calls into the screens and features it opens or asks, which are built on their own:
// the shop, speed-up, fuel exchange, diamond shop, lucky wheel, settings and missions screens,
// and the missions' "is a mission completed" question for the badge. A screen installs its
// opener when it wakes and removes it when it goes; while a screen is absent its opener does
// nothing, and without a missions manager no mission counts as completed -- the neutral answers
// of the game's other fronts. The HUD itself never needs to know which screens the scene holds.
#include "engine/core/Delegate.h"

#include <cstddef>

class HudLinks {
public:
    // The screens the HUD's buttons open (UIGameManager's openers, in the same order).
    enum class Screen : std::size_t {
        Shop,         // OpenShop: the shop's EnableShop
        SpeedUp,      // OpenSpeedUp: the speed-up panel's EnableHud
        TradeCoca,    // OpenTradeCoca: the fuel exchange's EnableHud
        DiamondsShop, // OpenDiamondsShop: the diamond shop's EnableHud
        WheelLucky,   // OpenWheelLucky: the lucky wheel's EnableWheelLuckyManager
        Settings,     // OpenSettings: the settings panel's EnableHud
        Mission,      // OpenMission: the missions screen's EnableHud
    };
    static constexpr std::size_t ScreenCount = 7;

    using Opener = Engine::Delegate<void()>;
    using MissionQuery = Engine::Delegate<bool()>;

    // Screens: installation by the screen; Uninstall only removes the owner's own opener.
    static void InstallScreen(Screen screen, const void* owner, Opener open);
    static void UninstallScreen(Screen screen, const void* owner);
    static bool IsScreenInstalled(Screen screen);
    // Opens the screen; false (and nothing done) while it is absent or for a value outside the
    // enumeration.
    static bool OpenScreen(Screen screen);

    // The missions' answer: installed by the missions manager, false while there is none.
    static void InstallMissionQuery(const void* owner, MissionQuery isHaveMissionCompleted);
    static void UninstallMissionQuery(const void* owner);
    static bool IsHaveMissionCompleted();
};
