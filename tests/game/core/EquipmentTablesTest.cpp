// The equipment tables: what the shipped ones hold, the lookups, and the errors that name the
// file and the place.
#include "tests/game/board/BoardTempDirectory.h"

#include "game/core/DataPath.h"
#include "game/core/EquipmentData.h"
#include "game/core/GameTables.h"
#include "game/core/TableReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using AbilityId = EquipmentEnums::AbilityId;

// Walks the shipped tables as the game loads them, ability by ability and level by level, so a bad
// edit to the data fails here with the key and level in the message. The abilities are listed by
// hand, so a new one is not checked until it joins the list.
TEST(ShippedEquipmentTablesTest, EveryAbilityRisesLevelByLevelWithAPictureAndAnIcon) {
    const GameTables tables = GameTables::Load(DataPath::Tables());
    for (AbilityId id : {AbilityId::IncreaseEarnCoins, AbilityId::DiscountBuy, AbilityId::MultiRewardCoins}) {
        const std::string key(EquipmentEnums::GetKey(id));
        const std::int32_t levels = tables.Equipment.GetMaxLevel(id);
        // ASSERT rather than EXPECT: with too few levels the loop below would check little or
        // nothing and still pass.
        ASSERT_GE(levels, 3) << key << " has at least three levels";
        // The value that level 1 has to beat. Multiplied coins already have a base of 3 without
        // any level, so their level 1 must give more than 3; the other abilities start from 0.
        float previous =
            id == AbilityId::MultiRewardCoins ? tables.Equipment._EquipmentMultiRewardCoins.Value : 0.0f;
        // Level 1 is paid with a video and leaves this at 0, so level 2 just has to cost more than
        // nothing, and level 3 is the first one compared with a real price.
        double previousPrice = 0.0;
        for (std::int32_t level = 1; level <= levels; ++level) {
            const EquipmentData* record = tables.Equipment.GetDataItemWithLevel(id, level);
            // The record is dereferenced from here on, so a missing level must end the test at
            // this point.
            ASSERT_NE(record, nullptr) << key << " level " << level;
            EXPECT_GT(record->Value, previous)
                << key << " level " << level << " gives more than the one before";
            previous = record->Value;
            EXPECT_NE(tables.EquipmentImages.GetSpriteWithAbility(id, level), nullptr) << key << " picture";
            if (level == 1) {
                EXPECT_EQ(record->CurrencyId, CurrencyEnums::CurrencyId::Ads)
                    << key << ": level 1 for a video";
            } else {
                EXPECT_EQ(record->CurrencyId, CurrencyEnums::CurrencyId::Cash)
                    << key << ": later levels for coins";
                // Prices carry a unit that counts powers of 1000, so the raw Price fields can't be
                // compared. For example 900 with unit 0 is 900, while 2 with unit 1 is 2 x 1000 =
                // 2000 and costs more despite the smaller number.
                const double price =
                    BigNumber(record->Price, record->PriceUnit).NormaliseUp().Value *
                    std::pow(1000.0, BigNumber(record->Price, record->PriceUnit).NormaliseUp().Unit);
                EXPECT_GT(price, previousPrice) << key << " level " << level << " costs more";
                previousPrice = price;
            }
        }
        // Icons are kept per ability and not per level, so one check after the level loop is
        // enough.
        EXPECT_NE(tables.EquipmentIcons.GetIcon(id), nullptr) << key << " has its HUD icon";
    }
    EXPECT_EQ(tables.Equipment._EquipmentMultiRewardCoins.Value, 3.0f)
        << "multiplied coins pay five times before any level: 1 + (1 + 3)";
}

TEST(EquipmentTablesTest, LookupsGoByAbilityAndLevelTogether) {
    // Both records are level 1 and differ in ability, so a lookup that went by level alone would
    // return Id 1 where the test wants Id 2.
    const EquipmentGroupData group(
        {{1, "a", AbilityId::IncreaseEarnCoins, CurrencyEnums::CurrencyId::Ads, 0.1f, 0, 0, 1},
         {2, "b", AbilityId::DiscountBuy, CurrencyEnums::CurrencyId::Ads, 0.2f, 0, 0, 1}},
        {});
    ASSERT_NE(group.GetDataItemWithLevel(AbilityId::DiscountBuy, 1), nullptr);
    EXPECT_EQ(group.GetDataItemWithLevel(AbilityId::DiscountBuy, 1)->Id, 2) << "the discount's level 1";
    EXPECT_EQ(group.GetDataItemWithLevel(AbilityId::DiscountBuy, 2), nullptr) << "no level 2";
    // Two records have the indexes 0 and 1, so 2 is the first index past the end.
    EXPECT_EQ(group.GetDataWithIndex(2), nullptr) << "nothing past the end";
    // The one picture is pure red, with green at 0. That makes the green channel telling below: 1
    // can only come from the white default, not from the discount's record.
    const EquipmentImage images({{AbilityId::DiscountBuy, 1, "pic", Engine::Color(1, 0, 0, 1)}});
    EXPECT_EQ(images.GetSpriteWithAbility(AbilityId::IncreaseEarnCoins, 1), nullptr)
        << "another ability's level 1";
    EXPECT_EQ(images.GetColor(AbilityId::IncreaseEarnCoins, 1).g, 1.0f) << "white when absent";
    const EquipmentIconData icons({{AbilityId::DiscountBuy, "icon"}});
    EXPECT_EQ(icons.GetId(0), AbilityId::DiscountBuy);
    EXPECT_EQ(icons.GetId(1), AbilityId::None) << "None past the end";
    EXPECT_EQ(icons.GetIcon(AbilityId::MultiRewardCoins), nullptr)
        << "nothing for an ability without a record";
}

// One broken table: the file it is written to, its JSON, and the start of the error text that
// loading must give.
struct BadEquipmentCase {
    const char* name;
    const char* file;
    const char* text;
    const char* expected; // after "<file>: "
};

// GoogleTest finds this through the parameter's type and prints the case name in its output
// instead of the raw bytes of the struct. It has to stay in the same namespace as the struct to be
// found.
void PrintTo(const BadEquipmentCase& c, std::ostream* os) {
    *os << c.name;
}

class EquipmentTableErrorTest : public testing::TestWithParam<BadEquipmentCase> {};

// Writes the case's text to a file of the expected name, loads it through the matching FromFile
// and compares the start of the error with the full path followed by the place.
TEST_P(EquipmentTableErrorTest, NamesTheFileAndThePlace) {
    const BadEquipmentCase& c = GetParam();
    BoardTempDirectory directory;
    const std::filesystem::path file = directory.Write(c.file, c.text);
    try {
        // The file name selects the loader, and any name other than the first two goes to the icon
        // loader. A case for a further table needs its own branch here.
        if (std::string(c.file) == "equipment.json")
            (void)EquipmentGroupData::FromFile(file);
        else if (std::string(c.file) == "equipment_images.json")
            (void)EquipmentImage::FromFile(file);
        else
            (void)EquipmentIconData::FromFile(file);
        // FAIL records the failure and returns from the test body, so it does not land in the
        // catch below. An exception of another type is not caught here either, and GoogleTest
        // reports it as a failure.
        FAIL() << c.name << ": loading should have thrown";
    } catch (const TableError& error) {
        // Just the beginning is compared, so a case may stop at "is not one of" and need not
        // repeat what follows. generic_string gives forward slashes on every platform.
        const std::string expected = file.generic_string() + ": " + c.expected;
        EXPECT_EQ(std::string(error.what()).substr(0, expected.size()), expected) << c.name;
    }
}

// Every case breaks one rule and keeps the rest of its table plausible, so that the expected error
// is the one reached. In DuplicateId the second record correctly follows as level 2, and just its
// Id 7 is repeated. The last argument uses the case name as the test's suffix, so names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, EquipmentTableErrorTest,
    testing::Values(
        BadEquipmentCase{
            "UnknownAbility", "equipment.json",
            R"({"equipment": [{"Id": 1, "Name": "n", "AbilityId": "Nitro", "CurrencyId": "Ads", "Value": 0.1,
                             "Price": 0, "PriceUnit": 0, "Level": 1}], "multi_reward_coins": [{"Value": 3}]})",
            "equipment[0].AbilityId: \"Nitro\" is not one of"},
        BadEquipmentCase{
            "GapInLevels", "equipment.json",
            R"({"equipment": [{"Id": 1, "Name": "n", "AbilityId": "DiscountBuy", "CurrencyId": "Ads",
                             "Value": 0.1, "Price": 0, "PriceUnit": 0, "Level": 2}], "multi_reward_coins": [{"Value": 3}]})",
            "equipment[0].Level: expected 1"},
        BadEquipmentCase{
            "DuplicateId", "equipment.json",
            R"({"equipment": [{"Id": 7, "Name": "n", "AbilityId": "DiscountBuy", "CurrencyId": "Ads",
                             "Value": 0.1, "Price": 0, "PriceUnit": 0, "Level": 1}, {"Id": 7, "Name": "n",
                             "AbilityId": "DiscountBuy", "CurrencyId": "Cash", "Value": 0.2, "Price": 5, "PriceUnit": 0,
                             "Level": 2}], "multi_reward_coins": [{"Value": 3}]})",
            "equipment[1].Id: used by an earlier record"},
        BadEquipmentCase{
            "NegativeValue", "equipment.json",
            R"({"equipment": [{"Id": 1, "Name": "n", "AbilityId": "DiscountBuy", "CurrencyId": "Ads",
                             "Value": -0.1, "Price": 0, "PriceUnit": 0, "Level": 1}], "multi_reward_coins": [{"Value": 3}]})",
            "equipment[0].Value: must be at least 0"},
        BadEquipmentCase{
            "NoMultiplierRecord", "equipment.json",
            R"({"equipment": [{"Id": 1, "Name": "n", "AbilityId": "DiscountBuy", "CurrencyId": "Ads",
                             "Value": 0.1, "Price": 0, "PriceUnit": 0, "Level": 1}]})",
            "multi_reward_coins: missing"},
        BadEquipmentCase{
            "TwoMultiplierRecords", "equipment.json",
            R"({"equipment": [{"Id": 1, "Name": "n", "AbilityId": "DiscountBuy", "CurrencyId": "Ads",
                             "Value": 0.1, "Price": 0, "PriceUnit": 0, "Level": 1}],
                             "multi_reward_coins": [{"Value": 3}, {"Value": 4}]})",
            "multi_reward_coins: expected exactly one record"},
        BadEquipmentCase{
            "ImageOfUnknownAbility", "equipment_images.json",
            R"({"equipment_images": [{"id": "Turbo", "Level": 1, "Texture": "t", "Color": "#FFFFFF"}]})",
            "equipment_images[0].id: \"Turbo\" is not one of"},
        BadEquipmentCase{
            "TwoIconsOfOneAbility", "equipment_icons.json",
            R"({"equipment_icons": [{"Id": "DiscountBuy", "Icon": "a"}, {"Id": "DiscountBuy", "Icon": "b"}]})",
            "equipment_icons[1].Id: the ability has an icon in an earlier record"}),
    [](const testing::TestParamInfo<BadEquipmentCase>& info) { return std::string(info.param.name); });

// Each table can be valid on its own and the set still be wrong, so this goes through
// GameTables::Load, which checks the equipment records against the pictures.
TEST(EquipmentTablesTest, ARecordWithoutAPictureStopsStartUp) {
    // The shipped set with one picture less.
    BoardTempDirectory directory;
    // The copy comes before the write below, because copy_file reports an error when its target
    // already exists.
    for (const auto& entry : std::filesystem::directory_iterator(DataPath::Tables()))
        std::filesystem::copy_file(entry.path(), directory.Path() / entry.path().filename());
    // Replaces the copied picture table with one that holds a single picture, for DiscountBuy
    // level 1. The other equipment records are left without theirs.
    directory.Write(
        "equipment_images.json",
        R"({"equipment_images": [{"id": "DiscountBuy", "Level": 1, "Texture": "t", "Color": "#FFFFFF"}]})");
    try {
        (void)GameTables::Load(directory.Path());
        FAIL() << "a record without its picture must stop start-up";
    } catch (const TableError& error) {
        // A search instead of a prefix comparison, since the path and any other leading text do
        // not matter here.
        EXPECT_NE(
            std::string(error.what()).find("equipment_images: no picture for increase_earn_coins level 1"),
            std::string::npos)
            << "names the first record without a picture: " << error.what();
    }
}

} // namespace
