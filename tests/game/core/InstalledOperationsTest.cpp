// Operations given as delegates stay installed on their front for as long as the holder lives,
// also after the holder moves into a member, and the newest holder answers.
#include "game/core/GameManagerExtension.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

GameManagerExtension::Operations Counting(int& count) {
    return {[&count] { ++count; }, {}, {}, {}, {}};
}

} // namespace

TEST(InstalledOperationsTest, AHolderAnswersWhileItLivesAndAfterItMoves) {
    int count = 0;
    EXPECT_FALSE(GameManagerExtension::IsInstalled()) << "nothing installed at first";
    GameManagerExtension::ShakeCoins(); // neutral: nothing to call
    {
        GameManagerExtension::Installed holder = GameManagerExtension::Install(Counting(count));
        GameManagerExtension::Installed member;
        member = std::move(holder);
        EXPECT_TRUE(member.IsInstalled()) << "the moved-to holder keeps the install";
        GameManagerExtension::ShakeCoins();
        EXPECT_EQ(count, 1) << "the operations answer through the moved holder";
        GameManagerExtension::InstanceBase(); // an empty operation does nothing
    }
    EXPECT_FALSE(GameManagerExtension::IsInstalled()) << "the front is empty once the holder is gone";
    GameManagerExtension::ShakeCoins();
    EXPECT_EQ(count, 1) << "nothing answers after the holder went";
}

TEST(InstalledOperationsTest, TheNewestAnswersAndAnOlderGoingLateLeavesIt) {
    int older = 0;
    int newer = 0;
    GameManagerExtension::Installed first = GameManagerExtension::Install(Counting(older));
    GameManagerExtension::Installed second = GameManagerExtension::Install(Counting(newer));
    GameManagerExtension::ShakeCoins();
    EXPECT_EQ(newer, 1) << "the newest install answers";
    first.Reset();
    GameManagerExtension::ShakeCoins();
    EXPECT_EQ(newer, 2) << "the older one going late leaves the newer installed";
    EXPECT_EQ(older, 0) << "the older one never answered";
    second.Reset();
    EXPECT_FALSE(GameManagerExtension::IsInstalled()) << "both gone";
}
