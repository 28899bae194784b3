#include "app/GameStartup.h"
#include "game/board/BoardModel.h"

#include "engine/log/LogExcerpt.h"
#include "engine/platform/AppPaths.h"
#include "engine/store/PlayerPrefs.h"
#include "game/board/GameManager.h"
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

// Items (cars and boxes) on the cells the board uses at the player's level, as the board holds
// them: stored keys of cells the board does not use, or of levels the item table lacks, are no
// cars.
int CarsOnTheBoard() {
    if (const GameManager* board = GameManager::InstanceLookup()) {
        int cars = 0;
        for (int column = 0; column < board->GetColumn(); ++column)
            for (int row = 0; row < board->GetRow() && !board->IsOutOfMaxBase(column, row); ++row)
                cars += board->GetNodeInGrid(column, row) != nullptr ? 1 : 0;
        return cars;
    }
    // Before the game scene: the saved cells the board will use at the player's level.
    BoardModel model;
    model.Grow(g_Tables.Levels.GetMaxItemWithLevel(PlayerData::Level));
    int cars = 0;
    model.ForEachUsableCell([&cars](std::int32_t x, std::int32_t y) {
        const std::int32_t level = BoardModel::LoadNodeLevel(x, y);
        const ItemNodeData* item = level > 0 ? g_Tables.Items.GetDataItemWithLevel(level) : nullptr;
        cars += item != nullptr && item->Level == level ? 1 : 0;
    });
    return cars;
}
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
    return fmt::format("save: {}\n"
                       "level {} (exp {}), best car level {}\n"
                       "coins {}, fuel {}, diamonds {}\n"
                       "cars on the board {}, language {}",
                       Engine::AppPaths::PersistentDataPath().string(), PlayerData::Level, PlayerData::Exp,
                       PlayerData::LastLevelUnlocked, Amount(PlayerData::Coins, PlayerData::CoinUnit),
                       Amount(PlayerData::Coca, PlayerData::CocaUnit), PlayerData::Diamonds, CarsOnTheBoard(),
                       Engine::Excerpt(PlayerData::DefaultLanguage));
}
