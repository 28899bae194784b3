#include "app/GameStartup.h"

#include "engine/platform/AppPaths.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/DataPath.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"

#include <fmt/format.h>

namespace {
GameTables g_Tables;

std::string Amount(double value, std::int32_t unit) {
    std::string text;
    Helper::AppendNumberText(text, value, unit, g_Tables.Units);
    return text;
}

// Cells are counted over a generous square so that the summary does not depend on the board's
// layout data, which the board scene reads.
constexpr int kSummaryGridSide = 8;
} // namespace

void GameStartup::Run() {
    const auto saveDirectory = Engine::AppPaths::PersistentDataPath();
    Engine::AppPaths::EnsureDirectory(saveDirectory);
    Engine::PlayerPrefs::Open(saveDirectory);
    g_Tables = GameTables::Load(DataPath::Tables());
    g_Tables.ApplyToGameConfig();
    PlayerData::Load();
}

void GameStartup::SkipTutorial() {
    PlayerData::SaveTutorial(TutorialEnums::TutorialId::HowToPlayGame, true);
}

const GameTables& GameStartup::Tables() {
    return g_Tables;
}

std::string GameStartup::Summary() {
    int usedCells = 0;
    for (int column = 0; column < kSummaryGridSide; ++column) {
        for (int row = 0; row < kSummaryGridSide; ++row) {
            if (PlayerData::LoadLevelItemStatic(column, row) >= 0) {
                ++usedCells;
            }
        }
    }
    return fmt::format("save: {}\n"
                       "level {} (exp {}), best car level {}\n"
                       "coins {}, fuel {}, diamonds {}\n"
                       "cars on the board {}, language {}",
                       Engine::AppPaths::PersistentDataPath().string(), PlayerData::Level, PlayerData::Exp,
                       PlayerData::LastLevelUnlocked, Amount(PlayerData::Coins, PlayerData::CoinUnit),
                       Amount(PlayerData::Coca, PlayerData::CocaUnit), PlayerData::Diamonds, usedCells,
                       PlayerData::DefaultLanguage);
}
