// The offline earnings' bands (OfflineData) and the lucky wheel's sectors (WheelLuckyData):
// band look-ups, the checks of their table files, the weighted draw by sector, and the shipped
// tables.
#include "tests/game/board/BoardTempDirectory.h"

#include "engine/core/Random.h"
#include "game/core/DataPath.h"
#include "game/core/GameTables.h"
#include "game/core/OfflineData.h"
#include "game/core/TableReader.h"
#include "game/core/WheelLuckyData.h"
#include "game/services/art/ArtCatalog.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace {

using RewardId = RewardEnums::RewardId;

// ---- Bands --------------------------------------------------------------------------------------

TEST(OfflineDataTest, TheTimeAwayIsCappedByTheLargestBand) {
    // The bounds are in hours while GetMaxSeconds takes and returns seconds. Twenty hours are
    // 72000 s and the largest upper bound is 8 h, so 28800 s come back.
    const OfflineData bands({{0, 2, 100}, {2, 8, 50}});
    EXPECT_DOUBLE_EQ(bands.GetMaxSeconds(3 * 3600.0), 3 * 3600.0) << "within the bands: as it is";
    EXPECT_DOUBLE_EQ(bands.GetMaxSeconds(20 * 3600.0), 8 * 3600.0) << "beyond: eight hours";
    EXPECT_DOUBLE_EQ(OfflineData().GetMaxSeconds(3600.0), 0.0) << "no band: nothing counts";
}

// One look-up: whole hours away in, share of the full earnings out.
struct PercentCase {
    int hours;
    float percent;
};

class OfflinePercentTest : public ::testing::TestWithParam<PercentCase> {};

TEST_P(OfflinePercentTest, TheBandOfTheWholeHoursGivesThePercent) {
    // The first band starts at 1 so that 0 hours lies before all of them. The table holds whole
    // percents and the look-up returns a factor, so 75 becomes 0.75. Four hours touches both 2 to
    // 4 and 4 to 8, and gives 0.75.
    const OfflineData bands({{1, 2, 100}, {2, 4, 75}, {4, 8, 50}});
    EXPECT_FLOAT_EQ(bands.GetPercentProfit(GetParam().hours), GetParam().percent)
        << GetParam().hours << " whole hours";
}

INSTANTIATE_TEST_SUITE_P(Hours, OfflinePercentTest,
                         ::testing::Values(PercentCase{0, 1.0f}, // before every band: the first
                                           PercentCase{1, 1.0f},
                                           PercentCase{2, 1.0f}, // a shared bound: the lower band
                                           PercentCase{3, 0.75f}, PercentCase{4, 0.75f}, PercentCase{5, 0.5f},
                                           PercentCase{30, 0.5f}), // past the last: the last
                         [](const ::testing::TestParamInfo<PercentCase>& info) {
                             // GoogleTest accepts just letters, digits and underscores in a test
                             // name, and the names must differ within the suite; the hours are
                             // distinct, so they serve as the name.
                             return "Hours" + std::to_string(info.param.hours);
                         });

// ---- Sectors ------------------------------------------------------------------------------------

TEST(WheelLuckyDataTest, DrawsEachSectorInProportionToItsWeight) {
    // A fixed seed repeats the same draws on each run, so the tolerance below cannot fail by
    // chance now and then.
    Engine::Random::Seed(7);
    // The second number is the quantity and the third the weight. The weights 50, 30 and 20 add up
    // to 100, which gives the shares 0.5, 0.3 and 0.2; the quantity 60 must not influence the
    // draw.
    const WheelLuckyData data({{RewardId::X5RewardCoins, 60, 50, "a"},
                               {RewardId::Diamonds, 2, 30, "b"},
                               {RewardId::Box, 1, 20, "c"}});
    std::array<int, 3> counts{};
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i)
        ++counts[static_cast<std::size_t>(data.GetRandomIndex())];
    // With 100000 draws a share near 0.5 has a standard deviation of about 0.0016, so the
    // tolerance of 0.01 is roughly six of them.
    const std::array<double, 3> expected{0.5, 0.3, 0.2};
    for (std::size_t i = 0; i < counts.size(); ++i)
        EXPECT_NEAR(counts[i] / static_cast<double>(kDraws), expected[i], 0.01) << "sector " << i;
}

TEST(WheelLuckyDataTest, SectorsOfTheSameKindAreDrawnAndLookedUpEachByItself) {
    Engine::Random::Seed(11);
    // Both sectors have the same reward kind, so a draw or look-up that went by kind instead of by
    // index would mix them up.
    const WheelLuckyData data({{RewardId::Diamonds, 2, 1, "small"}, {RewardId::Diamonds, 5, 1, "large"}});
    std::array<int, 2> counts{};
    for (int i = 0; i < 2000; ++i)
        ++counts[static_cast<std::size_t>(data.GetRandomIndex())];
    // Equal weights give about 1000 of the 2000 draws to each sector, with a standard deviation
    // near 22, so 800 is a wide margin.
    EXPECT_GT(counts[1], 800) << "the second diamonds sector comes up as often as the first";
    EXPECT_EQ(data.GetQuantity(1), 5) << "and pays its own quantity";
    // GetIcon returns a pointer so that it can answer null for an index without a sector; index 1
    // exists, which allows the dereference.
    EXPECT_EQ(*data.GetIcon(1), "large");
    EXPECT_EQ(data.GetQuantity(2), 0) << "past the end: nothing";
    EXPECT_EQ(data.GetIcon(2), nullptr);
}

TEST(WheelLuckyDataTest, WeightsOfZeroEverywhereDrawUniformly) {
    Engine::Random::Seed(3);
    // A weight total of 0 leaves no proportions, so the draw falls back to equal chances. FromFile
    // refuses such a table, hence the data is built directly here.
    const WheelLuckyData data({{RewardId::Diamonds, 2, 0, "a"}, {RewardId::Box, 1, 0, "b"}});
    std::array<int, 2> counts{};
    for (int i = 0; i < 2000; ++i)
        ++counts[static_cast<std::size_t>(data.GetRandomIndex())];
    EXPECT_GT(counts[0], 800);
    EXPECT_GT(counts[1], 800);
    // An index comes back even when there is no sector at all, so a caller cannot take the result
    // as proof that a sector exists.
    EXPECT_EQ(WheelLuckyData().GetRandomIndex(), 0) << "an empty table draws sector 0";
}

// ---- Table files --------------------------------------------------------------------------------

struct BadFileCase {
    // Becomes the test's name suffix, so it may hold just letters, digits and underscores.
    const char* name;
    const char* file;
    const char* text;
    // The loader under test, which lets both tables share one test body.
    std::function<void(const std::filesystem::path&)> load;
    const char* expected; // after "<file>: "
};

// The result is dropped because these cases are about the exception thrown while loading.
void LoadOffline(const std::filesystem::path& path) {
    (void)OfflineData::FromFile(path);
}
void LoadWheel(const std::filesystem::path& path) {
    (void)WheelLuckyData::FromFile(path);
}

class OfflineWheelTableErrorTest : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(OfflineWheelTableErrorTest, NamesTheFileAndTheField) {
    BoardTempDirectory directory;
    const std::filesystem::path path = directory.Write(GetParam().file, GetParam().text);
    // The message matters as well as the type, so the exception is caught by hand. FAIL ends the
    // test if loading succeeds, and an exception of another type would leave the test body and
    // fail it too.
    try {
        GetParam().load(path);
        FAIL() << "the table is refused";
    } catch (const TableError& error) {
        // The whole text is compared. generic_string writes the path with forward slashes, so the
        // expected text does not depend on the platform's separator.
        EXPECT_EQ(std::string(error.what()), path.generic_string() + ": " + GetParam().expected);
    }
}

// Each text breaks one rule, so the message does not depend on which check runs first. Entries are
// counted from 0: in BandsOutOfOrder the second band starts at 0 after one that starts at 2, and
// is reported as offline[1]. NoWeight names the list and no entry, because the rule concerns all
// weights together.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineWheelTableErrorTest,
    ::testing::Values(
        BadFileCase{"NoBand", "offline.json", R"({"offline": []})", LoadOffline, "offline: empty"},
        BadFileCase{"NegativeHours", "offline.json",
                    R"({"offline": [{"Min_Time": -1, "Max_time": 2, "PercentProfit": 100}]})", LoadOffline,
                    "offline[0].Min_Time: negative"},
        BadFileCase{"BandEndsBeforeItStarts", "offline.json",
                    R"({"offline": [{"Min_Time": 3, "Max_time": 2, "PercentProfit": 100}]})", LoadOffline,
                    "offline[0].Max_time: below Min_Time"},
        BadFileCase{"MoreThanTheFullRate", "offline.json",
                    R"({"offline": [{"Min_Time": 0, "Max_time": 2, "PercentProfit": 150}]})", LoadOffline,
                    "offline[0].PercentProfit: must lie in [0, 100]"},
        BadFileCase{"BandsOutOfOrder", "offline.json",
                    R"({"offline": [{"Min_Time": 2, "Max_time": 8, "PercentProfit": 50},
                                    {"Min_Time": 0, "Max_time": 2, "PercentProfit": 100}]})",
                    LoadOffline, "offline[1].Min_Time: bands must be in ascending order"},
        BadFileCase{"CashOnTheWheel", "wheel.json",
                    R"({"wheel": [{"Id": "Cash", "Quantity": 1, "Percent": 1, "Icon": "a"}]})", LoadWheel,
                    "wheel[0].Id: \"Cash\" is not one of X5RewardCoins, Diamonds, SpeedUp, Box"},
        BadFileCase{"NothingPaid", "wheel.json",
                    R"({"wheel": [{"Id": "Box", "Quantity": 0, "Percent": 1, "Icon": "a"}]})", LoadWheel,
                    "wheel[0].Quantity: must be at least 1"},
        BadFileCase{"NoPicture", "wheel.json",
                    R"({"wheel": [{"Id": "Box", "Quantity": 1, "Percent": 1, "Icon": ""}]})", LoadWheel,
                    "wheel[0].Icon: empty"},
        BadFileCase{"NoWeight", "wheel.json",
                    R"({"wheel": [{"Id": "Box", "Quantity": 1, "Percent": 0, "Icon": "a"}]})", LoadWheel,
                    "wheel: every Percent is 0 (no sector could be drawn by weight)"}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

// ---- Shipped tables -----------------------------------------------------------------------------

TEST(ShippedOfflineWheelTablesTest, TheBandsPayLessForLongerAbsencesAndTheWheelFillsItsDisc) {
    const GameTables tables = GameTables::Load(DataPath::Tables());
    ASSERT_FALSE(tables.Offline._OfflineProperties.empty());
    // A billion seconds are over thirty years, so the result is normally the cap itself.
    EXPECT_GT(tables.Offline.GetMaxSeconds(1e9), 0.0) << "some time away is paid";
    // Starts at the full rate, so hour 0 is also checked not to pay more than 100 percent.
    float last = 1.0f;
    for (int hours = 0; hours <= 24; ++hours) {
        EXPECT_LE(tables.Offline.GetPercentProfit(hours), last) << "never more for longer: " << hours << " h";
        last = tables.Offline.GetPercentProfit(hours);
    }
    EXPECT_EQ(tables.Wheel.GetSize(), 8) << "one sector per sector of the wheel's picture";
    for (int i = 0; i < tables.Wheel.GetSize(); ++i) {
        SCOPED_TRACE("sector " + std::to_string(i));
        // An assertion, so that the test stops before the next line dereferences a null pointer.
        ASSERT_NE(tables.Wheel.GetIcon(i), nullptr);
        EXPECT_NE(ArtCatalog::Find(*tables.Wheel.GetIcon(i)), nullptr) << "its picture is generated";
        // Cash is not among the reward kinds the wheel's loader accepts.
        EXPECT_NE(tables.Wheel.GetReward(i), RewardId::Cash);
    }
}

} // namespace
