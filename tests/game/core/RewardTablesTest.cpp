// The box-content tables (RandomReward) and the bonus offer table (BonusData): weighted draws
// with a seeded random source, the fallbacks, reading and checking the files, and the shipped
// tables' balance against the pace the economy was designed for.
#include "tests/game/board/BoardTempDirectory.h"

#include "engine/core/Random.h"
#include "game/core/BonusData.h"
#include "game/core/DataPath.h"
#include "game/core/GameTables.h"
#include "game/core/RandomReward.h"
#include "game/core/TableReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Detail = RandomReward::RandomRewardDetails;
using Property = RandomReward::RandomRewardProperty;

// Both the box draws and the bonus draws divide their counts by this number, and kTolerance
// belongs to it. With 5000 draws, four standard deviations would be about 2.8 points, so lowering
// the count without widening the tolerance makes the share checks fail by chance for some seeds.
constexpr int kDraws = 20000;
// Four standard deviations of a share near one half over kDraws draws is about 1.4 points.
constexpr double kTolerance = 0.015;

// Draws kDraws times for one level and turns the counts into shares. An item level that never came
// has no entry at all instead of a share of 0, so callers have to ask for presence before reading.
// The draws go on from the current state of the random source, so the caller seeds it first.
std::map<int, double> Shares(const RandomReward& table, int level) {
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i)
        ++counts[table.GetRandomItemLevel(level)];
    std::map<int, double> shares;
    for (const auto& [item, count] : counts)
        shares[item] = static_cast<double>(count) / kDraws;
    return shares;
}

struct WeightCase {
    const char* name;
    // Weights are relative and need not add up to 100: a single record of weight 3 comes with a
    // share of 1.
    std::vector<Detail> details;
    // Holds just the item levels that can come; one whose weight is zero or negative is left out,
    // and the test then treats its appearance as an error.
    std::map<int, double> expected; // item level -> share
};

class RandomRewardDrawTest : public ::testing::TestWithParam<WeightCase> {};

// The fixed seed replays the same draws on each run, so a case cannot pass once and fail later.
// Two loops are needed because each sees one direction: the first finds levels that came without
// having a weight, the second finds weighted levels whose share is off or that did not come.
TEST_P(RandomRewardDrawTest, DrawsEachItemLevelInProportionToItsWeight) {
    const WeightCase& c = GetParam();
    Engine::Random::Seed(7);
    // Another level's record before the one drawn must not take part.
    const RandomReward table({{4, {{30, 100}}}, {5, c.details}});
    const std::map<int, double> shares = Shares(table, 5);
    for (const auto& [item, share] : shares)
        EXPECT_TRUE(c.expected.count(item) == 1)
            << "item level " << item << " has no weight and must never come";
    for (const auto& [item, expected] : c.expected) {
        // at() throws for a missing key, so a level that never came is counted as a share of 0 and
        // reported through the comparison below.
        const double got = shares.count(item) != 0 ? shares.at(item) : 0.0;
        EXPECT_NEAR(got, expected, kTolerance) << "share of item level " << item;
    }
}

// The share is the weight over the sum of the weights: 20, 50 and 30 give 0.2, 0.5 and 0.3. In
// NegativeCountsAsZero the sum is 25 + 75 = 100 and level 7 gets 0.25; had the -50 been added, the
// sum would be 50 and the share 0.5. Such a weight can be tested only by building the table in
// code, because FromFile refuses it.
INSTANTIATE_TEST_SUITE_P(
    Weights, RandomRewardDrawTest,
    ::testing::Values(WeightCase{"ThreeLevels", {{3, 20}, {4, 50}, {5, 30}}, {{3, 0.2}, {4, 0.5}, {5, 0.3}}},
                      WeightCase{"ZeroThenAll", {{1, 0}, {2, 100}}, {{2, 1.0}}},
                      WeightCase{"Rare", {{1, 1}, {2, 99}}, {{1, 0.01}, {2, 0.99}}},
                      WeightCase{
                          "NegativeCountsAsZero", {{6, -50}, {7, 25}, {8, 75}}, {{7, 0.25}, {8, 0.75}}},
                      WeightCase{"Single", {{9, 3}}, {{9, 1.0}}}),
    [](const ::testing::TestParamInfo<WeightCase>& info) { return std::string(info.param.name); });

TEST(RandomRewardTest, FallsBackToTheNextRecordOfTheLevelAndThenToItemLevelOne) {
    Engine::Random::Seed(11);
    // Level 3 has three records: one without details, one whose weights are all 0, and one that
    // can only give 6. Any result other than 6 means the search stopped too early. Level 8 has no
    // later record to fall back to.
    const RandomReward table({{3, {}}, {3, {{4, 0}, {5, 0}}}, {3, {{6, 10}}}, {8, {{2, 0}}}});
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(table.GetRandomItemLevel(3), 6)
            << "records choosing nothing pass the draw on to the next one";
    EXPECT_EQ(table.GetRandomItemLevel(8), 1)
        << "a level whose only record weighs nothing gives item level 1";
    EXPECT_EQ(table.GetRandomItemLevel(2), 1) << "a level without a record gives item level 1";
    EXPECT_EQ(RandomReward().GetRandomItemLevel(1), 1) << "an empty table gives item level 1";
}

// Replaying a seed matters to the other tests here, whose share checks rely on repeatable draws.
TEST(RandomRewardTest, TheSameSeedGivesTheSameDraws) {
    const RandomReward table({{1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}}});
    std::vector<int> first;
    std::vector<int> second;
    Engine::Random::Seed(99);
    for (int i = 0; i < 50; ++i)
        first.push_back(table.GetRandomItemLevel(1));
    // Seeding again restarts the sequence; without it the second loop would go on where the first
    // one stopped and give other levels.
    Engine::Random::Seed(99);
    for (int i = 0; i < 50; ++i)
        second.push_back(table.GetRandomItemLevel(1));
    EXPECT_EQ(first, second) << "a seeded random source replays the draws";
    // Two equal lists would also come from a source that returns one constant value, so the first
    // list must hold at least two different levels.
    EXPECT_GT(std::set<int>(first.begin(), first.end()).size(), 1u)
        << "four equal weights do not give one level";
}

// --- Reading --------------------------------------------------------------------------------------

struct FileCase {
    // Becomes part of the test's name, where GoogleTest accepts letters, digits and underscores
    // but no spaces.
    const char* name;
    // The whole content of the file, written out unchanged before loading.
    const char* text;
    const char* place; // what the error names after the file
};

class RandomRewardFileTest : public ::testing::TestWithParam<FileCase> {};

// The message is compared in full, so a changed wording in the loader has to be changed in the
// cases too. FAIL ends the test when nothing is thrown, and an exception of another type is not
// caught here and fails the test as well.
TEST_P(RandomRewardFileTest, NamesTheFileAndThePlace) {
    const FileCase& c = GetParam();
    BoardTempDirectory directory;
    const std::filesystem::path file = directory.Write("reward.json", c.text);
    try {
        (void)RandomReward::FromFile(file, "reward");
        FAIL() << "a broken table must stop start-up";
    } catch (const TableError& error) {
        EXPECT_EQ(std::string(error.what()), file.generic_string() + ": " + c.place)
            << "the error names the place";
    }
}

// Indices in the expected place count from 0. ItemLevelZero puts a record with empty Details
// first, which is accepted, so the error must name reward[1]. PercentHuge uses 3000000000, above
// the largest 32-bit signed value of 2147483647, and is reported as not a whole number, while -1
// fits the type and fails the range check instead.
INSTANTIATE_TEST_SUITE_P(
    Broken, RandomRewardFileTest,
    ::testing::Values(
        FileCase{"Empty", R"({"reward": []})", "reward: empty"},
        FileCase{"LevelZero", R"({"reward": [{"Level": 0, "Details": []}]})",
                 "reward[0].Level: must be at least 1"},
        FileCase{"NoDetails", R"({"reward": [{"Level": 1}]})", "reward[0].Details: missing"},
        FileCase{"DetailNotObject",
                 R"({"reward": [{"Level": 1, "Details": [{"ItemLevel": 1, "Percent": 1}, 5]}]})",
                 "reward[0].Details[1]: not an object"},
        FileCase{
            "ItemLevelZero",
            R"({"reward": [{"Level": 1, "Details": []}, {"Level": 2, "Details": [{"ItemLevel": 0, "Percent": 1}]}]})",
            "reward[1].Details[0].ItemLevel: must be at least 1"},
        FileCase{"PercentText",
                 R"({"reward": [{"Level": 1, "Details": [{"ItemLevel": 2, "Percent": "lots"}]}]})",
                 "reward[0].Details[0].Percent: not a whole number"},
        FileCase{"PercentNegative",
                 R"({"reward": [{"Level": 1, "Details": [{"ItemLevel": 2, "Percent": -1}]}]})",
                 "reward[0].Details[0].Percent: must lie in [0, 1000000]"},
        FileCase{"PercentHuge",
                 R"({"reward": [{"Level": 1, "Details": [{"ItemLevel": 2, "Percent": 3000000000}]}]})",
                 "reward[0].Details[0].Percent: not a whole number"},
        FileCase{"MissingItemLevel", R"({"reward": [{"Level": 1, "Details": [{"Percent": 5}]}]})",
                 "reward[0].Details[0].ItemLevel: missing"}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST(RandomRewardTest, ReadsEveryRecordAndDetail) {
    BoardTempDirectory directory;
    const RandomReward table = RandomReward::FromFile(directory.Write("touch_box.json", R"({"touch_box": [
            {"Level": 1, "Details": [{"ItemLevel": 1, "Percent": 100}]},
            {"Level": 2, "Details": [{"ItemLevel": 1, "Percent": 40}, {"ItemLevel": 3, "Percent": 60}]}]})"),
                                                      "touch_box");
    ASSERT_EQ(table._RewardProperties.size(), 2u) << "two records";
    // The second record and its second detail are read, with the values 2, 3 and 60 all different,
    // so that swapped fields or a reader stuck on the first entry would show.
    const Property& second = table._RewardProperties[1];
    EXPECT_EQ(second.Level, 2) << "Level";
    ASSERT_EQ(second.Details.size(), 2u) << "two details";
    EXPECT_EQ(second.Details[1].ItemLevel, 3) << "ItemLevel";
    EXPECT_EQ(second.Details[1].Percent, 60) << "Percent";
}

// A copy of the shipped tables in a private folder, so that one of them can be broken.
class ShippedTablesCopy {
public:
    // The member directory exists before this body runs, so it can be filled here. copy_file takes
    // files only and throws when the target exists, so the tables folder must hold plain files and
    // the private folder must start empty.
    ShippedTablesCopy() {
        for (const auto& entry : std::filesystem::directory_iterator(DataPath::Tables()))
            std::filesystem::copy_file(entry.path(), directory.Path() / entry.path().filename());
    }
    // Public so that a test can overwrite one table with Write and then load the whole folder
    // through Path.
    BoardTempDirectory directory;
};

// The box table is well formed by itself; its error shows only when GameTables::Load compares it
// with the item table. The first detail is valid, so the message must point at Details[1].
TEST(RandomRewardTest, ABoxTableMayOnlyGiveLevelsOfTheItemTable) {
    ShippedTablesCopy copy;
    // The highest item level is read from the still unbroken copy, which keeps the test right when
    // items are added to the shipped table.
    const std::int32_t maxItem = GameTables::Load(copy.directory.Path()).Items.GetMaxLevel();
    copy.directory.Write("touch_box.json",
                         R"({"touch_box": [{"Level": 1, "Details": [{"ItemLevel": 1, "Percent": 5},
        {"ItemLevel": )" + std::to_string(maxItem + 1) +
                             R"(, "Percent": 5}]}]})");
    try {
        (void)GameTables::Load(copy.directory.Path());
        FAIL() << "a box of an item level the item table lacks must stop start-up";
    } catch (const TableError& error) {
        EXPECT_EQ(std::string(error.what()), (copy.directory.Path() / "touch_box.json").generic_string() +
                                                 ": touch_box[0].Details[1].ItemLevel: not an item level of "
                                                 "items.json (1.." +
                                                 std::to_string(maxItem) + ")")
            << "the error names the file, the place and the valid range";
    }
}

// --- The shipped tables ----------------------------------------------------------------------------

double MeanLevel(const Property& record) {
    // Mean item level of a record, weighted by Percent. Weights of 40 on level 1 and 60 on level 3
    // give (40 + 180) / 100 = 2.2.
    double weights = 0.0;
    double sum = 0.0;
    for (const Detail& detail : record.Details) {
        weights += detail.Percent;
        sum += static_cast<double>(detail.ItemLevel) * detail.Percent;
    }
    // A record without any weight would divide by zero, so its mean is 0.
    return weights > 0.0 ? sum / weights : 0.0;
}

// The touch-box mean may differ by 0.5 from max(1, level / 3), where the division is a
// whole-number one: levels 1 to 5 aim at 1, and level 10 aims at 3 and accepts 2.5 to 3.5. A
// changed box table has to stay inside these limits at each player level.
TEST(ShippedRewardTablesTest, CoverEveryPlayerLevelAndRiseWithIt) {
    const GameTables tables = GameTables::Load(DataPath::Tables());
    for (const LevelData::LevelProperty& level : tables.Levels._LevelProperties) {
        SCOPED_TRACE("player level " + std::to_string(level.Level));
        // The first record of the level is kept, the one a draw tries first; later records of the
        // same level are not measured.
        const Property* touch = nullptr;
        const Property* reward = nullptr;
        for (const Property& record : tables.TouchBoxes._RewardProperties)
            touch = record.Level == level.Level && touch == nullptr ? &record : touch;
        for (const Property& record : tables.Rewards._RewardProperties)
            reward = record.Level == level.Level && reward == nullptr ? &record : reward;
        // Both pointers are dereferenced below, so a missing record has to end the test here.
        ASSERT_NE(touch, nullptr) << "the touch-box table has a record";
        ASSERT_NE(reward, nullptr) << "the reward table has a record";
        // The pace of the economy was worked out for touch boxes of max(1, level / 3): far lower
        // fills the board with long chains of small cars, far higher skips the early game.
        EXPECT_NEAR(MeanLevel(*touch), std::max(1, level.Level / 3), 0.5)
            << "touch boxes hold about max(1, player level / 3)";
        EXPECT_GE(MeanLevel(*reward), MeanLevel(*touch)) << "a reward box is worth at least a touch box";
        // The fixed 2.0 holds for levels 1 to 3, where 0.6 times the level is at most 1.8; at
        // level 10 the limit is 6.
        EXPECT_LE(MeanLevel(*reward), std::max(2.0, level.Level * 0.6))
            << "a reward box stays below what the player makes by merging";
    }
}

TEST(ShippedRewardTablesTest, TheBonusOffersEveryKindWithAPicture) {
    const GameTables tables = GameTables::Load(DataPath::Tables());
    for (const BonusEnums::BonusId id : {BonusEnums::BonusId::X5RewardCoins, BonusEnums::BonusId::RandomBox,
                                         BonusEnums::BonusId::FreeDiamonds}) {
        SCOPED_TRACE("kind " + std::string(BonusEnums::BonusName[static_cast<std::size_t>(id)]));
        // This is also the check that notices a kind without a record. GetQuantity alone would
        // not, as it then takes a random record's quantity.
        EXPECT_NE(tables.Bonus.GetIcon(id), nullptr) << "the panel has a picture for it";
        EXPECT_GE(tables.Bonus.GetQuantity(id), 1) << "it gives something";
    }
}

// --- The bonus table ---------------------------------------------------------------------------------

using BonusId = BonusEnums::BonusId;

// The weight is the last value of a record and the quantity the second. The quantities 60, 3 and 5
// differ clearly from the weights 40, 35 and 25: drawing by quantity would give the coins 60 / 68,
// or about 0.88, instead of 0.40.
TEST(BonusDataTest, DrawsEachKindInProportionToItsWeight) {
    Engine::Random::Seed(5);
    const BonusData data({{BonusId::X5RewardCoins, 60, "a", 40},
                          {BonusId::RandomBox, 3, "b", 35},
                          {BonusId::FreeDiamonds, 5, "c", 25}});
    std::map<BonusId, int> counts;
    for (int i = 0; i < kDraws; ++i)
        ++counts[data.GetRandomBonus()];
    EXPECT_EQ(counts.count(BonusId::None), 0u) << "None is never drawn from a table with weights";
    EXPECT_NEAR(counts[BonusId::X5RewardCoins] / double(kDraws), 0.40, kTolerance) << "multiplied coins";
    EXPECT_NEAR(counts[BonusId::RandomBox] / double(kDraws), 0.35, kTolerance) << "boxes";
    EXPECT_NEAR(counts[BonusId::FreeDiamonds] / double(kDraws), 0.25, kTolerance) << "diamonds";
}

// With a weight sum of 0 the draw cannot be proportional, so it turns uniform. Only a table built
// in code gets here, because FromFile refuses a bonus table whose weights are all 0.
TEST(BonusDataTest, WithoutWeightsEveryRecordIsEquallyLikely) {
    Engine::Random::Seed(6);
    const BonusData data({{BonusId::X5RewardCoins, 60, "", 0}, {BonusId::FreeDiamonds, 5, "", 0}});
    int diamonds = 0;
    for (int i = 0; i < kDraws; ++i)
        diamonds += data.GetRandomBonus() == BonusId::FreeDiamonds ? 1 : 0;
    EXPECT_NEAR(diamonds / double(kDraws), 0.5, kTolerance) << "a uniform draw over the two records";
    EXPECT_EQ(BonusData().GetRandomBonus(), BonusId::None) << "an empty table draws None";
    EXPECT_EQ(BonusData().GetQuantity(BonusId::RandomBox), 0) << "and gives nothing";
}

TEST(BonusDataTest, QuantityAndPictureOfAKind) {
    Engine::Random::Seed(8);
    const BonusData data({{BonusId::RandomBox, 3, "box_reward", 1}, {BonusId::FreeDiamonds, 5, "", 1}});
    EXPECT_EQ(data.GetQuantity(BonusId::RandomBox), 3) << "the kind's own quantity";
    // Must stop the test on null, since the next line dereferences the pointer.
    ASSERT_NE(data.GetIcon(BonusId::RandomBox), nullptr) << "the kind's picture";
    EXPECT_EQ(*data.GetIcon(BonusId::RandomBox), "box_reward") << "the kind's picture";
    EXPECT_EQ(data.GetIcon(BonusId::FreeDiamonds), nullptr) << "an empty picture name is no picture";
    EXPECT_EQ(data.GetIcon(BonusId::X5RewardCoins), nullptr) << "a kind without a record has no picture";
    // X5RewardCoins has no record, so each call may return the quantity of either record.
    // Collecting 200 results in a set shows that both 3 and 5 come and nothing else does.
    std::set<int> fallback;
    for (int i = 0; i < 200; ++i)
        fallback.insert(data.GetQuantity(BonusId::X5RewardCoins));
    EXPECT_EQ(fallback, (std::set<int>{3, 5})) << "a kind without a record takes a random record's quantity";
}

class BonusDataFileTest : public ::testing::TestWithParam<FileCase> {};

// Same pattern as the box tables, but FromFile takes no array key here: the name "bonus" belongs
// to the loader.
TEST_P(BonusDataFileTest, NamesTheFileAndThePlace) {
    const FileCase& c = GetParam();
    BoardTempDirectory directory;
    const std::filesystem::path file = directory.Write("bonus.json", c.text);
    try {
        (void)BonusData::FromFile(file);
        FAIL() << "a broken table must stop start-up";
    } catch (const TableError& error) {
        EXPECT_EQ(std::string(error.what()), file.generic_string() + ": " + c.place)
            << "the error names the place";
    }
}

// None is a value of the enum, yet it is refused like an unknown name, because it means that
// nothing was drawn. A weight of 0 lies inside the allowed range of a record; only a table in
// which no record has weight is refused, and that error names the array without an index.
INSTANTIATE_TEST_SUITE_P(
    Broken, BonusDataFileTest,
    ::testing::Values(
        FileCase{"UnknownKind",
                 R"({"bonus": [{"BonusId": "Gold", "quantity": 1, "Icon": "", "Percents": 1}]})",
                 "bonus[0].BonusId: \"Gold\" is not one of X5RewardCoins, RandomBox, FreeDiamonds"},
        FileCase{"NoneIsNoOffer",
                 R"({"bonus": [{"BonusId": "None", "quantity": 1, "Icon": "", "Percents": 1}]})",
                 "bonus[0].BonusId: \"None\" is not one of X5RewardCoins, RandomBox, FreeDiamonds"},
        FileCase{"QuantityZero",
                 R"({"bonus": [{"BonusId": "RandomBox", "quantity": 0, "Icon": "", "Percents": 1}]})",
                 "bonus[0].quantity: must be at least 1"},
        FileCase{"NegativeWeight",
                 R"({"bonus": [{"BonusId": "RandomBox", "quantity": 1, "Icon": "", "Percents": -2}]})",
                 "bonus[0].Percents: must lie in [0, 1000000]"},
        FileCase{"NoWeights",
                 R"({"bonus": [{"BonusId": "RandomBox", "quantity": 1, "Icon": "", "Percents": 0}]})",
                 "bonus: every Percents is 0 (no kind could be drawn by weight)"}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

} // namespace
