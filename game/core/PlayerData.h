#pragma once
// The game's whole save state, as process-wide statics that the managers read and write
// directly. Every field is mirrored under a fixed key of the preference store (no prefix);
// Load reads them all once, before the first scene, and from then on memory is the truth.
// Whoever changes a field calls its Save operation right after; nothing here flushes the store,
// whose own commit policy applies.
//
// Encodings: booleans are the ints 1 and 0; the coin and fuel values are float text (Helper:
// at most 15 significant digits, culture-independent, so a save survives a change of the
// device's locale); moments are UTC time text, "01/01/2000" meaning never. A stored value that
// cannot be read back (not a number, not a time, a counter out of range) is replaced by the
// field's default with a warning in the log; a broken save never stops the game. A number stored
// as another numeric kind (an int or a float entry for a float text, a whole float for an int)
// is converted, with a warning.
//
// Ranges checked on Load, each clamped with a warning naming the key: coins and fuel finite and
// at least 0, their units 0..MaxCurrencyUnit, a value above a million at a unit of 1 or more
// normalised; diamonds and experience at least 0; the player level 1.._MaxLevel of the level
// table (GameConfig; only the lower bound while no table is loaded). The stored entries keep
// their values until the field is next saved.
//
// Invariants from Load on: TutorialId has one entry per tutorial id and MissionId/MissionLevel
// one per mission kind (writes never change the lengths); ShopItemProfitPercent is one longer
// than the highest item level ever bought, missing entries counting as 0. Coin and fuel values
// are written only when their integer part or their unit changes, because earnings change them
// several times a second; the fractional part of the last write may therefore be lost.
//
// The grid and race-line cells have keys but no fields: the board reads them cell by cell.
#include "game/core/MissionEnums.h"
#include "game/core/TutorialEnums.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class PlayerData {
public:
    // Preference keys; "{0}" and "{1}" stand for decimal indices (column first for cells).
    static constexpr std::string_view KeyCoins = "PlayerCoins";
    static constexpr std::string_view KeyCoinsUnit = "PlayerCoinsUnit";
    static constexpr std::string_view KeyLevel = "PlayerLevel";
    static constexpr std::string_view KeyDiamonds = "PlayerDiamonds";
    static constexpr std::string_view KeyCoca = "PlayerCoca";
    static constexpr std::string_view KeyCocaUnit = "PlayerCocaUnit";
    static constexpr std::string_view KeyExp = "PlayerExp";
    static constexpr std::string_view KeyTime = "PlayerTime";
    static constexpr std::string_view KeyTimeOnline = "PlayerTimeOnline";
    static constexpr std::string_view KeyTimeSpinLucky = "PlayerTimeSpin";
    static constexpr std::string_view KeyNumberTurnSpin = "PlayerNumberTurnSpin";
    static constexpr std::string_view KeyWheelPendingSector = "PlayerWheelPendingSector";
    static constexpr std::string_view KeyWatchAdsForFreeDiamonds = "PlayerTimeWatchAdsFreeDiamonds";
    static constexpr std::string_view KeyLastTimeAppearBonusReward = "PlayerAppearBonus";
    static constexpr std::string_view KeyLastTimeMultiRewardCoins = "PlayerMultiRewardCoins";
    static constexpr std::string_view KeyTotalTimeMultiRewardCoins = "PlayerTotalTimeMultiRewardCoins";
    static constexpr std::string_view KeyTimeDailyQuest = "PlayerTimeDailyQuest";
    static constexpr std::string_view KeyLevelUnlocked = "PlayerLevelUnlocked";
    static constexpr std::string_view KeyItemMoving = "ItemMoving-{0}-{1}";
    static constexpr std::string_view KeyItemStatic = "ItemStatic-{0}-{1}";
    static constexpr std::string_view KeyTotalItemMoving = "PlayerTotalItemMoving";
    static constexpr std::string_view KeyNumberBuyItem = "ShopBuyTimeItem-{0}";
    static constexpr std::string_view KeyTotalProfitCoefficientItemSaved = "ShopTotalBuyTimeSaved";
    static constexpr std::string_view KeyTutorialId = "TutorialId-{0}";
    static constexpr std::string_view KeyDefaultLanguage = "PlayerLanguage";
    static constexpr std::string_view KeyMissionId = "MissionId-{0}";
    static constexpr std::string_view KeyMissionLevel = "MissionLevel-{0}";

    // Highest item level whose buy counter is kept; a stored count beyond it is damage.
    static constexpr std::int32_t MaxBuyCounterLevel = 9999;
    // Highest unit of a balance: a normalised amount there (at least 1000 x 1000^u) is still
    // below the largest double.
    static constexpr std::int32_t MaxCurrencyUnit = 101;

    // Currencies: coins and fuel are big numbers (value, unit), diamonds a plain count.
    static double Coins;
    static std::int32_t CoinUnit;
    static double Coca;
    static std::int32_t CocaUnit;
    static std::int32_t Diamonds;
    // Progress.
    static std::int32_t Level;             // player level, from 1
    static std::int32_t LastLevelUnlocked; // highest item level ever made by merging
    // Timers, in seconds left.
    static std::int32_t TotalTimeSpeedUp;
    static std::int32_t TotalTimeMultiRewardCoins;
    static std::int32_t Exp; // experience toward the next level
    // Lucky wheel and timed features; moments are UTC time text.
    static std::int32_t _LastNumberTurnSpin;
    // The sector of a wheel spin paid for whose reward is not yet paid, or NoPendingSector. It is
    // written with the spin's charge and cleared with the reward's payment, each time in the same
    // batch of writes, so a kill in between leaves the reward owed rather than lost.
    static constexpr std::int32_t NoPendingSector = -1;
    static std::int32_t _WheelPendingSector;
    static std::string _LastTimeOnline;
    static std::string _LastTimeSpinLucky;
    static std::string _LastTimeWatchAdsForFreeDiamonds;
    static std::string _LastTimeAppearBonusReward;
    static std::string _LastTimeMultiRewardCoins;
    static std::string _LastTimeDailyQuest;
    static std::string DefaultLanguage; // language code
    // Lists: buy count per item level, completion flag per tutorial id, progress and level
    // per mission kind (index = the id's value).
    static std::vector<std::int32_t> ShopItemProfitPercent;
    static std::vector<std::int32_t> TutorialId;
    static std::vector<std::int32_t> MissionId;
    static std::vector<std::int32_t> MissionLevel;
    // The currency pairs as last written (or loaded).
    static double _LastCoinSaved;
    static std::int32_t _LastCoinUnitSaved;
    static double _LastCocaSaved;
    static std::int32_t _LastCocaUnitSaved;

    // Loading and clearing.
    static void Load();  // every field from the store; called once before the first scene
    static void Save();  // the currencies, level, unlocked item level, speed-up time, experience
    static void Clear(); // deletes every key of the store (the fields keep their values)

    // Currency writers (throttled, see above) and one-field writers (unconditional).
    static void SaveCoins();
    static void SaveCoca();
    static void SaveDiamonds();
    static void SaveUnlockItemLevel();
    static void SaveExp();
    static void SaveLevel();
    static void SaveTime();
    static void SaveLastTimeOnline();
    static void SaveLastTimeSpinLucky();
    static void SaveNumberTurnSpin();
    static void SaveWheelPendingSector(); // NoPendingSector removes the entry
    static void SaveLastTimeWatchAdsForFreeDiamonds();
    static void SaveLastTimeAppearBonusReward();
    static void SaveLastTimeMultiRewardCoins();
    static void SaveTotalTimeMultiRewardCoins();
    static void SaveDefaultLanguage();
    static void SaveTimeDailyQuest();

    // Grid and race-line cells: the item level in a cell, -1 for none.
    static void SaveItemStatic(std::int32_t item_level, std::int32_t xColumn, std::int32_t yRow);
    static std::int32_t LoadLevelItemStatic(std::int32_t xColumn, std::int32_t yRow);
    static void SaveItemMoving(std::int32_t item_level, std::int32_t xColumn, std::int32_t yRow);
    static std::int32_t LoadItemMoving(std::int32_t xColumn, std::int32_t yRow);
    static void SaveTotalItemMoving(std::int32_t value);
    // The keys of a cell, as they are stored ("ItemStatic-2-1"), for log lines.
    static std::string ItemStaticKey(std::int32_t xColumn, std::int32_t yRow);
    static std::string ItemMovingKey(std::int32_t xColumn, std::int32_t yRow);

    // Buy counters of the shop; levels outside 0..MaxBuyCounterLevel are logged and ignored.
    static void SaveItemProfitCoefficient(std::int32_t itemLevel, std::int32_t numberBuy);
    static std::int32_t GetNumberBuyItemProfitCoefficient(std::int32_t itemLevel); // 0 when none

    // Tutorials and missions. An id outside its enumeration is a programming error: it is
    // logged, reads give 0 (false) and writes are dropped.
    static bool IsTutorialCompleted(TutorialEnums::TutorialId id);
    static void SaveTutorial(TutorialEnums::TutorialId id, bool isComplete);
    static std::int32_t GetMissionValue(MissionEnums::MissionId id);
    static std::int32_t GetMissionLevel(MissionEnums::MissionId id);
    static void SaveMissionValue(MissionEnums::MissionId id, std::int32_t value);
    static void SaveMissionLevel(MissionEnums::MissionId id, std::int32_t level);

    // Flags kept only in the store: advertisements removed (default off), first login
    // (default on; cleared by the login callback).
    static bool IsRemoveAds();
    static void IsRemoveAds(bool value);
    static bool IsFirstLogin();
    static void IsFirstLogin(bool value);
};
