// The save's own keys read by the game, over a store of random entries: the real key names (the
// cells' "ItemStatic-x-y" / "ItemMoving-x-y" included) and odd ones, each holding an int, a float
// or a text of any value. PlayerData::Load must give every field in its range, and a loaded save
// saved and loaded again must be the same. With the first byte odd, the game scene is then built
// headless on that save and the board's loading checked: items only on usable cells and of item
// levels, a cell of an unknown level shown empty with its entry kept, the free lists exactly the
// usable empty cells, no more racers than the line has places.
#include "engine/anim/TimedSystems.h"
#include "engine/app/EngineLoop.h"
#include "engine/app/FrameSystem.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/time/UtcClock.h"
#include "fuzz/FuzzSupport.h"
#include "game/board/GameManager.h"
#include "game/board/NodeComponent.h"
#include "game/core/Contains.h"
#include "game/core/DataPath.h"
#include "game/core/GameConfig.h"
#include "game/core/GameTables.h"
#include "game/core/Helper.h"
#include "game/core/LanguageEnums.h"
#include "game/core/MissionEnums.h"
#include "game/core/PlayerData.h"
#include "game/core/TutorialEnums.h"
#include "game/scene/GameSceneBuilder.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::PlayerPrefs;
using Kind = Engine::PreferenceStore::Kind;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz_player_data: %s\n", what.c_str());
    std::abort();
}

void Check(bool holds, const std::string& what) {
    if (!holds)
        Fail(what);
}

GameTables& Tables() {
    static GameTables tables;
    return tables;
}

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

std::string PickKey(FuzzedDataProvider& input) {
    const auto index = [&input] { return input.ConsumeIntegralInRange<std::int32_t>(-1, 9); };
    switch (input.ConsumeIntegralInRange<int>(0, 8)) {
    case 0:
    case 1:
        return kFixedKeys[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kFixedKeys) - 1)];
    case 2: {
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

void FillStore(FuzzedDataProvider& input) {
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

void CheckTime(const std::string& text, const char* field) {
    Helper::TimePoint moment;
    Check(Helper::TryParseTime(text, moment), std::string(field) + " is a readable time: \"" + text + "\"");
}

void CheckCurrency(double value, std::int32_t unit, const char* field) {
    Check(std::isfinite(value) && value >= 0.0, std::string(field) + " is finite and not negative");
    Check(unit >= 0 && unit <= PlayerData::MaxCurrencyUnit,
          std::string(field) + " unit is 0..MaxCurrencyUnit");
    Check(unit == 0 || value <= 1'000'000.0, std::string(field) + " at a unit of 1 or more is normalised");
}

void CheckFields() {
    CheckCurrency(PlayerData::Coins, PlayerData::CoinUnit, "coins");
    CheckCurrency(PlayerData::Coca, PlayerData::CocaUnit, "fuel");
    Check(PlayerData::Diamonds >= 0, "diamonds are not negative");
    Check(PlayerData::Exp >= 0, "experience is not negative");
    Check(PlayerData::Level >= 1 && PlayerData::Level <= GameConfig::_MaxLevel, "the level is 1.._MaxLevel");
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

bool Near(double a, double b) {
    // Float text keeps 15 significant digits.
    return a == b || std::abs(a - b) <= 1e-13 * std::max(std::abs(a), std::abs(b));
}

struct Snapshot {
    double coins, coca;
    std::int32_t coinUnit, cocaUnit, diamonds, level, unlocked, speedUp, exp;
    static Snapshot Take() {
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

void CheckSameAfterSave(const Snapshot& a, const Snapshot& b) {
    Check(Near(a.coins, b.coins) && a.coinUnit == b.coinUnit, "coins are the same after a save and a load");
    Check(Near(a.coca, b.coca) && a.cocaUnit == b.cocaUnit, "fuel is the same after a save and a load");
    Check(a.diamonds == b.diamonds && a.level == b.level && a.unlocked == b.unlocked &&
              a.speedUp == b.speedUp && a.exp == b.exp,
          "the saved counters are the same after a save and a load");
}

// ---- the board -----------------------------------------------------------------------------------

void CheckBoard(const GameManager& board, const std::vector<std::pair<std::string, std::int32_t>>& cells) {
    Check(board.IsStarted(), "the board starts on any save");
    Check(board.GetNumberBaseActive() >= 0 && board.GetNumberBaseActive() <= board.GetMaxBaseActive(),
          "no more racers than the line has places");
    const BoardModel& model = board.GetBoardModel();
    int usableEmpty = 0;
    for (std::int32_t x = 0; x < board.GetColumn(); ++x) {
        for (std::int32_t y = 0; y < board.GetRow(); ++y) {
            const NodeComponent* item = board.GetNodeInGrid(x, y);
            const bool usable = model.IsUsable(x, y);
            Check(usable || item == nullptr, "no item on a cell that is not usable");
            if (item != nullptr) {
                const ItemNodeData* definition = board.GetItemDefinition(item->GetLevel());
                Check(definition != nullptr && definition->Level == item->GetLevel(),
                      "every item shown is of an item level");
            }
            if (usable && item == nullptr)
                ++usableEmpty;
        }
    }
    Check(board.GetFreeCount() == usableEmpty, "the free lists hold every usable empty cell");
    for (int i = 0; i < board.GetFreeCount(); ++i) {
        const Vector2Int cell = board.GetFreeAt(i);
        Check(model.IsUsable(cell.x, cell.y) && board.GetNodeInGrid(cell.x, cell.y) == nullptr,
              "a free cell is usable and empty");
    }
    // A stored level the table does not know: shown empty, entry kept.
    for (const auto& [key, level] : cells) {
        const ItemNodeData* definition = board.GetItemDefinition(level);
        if (definition == nullptr || definition->Level == level)
            continue;
        Check(PlayerPrefs::GetInt(key, -1) == level, "an unknown stored level keeps its entry: " + key);
    }
}

void LoadBoard() {
    Engine::SceneManager::Reset();
    Engine::FrameSystems::Clear();
    Engine::Input::Reset();
    Engine::Screen::Reset();
    Engine::LocalizationManager::Reset();
    Engine::Time::UseVirtualClock(true);
    Engine::Time::Reset();
    Engine::Time::SetTimeScale(1.0f);
    Engine::Random::Seed(20261222);
    Contains::MultiRewardCoins = 0.0f;
    // The usable cells' stored levels as the board reads them, before it writes any.
    std::vector<std::pair<std::string, std::int32_t>> cells;
    for (std::int32_t x = 0; x < 10; ++x)
        for (std::int32_t y = 0; y < 10; ++y)
            if (const std::string key = PlayerData::ItemStaticKey(x, y);
                PlayerPrefs::Store().KindOf(key) == Kind::Int)
                cells.emplace_back(key, PlayerPrefs::GetInt(key));
    {
        auto timed = std::make_unique<Engine::TimedSystems>();
        auto loop = std::make_unique<Engine::EngineLoop>();
        GameSceneBuilder::Register(Tables());
        if (!Engine::SceneManager::LoadScene(GameSceneBuilder::SceneName))
            Fail("the game scene loads");
        loop->Step(1.0f / 60.0f);
        const GameManager* board = GameManager::Instance;
        Check(board != nullptr, "the scene has a board controller");
        // Only the cells the board could read count for the unknown-level check.
        std::vector<std::pair<std::string, std::int32_t>> usable;
        for (std::int32_t x = 0; x < board->GetColumn(); ++x)
            for (std::int32_t y = 0; y < board->GetRow(); ++y)
                if (board->GetBoardModel().IsUsable(x, y))
                    for (const auto& cell : cells)
                        if (cell.first == PlayerData::ItemStaticKey(x, y))
                            usable.push_back(cell);
        CheckBoard(*board, usable);
        Engine::SceneManager::Reset();
        loop.reset();
        timed.reset();
    }
    Engine::FrameSystems::Clear();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    Engine::UtcClock::SetFixed(Engine::UtcClock::TimePoint{
        std::chrono::sys_days{std::chrono::year{2026} / 6 / 1} + std::chrono::hours{12}});
    LanguageEnums::SetDeviceLocaleOverride("fr_FR.UTF-8");
    // As the game starts: the tables first, so that the level's upper bound applies.
    Tables() = GameTables::Load(DataPath::Tables());
    Tables().ApplyToGameConfig();
    PlayerPrefs::Open(Fuzz::Scratch() / "store");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const bool board = (data[0] & 1) != 0;
    FuzzedDataProvider input(data + 1, size - 1);
    PlayerPrefs::DeleteAll();
    FillStore(input);

    PlayerData::Load();
    CheckFields();
    const Snapshot loaded = Snapshot::Take();
    PlayerData::Save();
    PlayerData::Load();
    CheckFields();
    CheckSameAfterSave(loaded, Snapshot::Take());

    if (board)
        LoadBoard();
    return 0;
}
