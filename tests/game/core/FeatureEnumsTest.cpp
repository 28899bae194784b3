/*
 * Checks that the tutorial and mission key tables have the expected size and that an enum value
 * picks its own key.
 */
#include "game/core/MissionEnums.h"
#include "game/core/TutorialEnums.h"

#include <gtest/gtest.h>

namespace {

TEST(FeatureEnumsTest, KeyTablesAreIndexedByValue) {
    EXPECT_EQ(TutorialEnums::GetSizeTutorial(), 6) << "six tutorial ids";
    EXPECT_EQ(TutorialEnums::TutorialString[static_cast<int>(TutorialEnums::TutorialId::HowToTouchItemBack)],
              "how_to_touch_item_back")
        << "key of the last tutorial";
    EXPECT_EQ(MissionEnums::GetSize(), 5) << "five mission kinds";
    EXPECT_EQ(MissionEnums::GetKey(MissionEnums::MissionId::GetBonus), "get_bonus") << "key of GetBonus";
    // With five kinds indexed by value, 5 is the first value past the end.
    EXPECT_EQ(MissionEnums::GetKey(static_cast<MissionEnums::MissionId>(5)), "") << "no key past the table";
}

} // namespace
