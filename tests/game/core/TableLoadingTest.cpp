/*
 * Checks that the JSON tables are read completely when valid and stop loading with a TableError
 * that names file and field when not. Small builder functions make valid documents, Changed breaks
 * one spot, and the text goes through a temporary folder into the loader under test. Single tables
 * are loaded with their own FromFile; rules between tables are tested by writing a full set with
 * WriteSet and calling GameTables::Load. Further tests load the shipped tables and check that the
 * game's progression rises. The last ones change global state, namely GameConfig and the data
 * folder override, and the override is cleared again.
 */
#include "tests/game/board/BoardTempDirectory.h"

#include "game/core/ColorData.h"
#include "engine/resources/Application.h"
#include "game/core/DataPath.h"
#include "game/core/GameConfig.h"
#include "game/core/GameTables.h"
#include "game/core/Helper.h"
#include "game/core/ItemDiamondPrices.h"
#include "game/core/ItemNodeGroupData.h"
#include "game/core/ItemShopDetail.h"
#include "game/core/LevelData.h"
#include "game/core/MissionData.h"
#include "game/core/TableReader.h"
#include "game/core/Unit.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace {

using nlohmann::json;

// Builds an item table that passes the loader's own checks, with levels counted from 1 without
// gaps. Callers ask for at least as many records as the index they break. BuyFromLevel is max(1,
// level - 3), so it stays 1 up to level 4, is 2 at level 5 and 5 at level 8, and never falls.
json ValidItems(int count) {
    json items = json::array();
    for (int level = 1; level <= count; ++level)
        items.push_back({{"Level", level},
                         {"Name", "Car " + std::to_string(level)},
                         {"CurrencyId", "Cash"},
                         {"PerCircleTime", 4.0},
                         {"ProfitPerSec", 2.5},
                         {"ProfitPerSecUnit", 0},
                         {"Exp", level},
                         {"Prices", 100},
                         {"PricesUnit", 0},
                         {"PricesCoefficient", 1.5},
                         {"BuyFromLevel", std::max(1, level - 3)}});
    // A braced list holding one pair with a text first becomes a JSON object, here with the single
    // key "items".
    return json{{"items", items}};
}

// Three player levels, numbered from 1 and valid as they stand. The error cases damage a copy, and
// WriteSet uses the table unchanged.
json ValidLevels() {
    return json{
        {"levels", json::array({{{"Level", 1}, {"LevelUpExp", 10}, {"MaxItem", 4}, {"MaxItemInPlay", 2}},
                                {{"Level", 2}, {"LevelUpExp", 20}, {"MaxItem", 6}, {"MaxItemInPlay", 3}},
                                {{"Level", 3}, {"LevelUpExp", 40}, {"MaxItem", 8}, {"MaxItemInPlay", 3}}})}};
}

// A mission table of one kind with two levels (levelTarget: the item level of an OwnItem chain).
json MissionTable(const char* key, const char* kind, int levelTarget) {
    // Mission levels count from 0, unlike items and player levels, so the Level field equals the
    // array index. QuantityTarget is 3 and then 4, which lets a reader test tell the two levels
    // apart. Each level pays diamonds without a unit first and cash with unit 1 second; the cases
    // below address the rewards in that order.
    json levels = json::array();
    for (int level = 0; level < 2; ++level)
        levels.push_back(
            {{"Level", level},
             {"PlayerLevelUnlock", 1},
             {"QuantityTarget", 3 + level},
             {"LevelTarget", levelTarget},
             {"MissionReward", json::array({{{"RewardId", "Diamonds"}, {"Value", 2}, {"Unit", 0}},
                                            {{"RewardId", "Cash"}, {"Value", 1500}, {"Unit", 1}}})}});
    // The array key is a parameter because daily quests and normal missions share one format and
    // differ in the name of their array.
    return json{{key, json::array({{{"MissionId", kind}, {"MissionProperties", levels}}})}};
}

// --- Each table's own checks -------------------------------------------------------------------

struct BadTableCase {
    // Appears in failure messages only. It contains spaces, which a GoogleTest name may not, so
    // the tests are named by their index instead.
    const char* name;
    const char* file;
    // A function and not a finished string, so the document is built when its test runs and not
    // while the tests are being registered.
    std::function<std::string()> text;
    // Chooses the loader, and with it the table format that the text is checked against.
    std::function<void(const std::filesystem::path&)> load;
    const char* expected; // after "<file>: "
};

std::string Dump(json document) {
    return document.dump();
}

// Takes the document by value, so the change is made to a private copy and the result is returned.
// This lets a case write its single fault as a short lambda around a valid table.
json Changed(json document, const std::function<void(json&)>& change) {
    change(document);
    return document;
}

// This and the next functions give the loaders one common signature for BadTableCase::load. The
// loaded table is thrown away, since a case only looks at the exception.
void LoadItems(const std::filesystem::path& file) {
    (void)ItemNodeGroupData::FromFile(file);
}
void LoadLevels(const std::filesystem::path& file) {
    (void)LevelData::FromFile(file);
}
void LoadColors(const std::filesystem::path& file) {
    (void)ColorData::FromFile(file);
}
void LoadDetails(const std::filesystem::path& file) {
    (void)ItemShopDetail::FromFile(file);
}
void LoadUnits(const std::filesystem::path& file) {
    (void)Unit::FromFile(file);
}
void LoadPrices(const std::filesystem::path& file) {
    (void)ItemDiamondPrices::FromFile(file);
}
// The mission loader also needs the array key; it is fixed to "missions", so each mission case
// must use that key in its text.
void LoadMissions(const std::filesystem::path& file) {
    (void)MissionData::FromFile(file, "missions");
}
// Starts from a valid chain of kind Merge, which accepts a LevelTarget of 0. An OwnItem chain does
// not, and has a case of its own that calls MissionTable directly.
json Missions(const std::function<void(json&)>& change) {
    return Changed(MissionTable("missions", "Merge", 0), change);
}

class TableLoadingErrorTest : public testing::TestWithParam<BadTableCase> {};

// Writes the broken text, loads it and expects a TableError. Leaving the try block without an
// exception fails the test, and so does an exception of another type, as it is not caught here.
TEST_P(TableLoadingErrorTest, NamesTheFileAndTheField) {
    const BadTableCase& c = GetParam();
    BoardTempDirectory directory;
    const std::filesystem::path file = directory.Write(c.file, c.text());
    try {
        c.load(file);
        FAIL() << c.name << ": loading should have thrown";
    } catch (const TableError& error) {
        // Only the beginning of the message is compared, so a case may leave out the end, such as
        // the parser's details for malformed JSON. A message shorter than the expected text still
        // fails, because substr then returns all of it and the two differ.
        const std::string expected = file.generic_string() + ": " + c.expected;
        EXPECT_EQ(std::string(error.what()).substr(0, expected.size()), expected) << c.name;
    }
}

// Each case starts from a valid document or a minimal text and names the one place at fault.
// Indices count from 0, so items[12] is item level 13 and needs at least 13 records;
// nlohmann::json would silently add null entries for a higher index. In "BuyFromLevel falls",
// levels 5 and 6 hold 2 and 3, and setting the last to 1 puts it below its neighbour.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableLoadingErrorTest,
    testing::Values(
        BadTableCase{
            "price not a number", "items.json",
            [] { return Dump(Changed(ValidItems(14), [](json& d) { d["items"][12]["Prices"] = "cheap"; })); },
            LoadItems, "items[12].Prices: not a number"},
        BadTableCase{"malformed JSON", "items.json",
                     [] { return std::string("{\"items\": [ {\"Level\": 1,"); }, LoadItems,
                     "file: not valid JSON"},
        BadTableCase{"empty array", "items.json", [] { return std::string("{\"items\": []}"); }, LoadItems,
                     "items: empty"},
        BadTableCase{"wrong array key", "items.json", [] { return std::string("{\"cars\": [1]}"); },
                     LoadItems, "items: missing"},
        BadTableCase{"array is an object", "items.json", [] { return std::string("{\"items\": {}}"); },
                     LoadItems, "items: not an array"},
        BadTableCase{"top level is an array", "items.json", [] { return std::string("[]"); }, LoadItems,
                     "file: not a JSON object"},
        BadTableCase{"record is a number", "items.json", [] { return std::string("{\"items\": [5]}"); },
                     LoadItems, "items[0]: not an object"},
        BadTableCase{
            "missing field", "items.json",
            [] { return Dump(Changed(ValidItems(3), [](json& d) { d["items"][0].erase("Name"); })); },
            LoadItems, "items[0].Name: missing"},
        BadTableCase{"gap in levels", "items.json",
                     [] { return Dump(Changed(ValidItems(3), [](json& d) { d["items"][1]["Level"] = 3; })); },
                     LoadItems, "items[1].Level: expected 2 (levels start at 1 and are contiguous)"},
        BadTableCase{"unknown currency", "items.json",
                     [] {
                         return Dump(
                             Changed(ValidItems(3), [](json& d) { d["items"][2]["CurrencyId"] = "Gold"; }));
                     },
                     LoadItems, "items[2].CurrencyId: not a currency name"},
        BadTableCase{"price not normalised", "items.json",
                     [] {
                         // Amount and unit are changed together on level 4, and the error is
                         // reported at Prices, not at PricesUnit.
                         return Dump(Changed(ValidItems(5), [](json& d) {
                             d["items"][3]["Prices"] = 250;
                             d["items"][3]["PricesUnit"] = 2;
                         }));
                     },
                     LoadItems, "items[3].Prices: not normalised"},
        BadTableCase{
            "lap time zero", "items.json",
            [] { return Dump(Changed(ValidItems(2), [](json& d) { d["items"][1]["PerCircleTime"] = 0; })); },
            LoadItems, "items[1].PerCircleTime: must be above 0"},
        BadTableCase{
            "BuyFromLevel falls", "items.json",
            [] { return Dump(Changed(ValidItems(6), [](json& d) { d["items"][5]["BuyFromLevel"] = 1; })); },
            LoadItems, "items[5].BuyFromLevel: lower than the previous level's"},
        BadTableCase{"Exp not a whole number", "items.json",
                     [] { return Dump(Changed(ValidItems(2), [](json& d) { d["items"][1]["Exp"] = 1.5; })); },
                     LoadItems, "items[1].Exp: not a whole number"},
        BadTableCase{"unit out of int range", "items.json",
                     [] {
                         // 1LL << 40 is 1099511627776, far above the 32-bit limit of 2147483647.
                         // The LL is needed because shifting a plain 32-bit int that far is
                         // undefined.
                         return Dump(Changed(ValidItems(2),
                                             [](json& d) { d["items"][0]["PricesUnit"] = 1LL << 40; }));
                     },
                     LoadItems, "items[0].PricesUnit: out of range"},
        BadTableCase{
            "no board cell", "levels.json",
            [] { return Dump(Changed(ValidLevels(), [](json& d) { d["levels"][0]["MaxItem"] = 0; })); },
            LoadLevels, "levels[0].MaxItem: must be at least 1"},
        BadTableCase{
            "level experience zero", "levels.json",
            [] { return Dump(Changed(ValidLevels(), [](json& d) { d["levels"][2]["LevelUpExp"] = 0; })); },
            LoadLevels, "levels[2].LevelUpExp: must be at least 1"},
        BadTableCase{"colour text", "colors.json",
                     [] { return std::string(R"({"colors": [{"Level": 1, "Color": "red"}]})"); }, LoadColors,
                     "colors[0].Color: not a colour text"},
        BadTableCase{"colour digits", "colors.json",
                     [] { return std::string(R"({"colors": [{"Level": 1, "Color": "#12345G"}]})"); },
                     LoadColors, "colors[0].Color: not a colour text"},
        BadTableCase{
            "bar above 1", "shop_details.json",
            [] {
                // Speed is above the allowed range of 0 to 1 while Earning stays inside it, so the
                // message has to name Speed.
                return std::string(
                    R"({"shop_details": [{"Level": 1, "Name": "A", "Speed": 1.5, "Earning": 0.5}]})");
            },
            LoadDetails, "shop_details[0].Speed: not a fill between 0 and 1"},
        BadTableCase{"no suffixes", "units.json", [] { return std::string(R"({"units": []})"); }, LoadUnits,
                     "units: empty"},
        BadTableCase{"empty suffix", "units.json",
                     [] { return std::string(R"({"units": [{"Id": 1, "Extension": ""}]})"); }, LoadUnits,
                     "units[0].Extension: empty"},
        BadTableCase{"negative diamond price", "diamond_prices.json",
                     [] { return std::string(R"({"diamond_prices": [{"Level": 2, "Price": -3}]})"); },
                     LoadPrices, "diamond_prices[0].Price: negative"},
        BadTableCase{
            "mission of an unknown kind", "missions.json",
            [] { return Dump(Missions([](json& d) { d["missions"][0]["MissionId"] = "Tutorial"; })); },
            LoadMissions, "missions[0].MissionId: \"Tutorial\" is not one of OwnItem, Merge, GetBonus"},
        BadTableCase{
            "two chains of one kind", "missions.json",
            [] { return Dump(Missions([](json& d) { d["missions"].push_back(d["missions"][0]); })); },
            LoadMissions, "missions[1].MissionId: a second chain of the same kind"},
        BadTableCase{"empty chain", "missions.json",
                     [] {
                         // A kind that is present but has no levels is refused, in the same way as
                         // an empty table.
                         return Dump(Missions(
                             [](json& d) { d["missions"][0]["MissionProperties"] = json::array(); }));
                     },
                     LoadMissions, "missions[0].MissionProperties: empty"},
        BadTableCase{"levels out of order", "missions.json",
                     [] {
                         // The entry at index 1 must carry Level 1. Writing 3 there leaves a gap,
                         // which the loader reports with the value it wanted.
                         return Dump(Missions(
                             [](json& d) { d["missions"][0]["MissionProperties"][1]["Level"] = 3; }));
                     },
                     LoadMissions, "missions[0].MissionProperties[1].Level: must be 1"},
        BadTableCase{"target of 0", "missions.json",
                     [] {
                         return Dump(Missions([](json& d) {
                             // The lower limit is 1, so 0 is the nearest value that has to fail.
                             d["missions"][0]["MissionProperties"][0]["QuantityTarget"] = 0;
                         }));
                     },
                     LoadMissions,
                     "missions[0].MissionProperties[0].QuantityTarget: must lie in [1, 1000000]"},
        BadTableCase{"item mission without its item level", "missions.json",
                     [] { return Dump(MissionTable("missions", "OwnItem", 0)); }, LoadMissions,
                     "missions[0].MissionProperties[0].LevelTarget: must lie in [1, 1000000]"},
        BadTableCase{"level without rewards", "missions.json",
                     [] {
                         return Dump(Missions([](json& d) {
                             // Each mission level must pay something; an empty reward list is
                             // reported on the list itself, without an index.
                             d["missions"][0]["MissionProperties"][0]["MissionReward"] = json::array();
                         }));
                     },
                     LoadMissions, "missions[0].MissionProperties[0].MissionReward: empty"},
        BadTableCase{"unknown reward", "missions.json",
                     [] {
                         return Dump(Missions([](json& d) {
                             // The expected text stops after the first allowed name, so adding
                             // further reward kinds to the message does not break this case.
                             d["missions"][0]["MissionProperties"][0]["MissionReward"][0]["RewardId"] =
                                 "Gold";
                         }));
                     },
                     LoadMissions,
                     "missions[0].MissionProperties[0].MissionReward[0].RewardId: not one of X5RewardCoins"},
        BadTableCase{"unit on diamonds", "missions.json",
                     [] {
                         return Dump(Missions([](json& d) {
                             // Entry 0 is the diamond reward. Diamonds are plain counts, so their
                             // range for Unit is [0, 0], whereas the cash reward beside it validly
                             // carries unit 1.
                             d["missions"][0]["MissionProperties"][0]["MissionReward"][0]["Unit"] = 2;
                         }));
                     },
                     LoadMissions,
                     "missions[0].MissionProperties[0].MissionReward[0].Unit: must lie in [0, 0]"},
        BadTableCase{"reward of 0", "missions.json",
                     [] {
                         return Dump(Missions([](json& d) {
                             // Breaks the second reward of the second level, so both inner indices
                             // in the message have to be 1 and cannot be right by staying at 0.
                             d["missions"][0]["MissionProperties"][1]["MissionReward"][1]["Value"] = 0;
                         }));
                     },
                     LoadMissions,
                     "missions[0].MissionProperties[1].MissionReward[1].Value: must lie in [1, 1000000]"}),
    [](const testing::TestParamInfo<BadTableCase>& info) { return "Case" + std::to_string(info.index); });

TEST(TableLoadingTest, MissingFileNamesTheFile) {
    BoardTempDirectory directory;
    // The path is put together but nothing is written there, so the folder exists and the table
    // does not.
    const std::filesystem::path file = directory.Path() / "levels.json";
    try {
        (void)LevelData::FromFile(file);
        FAIL() << "a missing table must stop start-up";
    } catch (const TableError& error) {
        EXPECT_EQ(std::string(error.what()), file.generic_string() + ": file: cannot be read")
            << "the message names the missing file";
    }
}

// Reads the second record, because a loader that repeated the first one or ignored the index would
// still get record 1 right. Its values come from ValidItems(2): name "Car 2", Exp 2, and
// BuyFromLevel max(1, 2 - 3) = 1.
TEST(TableLoadingTest, ValidTablesReadEveryField) {
    BoardTempDirectory directory;
    const ItemNodeGroupData items =
        ItemNodeGroupData::FromFile(directory.Write("items.json", ValidItems(2).dump()));
    ASSERT_EQ(items.GetSize(), 2u) << "two records";
    const ItemNodeData& second = items._ItemNodeDatas[1];
    EXPECT_EQ(second.Name, "Car 2") << "Name";
    EXPECT_EQ(second.CurrencyId, CurrencyEnums::CurrencyId::Cash) << "CurrencyId";
    EXPECT_FLOAT_EQ(second.PerCircleTime, 4.0f) << "PerCircleTime";
    EXPECT_FLOAT_EQ(second.ProfitPerSec, 2.5f) << "ProfitPerSec";
    EXPECT_EQ(second.Exp, 2) << "Exp";
    EXPECT_FLOAT_EQ(second.Prices, 100.0f) << "Prices";
    EXPECT_FLOAT_EQ(second.PricesCoefficient, 1.5f) << "PricesCoefficient";
    EXPECT_EQ(second.BuyFromLevel, 1) << "BuyFromLevel";

    // The three channels of #FF8000 all differ, so a swapped order shows up in green: hex 80 is
    // 128, and 128 / 255 is about 0.502. The eight-digit colour has its alpha in the last two
    // digits.
    const ColorData colors = ColorData::FromFile(directory.Write("colors.json", R"({"colors": [
        {"Level": 1, "Color": "#FF8000"}, {"Level": 2, "Color": "#00000080"}]})"));
    EXPECT_FLOAT_EQ(colors.GetColor(1).g, 128.0f / 255.0f) << "green channel of #FF8000";
    EXPECT_FLOAT_EQ(colors.GetColor(1).a, 1.0f) << "six digits mean opaque";
    EXPECT_FLOAT_EQ(colors.GetColor(2).a, 128.0f / 255.0f) << "alpha of #00000080";
}

// --- Cross-table checks of the whole set -------------------------------------------------------

void WriteSet(const BoardTempDirectory& directory, const std::string& diamondPrices) {
    // Fills the folder with one complete set of tables that fit together, except for the diamond
    // prices, which the caller supplies. A test then overwrites a single file to break one rule
    // between tables. It may run twice on the same folder, so the equipment files are copied with
    // permission to overwrite.
    json details = json::array();
    json colors = json::array();
    // The shop rows and colours run to 8, the same number as the items written below.
    for (int level = 1; level <= 8; ++level) {
        details.push_back({{"Level", level}, {"Name", "Car"}, {"Speed", 0.5}, {"Earning", 0.5}});
        colors.push_back({{"Level", level}, {"Color", "#FFFFFF"}});
    }
    directory.Write("items.json", ValidItems(8).dump());
    directory.Write("levels.json", ValidLevels().dump());
    directory.Write("shop_details.json", json{{"shop_details", details}}.dump());
    directory.Write("diamond_prices.json", diamondPrices);
    directory.Write("colors.json", json{{"colors", colors}}.dump());
    directory.Write("units.json", R"({"units": [{"Id": 1, "Extension": "K"}]})");
    // One record that can only give item level 1, which the item table has. Both box tables share
    // it, as they differ only in the name of the array.
    const std::string boxes = R"([{"Level": 1, "Details": [{"ItemLevel": 1, "Percent": 1}]}])";
    directory.Write("reward.json", R"({"reward": )" + boxes + "}");
    directory.Write("touch_box.json", R"({"touch_box": )" + boxes + "}");
    directory.Write("bonus.json",
                    R"({"bonus": [{"BonusId": "RandomBox", "quantity": 1, "Icon": "", "Percents": 1}]})");
    // The equipment tables do not depend on the items: the shipped ones serve.
    for (const char* name : {"equipment.json", "equipment_images.json", "equipment_icons.json"})
        std::filesystem::copy_file(DataPath::Tables() / name, directory.Path() / name,
                                   std::filesystem::copy_options::overwrite_existing);
    // The daily table uses Merge and the mission table OwnItem, because a kind may stand in only
    // one of the two. The OwnItem target of 3 lies within the 8 item levels.
    directory.Write("daily_quest.json", Dump(MissionTable("daily_quest", "Merge", 0)));
    directory.Write("missions.json", Dump(MissionTable("missions", "OwnItem", 3)));
    directory.Write("offline.json", R"({"offline": [{"Min_Time": 0, "Max_time": 2, "PercentProfit": 100}]})");
    directory.Write("wheel.json",
                    R"({"wheel": [{"Id": "Box", "Quantity": 1, "Percent": 1, "Icon": "box"}]})");
}

// Prices are given for levels 2 and 4 only, so level 3 is the first one missing. Levels 5 to 7
// lack a price too, but loading stops at the first, and the message names just that one.
TEST(GameTablesTest, EveryLevelOfTheDiamondBandNeedsAPrice) {
    BoardTempDirectory directory;
    // BuyFromLevel of the 8 items is max(1, level - 3): levels 2..7 can be sold for diamonds.
    WriteSet(directory, R"({"diamond_prices": [{"Level": 2, "Price": 5}, {"Level": 4, "Price": 9}]})");
    try {
        (void)GameTables::Load(directory.Path());
        FAIL() << "a diamond band without a price must stop start-up";
    } catch (const TableError& error) {
        EXPECT_EQ(
            std::string(error.what()),
            (directory.Path() / "diamond_prices.json").generic_string() +
                ": diamond_prices: no price for item level 3 (sold for diamonds while item level 1 is the "
                "highest unlocked)")
            << "names the file and the first level without a price";
    }

    // The same folder is written again, this time with a price for each level from 2 to 7. Levels
    // 1 and 8 stay without one and the set still loads, which shows that the check covers the band
    // and not the whole item table.
    WriteSet(directory, R"({"diamond_prices": [{"Level": 2, "Price": 5}, {"Level": 3, "Price": 6},
        {"Level": 4, "Price": 7}, {"Level": 5, "Price": 8}, {"Level": 6, "Price": 9}, {"Level": 7, "Price": 10}]})");
    EXPECT_NO_THROW((void)GameTables::Load(directory.Path())) << "levels 2..7 priced: the set loads";
}

// The price table is complete here, so the repeated mission kind is the only reason left for
// loading to fail.
TEST(GameTablesTest, AMissionKindStandsInOneTableOnly) {
    BoardTempDirectory directory;
    WriteSet(directory, R"({"diamond_prices": [{"Level": 2, "Price": 5}, {"Level": 3, "Price": 6},
        {"Level": 4, "Price": 7}, {"Level": 5, "Price": 8}, {"Level": 6, "Price": 9}, {"Level": 7, "Price": 10}]})");
    // WriteSet has already put Merge into daily_quest.json. Repeating the kind here makes the two
    // tables clash, and the error is reported against missions.json.
    directory.Write("missions.json", Dump(MissionTable("missions", "Merge", 0)));
    try {
        (void)GameTables::Load(directory.Path());
        FAIL() << "a kind in both tables must stop start-up";
    } catch (const TableError& error) {
        EXPECT_EQ(std::string(error.what()), (directory.Path() / "missions.json").generic_string() +
                                                 ": missions[0].MissionId: the kind is a daily quest too "
                                                 "(daily_quest.json)")
            << "names the table and the kind";
    }
}

// The mission loader alone accepts a target of 9, since its own range goes up to 1000000. Only
// GameTables::Load knows that the items end at 8, so the rule has to be tested on the whole set.
TEST(GameTablesTest, AnItemMissionNamesAnItemLevelOfTheItemTable) {
    BoardTempDirectory directory;
    WriteSet(directory, R"({"diamond_prices": [{"Level": 2, "Price": 5}, {"Level": 3, "Price": 6},
        {"Level": 4, "Price": 7}, {"Level": 5, "Price": 8}, {"Level": 6, "Price": 9}, {"Level": 7, "Price": 10}]})");
    directory.Write("missions.json", Dump(MissionTable("missions", "OwnItem", 9)));
    try {
        (void)GameTables::Load(directory.Path());
        FAIL() << "an item level beyond the 8 items must stop start-up";
    } catch (const TableError& error) {
        EXPECT_EQ(
            std::string(error.what()),
            (directory.Path() / "missions.json").generic_string() +
                ": missions[0].MissionProperties[0].LevelTarget: not an item level of items.json (1..8)")
            << "names the level";
    }
}

// FromFile returns one MissionData for each chain in the array. The second level and its second
// reward are checked, whose values differ from the first: QuantityTarget is 3 + 1 = 4, and the
// cash reward is 1500 with unit 1.
TEST(TableLoadingTest, MissionTablesReadEveryField) {
    BoardTempDirectory directory;
    const std::vector<MissionData> missions = MissionData::FromFile(
        directory.Write("missions.json", Dump(MissionTable("missions", "OwnItem", 3))), "missions");
    // The sizes are asserted before any indexing, because reading past the end of a vector is
    // undefined.
    ASSERT_EQ(missions.size(), 1u) << "one chain";
    EXPECT_EQ(missions[0].GetId(), MissionEnums::MissionId::OwnItem) << "MissionId";
    ASSERT_EQ(missions[0]._MissionProperties.size(), 2u) << "two levels";
    const MissionData::MissionProperty& second = missions[0]._MissionProperties[1];
    EXPECT_EQ(second.Level, 1) << "Level";
    EXPECT_EQ(second.PlayerLevelUnlock, 1) << "PlayerLevelUnlock";
    EXPECT_EQ(second.QuantityTarget, 4) << "QuantityTarget";
    EXPECT_EQ(second.LevelTarget, 3) << "LevelTarget";
    ASSERT_EQ(second._MissionReward.size(), 2u) << "two rewards";
    EXPECT_EQ(second._MissionReward[1].RewardId, RewardEnums::RewardId::Cash) << "RewardId";
    EXPECT_EQ(second._MissionReward[1].Value, 1500) << "Value";
    EXPECT_EQ(second._MissionReward[1].Unit, 1) << "Unit";
}

// A balance check on the shipped data: after editing the mission tables, targets must still climb
// and cash must not fall along an item chain.
TEST(ShippedTablesTest, MissionsPayMoreTheFurtherTheyGo) {
    const GameTables tables = GameTables::Load(DataPath::Tables());
    ASSERT_FALSE(tables.DailyQuest.empty()) << "daily quests ship";
    ASSERT_FALSE(tables.Missions.empty()) << "normal missions ship";
    bool hasMerge = false;
    for (const MissionData& daily : tables.DailyQuest) {
        hasMerge = hasMerge || daily.GetId() == MissionEnums::MissionId::Merge;
        // Starts at 1 because each level is compared with the one before it. Equal targets fail,
        // so every daily level has to ask for more.
        for (std::size_t i = 1; i < daily._MissionProperties.size(); ++i)
            EXPECT_GT(daily._MissionProperties[i].QuantityTarget,
                      daily._MissionProperties[i - 1].QuantityTarget)
                << "each daily level asks for more than the one before, kind "
                << static_cast<int>(daily.GetId()) << " level " << i;
    }
    EXPECT_TRUE(hasMerge) << "a daily merge quest: the first thing a player does";
    for (const MissionData& mission : tables.Missions) {
        // The checks below follow LevelTarget, which carries an item level only for OwnItem
        // chains, so other kinds are skipped.
        if (mission.GetId() != MissionEnums::MissionId::OwnItem)
            continue;
        BigNumber lastCash;
        // Starting at 0 means the first target must be at least item level 1.
        std::int32_t lastItem = 0;
        for (const MissionData::MissionProperty& level : mission._MissionProperties) {
            EXPECT_GT(level.LevelTarget, lastItem)
                << "item missions climb the item levels, level " << level.Level;
            lastItem = level.LevelTarget;
            for (const MissionData::MissionReward& reward : level._MissionReward)
                if (reward.RewardId == RewardEnums::RewardId::Cash) {
                    // Value says little without its Unit, so both go into a BigNumber before
                    // comparing. Two levels may pay the same cash; only a lower amount than the
                    // last one fails.
                    const BigNumber cash(reward.Value, reward.Unit);
                    EXPECT_FALSE(cash < lastCash) << "cash never falls, level " << level.Level;
                    lastCash = cash;
                }
        }
        // After the loop this holds the last target of the chain. Adding an item level to the
        // shipped items therefore requires a longer item chain as well.
        EXPECT_EQ(lastItem, tables.Items.GetMaxLevel()) << "the chain runs to the last item level";
    }
}

// --- The shipped tables ------------------------------------------------------------------------

TEST(ShippedTablesTest, LoadAndFormARisingProgression) {
    // Loads the real tables, so the rules between tables have already been checked by Load. What
    // follows are rules of balance that apply to the shipped numbers alone; the small tables built
    // above, with equal prices on each level, would not meet them.
    const GameTables tables = GameTables::Load(DataPath::Tables());
    // Asserted and not just expected, as a much shorter table would make the comparisons between
    // neighbours say little.
    ASSERT_GE(tables.Items.GetSize(), 30u) << "at least 30 item levels";
    ASSERT_GE(tables.Levels.GetSize(), 30u) << "at least 30 player levels";

    EXPECT_LE(tables.Levels.GetMaxItemWithLevel(1), 4) << "a new player starts on the 2 x 2 board";
    // Board and line may stay the same size from one level to the next, but the experience needed
    // must grow strictly.
    for (std::size_t i = 1; i < tables.Levels.GetSize(); ++i) {
        const auto& previous = tables.Levels._LevelProperties[i - 1];
        const auto& level = tables.Levels._LevelProperties[i];
        EXPECT_GE(level.MaxItem, previous.MaxItem) << "the board never shrinks at level " << level.Level;
        EXPECT_GE(level.MaxItemInPlay, previous.MaxItemInPlay)
            << "the line never shrinks at level " << level.Level;
        EXPECT_GT(level.LevelUpExp, previous.LevelUpExp)
            << "each level needs more experience: " << level.Level;
    }
    for (std::size_t i = 1; i < tables.Items.GetSize(); ++i) {
        // Each item is compared with the one a level below. If two items of that level earn 2.5
        // each, the merged one has to earn more than 5.0 in the same unit, otherwise merging would
        // not pay. Amount and unit are always passed as a pair, because the amounts alone cannot
        // be compared across units.
        const ItemNodeData& previous = tables.Items._ItemNodeDatas[i - 1];
        const ItemNodeData& item = tables.Items._ItemNodeDatas[i];
        // A merge turns two items into one: it must pay more than either of the two did.
        EXPECT_TRUE(Helper::IsSmaller(2.0 * previous.ProfitPerSec, previous.ProfitPerSecUnit,
                                      item.ProfitPerSec, item.ProfitPerSecUnit))
            << "level " << item.Level << " earns more than two of level " << previous.Level;
        EXPECT_TRUE(Helper::IsSmaller(previous.Prices, previous.PricesUnit, item.Prices, item.PricesUnit))
            << "level " << item.Level << " costs more than level " << previous.Level;
        EXPECT_NE(tables.ShopDetails.GetName(item.Level), "????") << "shop row of level " << item.Level;
    }
    // Coins beyond what a double holds cannot occur; every reachable unit has its own suffix.
    EXPECT_GE(tables.Units.GetSize(), 103u) << "suffixes up to unit 103 (1000^103 > largest double)";

    // Writes the limits into the static GameConfig, and they stay there for whatever runs later in
    // the same process.
    tables.ApplyToGameConfig();
    EXPECT_EQ(GameConfig::_MaxLevelItem, tables.Items.GetMaxLevel()) << "highest item level in the config";
    EXPECT_EQ(GameConfig::_MaxLevel, tables.Levels.GetMaxLevel()) << "highest player level in the config";
}

TEST(DataPathTest, TablesLiveInTheEnginesDataFolder) {
    // The override applies to the whole process and not only to this test, so it has to be taken
    // back below.
    Engine::Application::SetDataPathOverride("/tmp/somewhere");
    EXPECT_EQ(DataPath::Tables(), std::filesystem::path("/tmp/somewhere/tables"))
        << "the tables follow the engine's data folder override";
    // Clears the override, so that later tests which load through DataPath::Tables() find the real
    // folder again. The check above is an EXPECT, which does not end the test, so this line is
    // reached even when that check fails.
    Engine::Application::SetDataPathOverride({});
    EXPECT_EQ(DataPath::Root(), Engine::Application::dataPath()) << "no second resolution of the folder";
}

} // namespace
