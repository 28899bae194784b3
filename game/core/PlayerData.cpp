/*
 * Keeps the player's progress in static fields and mirrors it to PlayerPrefs. Load fills the
 * fields, converting, clamping or replacing bad entries with a logged warning where a field is
 * checked; afterwards a caller changes a field and calls its writer, or calls a method that does
 * both. Save covers the balances and main counters, while times, wheel state and language have
 * writers of their own. Board cells and the two flags bypass the fields and go straight to the
 * store. Load has to run first: it sizes the lists that the tutorial and mission methods index,
 * and sets the last saved pairs that decide whether a balance is written.
 */
#include "game/core/PlayerData.h"

#include "engine/log/Debug.h"
#include "engine/log/LogExcerpt.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/GameConfig.h"
#include "game/core/LanguageEnums.h"
#include "game/core/Helper.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

using Engine::PlayerPrefs;

// Starting values until Load runs. They differ from what Load gives an empty store, where Level
// and LastLevelUnlocked become 1, so a Save before Load would store the zeros.
double PlayerData::Coins = 0.0;
std::int32_t PlayerData::CoinUnit = 0;
double PlayerData::Coca = 0.0;
std::int32_t PlayerData::CocaUnit = 0;
std::int32_t PlayerData::Diamonds = 0;
std::int32_t PlayerData::Level = 0;
std::int32_t PlayerData::LastLevelUnlocked = 0;
std::int32_t PlayerData::TotalTimeSpeedUp = 0;
std::int32_t PlayerData::TotalTimeMultiRewardCoins = 0;
std::int32_t PlayerData::Exp = 0;
std::int32_t PlayerData::_LastNumberTurnSpin = 0;
std::int32_t PlayerData::_WheelPendingSector = PlayerData::NoPendingSector;
std::string PlayerData::_LastTimeOnline;
std::string PlayerData::_LastTimeSpinLucky;
std::string PlayerData::_LastTimeWatchAdsForFreeDiamonds;
std::string PlayerData::_LastTimeAppearBonusReward;
std::string PlayerData::_LastTimeMultiRewardCoins;
std::string PlayerData::_LastTimeDailyQuest;
std::string PlayerData::DefaultLanguage;
std::vector<std::int32_t> PlayerData::ShopItemProfitPercent;
std::vector<std::int32_t> PlayerData::TutorialId;
std::vector<std::int32_t> PlayerData::MissionId;
std::vector<std::int32_t> PlayerData::MissionLevel;
// The pair SaveCurrency last wrote, or the one Load read. It is compared with the current balance
// to skip needless writes.
double PlayerData::_LastCoinSaved = 0.0;
std::int32_t PlayerData::_LastCoinUnitSaved = 0;
double PlayerData::_LastCocaSaved = 0.0;
std::int32_t PlayerData::_LastCocaUnitSaved = 0;

namespace {

// A key with its "{0}" / "{1}" placeholders replaced, built on the stack: cell keys are
// written on every board change.
class KeyText {
public:
    // Copies the pattern and writes a number in place of a placeholder: "MissionId-{0}" with 2
    // gives "MissionId-2". A brace that does not form exactly {0} or {1} is copied as plain text.
    KeyText(std::string_view pattern, std::int32_t first, std::int32_t second = 0) {
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
                (pattern[i + 1] == '0' || pattern[i + 1] == '1')) {
                const std::int32_t value = pattern[i + 1] == '0' ? first : second;
                const auto result = std::to_chars(m_Text + m_Size, m_Text + sizeof m_Text, value);
                m_Size = static_cast<std::size_t>(result.ptr - m_Text);
                // Skips the digit and the closing brace; the loop's own increment then moves past
                // the placeholder.
                i += 2;
            } else if (m_Size < sizeof m_Text) {
                m_Text[m_Size++] = pattern[i];
            }
        }
    }
    // The view points into this object's buffer. Passing KeyText(...).View() straight to a call
    // works because the temporary lives until the full expression ends; keeping the view longer
    // would leave it dangling.
    std::string_view View() const { return {m_Text, m_Size}; }

private:
    char m_Text[96];
    std::size_t m_Size = 0;
};

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    quoted += Engine::Excerpt(text);
    quoted += '"';
    return quoted;
}

// Logs and nothing more: the caller applies the replacement, and the store is not touched here.
void WarnReplaced(std::string_view key, std::string_view stored, std::string_view problem,
                  std::string_view replacement) {
    std::string message = "PlayerData: stored ";
    message += key;
    message += ' ';
    message += Quoted(stored);
    message += ' ';
    message += problem;
    message += "; using ";
    message += Quoted(replacement);
    Engine::Debug::LogWarning(message);
}

using StoredKind = Engine::PreferenceStore::Kind;

StoredKind KindOf(std::string_view key) {
    return PlayerPrefs::Store().KindOf(key);
}

std::string NumberText(double value) {
    return Helper::ToFloatText(value);
}

// A value kept as float text. A number stored as an int or a float entry (an older writer, a
// hand-edited save) is converted; anything unreadable counts as 0.
double LoadFloat(std::string_view key) {
    // The kind is asked first because the regular format is text; the two numeric kinds need their
    // own getters.
    const StoredKind kind = KindOf(key);
    if (kind == StoredKind::Int || kind == StoredKind::Float) {
        const double value = kind == StoredKind::Int ? static_cast<double>(PlayerPrefs::GetInt(key))
                                                     : static_cast<double>(PlayerPrefs::GetFloat(key));
        const std::string stored = NumberText(value);
        // This can be true for a float entry alone, since an int always converts to a finite
        // double.
        if (!std::isfinite(value)) {
            WarnReplaced(key, stored, "is not a number", "0");
            return 0.0;
        }
        // The value is kept here, so the same text is passed as stored and as replacement; the
        // warning is about the kind of the entry.
        WarnReplaced(key, stored, kind == StoredKind::Int ? "is stored as an int" : "is stored as a float",
                     stored);
        return value;
    }
    // An absent key comes through here too and takes the text "0", so a new player starts with a
    // zero balance.
    const std::string stored = PlayerPrefs::GetString(key, "0");
    double value = 0.0;
    if (!Helper::TryParseFloatText(stored, value) || !std::isfinite(value)) {
        WarnReplaced(key, stored, "is not a number", "0");
        return 0.0;
    }
    return value;
}

// A whole number kept as an int entry. A whole float entry is converted; text, a fraction or a
// float beyond the 32-bit range gives the default. Values outside minimum..maximum are clamped.
// Every replacement is logged with the key; the stored entry stays as it is until the field is
// next saved.
std::int32_t LoadInt(std::string_view key, std::int32_t defaultValue,
                     std::int32_t minimum = std::numeric_limits<std::int32_t>::min(),
                     std::int32_t maximum = std::numeric_limits<std::int32_t>::max()) {
    std::int32_t value = defaultValue;
    switch (KindOf(key)) {
    case StoredKind::None:
        // The default is returned without the range check below, so a caller has to pass one that
        // already lies within its own bounds.
        return defaultValue;
    case StoredKind::Int:
        value = PlayerPrefs::GetInt(key, defaultValue);
        break;
    case StoredKind::Float: {
        const double stored = PlayerPrefs::GetFloat(key);
        // 3.0 counts as whole and gives 3, while 3.5 or 1e10 gives the default. The range test
        // must come before the cast below, because converting a double beyond the 32-bit range to
        // an int is undefined behaviour. Both limits are exact as doubles, so the comparison does
        // not round.
        const bool whole = std::isfinite(stored) && std::trunc(stored) == stored &&
                           stored >= std::numeric_limits<std::int32_t>::min() &&
                           stored <= std::numeric_limits<std::int32_t>::max();
        if (!whole) {
            WarnReplaced(key, NumberText(stored), "is not a whole number", std::to_string(defaultValue));
            return defaultValue;
        }
        value = static_cast<std::int32_t>(stored);
        WarnReplaced(key, NumberText(stored), "is stored as a float", std::to_string(value));
        break;
    }
    case StoredKind::String:
        WarnReplaced(key, PlayerPrefs::GetString(key), "is text, not a whole number",
                     std::to_string(defaultValue));
        return defaultValue;
    }
    // A number out of range goes to the nearer bound, not to the default: a stored level of 0 with
    // minimum 1 becomes 1, and one above the maximum becomes the maximum.
    if (value < minimum || value > maximum) {
        const std::int32_t kept = value < minimum ? minimum : maximum;
        WarnReplaced(key, std::to_string(value),
                     "is out of range (" + std::to_string(minimum) + ".." + std::to_string(maximum) + ")",
                     std::to_string(kept));
        return kept;
    }
    return value;
}

// A balance (value, unit) as the arithmetic keeps it: a finite value of at least 0, a unit from 0
// to MaxCurrencyUnit, and at units of 1 or more a value of at most a million (normalised up
// first). A pair past the largest unit is held at the largest amount.
void CheckCurrency(std::string_view keyValue, std::string_view keyUnit, double& value, std::int32_t& unit) {
    constexpr double kUpper = 1'000'000.0;
    // The caller passes a value from LoadFloat, which is finite. A NaN would slip through this
    // comparison and the one against kUpper.
    if (value < 0.0) {
        WarnReplaced(keyValue, NumberText(value), "is negative", "0");
        value = 0.0;
    }
    // The unit is brought into range before FixUnit, so that the normalising below starts from a
    // valid unit.
    if (unit < 0 || unit > PlayerData::MaxCurrencyUnit) {
        const std::int32_t kept = unit < 0 ? 0 : PlayerData::MaxCurrencyUnit;
        WarnReplaced(keyUnit, std::to_string(unit),
                     "is out of range (0.." + std::to_string(PlayerData::MaxCurrencyUnit) + ")",
                     std::to_string(kept));
        unit = kept;
    }
    // Unit 0 is exempt: 5,000,000 at unit 0 stays as it is, while the same value at unit 1 is
    // normalised.
    if (unit >= 1 && value > kUpper) {
        // The original pair is kept for the warning, because FixUnit works on value and unit in
        // place.
        const double storedValue = value;
        const std::int32_t storedUnit = unit;
        Helper::FixUnit(value, unit);
        if (unit > PlayerData::MaxCurrencyUnit) {
            value = kUpper;
            unit = PlayerData::MaxCurrencyUnit;
        }
        WarnReplaced(keyValue, NumberText(storedValue) + " (unit " + std::to_string(storedUnit) + ")",
                     "is out of range", NumberText(value) + " (unit " + std::to_string(unit) + ")");
    }
}

// Parsing serves as a check only. The stored text itself is returned, so the field keeps exactly
// what was saved. An absent key yields the default text, which goes through the same check.
std::string LoadTime(std::string_view key, const std::string& defaultText) {
    std::string stored = PlayerPrefs::GetString(key, defaultText);
    Helper::TimePoint moment;
    if (!Helper::TryParseTime(stored, moment)) {
        WarnReplaced(key, stored,
                     "is not a time from " + std::to_string(Helper::MinTimeYear) + " to " +
                         std::to_string(Helper::MaxTimeYear),
                     defaultText);
        return defaultText;
    }
    return stored;
}

// Reads entries 0..count-1 with 0 for an absent one, and neither clamps nor logs. count must not
// be negative: cast to size_t it would become a huge size and reserve would throw.
std::vector<std::int32_t> LoadIndexedList(std::string_view pattern, int count) {
    std::vector<std::int32_t> list;
    list.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        list.push_back(PlayerPrefs::GetInt(KeyText(pattern, i).View(), 0));
    return list;
}

// Entry index of an enumeration value in a list of its own length, or -1 (logged).
int CheckedIndex(const std::vector<std::int32_t>& list, std::int32_t value, std::string_view what) {
    // The sign is tested before the cast, since -1 as size_t would be a huge number. Before Load
    // the lists are empty, so any value ends in the error below.
    if (value >= 0 && static_cast<std::size_t>(value) < list.size())
        return value;
    std::string message = "PlayerData: ";
    message += what;
    message += ' ';
    message += std::to_string(value);
    message += " is outside its table (";
    message += std::to_string(list.size());
    message += " entries)";
    Engine::Debug::LogError(message);
    return -1;
}

// Writes a balance when its whole part or its unit differs from what was last saved, and tells
// whether it wrote anything. This spares the store a write for each small gain.
bool SaveCurrency(std::string_view keyValue, std::string_view keyUnit, double value, std::int32_t unit,
                  double& lastValue, std::int32_t& lastUnit) {
    bool wrote = false;
    // From a saved 12.3, a balance of 12.9 is not written, but 13.1 is, with its fraction.
    // lastValue moves only on a write, so small gains add up against the saved value until they
    // cross a whole number.
    if (std::trunc(lastValue) != std::trunc(value)) {
        Helper::FloatTextBuffer text;
        PlayerPrefs::SetString(keyValue, Helper::FormatFloatText(value, text));
        lastValue = value;
        wrote = true;
    }
    if (lastUnit != unit) {
        PlayerPrefs::SetInt(keyUnit, unit);
        lastUnit = unit;
        wrote = true;
    }
    return wrote;
}

} // namespace

// --- Loading and clearing ----------------------------------------------------------------------

void PlayerData::Load() {
    // The table maxima are known once the tables are loaded (GameConfig); before that only the
    // lower bounds apply.
    const std::int32_t maxLevel =
        GameConfig::_MaxLevel >= 1 ? GameConfig::_MaxLevel : std::numeric_limits<std::int32_t>::max();
    Coins = LoadFloat(KeyCoins);
    CoinUnit = LoadInt(KeyCoinsUnit, 0);
    // Taken before CheckCurrency, which may change the pair. If -5 is read, Coins becomes 0 while
    // the remembered value stays -5, so the next SaveCoins sees a difference and writes the 0.
    const double storedCoins = Coins;
    const std::int32_t storedCoinUnit = CoinUnit;
    CheckCurrency(KeyCoins, KeyCoinsUnit, Coins, CoinUnit);
    LastLevelUnlocked = LoadInt(KeyLevelUnlocked, 1);
    Diamonds = LoadInt(KeyDiamonds, 0, 0);
    Coca = LoadFloat(KeyCoca);
    CocaUnit = LoadInt(KeyCocaUnit, 0);
    const double storedCoca = Coca;
    const std::int32_t storedCocaUnit = CocaUnit;
    CheckCurrency(KeyCoca, KeyCocaUnit, Coca, CocaUnit);
    // Bounded above by the level table when that is loaded. GameConfig therefore has to be ready
    // before Load for a level past the last one to be caught.
    Level = LoadInt(KeyLevel, 1, 1, maxLevel);
    TotalTimeSpeedUp = LoadInt(KeyTime, 0, 0, static_cast<std::int32_t>(GameConfig::MaxTimeSpeedUp));
    TotalTimeMultiRewardCoins =
        LoadInt(KeyTotalTimeMultiRewardCoins, 0, 0, GameConfig::MaxTimeMultiRewardCoins);
    Exp = LoadInt(KeyExp, 0, 0);

    // This is the length of the buy-counter list, not a level: indexes run 0..MaxBuyCounterLevel,
    // hence the limit of one more. Clamping also keeps a negative or enormous count away from
    // LoadIndexedList.
    std::int32_t buyCounters = LoadInt(KeyTotalProfitCoefficientItemSaved, 0);
    if (buyCounters < 0 || buyCounters > MaxBuyCounterLevel + 1) {
        const std::int32_t kept = buyCounters < 0 ? 0 : MaxBuyCounterLevel + 1;
        WarnReplaced(KeyTotalProfitCoefficientItemSaved, std::to_string(buyCounters), "is out of range",
                     std::to_string(kept));
        buyCounters = kept;
    }
    ShopItemProfitPercent = LoadIndexedList(KeyNumberBuyItem, buyCounters);

    // As stored, so that the next write replaces a clamped pair.
    _LastCocaSaved = storedCoca;
    _LastCocaUnitSaved = storedCocaUnit;
    _LastCoinSaved = storedCoins;
    _LastCoinUnitSaved = storedCoinUnit;

    const std::string never = Helper::GetDefaultUTCTimeString();
    // A missing or unreadable online time becomes the present moment, unlike the other times,
    // which fall back to the default time. The time away then starts from now instead of from a
    // distant date.
    _LastTimeOnline = LoadTime(KeyTimeOnline, Helper::GetUtcTimeString());
    _LastTimeSpinLucky = LoadTime(KeyTimeSpinLucky, never);
    // With no entry the player has the full number of turns; a stored count is held within
    // 0..MaxNumberTurnForSpin.
    _LastNumberTurnSpin =
        LoadInt(KeyNumberTurnSpin, GameConfig::MaxNumberTurnForSpin, 0, GameConfig::MaxNumberTurnForSpin);
    // Checked against the wheel's table by the wheel, which pays or clears it.
    _WheelPendingSector = LoadInt(KeyWheelPendingSector, NoPendingSector);
    _LastTimeWatchAdsForFreeDiamonds = LoadTime(KeyWatchAdsForFreeDiamonds, never);
    _LastTimeAppearBonusReward = LoadTime(KeyLastTimeAppearBonusReward, never);
    _LastTimeMultiRewardCoins = LoadTime(KeyLastTimeMultiRewardCoins, never);
    _LastTimeDailyQuest = LoadTime(KeyTimeDailyQuest, never);

    // The length comes from the enumeration and not from the store, so a tutorial added later
    // reads as 0, not completed. The two mission lists below work the same way.
    TutorialId = LoadIndexedList(KeyTutorialId, TutorialEnums::GetSizeTutorial());
    DefaultLanguage = PlayerPrefs::GetString(KeyDefaultLanguage, LanguageEnums::GetLanguageDevice());
    MissionId = LoadIndexedList(KeyMissionId, MissionEnums::GetSize());
    MissionLevel = LoadIndexedList(KeyMissionLevel, MissionEnums::GetSize());
}

// Times, wheel state, language, TotalTimeMultiRewardCoins and the indexed lists are not included,
// so a change to one of those needs its own writer. SaveTime here stores TotalTimeSpeedUp.
void PlayerData::Save() {
    SaveCoins();
    SaveUnlockItemLevel();
    SaveDiamonds();
    SaveCoca();
    SaveLevel();
    SaveTime();
    SaveExp();
}

// Empties the store but leaves the static fields as they are. Load has to follow for them to
// return to their defaults; a Save in between would put the old counters back.
void PlayerData::Clear() {
    PlayerPrefs::DeleteAll();
}

// --- Currency and one-field writers ------------------------------------------------------------

void PlayerData::SaveCoins() {
    // The last saved pair goes by reference, and SaveCurrency updates it as it writes. Coins and
    // Coca each have their own pair.
    SaveCurrency(KeyCoins, KeyCoinsUnit, Coins, CoinUnit, _LastCoinSaved, _LastCoinUnitSaved);
}

void PlayerData::SaveCoca() {
    SaveCurrency(KeyCoca, KeyCocaUnit, Coca, CocaUnit, _LastCocaSaved, _LastCocaUnitSaved);
}

// Unlike the balances, the whole-number fields are written on every call, with no comparison
// against an earlier value.
void PlayerData::SaveDiamonds() {
    PlayerPrefs::SetInt(KeyDiamonds, Diamonds);
}

void PlayerData::SaveUnlockItemLevel() {
    PlayerPrefs::SetInt(KeyLevelUnlocked, LastLevelUnlocked);
}

void PlayerData::SaveExp() {
    PlayerPrefs::SetInt(KeyExp, Exp);
}

void PlayerData::SaveLevel() {
    PlayerPrefs::SetInt(KeyLevel, Level);
}

void PlayerData::SaveTime() {
    PlayerPrefs::SetInt(KeyTime, TotalTimeSpeedUp);
}

// The time writers store the field's text unchecked. It has to be a form Helper::TryParseTime
// accepts, or the next Load replaces it with the default.
void PlayerData::SaveLastTimeOnline() {
    PlayerPrefs::SetString(KeyTimeOnline, _LastTimeOnline);
}

void PlayerData::SaveLastTimeSpinLucky() {
    PlayerPrefs::SetString(KeyTimeSpinLucky, _LastTimeSpinLucky);
}

void PlayerData::SaveNumberTurnSpin() {
    PlayerPrefs::SetInt(KeyNumberTurnSpin, _LastNumberTurnSpin);
}

void PlayerData::SaveWheelPendingSector() {
    // No pending sector is kept as an absent key, which Load reads back as NoPendingSector, so the
    // marker value itself never reaches the store.
    if (_WheelPendingSector == NoPendingSector)
        PlayerPrefs::DeleteKey(KeyWheelPendingSector);
    else
        PlayerPrefs::SetInt(KeyWheelPendingSector, _WheelPendingSector);
}

void PlayerData::SaveLastTimeWatchAdsForFreeDiamonds() {
    PlayerPrefs::SetString(KeyWatchAdsForFreeDiamonds, _LastTimeWatchAdsForFreeDiamonds);
}

void PlayerData::SaveLastTimeAppearBonusReward() {
    PlayerPrefs::SetString(KeyLastTimeAppearBonusReward, _LastTimeAppearBonusReward);
}

void PlayerData::SaveLastTimeMultiRewardCoins() {
    PlayerPrefs::SetString(KeyLastTimeMultiRewardCoins, _LastTimeMultiRewardCoins);
}

// Separate from the time of the last reward: both entries have to be saved when both fields
// change.
void PlayerData::SaveTotalTimeMultiRewardCoins() {
    PlayerPrefs::SetInt(KeyTotalTimeMultiRewardCoins, TotalTimeMultiRewardCoins);
}

void PlayerData::SaveDefaultLanguage() {
    PlayerPrefs::SetString(KeyDefaultLanguage, DefaultLanguage);
}

void PlayerData::SaveTimeDailyQuest() {
    PlayerPrefs::SetString(KeyTimeDailyQuest, _LastTimeDailyQuest);
}

// --- Grid and race-line cells ------------------------------------------------------------------

void PlayerData::SaveItemStatic(std::int32_t item_level, std::int32_t xColumn, std::int32_t yRow) {
    // The column fills {0} and the row fills {1}. Loading and ItemStaticKey use the same order;
    // swapping them in one place would look for the item in another cell.
    PlayerPrefs::SetInt(KeyText(KeyItemStatic, xColumn, yRow).View(), item_level);
}

// -1 marks a cell that was never written, which keeps it apart from a stored 0.
std::int32_t PlayerData::LoadLevelItemStatic(std::int32_t xColumn, std::int32_t yRow) {
    return PlayerPrefs::GetInt(KeyText(KeyItemStatic, xColumn, yRow).View(), -1);
}

// Uses a key pattern of its own, so the static and the moving entry of one cell are saved
// independently.
void PlayerData::SaveItemMoving(std::int32_t item_level, std::int32_t xColumn, std::int32_t yRow) {
    PlayerPrefs::SetInt(KeyText(KeyItemMoving, xColumn, yRow).View(), item_level);
}

std::int32_t PlayerData::LoadItemMoving(std::int32_t xColumn, std::int32_t yRow) {
    return PlayerPrefs::GetInt(KeyText(KeyItemMoving, xColumn, yRow).View(), -1);
}

// Returns an owned copy, because the KeyText and its buffer are gone once the function returns.
std::string PlayerData::ItemStaticKey(std::int32_t xColumn, std::int32_t yRow) {
    return std::string(KeyText(KeyItemStatic, xColumn, yRow).View());
}

std::string PlayerData::ItemMovingKey(std::int32_t xColumn, std::int32_t yRow) {
    return std::string(KeyText(KeyItemMoving, xColumn, yRow).View());
}

// The caller supplies the total; it is not recounted from the cells, so it has to be saved again
// when their number changes.
void PlayerData::SaveTotalItemMoving(std::int32_t value) {
    PlayerPrefs::SetInt(KeyTotalItemMoving, value);
}

// --- Buy counters ------------------------------------------------------------------------------

void PlayerData::SaveItemProfitCoefficient(std::int32_t itemLevel, std::int32_t numberBuy) {
    // An index outside the range is refused before the list is touched. Otherwise a negative level
    // would turn into a huge size in resize.
    if (itemLevel < 0 || itemLevel > MaxBuyCounterLevel) {
        Engine::Debug::LogError("PlayerData: buy counter of item level " + std::to_string(itemLevel) +
                                " is outside 0.." + std::to_string(MaxBuyCounterLevel));
        return;
    }
    const auto index = static_cast<std::size_t>(itemLevel);
    if (ShopItemProfitPercent.size() > index) {
        ShopItemProfitPercent[index] = numberBuy;
    } else {
        // The filler entries are not written: an absent key reads back as 0.
        ShopItemProfitPercent.resize(index, 0);
        // resize stops at index, so this entry lands exactly there. With 3 entries and itemLevel
        // 5, the list grows to 5 with zeros at 3 and 4, and the push makes it 6.
        ShopItemProfitPercent.push_back(numberBuy);
        // Load reads as many counters as this entry says, so it must grow with the list or the new
        // counter would be lost at the next start.
        PlayerPrefs::SetInt(KeyTotalProfitCoefficientItemSaved,
                            static_cast<std::int32_t>(ShopItemProfitPercent.size()));
    }
    // Reached from both branches: the counter itself is stored whether the list grew or not.
    PlayerPrefs::SetInt(KeyText(KeyNumberBuyItem, itemLevel).View(), numberBuy);
}

// A level beyond the list has simply not been bought yet, so it gives 0 without a log entry. A
// negative level gives 0 as well.
std::int32_t PlayerData::GetNumberBuyItemProfitCoefficient(std::int32_t itemLevel) {
    if (itemLevel < 0 || static_cast<std::size_t>(itemLevel) >= ShopItemProfitPercent.size())
        return 0;
    return ShopItemProfitPercent[static_cast<std::size_t>(itemLevel)];
}

// --- Tutorials and missions --------------------------------------------------------------------

bool PlayerData::IsTutorialCompleted(TutorialEnums::TutorialId id) {
    const int index = CheckedIndex(TutorialId, static_cast<std::int32_t>(id), "tutorial id");
    // Exactly 1 means completed. Any other stored number, and an id outside the list, reads as not
    // completed.
    return index >= 0 && TutorialId[static_cast<std::size_t>(index)] == 1;
}

void PlayerData::SaveTutorial(TutorialEnums::TutorialId id, bool isComplete) {
    const int index = CheckedIndex(TutorialId, static_cast<std::int32_t>(id), "tutorial id");
    if (index < 0)
        return;
    // The flag goes to memory and store together, so IsTutorialCompleted is right at once without
    // another Load.
    const std::int32_t flag = isComplete ? 1 : 0;
    TutorialId[static_cast<std::size_t>(index)] = flag;
    PlayerPrefs::SetInt(KeyText(KeyTutorialId, index).View(), flag);
}

std::int32_t PlayerData::GetMissionValue(MissionEnums::MissionId id) {
    const int index = CheckedIndex(MissionId, static_cast<std::int32_t>(id), "mission kind");
    // 0 for a kind outside the list is the same answer as for no progress; the logged error is
    // what tells them apart.
    return index >= 0 ? MissionId[static_cast<std::size_t>(index)] : 0;
}

std::int32_t PlayerData::GetMissionLevel(MissionEnums::MissionId id) {
    const int index = CheckedIndex(MissionLevel, static_cast<std::int32_t>(id), "mission kind");
    return index >= 0 ? MissionLevel[static_cast<std::size_t>(index)] : 0;
}

void PlayerData::SaveMissionValue(MissionEnums::MissionId id, std::int32_t value) {
    const int index = CheckedIndex(MissionId, static_cast<std::int32_t>(id), "mission kind");
    if (index < 0)
        return;
    // value replaces the old progress and is not added to it, so a caller that counts has to read
    // GetMissionValue first.
    MissionId[static_cast<std::size_t>(index)] = value;
    PlayerPrefs::SetInt(KeyText(KeyMissionId, index).View(), value);
}

void PlayerData::SaveMissionLevel(MissionEnums::MissionId id, std::int32_t level) {
    const int index = CheckedIndex(MissionLevel, static_cast<std::int32_t>(id), "mission kind");
    if (index < 0)
        return;
    // Only the level changes. The progress value of the kind stays until SaveMissionValue is
    // called, so a caller that starts a new level has to reset it separately.
    MissionLevel[static_cast<std::size_t>(index)] = level;
    PlayerPrefs::SetInt(KeyText(KeyMissionLevel, index).View(), level);
}

// --- Flags -------------------------------------------------------------------------------------

bool PlayerData::IsRemoveAds() {
    // The flags have no field: they are read from the store on each call, so they work before Load
    // and follow a Clear at once.
    return PlayerPrefs::GetInt("RemoveAds", 0) == 1;
}

void PlayerData::IsRemoveAds(bool value) {
    PlayerPrefs::SetInt("RemoveAds", value ? 1 : 0);
}

bool PlayerData::IsFirstLogin() {
    // The default of 1 makes an empty store count as a first login, until the setter stores false.
    return PlayerPrefs::GetInt("IsFirstLogin", 1) == 1;
}

void PlayerData::IsFirstLogin(bool value) {
    PlayerPrefs::SetInt("IsFirstLogin", value ? 1 : 0);
}
