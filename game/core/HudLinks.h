#pragma once
// The HUD's calls into the screens and features it opens or asks, which are built on their own:
// the shop, speed-up, fuel exchange, diamond shop, lucky wheel, settings and missions screens,
// and the missions' "is a mission completed" question for the badge. Each screen has a front of
// its own (one interface per Screen value): the screen implements IScreen<its value>, installs
// it when it wakes and keeps the token as a member, so that the opener goes with the screen.
// While a screen is absent its opener does nothing, and without a missions manager no mission
// counts as completed -- the neutral answers of the game's other fronts. The HUD itself never
// needs to know which screens the scene holds.
#include "framework/interface/Front.h"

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

    // The screen of value S; a distinct type per value, so that each screen has its own front.
    template <Screen S> class IScreen {
    public:
        virtual ~IScreen() = default;
        virtual void OpenScreen() = 0; // the screen's own opener (EnableShop, EnableHud, ...)
    };
    template <Screen S> using ScreenFront = Kestrel::Framework::Interface::Front<IScreen<S>>;
    template <Screen S> using ScreenToken = typename ScreenFront<S>::Token;

    // Installs the screen's opener for as long as the token lives; the newest installed opens.
    template <Screen S> [[nodiscard]] static ScreenToken<S> InstallScreen(IScreen<S>& screen) {
        return ScreenFront<S>::Install(screen);
    }
    // False for a value outside the enumeration.
    static bool IsScreenInstalled(Screen screen);
    // The HUD's call: opens the screen; false (and nothing done) while it is absent or for a
    // value outside the enumeration.
    static bool OpenScreen(Screen screen);

    // The missions' answer for the badge.
    class IMissionQuery {
    public:
        virtual ~IMissionQuery() = default;
        virtual bool IsHaveMissionCompleted() const = 0;
    };
    using MissionQueryFront = Kestrel::Framework::Interface::Front<IMissionQuery>;
    // Installed by the missions manager for as long as the token lives.
    [[nodiscard]] static MissionQueryFront::Token InstallMissionQuery(IMissionQuery& query);
    // False while no missions manager is installed.
    static bool IsHaveMissionCompleted();
};
