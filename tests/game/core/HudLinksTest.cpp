// The HUD's links to the screens it opens and to the missions' answer: a front per screen,
// opening only what is installed, the newest install answering, and the neutral answers while
// nothing is.
#include "game/core/HudLinks.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

namespace {

using Screen = HudLinks::Screen;

template <Screen S> struct Opener : HudLinks::IScreen<S> {
    void OpenScreen() override {
        ++opened;
        if (whileOpening)
            whileOpening();
    }
    int opened = 0;
    std::function<void()> whileOpening;
};

struct Missions : HudLinks::IMissionQuery {
    explicit Missions(bool answer) : answer(answer) {}
    bool IsHaveMissionCompleted() const override { return answer; }
    bool answer;
};

TEST(HudLinksTest, OnlyAnInstalledScreenOpens) {
    EXPECT_FALSE(HudLinks::IsScreenInstalled(Screen::Shop)) << "nothing installed at first";
    EXPECT_FALSE(HudLinks::OpenScreen(Screen::Shop)) << "an absent screen does not open";
    Opener<Screen::Shop> shop;
    {
        const auto token = HudLinks::InstallScreen(shop);
        EXPECT_TRUE(HudLinks::IsScreenInstalled(Screen::Shop));
        EXPECT_TRUE(HudLinks::OpenScreen(Screen::Shop)) << "the installed one opens";
        EXPECT_EQ(shop.opened, 1);
        EXPECT_FALSE(HudLinks::OpenScreen(Screen::Mission)) << "other screens stay absent";
        EXPECT_FALSE(HudLinks::IsScreenInstalled(Screen::Mission));
        EXPECT_FALSE(HudLinks::OpenScreen(static_cast<Screen>(HudLinks::ScreenCount)))
            << "a value outside opens nothing";
        EXPECT_FALSE(HudLinks::IsScreenInstalled(static_cast<Screen>(99)));
    }
    EXPECT_FALSE(HudLinks::IsScreenInstalled(Screen::Shop)) << "the token's end uninstalls";
    EXPECT_FALSE(HudLinks::OpenScreen(Screen::Shop));
    EXPECT_EQ(shop.opened, 1) << "a screen that is gone is not called";
}

// Every value has a front of its own: opening one reaches that screen and no other.
TEST(HudLinksTest, EachValueOpensItsOwnScreen) {
    Opener<Screen::Shop> shop;
    Opener<Screen::SpeedUp> speedUp;
    Opener<Screen::TradeCoca> tradeCoca;
    Opener<Screen::DiamondsShop> diamonds;
    Opener<Screen::WheelLucky> wheel;
    Opener<Screen::Settings> settings;
    Opener<Screen::Mission> mission;
    const auto t0 = HudLinks::InstallScreen(shop);
    const auto t1 = HudLinks::InstallScreen(speedUp);
    const auto t2 = HudLinks::InstallScreen(tradeCoca);
    const auto t3 = HudLinks::InstallScreen(diamonds);
    const auto t4 = HudLinks::InstallScreen(wheel);
    const auto t5 = HudLinks::InstallScreen(settings);
    const auto t6 = HudLinks::InstallScreen(mission);
    const int* counts[] = {&shop.opened,  &speedUp.opened,  &tradeCoca.opened, &diamonds.opened,
                           &wheel.opened, &settings.opened, &mission.opened};
    for (std::size_t i = 0; i < HudLinks::ScreenCount; ++i) {
        ASSERT_TRUE(HudLinks::OpenScreen(static_cast<Screen>(i))) << "screen " << i << " is installed";
        for (std::size_t j = 0; j < HudLinks::ScreenCount; ++j)
            EXPECT_EQ(*counts[j], j <= i ? 1 : 0) << "opening screen " << i << ": screen " << j;
    }
}

TEST(HudLinksTest, TheNewestOpensAndAnOlderGoingLateLeavesIt) {
    Opener<Screen::WheelLucky> first;
    Opener<Screen::WheelLucky> second;
    std::optional<HudLinks::ScreenToken<Screen::WheelLucky>> older(HudLinks::InstallScreen(first));
    auto newer = HudLinks::InstallScreen(second); // a newer wheel
    older.reset();                                // the old one goes late
    EXPECT_TRUE(HudLinks::OpenScreen(Screen::WheelLucky)) << "the newer wheel is kept";
    EXPECT_EQ(second.opened, 1);
    EXPECT_EQ(first.opened, 0);
    newer.Reset();
    EXPECT_FALSE(HudLinks::OpenScreen(Screen::WheelLucky));
}

TEST(HudLinksTest, AScreenMayRemoveItselfWhileOpening) {
    Opener<Screen::Settings> settings;
    auto token = HudLinks::InstallScreen(settings);
    settings.whileOpening = [&token] { token.Reset(); };
    EXPECT_TRUE(HudLinks::OpenScreen(Screen::Settings));
    EXPECT_EQ(settings.opened, 1) << "the opener ran to its end";
    EXPECT_FALSE(HudLinks::IsScreenInstalled(Screen::Settings));
}

TEST(HudLinksTest, AMovedTokenKeepsTheScreenInstalled) {
    Opener<Screen::Mission> mission;
    HudLinks::ScreenToken<Screen::Mission> member;
    {
        auto token = HudLinks::InstallScreen(mission);
        member = std::move(token);
    }
    EXPECT_TRUE(HudLinks::OpenScreen(Screen::Mission)) << "the member now holds the install";
    EXPECT_EQ(mission.opened, 1);
    member.Reset();
    EXPECT_FALSE(HudLinks::IsScreenInstalled(Screen::Mission));
}

TEST(HudLinksTest, MissionAnswerIsFalseWithoutAMissionsManager) {
    EXPECT_FALSE(HudLinks::IsHaveMissionCompleted()) << "no missions manager: nothing completed";
    Missions completed(true);
    Missions none(false);
    auto first = HudLinks::InstallMissionQuery(completed);
    EXPECT_TRUE(HudLinks::IsHaveMissionCompleted());
    {
        const auto newer = HudLinks::InstallMissionQuery(none);
        EXPECT_FALSE(HudLinks::IsHaveMissionCompleted()) << "the newest manager answers";
    }
    EXPECT_TRUE(HudLinks::IsHaveMissionCompleted()) << "its end puts the older answer back";
    first.Reset();
    EXPECT_FALSE(HudLinks::IsHaveMissionCompleted());
}

} // namespace
