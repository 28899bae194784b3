/*
 * Turns fuzzer bytes into PlayerPrefs entries and prepares the process in which the save is read.
 * Init has to run before the first input, because it loads the tables and opens the store that
 * FillStore writes to. FillStore then takes a key from PickKey and a value from the fixed lists or
 * from raw input, until no byte is left. It does not empty the store first, so a target that wants
 * independent runs does that itself. Check and Fail turn a broken expectation into an abort, which
 * libFuzzer reports as a crash.
 */
#pragma once
// A preference store filled with random entries for the targets that read the save: the save's
// own key names (the cells' "ItemStatic-x-y" / "ItemMoving-x-y" included) and odd ones, each
// holding an int, a float or a text of any value; and the game's start-up order (the tables
// before the save) in LLVMFuzzerInitialize.
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PreferenceStore.h"
#include "engine/time/UtcClock.h"
#include "fuzz/FuzzSupport.h"
#include "game/core/DataPath.h"
#include "game/core/GameTables.h"
#include "game/core/LanguageEnums.h"
#include "game/core/PlayerData.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace FuzzSave {

using Engine::PlayerPrefs;

// Aborts rather than throws, so that no catch block between here and the fuzzer can swallow the
// failure.
[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::abort();
}

inline void Check(bool holds, const std::string& what) {
    if (!holds)
        Fail(what);
}

// Empty until Init assigns the loaded tables; callers share this one object by reference.
inline GameTables& Tables() {
    static GameTables tables;
    return tables;
}

// PickKey takes the count from std::size, so a new name needs no other change. It does shift what
// saved inputs mean: with 22 names a drawn byte of 22 wraps to the first name, with 23 it would
// pick the last.
constexpr const char* kFixedKeys[] = {
    "PlayerCoins",
    "PlayerCoinsUnit",
    "PlayerLevel",
    "PlayerDiamonds",
    "PlayerCoca",
    "PlayerCocaUnit",
    "PlayerExp",
    "PlayerTime",
    "PlayerTimeOnline",
    "PlayerTimeSpin",
    "PlayerNumberTurnSpin",
    "PlayerTimeWatchAdsFreeDiamonds",
    "PlayerAppearBonus",
    "PlayerMultiRewardCoins",
    "PlayerTotalTimeMultiRewardCoins",
    "PlayerTimeDailyQuest",
    "PlayerLevelUnlocked",
    "PlayerTotalItemMoving",
    "ShopTotalBuyTimeSaved",
    "PlayerLanguage",
    "RemoveAds",
    "IsFirstLogin",
};

// Small counts, neighbours such as 9999, 10000 and 10001, and both ends of the 32-bit range, which
// random bytes would seldom hit.
constexpr std::int32_t kInts[] = {-1,
                                  0,
                                  1,
                                  2,
                                  3,
                                  5,
                                  9,
                                  10,
                                  50,
                                  101,
                                  102,
                                  1000,
                                  9999,
                                  10000,
                                  10001,
                                  1000001,
                                  -2,
                                  -1000,
                                  std::numeric_limits<std::int32_t>::max(),
                                  std::numeric_limits<std::int32_t>::min()};

// 2147483648 is one above the largest int32 and -2147483904 is the nearest float below the
// smallest, so both fall just outside what a cast to int32 can hold.
constexpr float kFloats[] = {0.0f,
                             -0.0f,
                             0.5f,
                             1.0f,
                             -1.0f,
                             2.0f,
                             1e6f,
                             1000001.0f,
                             1e7f,
                             2147483648.0f,
                             -2147483904.0f,
                             1e38f,
                             std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::denorm_min()};

// Numbers around the limits of a double (1e308 fits, 1e309 overflows), a comma as decimal sign,
// and dates that are well formed but impossible, such as February 30.
constexpr const char* kTexts[] = {"0",
                                  "-0",
                                  "1",
                                  "-5",
                                  "0.1",
                                  "1000000",
                                  "1000000.5",
                                  "123456789012345678901234567890",
                                  "1e308",
                                  "1e309",
                                  "-1e308",
                                  "nan",
                                  "inf",
                                  "1,5",
                                  " 7",
                                  "",
                                  "12/18/2026 01:20:00",
                                  "01/01/2000",
                                  "02/30/2026 00:00:00",
                                  "12/31/9999 23:59:59",
                                  "01/01/1969 00:00:00",
                                  "99/99/2026 99:99:99",
                                  "en",
                                  "zh",
                                  "\xe4\xb8\xad\xe6\x96\x87"};

inline std::string PickKey(FuzzedDataProvider& input) {
    // -1 is included to give keys with a negative index.
    const auto index = [&input] { return input.ConsumeIntegralInRange<std::int32_t>(-1, 9); };
    switch (input.ConsumeIntegralInRange<int>(0, 8)) {
    case 0:
    case 1:
        return kFixedKeys[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kFixedKeys) - 1)];
    case 2: {
        // Drawn in its own statement because the evaluation order of function arguments is
        // unspecified; two draws inside the call could give different keys for the same input
        // under another compiler.
        const std::int32_t x = index();
        return PlayerData::ItemStaticKey(x, index());
    }
    case 3: {
        const std::int32_t x = index();
        return PlayerData::ItemMovingKey(x, index());
    }
    case 4:
        return "ShopBuyTimeItem-" + std::to_string(input.ConsumeIntegralInRange<int>(-1, 40));
    case 5:
        return "TutorialId-" + std::to_string(index());
    case 6:
        return "MissionId-" + std::to_string(index());
    case 7:
        return "MissionLevel-" + std::to_string(index());
    default:
        return input.ConsumeRandomLengthString(40);
    }
}

inline void FillStore(FuzzedDataProvider& input) {
    // Ends for any input, since PickKey's first draw uses up at least one byte. Draws past the end
    // return their lowest value: the single byte 0 gives the key "PlayerCoins" with kInts[0],
    // which is -1.
    while (input.remaining_bytes() > 0) {
        const std::string key = PickKey(input);
        switch (input.ConsumeIntegralInRange<int>(0, 6)) {
        case 0:
            PlayerPrefs::SetInt(key,
                                kInts[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kInts) - 1)]);
            break;
        case 1:
            PlayerPrefs::SetInt(key, input.ConsumeIntegral<std::int32_t>());
            break;
        case 2:
            PlayerPrefs::SetFloat(
                key, kFloats[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kFloats) - 1)]);
            break;
        case 3: {
            // Copying raw bits reaches every float pattern, NaNs and denormals included.
            std::uint32_t bits = input.ConsumeIntegral<std::uint32_t>();
            float value;
            std::memcpy(&value, &bits, sizeof value);
            PlayerPrefs::SetFloat(key, value);
            break;
        }
        case 4:
            PlayerPrefs::SetString(
                key, kTexts[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kTexts) - 1)]);
            break;
        case 5:
            PlayerPrefs::SetString(key, input.ConsumeRandomLengthString(48));
            break;
        default:
            PlayerPrefs::DeleteKey(key);
            break;
        }
    }
}

// The start-up of the game around the save: tables applied first, so that the level's upper
// bound applies; a fixed "now"; the store in a scratch folder.
inline void Init() {
    Fuzz::Quiet();
    // Noon UTC on 1 June 2026, so that a saved input replays alike on any day; of the date texts,
    // 12/18/2026 lies ahead of it and 01/01/2000 behind.
    Engine::UtcClock::SetFixed(Engine::UtcClock::TimePoint{
        std::chrono::sys_days{std::chrono::year{2026} / 6 / 1} + std::chrono::hours{12}});
    // Pinned so that results do not depend on the machine's own locale.
    LanguageEnums::SetDeviceLocaleOverride("fr_FR.UTF-8");
    Tables() = GameTables::Load(DataPath::Tables());
    Tables().ApplyToGameConfig();
    // Scratch's name carries the process id, which keeps parallel fuzz jobs out of each other's
    // store.
    PlayerPrefs::Open(Fuzz::Scratch() / "store");
}

} // namespace FuzzSave
