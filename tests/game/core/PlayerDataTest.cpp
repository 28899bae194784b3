/*
 * Carries player progress between PlayerData's static fields and the preference store, and checks
 * both directions. Tests change fields or keys, call a save or Load, and read the other side;
 * closing and reopening the store shows that values survive outside memory. The fields outlive a
 * test, so tests that depend on them call Load first, while the fixture supplies a new store, a
 * fixed clock and a fixed locale. The later tests give Load damaged, out-of-range or differently
 * typed values and check the resulting fields and warnings, in several cases also that the store
 * stays as it was.
 */
#include "tests/game/board/BoardTempDirectory.h"

#include "engine/log/Debug.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PreferenceStore.h"
#include "engine/time/UtcClock.h"
#include "game/core/LanguageEnums.h"
#include "game/core/GameConfig.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using Engine::PlayerPrefs;
using Mission = MissionEnums::MissionId;
using Tutorial = TutorialEnums::TutorialId;

// Every test runs on a fresh store in its own folder, with a fixed "now".
class PlayerDataTest : public testing::Test {
protected:
    // The French locale differs from the English fallback, so a default language of fr proves that
    // the device's locale was used.
    void SetUp() override {
        PlayerPrefs::Open(m_Directory.Path());
        Engine::UtcClock::SetFixed(kNow);
        LanguageEnums::SetDeviceLocaleOverride("fr_FR.UTF-8");
    }
    // The store, the clock and the locale override are global, so whatever stayed set would leak
    // into later tests of the same process.
    void TearDown() override {
        PlayerPrefs::Close();
        Engine::UtcClock::Reset();
        LanguageEnums::SetDeviceLocaleOverride("");
    }

    // Commits what is pending so that the next check sees only what follows.
    static void Commit() { PlayerPrefs::Save(); }
    // Tells whether anything is pending since the last commit, so earlier writes count too unless
    // Commit ran in between.
    static bool WroteSomething() { return PlayerPrefs::Store().HasUnsavedChanges(); }

    // Goes through a full close and open, so later reads come from the saved data. The fields of
    // PlayerData are not touched: call Load afterwards, or the checks would see the old values
    // still in memory.
    static void Reopen(const std::filesystem::path& directory) {
        PlayerPrefs::Close(); // commits
        PlayerPrefs::Open(directory);
    }

    // The day is above 12, so swapped day and month would show in the formatted text, and the
    // one-digit hour shows that zeros are padded.
    static constexpr Helper::TimePoint kNow{std::chrono::sys_days{std::chrono::year{2026} / 12 / 18} +
                                            std::chrono::hours{1} + std::chrono::minutes{20}};
    // GoogleTest builds a new fixture object per test, which gives each test its own folder. The
    // member is destroyed after TearDown, when the store is already closed.
    BoardTempDirectory m_Directory;
};

// With an empty store, Load has to supply a default for each field, whatever an earlier test left
// in it.
TEST_F(PlayerDataTest, FreshInstallLoadsTheDefaults) {
    PlayerData::Load();
    EXPECT_EQ(PlayerData::Coins, 0.0) << "no coins";
    EXPECT_EQ(PlayerData::CoinUnit, 0) << "coin unit 0";
    EXPECT_EQ(PlayerData::Coca, 0.0) << "no fuel";
    EXPECT_EQ(PlayerData::CocaUnit, 0) << "fuel unit 0";
    EXPECT_EQ(PlayerData::Diamonds, 0) << "no diamonds";
    EXPECT_EQ(PlayerData::Level, 1) << "player level 1";
    EXPECT_EQ(PlayerData::LastLevelUnlocked, 1) << "item level 1 unlocked";
    EXPECT_EQ(PlayerData::TotalTimeSpeedUp, 0) << "no speed-up time";
    EXPECT_EQ(PlayerData::TotalTimeMultiRewardCoins, 0) << "no multiplied coins";
    EXPECT_EQ(PlayerData::Exp, 0) << "no experience";
    EXPECT_EQ(PlayerData::_LastNumberTurnSpin, 3) << "3 wheel turns";
    // A missing last-online time counts as the current time, so a new player has not been away at
    // all. The other timers below get a moment long past instead.
    EXPECT_EQ(PlayerData::_LastTimeOnline, "12/18/2026 01:20:00") << "last online is now";
    for (const std::string* never :
         {&PlayerData::_LastTimeSpinLucky, &PlayerData::_LastTimeWatchAdsForFreeDiamonds,
          &PlayerData::_LastTimeAppearBonusReward, &PlayerData::_LastTimeMultiRewardCoins,
          &PlayerData::_LastTimeDailyQuest})
        EXPECT_EQ(*never, "01/01/2000") << "timers default to never";
    EXPECT_EQ(PlayerData::DefaultLanguage, "fr") << "the device's language";
    EXPECT_TRUE(PlayerData::ShopItemProfitPercent.empty()) << "no buy counters";
    // These lengths follow the enumerations and not the store, so an empty store still gives full
    // lists.
    EXPECT_EQ(PlayerData::TutorialId.size(), 6u) << "one flag per tutorial id";
    EXPECT_EQ(PlayerData::MissionId.size(), 5u) << "one progress value per mission kind";
    EXPECT_EQ(PlayerData::MissionLevel.size(), 5u) << "one level per mission kind";
    for (int id = 0; id < TutorialEnums::GetSizeTutorial(); ++id)
        EXPECT_FALSE(PlayerData::IsTutorialCompleted(static_cast<Tutorial>(id)))
            << "tutorial " << id << " incomplete";
    EXPECT_FALSE(PlayerData::IsRemoveAds()) << "advertisements not removed";
    EXPECT_TRUE(PlayerData::IsFirstLogin()) << "first login until cleared";
    // Defaults live in the fields alone until something is saved. The two flag getters called
    // above must not write either.
    EXPECT_EQ(PlayerPrefs::Store().Count(), 0u) << "loading writes nothing into the store";
}

// SaveCoins compares the integer parts of Coins and _LastCoinSaved and skips the write when they
// are equal. From 10.3 to 10.7 both are 10, so nothing is stored; at 11.0 the parts differ and the
// text is written. Until then the stored balance may lag behind the field by a fraction.
TEST_F(PlayerDataTest, CoinsAreWrittenOnlyWhenTheIntegerPartChanges) {
    PlayerData::Load();
    PlayerData::Coins = 10.3;
    PlayerData::SaveCoins();
    EXPECT_EQ(PlayerPrefs::GetString("PlayerCoins"), "10.3") << "0 -> 10.3 changes the integer part";
    // Clears the pending state, so that the next check answers for the second SaveCoins alone.
    Commit();

    PlayerData::Coins += 0.4;
    PlayerData::SaveCoins();
    EXPECT_FALSE(WroteSomething()) << "10.3 + 0.4 stays at 10: nothing is written";
    EXPECT_EQ(PlayerPrefs::GetString("PlayerCoins"), "10.3") << "the stored text is the last written one";

    PlayerData::Coins = 11.0;
    PlayerData::SaveCoins();
    EXPECT_EQ(PlayerPrefs::GetString("PlayerCoins"), "11") << "reaching 11 writes the value";
    // Value and unit are compared separately. The unit is 0 before and after, so its key has not
    // even been created.
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerCoinsUnit")) << "the unit did not change and is not written";
    EXPECT_EQ(PlayerData::_LastCoinSaved, 11.0) << "the last written value is remembered";
}

TEST_F(PlayerDataTest, AUnitChangeAloneWritesOnlyTheUnit) {
    // Put into the store before Load, so that Load also takes them as the last written values.
    PlayerPrefs::SetString("PlayerCoins", "1500.5");
    PlayerPrefs::SetInt("PlayerCoinsUnit", 1);
    Commit();
    PlayerData::Load();
    PlayerData::CoinUnit = 2;
    // The integer part is 1500 on both sides, so the value is skipped, while unit 2 differs from
    // the remembered 1 and is written.
    PlayerData::SaveCoins();
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoinsUnit"), 2) << "the new unit is written";
    EXPECT_EQ(PlayerPrefs::GetString("PlayerCoins"), "1500.5") << "the value is left untouched";
    EXPECT_EQ(PlayerData::_LastCoinUnitSaved, 2) << "the last written unit is remembered";
}

// Coins and fuel have their own keys and their own last-written copies. The amounts 7 and 5 and
// the units 0 and 2 differ, so a mix-up between the two would show after the reload.
TEST_F(PlayerDataTest, FuelIsStoredIndependentlyOfCoins) {
    PlayerData::Load();
    PlayerData::Coins = 7;
    PlayerData::SaveCoins();
    PlayerData::Coca = 5;
    PlayerData::CocaUnit = 2;
    PlayerData::SaveCoca();
    Reopen(m_Directory.Path());
    PlayerData::Load();
    EXPECT_EQ(PlayerData::Coca, 5.0) << "fuel value after a reload";
    EXPECT_EQ(PlayerData::CocaUnit, 2) << "fuel unit after a reload";
    EXPECT_EQ(PlayerData::Coins, 7.0) << "coin value after a reload";
    EXPECT_EQ(PlayerData::CoinUnit, 0) << "coin unit after a reload";
    // Load has to set the last-written copies as well. With old copies, the first save after a
    // load would compare against the wrong number and could skip a write that is needed.
    EXPECT_EQ(PlayerData::_LastCocaSaved, 5.0) << "the loaded fuel counts as written";
    EXPECT_EQ(PlayerData::_LastCocaUnitSaved, 2) << "the loaded fuel unit counts as written";
}

// The comparison is exact on purpose: the stored text must carry enough digits to parse back to
// the same double, also for numbers such as 0.1 that have no exact binary form.
TEST_F(PlayerDataTest, BigAndFractionalValuesSurviveAReloadExactly) {
    for (const double value : {1e300, 0.1, 123456.789, 999999.999}) {
        PlayerData::Load();
        PlayerData::Coins = value;
        // No value in the list has the integer part -1, so SaveCoins sees a change. Otherwise 0.1
        // would be skipped whenever the last written value also had the integer part 0.
        PlayerData::_LastCoinSaved = -1; // force the write
        PlayerData::SaveCoins();
        Reopen(m_Directory.Path());
        PlayerData::Load();
        EXPECT_EQ(PlayerData::Coins, value) << "stored as " << PlayerPrefs::GetString("PlayerCoins");
    }
}

// The list index is the item level. Saving level 3 into an empty list grows it to four entries and
// stores the new length; levels 0 to 2 are filled with zeros in memory only. On a reload the
// missing filler keys read as 0, so the same list comes back.
TEST_F(PlayerDataTest, BuyCountersGrowOnDemandAndReloadTheSame) {
    PlayerData::Load();
    PlayerData::SaveItemProfitCoefficient(3, 2);
    EXPECT_EQ(PlayerData::ShopItemProfitPercent, (std::vector<std::int32_t>{0, 0, 0, 2}))
        << "zeros fill up to 3";
    EXPECT_EQ(PlayerPrefs::GetInt("ShopTotalBuyTimeSaved"), 4) << "the new length is written";
    EXPECT_EQ(PlayerPrefs::GetInt("ShopBuyTimeItem-3"), 2) << "the count of level 3";
    for (const char* filler : {"ShopBuyTimeItem-0", "ShopBuyTimeItem-1", "ShopBuyTimeItem-2"})
        EXPECT_FALSE(PlayerPrefs::HasKey(filler)) << filler << " is a filler and not written";
    Commit();

    // Level 1 is already inside the list, so its entry is replaced and the length key needs no
    // write.
    PlayerData::SaveItemProfitCoefficient(1, 5);
    EXPECT_EQ(PlayerData::ShopItemProfitPercent, (std::vector<std::int32_t>{0, 5, 0, 2}))
        << "entry 1 replaced";
    EXPECT_EQ(PlayerPrefs::GetInt("ShopBuyTimeItem-1"), 5) << "the count of level 1";
    // The three keys are the length, level 3 and level 1.
    EXPECT_EQ(PlayerPrefs::Store().Count(), 3u)
        << "only ShopBuyTimeItem-1 was added; the length is unchanged";
    // Reading beyond the list answers 0, so callers need no range check of their own.
    EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(10), 0) << "beyond the list: 0";
    EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(-1), 0) << "negative level: 0";

    Reopen(m_Directory.Path());
    PlayerData::Load();
    EXPECT_EQ(PlayerData::ShopItemProfitPercent, (std::vector<std::int32_t>{0, 5, 0, 2}))
        << "same list after reload";
}

// The level is used as an index and the list grows up to it, so levels outside 0 to
// MaxBuyCounterLevel are refused before anything changes. The test takes the nearest value on
// either side: -1 and one above the maximum.
TEST_F(PlayerDataTest, BuyCountersOutsideTheLevelRangeAreIgnored) {
    PlayerData::Load();
    // Keeps messages about the refused calls out of the test's output. The switch is global, so it
    // is turned on again right after them.
    Engine::Debug::SetConsoleEnabled(false);
    PlayerData::SaveItemProfitCoefficient(-1, 4);
    PlayerData::SaveItemProfitCoefficient(PlayerData::MaxBuyCounterLevel + 1, 4);
    Engine::Debug::SetConsoleEnabled(true);
    EXPECT_TRUE(PlayerData::ShopItemProfitPercent.empty()) << "neither write touched the list";
    EXPECT_EQ(PlayerPrefs::Store().Count(), 0u) << "nor the store";
}

// A key is a prefix plus the numeric value of the enumerator: HowToMerge is 3, Merge is 2 and
// GetBonus is 3. Renumbering one of these enumerations would therefore attach saved progress to
// another entry.
TEST_F(PlayerDataTest, ListsUseTheirIndexedKeys) {
    PlayerData::Load();
    PlayerData::SaveTutorial(Tutorial::HowToMerge, true);
    PlayerData::SaveMissionValue(Mission::Merge, 17);
    PlayerData::SaveMissionLevel(Mission::GetBonus, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialId-3"), 1) << "tutorial flag under its id";
    EXPECT_EQ(PlayerPrefs::GetInt("MissionId-2"), 17) << "mission progress under its kind";
    EXPECT_EQ(PlayerPrefs::GetInt("MissionLevel-3"), 2) << "mission level under its kind";

    PlayerData::SaveTutorial(Tutorial::HowToMerge, false);
    // The default of -1 tells a written 0 from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialId-3", -1), 0) << "clearing a flag writes 0";
    PlayerData::SaveTutorial(Tutorial::HowToPlayGame, true);

    // One set flag and one cleared flag go through the reload, so a loader that treated an
    // existing key as true would be noticed.
    Reopen(m_Directory.Path());
    PlayerData::Load();
    EXPECT_TRUE(PlayerData::IsTutorialCompleted(Tutorial::HowToPlayGame)) << "flag survives a reload";
    EXPECT_FALSE(PlayerData::IsTutorialCompleted(Tutorial::HowToMerge)) << "cleared flag survives a reload";
    EXPECT_EQ(PlayerData::GetMissionValue(Mission::Merge), 17) << "progress survives a reload";
    EXPECT_EQ(PlayerData::GetMissionLevel(Mission::GetBonus), 2) << "level survives a reload";
    EXPECT_EQ(PlayerData::TutorialId.size(), 6u) << "writes never change the list lengths";
}

// The casts produce ids that the enumerations do not have. Valid tutorial ids are 0 to 5 and valid
// mission kinds 0 to 4, so 6 and 5 are the first values past the end. Reads answer false or 0, and
// writes are dropped before a key is formed.
TEST_F(PlayerDataTest, OutOfRangeIdsReadNeutralAndWriteNothing) {
    PlayerData::Load();
    Engine::Debug::SetConsoleEnabled(false);
    EXPECT_FALSE(PlayerData::IsTutorialCompleted(static_cast<Tutorial>(6))) << "id past the table";
    EXPECT_EQ(PlayerData::GetMissionValue(static_cast<Mission>(-1)), 0) << "negative kind";
    EXPECT_EQ(PlayerData::GetMissionLevel(static_cast<Mission>(5)), 0) << "kind past the table";
    PlayerData::SaveTutorial(static_cast<Tutorial>(99), true);
    PlayerData::SaveMissionValue(static_cast<Mission>(5), 1);
    PlayerData::SaveMissionLevel(static_cast<Mission>(-2), 1);
    Engine::Debug::SetConsoleEnabled(true);
    EXPECT_EQ(PlayerPrefs::Store().Count(), 0u) << "no key was written for a bad id";
    EXPECT_EQ(PlayerData::TutorialId.size(), 6u) << "the list keeps its length";
}

// A cell answers -1 both when its key is missing and when -1 was written, so readers need a single
// test for empty. The cells are read and written straight through the store, with no field in
// between.
TEST_F(PlayerDataTest, CellsReadMinusOneUntilWritten) {
    PlayerData::Load();
    EXPECT_EQ(PlayerData::LoadLevelItemStatic(2, 3), -1) << "empty cell";
    EXPECT_EQ(PlayerData::LoadItemMoving(2, 3), -1) << "no racer";
    PlayerData::SaveItemStatic(7, 2, 3);
    PlayerData::SaveItemMoving(7, 2, 3);
    PlayerData::SaveTotalItemMoving(1);
    EXPECT_EQ(PlayerPrefs::GetInt("ItemStatic-2-3"), 7) << "column first, then row";
    EXPECT_EQ(PlayerPrefs::GetInt("ItemMoving-2-3"), 7) << "column first, then row";
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerTotalItemMoving"), 1) << "racer count";
    // Different column and row numbers are used so that swapped indices cannot pass unnoticed.
    EXPECT_EQ(PlayerData::LoadLevelItemStatic(3, 2), -1) << "the transposed cell is another key";
    EXPECT_EQ(PlayerData::LoadLevelItemStatic(2, 3), 7) << "written cell";
    // Clearing overwrites the key with -1; the racer count is a separate key that the caller has
    // to save itself.
    PlayerData::SaveItemMoving(-1, 2, 3);
    EXPECT_EQ(PlayerData::LoadItemMoving(2, 3), -1) << "a racer leaving the line writes -1";
    // Larger indices check that nothing is padded or cut. The dash between them keeps pairs such
    // as 1 and 23 apart from 12 and 3.
    PlayerData::SaveItemStatic(1, 12, 105);
    EXPECT_TRUE(PlayerPrefs::HasKey("ItemStatic-12-105")) << "indices are plain decimal text";
}

// One saved field: how to change it, which writer to call and how to read the result back from the
// store.
struct FieldCase {
    const char* name;
    std::function<void()> change;
    std::function<void()> save;
    // Used in the failure message alone. The predicate below has its own copy of the key, so both
    // have to change together.
    const char* key;
    // Reads the store directly and not through PlayerData, so that a writer and a loader sharing
    // the same wrong key cannot hide it.
    std::function<bool()> storedMatches;
};

// Checks the writers against literal keys and then loads a sample of the fields again.
TEST_F(PlayerDataTest, EveryWriterUsesItsKey) {
    PlayerData::Load();
    // The keys are spelled out instead of taken from PlayerData's constants: a renamed constant
    // would make existing saves lose that value, and these texts would catch it. The new values
    // differ from the defaults, such as 1 turn against 3, and most times differ in their last
    // second, so a write under a neighbouring key is noticed.
    const FieldCase cases[] = {
        {"diamonds", [] { PlayerData::Diamonds = 12; }, PlayerData::SaveDiamonds, "PlayerDiamonds",
         [] { return PlayerPrefs::GetInt("PlayerDiamonds") == 12; }},
        {"unlocked", [] { PlayerData::LastLevelUnlocked = 9; }, PlayerData::SaveUnlockItemLevel,
         "PlayerLevelUnlocked", [] { return PlayerPrefs::GetInt("PlayerLevelUnlocked") == 9; }},
        {"exp", [] { PlayerData::Exp = 33; }, PlayerData::SaveExp, "PlayerExp",
         [] { return PlayerPrefs::GetInt("PlayerExp") == 33; }},
        {"level", [] { PlayerData::Level = 4; }, PlayerData::SaveLevel, "PlayerLevel",
         [] { return PlayerPrefs::GetInt("PlayerLevel") == 4; }},
        {"speed-up", [] { PlayerData::TotalTimeSpeedUp = 150; }, PlayerData::SaveTime, "PlayerTime",
         [] { return PlayerPrefs::GetInt("PlayerTime") == 150; }},
        {"online", [] { PlayerData::_LastTimeOnline = "01/02/2027 03:04:05"; },
         PlayerData::SaveLastTimeOnline, "PlayerTimeOnline",
         [] { return PlayerPrefs::GetString("PlayerTimeOnline") == "01/02/2027 03:04:05"; }},
        {"spin time", [] { PlayerData::_LastTimeSpinLucky = "01/02/2027 03:04:06"; },
         PlayerData::SaveLastTimeSpinLucky, "PlayerTimeSpin",
         [] { return PlayerPrefs::GetString("PlayerTimeSpin") == "01/02/2027 03:04:06"; }},
        {"turns", [] { PlayerData::_LastNumberTurnSpin = 1; }, PlayerData::SaveNumberTurnSpin,
         "PlayerNumberTurnSpin", [] { return PlayerPrefs::GetInt("PlayerNumberTurnSpin") == 1; }},
        {"free diamonds", [] { PlayerData::_LastTimeWatchAdsForFreeDiamonds = "01/02/2027 03:04:07"; },
         PlayerData::SaveLastTimeWatchAdsForFreeDiamonds, "PlayerTimeWatchAdsFreeDiamonds",
         [] { return PlayerPrefs::GetString("PlayerTimeWatchAdsFreeDiamonds") == "01/02/2027 03:04:07"; }},
        {"bonus", [] { PlayerData::_LastTimeAppearBonusReward = "01/02/2027 03:04:08"; },
         PlayerData::SaveLastTimeAppearBonusReward, "PlayerAppearBonus",
         [] { return PlayerPrefs::GetString("PlayerAppearBonus") == "01/02/2027 03:04:08"; }},
        {"multi start", [] { PlayerData::_LastTimeMultiRewardCoins = "01/02/2027 03:04:09"; },
         PlayerData::SaveLastTimeMultiRewardCoins, "PlayerMultiRewardCoins",
         [] { return PlayerPrefs::GetString("PlayerMultiRewardCoins") == "01/02/2027 03:04:09"; }},
        {"multi total", [] { PlayerData::TotalTimeMultiRewardCoins = 120; },
         PlayerData::SaveTotalTimeMultiRewardCoins, "PlayerTotalTimeMultiRewardCoins",
         [] { return PlayerPrefs::GetInt("PlayerTotalTimeMultiRewardCoins") == 120; }},
        {"language", [] { PlayerData::DefaultLanguage = "de"; }, PlayerData::SaveDefaultLanguage,
         "PlayerLanguage", [] { return PlayerPrefs::GetString("PlayerLanguage") == "de"; }},
        {"daily quest", [] { PlayerData::_LastTimeDailyQuest = "01/02/2027"; },
         PlayerData::SaveTimeDailyQuest, "PlayerTimeDailyQuest",
         [] { return PlayerPrefs::GetString("PlayerTimeDailyQuest") == "01/02/2027"; }},
    };
    // Changes accumulate in the one store, so a writer that spoiled an earlier key would show up
    // at the latest for the fields checked after the reload.
    for (const FieldCase& c : cases) {
        c.change();
        c.save();
        EXPECT_TRUE(c.storedMatches()) << c.name << " is written under " << c.key;
    }
    // The loop covered the writing side; the reload covers the reading side, which has to use the
    // same keys.
    Reopen(m_Directory.Path());
    PlayerData::Load();
    EXPECT_EQ(PlayerData::Diamonds, 12) << "diamonds reload";
    EXPECT_EQ(PlayerData::LastLevelUnlocked, 9) << "unlocked level reloads";
    EXPECT_EQ(PlayerData::Level, 4) << "level reloads";
    EXPECT_EQ(PlayerData::_LastTimeOnline, "01/02/2027 03:04:05") << "last online reloads";
    EXPECT_EQ(PlayerData::_LastTimeDailyQuest, "01/02/2027") << "the date-only form reloads";
    // The fixture's locale would give fr, so de can only come from the store.
    EXPECT_EQ(PlayerData::DefaultLanguage, "de") << "the chosen language wins over the device's";
}

// One Save covers these seven values. They are all different, so two swapped keys would fail. The
// currency units stay at 0 and are not checked here.
TEST_F(PlayerDataTest, SaveWritesTheCoreFields) {
    PlayerData::Load();
    PlayerData::Coins = 42;
    PlayerData::Coca = 3;
    PlayerData::Diamonds = 5;
    PlayerData::Level = 2;
    PlayerData::LastLevelUnlocked = 6;
    PlayerData::TotalTimeSpeedUp = 30;
    PlayerData::Exp = 8;
    PlayerData::Save();
    // Currencies are stored as text, and a whole number is written without decimals.
    EXPECT_EQ(PlayerPrefs::GetString("PlayerCoins"), "42") << "coins";
    EXPECT_EQ(PlayerPrefs::GetString("PlayerCoca"), "3") << "fuel";
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerDiamonds"), 5) << "diamonds";
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLevel"), 2) << "level";
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLevelUnlocked"), 6) << "unlocked item level";
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerTime"), 30) << "speed-up time";
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerExp"), 8) << "experience";
}

// Six damaged values stand next to one good level. Load has to replace each of the six by itself
// and carry on, so that one unreadable entry does not cost the player the rest.
TEST_F(PlayerDataTest, UnreadableStoredValuesFallBackToTheDefaults) {
    PlayerPrefs::SetString("PlayerCoins", "lots");
    // A number parser may accept this text, so it needs a refusal of its own: a NaN balance would
    // turn the result of each later addition into NaN and fail each comparison with a price.
    PlayerPrefs::SetString("PlayerCoca", "NaN");
    PlayerPrefs::SetString("PlayerTimeOnline", "yesterday");
    // The shape is right but month 13, day 45 and hour 99 do not exist, so checking the pattern
    // alone would not be enough.
    PlayerPrefs::SetString("PlayerTimeSpin", "13/45/2026 99:00:00");
    PlayerPrefs::SetString("PlayerTimeDailyQuest", "");
    // This number sets how many counter keys Load reads and how long the list gets, so it has to
    // be limited before the loop and the allocation.
    PlayerPrefs::SetInt("ShopTotalBuyTimeSaved", 2'000'000'000);
    PlayerPrefs::SetInt("PlayerLevel", 3);
    std::vector<std::string> warnings;
    std::vector<std::string>* sink = &warnings;
    const Engine::Debug::LogMessageListener listener(
        [sink](std::string_view message, std::string_view, Engine::LogType type) {
            if (type == Engine::LogType::Warning)
                sink->emplace_back(message);
        });
    // Silences the console only; the listener still receives the messages.
    Engine::Debug::SetConsoleEnabled(false);
    Engine::Debug::AddLogMessageListener(listener);
    PlayerData::Load();
    // The listener writes through a pointer to the local vector, so it must be removed before that
    // vector goes out of scope.
    Engine::Debug::RemoveLogMessageListener(listener);
    Engine::Debug::SetConsoleEnabled(true);

    EXPECT_EQ(PlayerData::Coins, 0.0) << "unreadable coins count as 0";
    EXPECT_EQ(PlayerData::Coca, 0.0) << "a stored NaN is not a balance";
    // The replacement depends on the field: last online becomes the current time, while the two
    // timers below become the old date.
    EXPECT_EQ(PlayerData::_LastTimeOnline, "12/18/2026 01:20:00") << "unreadable last online is now";
    EXPECT_EQ(PlayerData::_LastTimeSpinLucky, "01/01/2000") << "an impossible time is never";
    EXPECT_EQ(PlayerData::_LastTimeDailyQuest, "01/01/2000") << "an empty time is never";
    // Levels run from 0 to MaxBuyCounterLevel, which makes one entry more than the maximum level.
    EXPECT_EQ(PlayerData::ShopItemProfitPercent.size(),
              static_cast<std::size_t>(PlayerData::MaxBuyCounterLevel + 1))
        << "a damaged counter count is capped instead of reading two billion keys";
    EXPECT_EQ(PlayerData::Level, 3) << "readable fields load normally";
    // An assertion, because the next check indexes the list. The six are both currencies, three
    // times and the counter length.
    ASSERT_EQ(warnings.size(), 6u) << "one warning per replaced value";
    EXPECT_EQ(warnings[0], "PlayerData: stored PlayerCoins \"lots\" is not a number; using \"0\"")
        << "the warning names key, stored text and replacement";
}

// Clear empties the store as a whole and not just the keys PlayerData knows. The fields stay as
// they are, so a later save can write old values back; a caller who wants the defaults has to call
// Load after Clear.
TEST_F(PlayerDataTest, ClearDeletesEveryKeyButKeepsTheFields) {
    PlayerData::Load();
    PlayerData::Diamonds = 3;
    PlayerData::SaveDiamonds();
    PlayerPrefs::SetString("NewAppSomething", "framework key");
    PlayerData::Clear();
    EXPECT_EQ(PlayerPrefs::Store().Count(), 0u) << "every key is gone, the framework's included";
    EXPECT_EQ(PlayerData::Diamonds, 3) << "the fields keep their values";
}

// These two flags have no field to load. The overload with an argument writes the store and the
// one without reads it, which is why this test works without a Load.
TEST_F(PlayerDataTest, FlagsAreIntsOneAndZero) {
    PlayerData::IsRemoveAds(true);
    EXPECT_EQ(PlayerPrefs::GetInt("RemoveAds"), 1) << "true is 1";
    EXPECT_TRUE(PlayerData::IsRemoveAds()) << "read back";
    PlayerData::IsFirstLogin(false);
    // Read with -1 as the default, so a missing key could not pass for a written 0.
    EXPECT_EQ(PlayerPrefs::GetInt("IsFirstLogin", -1), 0) << "false is 0";
    EXPECT_FALSE(PlayerData::IsFirstLogin()) << "read back";
    // The getter compares with 1 instead of testing for non-zero, so an unexpected number does not
    // switch the flag on.
    PlayerPrefs::SetInt("RemoveAds", 2);
    EXPECT_FALSE(PlayerData::IsRemoveAds()) << "only exactly 1 counts as true";
}

} // namespace

namespace {

// The warnings of one Load, with the console quiet.
std::vector<std::string> LoadWarnings() {
    std::vector<std::string> warnings;
    std::vector<std::string>* sink = &warnings;
    const Engine::Debug::LogMessageListener listener(
        [sink](std::string_view message, std::string_view, Engine::LogType type) {
            if (type == Engine::LogType::Warning)
                sink->emplace_back(message);
        });
    Engine::Debug::SetConsoleEnabled(false);
    Engine::Debug::AddLogMessageListener(listener);
    PlayerData::Load();
    // Removed before the return, since the listener holds a pointer to this function's local
    // vector.
    Engine::Debug::RemoveLogMessageListener(listener);
    Engine::Debug::SetConsoleEnabled(true);
    return warnings;
}

// The space after the key marks its end within the message, so a search for PlayerCoins does not
// match a warning about PlayerCoinsUnit, and PlayerTime does not match PlayerTimeOnline.
bool AnyNames(const std::vector<std::string>& warnings, std::string_view key) {
    for (const std::string& warning : warnings)
        if (warning.find(std::string(key) + " ") != std::string::npos)
            return true;
    return false;
}

// A saved value outside its range: what is stored, what Load must make of it.
struct RangeCase {
    // Becomes part of the test's name, so it has to be unique in the suite and hold no spaces or
    // dashes.
    const char* name;
    // Runs on the fixture's empty store, so the keys it sets are the only ones there.
    std::function<void()> store;
    std::function<bool()> loaded;       // the fields after Load are the clamped ones
    std::vector<std::string_view> keys; // named by a warning each
};

// GoogleTest finds this function through the argument's namespace and uses it when it prints a
// parameter. Without it, the raw bytes of the struct would appear in the output.
void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.name;
}

// Replaces GoogleTest's running numbers by the case's own name.
std::string RangeCaseName(const testing::TestParamInfo<RangeCase>& info) {
    return info.param.name;
}

// Adds a parameter to the existing fixture. WithParamInterface is used because TestWithParam would
// bring in a second testing::Test base. The highest level is set to 30 for the duration of a test,
// so the upper clamp of Level has a known result: a stored 9999 becomes 30.
class PlayerDataRangeTest : public PlayerDataTest, public testing::WithParamInterface<RangeCase> {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        // Remembered before it is overwritten, because GameConfig is shared by the whole process.
        m_MaxLevel = GameConfig::_MaxLevel;
        GameConfig::_MaxLevel = 30;
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: first the level limit, then the base fixture.
        GameConfig::_MaxLevel = m_MaxLevel;
        PlayerDataTest::TearDown();
    }
    std::int32_t m_MaxLevel = 0;
};

// Runs each case through a full cycle: store a bad value, load it with a warning, find the store
// untouched, save, and load again without a warning.
TEST_P(PlayerDataRangeTest, ClampsWithAWarningAndKeepsTheStoredValueUntilTheNextSave) {
    const RangeCase& c = GetParam();
    c.store();
    // Commits the case's own writes, so that the later check for pending changes answers for Load
    // alone.
    PlayerPrefs::Save();
    const auto before = PlayerPrefs::Store().Count();
    std::vector<std::string> stored;
    // Both the text and the int reading are recorded, so a change shows whichever kind the key is
    // stored as. A missing key is recorded as empty text, which the later reading with its slash
    // can never equal; a case should therefore list only keys that it stores.
    for (std::string_view key : c.keys)
        stored.push_back(PlayerPrefs::HasKey(key)
                             ? PlayerPrefs::GetString(key) + "/" + std::to_string(PlayerPrefs::GetInt(key))
                             : "");
    const std::vector<std::string> warnings = LoadWarnings();
    EXPECT_TRUE(c.loaded()) << c.name << ": the fields hold the clamped values (coins " << PlayerData::Coins
                            << " unit " << PlayerData::CoinUnit << ", fuel " << PlayerData::Coca << " unit "
                            << PlayerData::CocaUnit << ", level " << PlayerData::Level << ", diamonds "
                            << PlayerData::Diamonds << ", exp " << PlayerData::Exp << ")";
    for (std::string_view key : c.keys)
        EXPECT_TRUE(AnyNames(warnings, key)) << c.name << ": a warning names " << key;
    // Checked before Save below, which is what may replace the damaged values.
    EXPECT_FALSE(WroteSomething()) << c.name << ": loading writes nothing";
    EXPECT_EQ(PlayerPrefs::Store().Count(), before);
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
        const std::string_view key = c.keys[i];
        EXPECT_EQ(PlayerPrefs::GetString(key) + "/" + std::to_string(PlayerPrefs::GetInt(key)), stored[i])
            << c.name << ": " << key << " keeps its stored value until the next save";
    }

    // SaveCoins skips a value whose integer part equals the last written one, so Load must not
    // remember a clamped amount as already written. With -1000 clamped to 0 and 0 remembered, this
    // save would skip the value and the next load would warn again.
    PlayerData::Save();
    PlayerData::Load();
    EXPECT_TRUE(c.loaded()) << c.name << ": a save writes the clamped values, which load as they are";
    // LoadWarnings loads once more and collects the messages, so this covers a further load after
    // the save.
    EXPECT_TRUE(LoadWarnings().empty()) << c.name << ": and need no warning any more";
}

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// The wheel's spins and the two boost timers are read back by the wheel and the boosts, which
// add to them: out of range, they are clamped at the load with a warning naming the key (a spin
// count near the int limit overflowed the wheel's refill, found by fuzzing the board's load).
TEST_F(PlayerDataTest, SpinsAndBoostTimesOutOfRangeAreClampedAtTheLoad) {
    struct Case {
        std::string_view key;
        std::int32_t stored;
        // Points at the static field, so the value is read after Load has run. A copy in the table
        // would hold what the field was when the table was built.
        const std::int32_t* field;
        std::int32_t expected;
    };
    // Each of the three keys appears twice: above its limit, where the limit is expected, and
    // below zero, where 0 is.
    const Case cases[] = {
        {PlayerData::KeyNumberTurnSpin, kIntMax, &PlayerData::_LastNumberTurnSpin,
         GameConfig::MaxNumberTurnForSpin},
        {PlayerData::KeyNumberTurnSpin, -4, &PlayerData::_LastNumberTurnSpin, 0},
        {PlayerData::KeyTime, kIntMax, &PlayerData::TotalTimeSpeedUp,
         static_cast<std::int32_t>(GameConfig::MaxTimeSpeedUp)},
        {PlayerData::KeyTime, -30, &PlayerData::TotalTimeSpeedUp, 0},
        {PlayerData::KeyTotalTimeMultiRewardCoins, 1000000, &PlayerData::TotalTimeMultiRewardCoins,
         GameConfig::MaxTimeMultiRewardCoins},
        {PlayerData::KeyTotalTimeMultiRewardCoins, -1, &PlayerData::TotalTimeMultiRewardCoins, 0},
    };
    for (const Case& c : cases) {
        // Starts each case from an empty store, so a value left by the case before cannot add a
        // warning of its own.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt(c.key, c.stored);
        const std::vector<std::string> warnings = LoadWarnings();
        EXPECT_EQ(*c.field, c.expected) << c.key << " stored as " << c.stored;
        EXPECT_TRUE(AnyNames(warnings, c.key))
            << c.key << " stored as " << c.stored << ": a warning names it";
        // The clamp changes the field alone, and the store still holds the number it was given.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.stored)
            << c.key << " keeps its stored value until the next save";
    }
}

// Covers both ends of the level, both ends of the currency units, and negative amounts and counts.
// A case that expects an exact level relies on the limit of 30 set by the fixture.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerDataRangeTest,
    testing::Values(RangeCase{"NegativeCoins",
                              [] { PlayerPrefs::SetString("PlayerCoins", "-1000"); },
                              [] { return PlayerData::Coins == 0.0 && PlayerData::CoinUnit == 0; },
                              {PlayerData::KeyCoins}},
                    RangeCase{"LevelMinusFive",
                              [] { PlayerPrefs::SetInt("PlayerLevel", -5); },
                              [] { return PlayerData::Level == 1; },
                              {PlayerData::KeyLevel}},
                    RangeCase{"LevelZero",
                              [] { PlayerPrefs::SetInt("PlayerLevel", 0); },
                              [] { return PlayerData::Level == 1; },
                              {PlayerData::KeyLevel}},
                    RangeCase{"Level9999",
                              [] { PlayerPrefs::SetInt("PlayerLevel", 9999); },
                              [] { return PlayerData::Level == 30; },
                              {PlayerData::KeyLevel}},
                    RangeCase{"CoinUnit9999",
                              [] {
                                  // The amount 500 is valid by itself, so it stays and the unit
                                  // alone is lowered to the largest one.
                                  PlayerPrefs::SetString("PlayerCoins", "500");
                                  PlayerPrefs::SetInt("PlayerCoinsUnit", 9999);
                              },
                              [] {
                                  return PlayerData::Coins == 500.0 &&
                                         PlayerData::CoinUnit == PlayerData::MaxCurrencyUnit;
                              },
                              {PlayerData::KeyCoinsUnit}},
                    RangeCase{"HugeCoinsAtTheLargestUnit",
                              [] {
                                  // An amount this large would normally be carried into a higher
                                  // unit, but there is none above the largest. Both parts are
                                  // therefore clamped, the amount to 1'000'000, and both keys are
                                  // named in warnings.
                                  PlayerPrefs::SetString("PlayerCoins", "1E+308");
                                  PlayerPrefs::SetInt("PlayerCoinsUnit", kIntMax);
                              },
                              [] {
                                  return PlayerData::Coins == 1'000'000.0 &&
                                         PlayerData::CoinUnit == PlayerData::MaxCurrencyUnit;
                              },
                              {PlayerData::KeyCoins, PlayerData::KeyCoinsUnit}},
                    RangeCase{"UnnormalisedFuelIsNormalised",
                              [] {
                                  // One unit step stands for a factor of 1000. The amount 5000000
                                  // at unit 2 is divided once, giving 5000 at unit 3, so the
                                  // player's balance is rewritten without changing its worth.
                                  PlayerPrefs::SetString("PlayerCoca", "5000000");
                                  PlayerPrefs::SetInt("PlayerCocaUnit", 2);
                              },
                              [] { return PlayerData::Coca == 5000.0 && PlayerData::CocaUnit == 3; },
                              {PlayerData::KeyCoca}},
                    RangeCase{"NegativeFuelUnit",
                              [] { PlayerPrefs::SetInt("PlayerCocaUnit", -4); },
                              [] { return PlayerData::CocaUnit == 0; },
                              {PlayerData::KeyCocaUnit}},
                    RangeCase{"NegativeDiamonds",
                              [] { PlayerPrefs::SetInt("PlayerDiamonds", -50); },
                              [] { return PlayerData::Diamonds == 0; },
                              {PlayerData::KeyDiamonds}},
                    RangeCase{"NegativeExperience",
                              [] { PlayerPrefs::SetInt("PlayerExp", -7); },
                              [] { return PlayerData::Exp == 0; },
                              {PlayerData::KeyExp}}),
    RangeCaseName);

// The counterpart of the clamping cases: the limits themselves belong to the valid range, so a
// comparison that is off by one would produce a warning here.
TEST_F(PlayerDataTest, ValuesInRangeLoadWithoutWarnings) {
    const std::int32_t maxLevel = GameConfig::_MaxLevel;
    // Set and restored by hand, because this test runs on the plain fixture, which leaves the
    // level limit alone.
    GameConfig::_MaxLevel = 30;
    // Just below a million, so the amount is accepted even at the largest unit.
    PlayerPrefs::SetString("PlayerCoins", "999999");
    PlayerPrefs::SetInt("PlayerCoinsUnit", PlayerData::MaxCurrencyUnit);
    PlayerPrefs::SetInt("PlayerLevel", 30);
    PlayerPrefs::SetInt("PlayerDiamonds", 0);
    PlayerPrefs::SetInt("PlayerExp", 0);
    const std::vector<std::string> warnings = LoadWarnings();
    GameConfig::_MaxLevel = maxLevel;
    EXPECT_TRUE(warnings.empty()) << "the ends of the ranges are valid: "
                                  << (warnings.empty() ? "" : warnings[0]);
    EXPECT_EQ(PlayerData::Level, 30);
    EXPECT_EQ(PlayerData::CoinUnit, PlayerData::MaxCurrencyUnit);
}

// Load keeps a number of another kind when it can be converted without loss and uses the default
// otherwise. Both outcomes are logged, so the five entries give five warnings.
TEST_F(PlayerDataTest, NumbersStoredAsAnotherNumericKindAreConverted) {
    PlayerPrefs::SetInt("PlayerCoins", 250);       // an int entry instead of float text
    // 12.5 is exact both as a float and as a double, so the check below can compare exactly.
    PlayerPrefs::SetFloat("PlayerCoca", 12.5f);    // a float entry
    PlayerPrefs::SetFloat("PlayerLevel", 3.0f);    // a whole float for an int
    PlayerPrefs::SetFloat("PlayerExp", 2.5f);      // a fraction is no count
    PlayerPrefs::SetString("PlayerDiamonds", "7"); // text is no number kind
    const std::vector<std::string> warnings = LoadWarnings();
    EXPECT_EQ(PlayerData::Coins, 250.0) << "coins stored as an int are kept, not zeroed";
    EXPECT_EQ(PlayerData::Coca, 12.5) << "fuel stored as a float is kept";
    EXPECT_EQ(PlayerData::Level, 3) << "a whole float level is converted";
    EXPECT_EQ(PlayerData::Exp, 0) << "a fractional float count gives the default";
    EXPECT_EQ(PlayerData::Diamonds, 0) << "text where an int belongs gives the default";
    for (std::string_view key : {PlayerData::KeyCoins, PlayerData::KeyCoca, PlayerData::KeyLevel,
                                 PlayerData::KeyExp, PlayerData::KeyDiamonds})
        EXPECT_TRUE(AnyNames(warnings, key)) << "each conversion or replacement is logged: " << key;
    EXPECT_EQ(warnings.size(), 5u) << "one warning each";
    // The coins' warning comes first in the list, and its text tells the reader which kind was
    // found.
    EXPECT_NE(warnings[0].find("is stored as an int"), std::string::npos) << warnings[0];
}

// All three texts are well-formed dates, so parsing alone would accept them. They are refused
// because they lie outside the range of 1970 to 2199 that the warning states, which keeps accepted
// times well within what a signed 64-bit count of nanoseconds can hold.
TEST_F(PlayerDataTest, StoredTimesOutsideTheClockRangeAreNever) {
    PlayerPrefs::SetString("PlayerTimeSpin", "01/01/2263");
    PlayerPrefs::SetString("PlayerAppearBonus", "12/31/1677 23:59:59");
    PlayerPrefs::SetString("PlayerTimeOnline", "06/01/9999 00:00:00");
    const std::vector<std::string> warnings = LoadWarnings();
    EXPECT_EQ(PlayerData::_LastTimeSpinLucky, "01/01/2000")
        << "a moment past 2262 is never, not a wrapped time";
    EXPECT_EQ(PlayerData::_LastTimeAppearBonusReward, "01/01/2000") << "nor one before 1678";
    EXPECT_EQ(PlayerData::_LastTimeOnline, "12/18/2026 01:20:00") << "last online falls back to now";
    // An assertion, because the next check reads the second entry.
    ASSERT_EQ(warnings.size(), 3u) << "one warning each";
    // Warnings follow the order in which Load reads the keys and not the order of the writes
    // above: the spin time was stored first and is reported second.
    EXPECT_EQ(warnings[1],
              "PlayerData: stored PlayerTimeSpin \"01/01/2263\" is not a time from 1970 to 2199; "
              "using \"01/01/2000\"")
        << "the warning names the key";
}

TEST_F(PlayerDataTest, HugeStoredTextIsQuotedShortInTheWarning) {
    // 10 << 20 is 10485760, and the trailing x makes 10485761 bytes, the size the warning has to
    // state. The x also makes the text unreadable as a number, so it is refused as text and not
    // treated as a huge amount.
    PlayerPrefs::SetString("PlayerCoins", std::string(10 << 20, '9') + "x");
    const std::vector<std::string> warnings = LoadWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    // Leaves room for the key, a short quotation, the size and the replacement, but not for the
    // stored text itself.
    EXPECT_LT(warnings[0].size(), 300u) << "a 10 MB value is not copied into the log";
    EXPECT_NE(warnings[0].find("(10485761 bytes)"), std::string::npos) << warnings[0];
}

} // namespace
