// The board loaded from a store of random entries (fuzz/SaveEntries.h): the save read as the
// game starts, then the game scene built headless on it and run for one frame. Items only on
// usable cells and of item levels, a cell of an unknown level shown empty with its entry kept,
// the free lists exactly the usable empty cells, no more racers than the line has places.
#include "engine/anim/TimedSystems.h"
#include "engine/app/EngineLoop.h"
#include "engine/app/FrameSystem.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "fuzz/SaveEntries.h"
#include "game/board/GameManager.h"
#include "game/board/NodeComponent.h"
#include "game/core/Contains.h"
#include "game/scene/GameSceneBuilder.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

using Engine::PlayerPrefs;
using FuzzSave::Check;
using FuzzSave::Fail;
using FuzzSave::Tables;
using Kind = Engine::PreferenceStore::Kind;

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
    FuzzSave::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    PlayerPrefs::DeleteAll();
    FuzzSave::FillStore(input);
    PlayerData::Load();
    LoadBoard();
    return 0;
}
