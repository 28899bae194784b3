// Start-up cost of the save state: PlayerData::Load of a full save (every counter, tutorial and
// mission entry, buy counters for every item level, the largest board full of items with the
// race line full), and the cell reads the board does right after it. Target for Load: well
// under 2 ms, since it runs before the first frame.
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// The largest board of the shipped layout and tables: 4 x 4 cells, 10 racers, 36 item levels.
constexpr int kColumns = 4;
constexpr int kRows = 4;
constexpr int kRacers = 10;
constexpr int kItemLevels = 36;

class FullSave {
public:
    FullSave() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mr-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        m_Directory = pattern;
        Engine::PlayerPrefs::Open(m_Directory);
        Fill();
        Engine::PlayerPrefs::Close(); // commits; the benchmarks reopen from disk
        Engine::PlayerPrefs::Open(m_Directory);
    }
    ~FullSave() {
        Engine::PlayerPrefs::Close();
        std::error_code ignored;
        std::filesystem::remove_all(m_Directory, ignored);
    }
    const std::filesystem::path& Directory() const { return m_Directory; }

private:
    // "Pattern-{0}-{1}" with the indices in place (pattern text up to each placeholder, then the number).
    static std::string Key(std::string_view pattern, int a, int b = 0) {
        std::string key;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] == '{' && i + 2 < pattern.size()) {
                key += std::to_string(pattern[i + 1] == '0' ? a : b);
                i += 2;
            } else {
                key += pattern[i];
            }
        }
        return key;
    }

    static void Fill() {
        using Engine::PlayerPrefs;
        const std::string now = Helper::GetUtcTimeString();
        PlayerPrefs::SetString(PlayerData::KeyCoins, Helper::ToFloatText(123456.789));
        PlayerPrefs::SetInt(PlayerData::KeyCoinsUnit, 7);
        PlayerPrefs::SetString(PlayerData::KeyCoca, Helper::ToFloatText(4567.25));
        PlayerPrefs::SetInt(PlayerData::KeyCocaUnit, 3);
        PlayerPrefs::SetInt(PlayerData::KeyDiamonds, 250);
        PlayerPrefs::SetInt(PlayerData::KeyLevel, 40);
        PlayerPrefs::SetInt(PlayerData::KeyLevelUnlocked, kItemLevels);
        PlayerPrefs::SetInt(PlayerData::KeyTime, 300);
        PlayerPrefs::SetInt(PlayerData::KeyTotalTimeMultiRewardCoins, 90);
        PlayerPrefs::SetInt(PlayerData::KeyExp, 123456);
        PlayerPrefs::SetInt(PlayerData::KeyNumberTurnSpin, 2);
        for (std::string_view key :
             {PlayerData::KeyTimeOnline, PlayerData::KeyTimeSpinLucky, PlayerData::KeyWatchAdsForFreeDiamonds,
              PlayerData::KeyLastTimeAppearBonusReward, PlayerData::KeyLastTimeMultiRewardCoins})
            PlayerPrefs::SetString(key, now);
        PlayerPrefs::SetString(PlayerData::KeyTimeDailyQuest, Helper::GetUtcTimeStringNonHours());
        PlayerPrefs::SetString(PlayerData::KeyDefaultLanguage, "de");
        PlayerPrefs::SetInt(PlayerData::KeyTotalProfitCoefficientItemSaved, kItemLevels + 1);
        for (int level = 0; level <= kItemLevels; ++level)
            PlayerPrefs::SetInt(Key(PlayerData::KeyNumberBuyItem, level), level * 3);
        for (int id = 0; id < TutorialEnums::GetSizeTutorial(); ++id)
            PlayerPrefs::SetInt(Key(PlayerData::KeyTutorialId, id), 1);
        for (int kind = 0; kind < MissionEnums::GetSize(); ++kind) {
            PlayerPrefs::SetInt(Key(PlayerData::KeyMissionId, kind), 40 + kind);
            PlayerPrefs::SetInt(Key(PlayerData::KeyMissionLevel, kind), 5 + kind);
        }
        int racers = 0;
        for (int x = 0; x < kColumns; ++x) {
            for (int y = 0; y < kRows; ++y) {
                const int level = 20 + (x * kRows + y) % 16;
                PlayerPrefs::SetInt(Key(PlayerData::KeyItemStatic, x, y), level);
                PlayerPrefs::SetInt(Key(PlayerData::KeyItemMoving, x, y), racers < kRacers ? level : -1);
                ++racers;
            }
        }
        PlayerPrefs::SetInt(PlayerData::KeyTotalItemMoving, kRacers);
        PlayerPrefs::SetInt("RemoveAds", 0);
        PlayerPrefs::SetInt("IsFirstLogin", 0);
    }

    std::filesystem::path m_Directory;
};

void BM_PlayerDataLoad(benchmark::State& state) {
    FullSave save;
    for (auto _ : state) {
        PlayerData::Load();
        benchmark::DoNotOptimize(PlayerData::Coins);
    }
    state.counters["keys"] = static_cast<double>(Engine::PlayerPrefs::Store().Count());
}
BENCHMARK(BM_PlayerDataLoad)->Unit(benchmark::kMicrosecond);

// What the board reads right after Load: every cell and its racer.
void BM_ReadBoardCells(benchmark::State& state) {
    FullSave save;
    PlayerData::Load();
    for (auto _ : state) {
        int sum = 0;
        for (int x = 0; x < kColumns; ++x)
            for (int y = 0; y < kRows; ++y)
                sum += PlayerData::LoadLevelItemStatic(x, y) + PlayerData::LoadItemMoving(x, y);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadBoardCells)->Unit(benchmark::kMicrosecond);

// Cold start: opening the store file (SQLite read of every row) plus Load plus the cell reads.
void BM_OpenStoreLoadAndReadCells(benchmark::State& state) {
    FullSave save;
    for (auto _ : state) {
        Engine::PlayerPrefs::Open(save.Directory());
        PlayerData::Load();
        int sum = 0;
        for (int x = 0; x < kColumns; ++x)
            for (int y = 0; y < kRows; ++y)
                sum += PlayerData::LoadLevelItemStatic(x, y) + PlayerData::LoadItemMoving(x, y);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_OpenStoreLoadAndReadCells)->Unit(benchmark::kMicrosecond);

// The per-lap path: a small coin gain that stays within the integer part writes nothing.
void BM_SaveCoinsThrottled(benchmark::State& state) {
    FullSave save;
    PlayerData::Load();
    PlayerData::Coins = 1000.0;
    PlayerData::SaveCoins();
    for (auto _ : state) {
        PlayerData::Coins += 1e-9;
        PlayerData::SaveCoins();
    }
}
BENCHMARK(BM_SaveCoinsThrottled);

} // namespace

BENCHMARK_MAIN();
