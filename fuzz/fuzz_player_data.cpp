// The save's own keys read by the game, over a store of random entries (fuzz/SaveEntries.h):
// PlayerData::Load must give every field in its range, and a loaded save saved and loaded again
// must be the same.
#include "fuzz/SaveEntries.h"
#include "game/core/GameConfig.h"
#include "game/core/Helper.h"
#include "game/core/MissionEnums.h"
#include "game/core/TutorialEnums.h"

#include <algorithm>
#include <cmath>

namespace {

using FuzzSave::Check;

// Only whether the text parses matters, so the parsed moment is dropped. The message carries the
// text, so a failure shows which stored string was unreadable.
void CheckTime(const std::string& text, const char* field) {
    Helper::TimePoint moment;
    Check(Helper::TryParseTime(text, moment), std::string(field) + " is a readable time: \"" + text + "\"");
}

void CheckCurrency(double value, std::int32_t unit, const char* field) {
    Check(std::isfinite(value) && value >= 0.0, std::string(field) + " is finite and not negative");
    Check(unit >= 0 && unit <= PlayerData::MaxCurrencyUnit,
          std::string(field) + " unit is 0..MaxCurrencyUnit");
    // Unit 0 is exempt, so there any finite amount passes. From unit 1 up, 1'000'000.0 itself is
    // still accepted and anything above it fails.
    Check(unit == 0 || value <= 1'000'000.0, std::string(field) + " at a unit of 1 or more is normalised");
}

void CheckFields() {
    CheckCurrency(PlayerData::Coins, PlayerData::CoinUnit, "coins");
    CheckCurrency(PlayerData::Coca, PlayerData::CocaUnit, "fuel");
    Check(PlayerData::Diamonds >= 0, "diamonds are not negative");
    Check(PlayerData::Exp >= 0, "experience is not negative");
    Check(PlayerData::Level >= 1 && PlayerData::Level <= GameConfig::_MaxLevel, "the level is 1.._MaxLevel");
    // This is an upper bound, so an empty container passes. The tutorial and mission containers
    // below must match their counts exactly.
    Check(PlayerData::ShopItemProfitPercent.size() <= PlayerData::MaxBuyCounterLevel + 1,
          "at most one buy counter per item level");
    Check(PlayerData::TutorialId.size() == static_cast<std::size_t>(TutorialEnums::GetSizeTutorial()),
          "one flag per tutorial id");
    Check(PlayerData::MissionId.size() == static_cast<std::size_t>(MissionEnums::GetSize()) &&
              PlayerData::MissionLevel.size() == static_cast<std::size_t>(MissionEnums::GetSize()),
          "one progress value and level per mission kind");
    CheckTime(PlayerData::_LastTimeOnline, "last time online");
    CheckTime(PlayerData::_LastTimeSpinLucky, "last wheel spin");
    CheckTime(PlayerData::_LastTimeWatchAdsForFreeDiamonds, "last free diamonds");
    CheckTime(PlayerData::_LastTimeAppearBonusReward, "last bonus reward");
    CheckTime(PlayerData::_LastTimeMultiRewardCoins, "last multiplied coins");
    CheckTime(PlayerData::_LastTimeDailyQuest, "last daily quest");
}

// The tolerance is relative: around 1'000'000 two values may differ by about 1e-7. Rounding to 15
// digits moves a value by at most about 5e-15 of its size, well inside that. Zero is near nothing
// but zero.
bool Near(double a, double b) {
    // Float text keeps 15 significant digits.
    return a == b || std::abs(a - b) <= 1e-13 * std::max(std::abs(a), std::abs(b));
}

struct Snapshot {
    double coins, coca;
    std::int32_t coinUnit, cocaUnit, diamonds, level, unlocked, speedUp, exp;
    static Snapshot Take() {
        // Members are filled by position, so this order must follow the declarations above.
        // Swapping two of the int32 values would still compile and put them under the wrong names.
        return {PlayerData::Coins,
                PlayerData::Coca,
                PlayerData::CoinUnit,
                PlayerData::CocaUnit,
                PlayerData::Diamonds,
                PlayerData::Level,
                PlayerData::LastLevelUnlocked,
                PlayerData::TotalTimeSpeedUp,
                PlayerData::Exp};
    }
};

// Only the two amounts get a tolerance. Units are compared exactly, so an amount carried over to
// another unit counts as a change.
void CheckSameAfterSave(const Snapshot& a, const Snapshot& b) {
    Check(Near(a.coins, b.coins) && a.coinUnit == b.coinUnit, "coins are the same after a save and a load");
    Check(Near(a.coca, b.coca) && a.cocaUnit == b.cocaUnit, "fuel is the same after a save and a load");
    Check(a.diamonds == b.diamonds && a.level == b.level && a.unlocked == b.unlocked &&
              a.speedUp == b.speedUp && a.exp == b.exp,
          "the saved counters are the same after a save and a load");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSave::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // The store outlives a single call, so it is emptied first; otherwise entries of an earlier
    // input would leak in and a failure could not be repeated from its input alone.
    Engine::PlayerPrefs::DeleteAll();
    FuzzSave::FillStore(input);

    PlayerData::Load();
    CheckFields();
    // Taken after the first load, not from the raw entries: loading may correct a value, and only
    // the corrected state has to survive the round trip.
    const Snapshot loaded = Snapshot::Take();
    PlayerData::Save();
    PlayerData::Load();
    // Also covers what the snapshot leaves out, such as the times and the tutorial and mission
    // containers.
    CheckFields();
    CheckSameAfterSave(loaded, Snapshot::Take());
    return 0;
}
