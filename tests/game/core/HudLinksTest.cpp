// The HUD's links to the screens it opens and to the missions' answer: installation by owner,
// opening only what is installed, and the neutral answers while nothing is.
#include "game/core/HudLinks.h"

#include <gtest/gtest.h>

namespace {

using Screen = HudLinks::Screen;

class HudLinksTest : public ::testing::Test {
protected:
    // The links are static and outlast the fixture, while the openers capture its address. Each
    // screen is therefore cleared for both owners, whichever of them a test used; removing for an
    // owner that installed nothing has no effect.
    void TearDown() override {
        for (std::size_t i = 0; i < HudLinks::ScreenCount; ++i) {
            HudLinks::UninstallScreen(static_cast<Screen>(i), &first);
            HudLinks::UninstallScreen(static_cast<Screen>(i), &second);
        }
        HudLinks::UninstallMissionQuery(&first);
        HudLinks::UninstallMissionQuery(&second);
    }
    // Each counter has two jobs: its address identifies an owner, and its value counts how often
    // that owner's opener ran.
    int first = 0;
    int second = 0;
};

TEST_F(HudLinksTest, OnlyAnInstalledScreenOpens) {
    EXPECT_FALSE(HudLinks::IsScreenInstalled(Screen::Shop)) << "nothing installed at first";
    EXPECT_FALSE(HudLinks::OpenScreen(Screen::Shop)) << "an absent screen does not open";
    HudLinks::InstallScreen(Screen::Shop, &first, [this] { ++first; });
    EXPECT_TRUE(HudLinks::OpenScreen(Screen::Shop)) << "the installed one opens";
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(HudLinks::OpenScreen(Screen::Mission)) << "other screens stay absent";
    // ScreenCount is one past the last valid screen, so this and the 99 below check that values
    // outside the range are refused and not used to look up an opener.
    EXPECT_FALSE(HudLinks::OpenScreen(static_cast<Screen>(HudLinks::ScreenCount)))
        << "a value outside opens nothing";
    EXPECT_FALSE(HudLinks::IsScreenInstalled(static_cast<Screen>(99)));
}

// The second installation replaces the first, so the late removal by the first owner no longer
// matches and is ignored. The older opener does not come back afterwards: once the second owner
// leaves, the screen is absent. This differs from the fronts, where the older installation takes
// over again.
TEST_F(HudLinksTest, UninstallRemovesOnlyTheOwnersOpener) {
    HudLinks::InstallScreen(Screen::WheelLucky, &first, [this] { ++first; });
    HudLinks::InstallScreen(Screen::WheelLucky, &second, [this] { ++second; }); // a newer wheel
    HudLinks::UninstallScreen(Screen::WheelLucky, &first);                      // the old one goes late
    EXPECT_TRUE(HudLinks::OpenScreen(Screen::WheelLucky)) << "the newer wheel is kept";
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
    HudLinks::UninstallScreen(Screen::WheelLucky, &second);
    EXPECT_FALSE(HudLinks::OpenScreen(Screen::WheelLucky));
}

// The opener removes its own entry and then still uses its captured pointer. OpenScreen must
// therefore keep the callable alive until it returns, or the increment would read a destroyed
// capture.
TEST_F(HudLinksTest, AScreenMayRemoveItselfWhileOpening) {
    HudLinks::InstallScreen(Screen::Settings, &first, [this] {
        HudLinks::UninstallScreen(Screen::Settings, &first);
        ++first;
    });
    EXPECT_TRUE(HudLinks::OpenScreen(Screen::Settings));
    EXPECT_EQ(first, 1) << "the opener ran to its end";
    EXPECT_FALSE(HudLinks::IsScreenInstalled(Screen::Settings));
}

// The query follows the same ownership rule as the screens: only the address that installed it can
// remove it, and without one the answer is false.
TEST_F(HudLinksTest, MissionAnswerIsFalseWithoutAMissionsManager) {
    EXPECT_FALSE(HudLinks::IsHaveMissionCompleted()) << "no missions manager: nothing completed";
    HudLinks::InstallMissionQuery(&first, [] { return true; });
    EXPECT_TRUE(HudLinks::IsHaveMissionCompleted());
    HudLinks::UninstallMissionQuery(&second);
    EXPECT_TRUE(HudLinks::IsHaveMissionCompleted()) << "another owner cannot remove it";
    HudLinks::UninstallMissionQuery(&first);
    EXPECT_FALSE(HudLinks::IsHaveMissionCompleted());
}

} // namespace
