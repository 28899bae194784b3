#pragma once
// A headless game scene for every test of the board: an EngineLoop on the virtual clock, its
// own timed systems, a private preference store, the shipped tables (which a test may change
// before the scene loads), the scene "Scene-Game" built from the shipped layout, and the finger
// driven through Engine::Input's injection in world coordinates.
#include "tests/game/board/BoardTempDirectory.h"

#include "engine/anim/TimedSystems.h"
#include "engine/app/EngineLoop.h"
#include "engine/app/FrameSystem.h"
#include "engine/core/Random.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/log/Debug.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/time/UtcClock.h"
#include "game/core/TutorialEnums.h"
#include "game/services/PoolManager.h"
#include "game/board/BasePlaneComponent.h"
#include "game/board/BasePlaneMoving.h"
#include "game/core/Contains.h"
#include "game/core/DataPath.h"
#include "game/board/EarningManager.h"
#include "game/core/GameConfig.h"
#include "game/board/GameManager.h"
#include "game/board/GameMovingManager.h"
#include "game/scene/GameSceneBuilder.h"
#include "game/board/NodeComponent.h"
#include "game/board/NodeGridComponent.h"
#include "game/core/PlayerData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The warnings logged while it lives.
class WarningLog {
public:
    WarningLog() { Engine::Debug::AddLogMessageListener({this, &WarningLog::OnMessage}); }
    ~WarningLog() { Engine::Debug::RemoveLogMessageListener({this, &WarningLog::OnMessage}); }
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;

    // How many warnings hold every one of the parts.
    int Count(std::initializer_list<std::string_view> parts) const {
        int count = 0;
        for (const std::string& warning : warnings) {
            bool all = true;
            for (std::string_view part : parts)
                all = all && warning.find(part) != std::string::npos;
            count += all ? 1 : 0;
        }
        return count;
    }
    std::vector<std::string> warnings;

private:
    void OnMessage(std::string_view message, std::string_view, Engine::LogType type) {
        if (type == Engine::LogType::Warning)
            warnings.emplace_back(message);
    }
};

class BoardSceneFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        Engine::SceneManager::Reset();
        Engine::FrameSystems::Clear();
        Engine::Input::Reset();
        Engine::Screen::Reset();
        Engine::LocalizationManager::Reset();
        Engine::Time::UseVirtualClock(true);
        Engine::Time::Reset();
        Engine::Time::SetTimeScale(1.0f);
        Engine::UtcClock::SetFixed(kNow);
        Engine::Random::Seed(20261222);
        Engine::PlayerPrefs::Open(m_Directory.Path());
        PlayerData::Load();
        // The board's tests play an unguided board, as --skip-tutorial does; the tutorial's own
        // tests start from a save that never completed it (GuideFirstRun).
        PlayerData::SaveTutorial(TutorialEnums::TutorialId::HowToPlayGame, true);
        tables = GameTables::Load(DataPath::Tables());
        Contains::MultiRewardCoins = 0.0f;
        timed = std::make_unique<Engine::TimedSystems>();
        loop = std::make_unique<Engine::EngineLoop>();
    }

    void TearDown() override {
        Engine::SceneManager::Reset();
        loop.reset();
        timed.reset();
        Engine::FrameSystems::Clear();
        Engine::PlayerPrefs::Close();
        Engine::LocalizationManager::Reset();
        Engine::UtcClock::Reset();
        Engine::Time::SetTimeScale(1.0f);
        Contains::MultiRewardCoins = 0.0f;
        Contains::ExpNeedReach = 0;
    }

    // ---- scene -------------------------------------------------------------------------------

    // A save that never completed the first-run tutorial, as a new player's.
    static void GuideFirstRun() { PlayerData::SaveTutorial(TutorialEnums::TutorialId::HowToPlayGame, false); }

    // Loads the scene with the current tables (and GameConfig from them); Start runs in the
    // first frame, which `frames` includes.
    void LoadScene(int frames = 1) {
        tables.ApplyToGameConfig();
        GameSceneBuilder::Register(tables);
        ASSERT_TRUE(Engine::SceneManager::LoadScene(GameSceneBuilder::SceneName)) << "the game scene loads";
        board = GameManager::Instance;
        ASSERT_NE(board, nullptr) << "the scene has a board controller";
        if (frames > 0)
            Step(frames);
    }

    // What a restart of the game sees: the store committed and reopened, the save reloaded, the
    // scene built again.
    void Restart(int frames = 1) {
        Engine::SceneManager::Reset();
        Engine::PlayerPrefs::Close();
        Engine::PlayerPrefs::Open(m_Directory.Path());
        PlayerData::Load();
        LoadScene(frames);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            loop->Step(kFrame);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame))); }

    // Levels of the given board sizes (cells) and line capacities, from level 1 up; experience
    // is out of the tests' way (a test that wants a level-up lowers Contains::ExpNeedReach).
    void UseLevels(const std::vector<std::pair<int, int>>& maxItemAndInPlay) {
        tables.Levels._LevelProperties.clear();
        int level = 1;
        for (const auto& [maxItem, inPlay] : maxItemAndInPlay)
            tables.Levels._LevelProperties.push_back({level++, kUnreachableExp, maxItem, inPlay});
    }
    static constexpr int kUnreachableExp = 1000000;

    // Items saved in cells before the scene loads: {column, row, level}.
    struct SavedItem {
        int x;
        int y;
        int level;
    };
    static void SaveItems(const std::vector<SavedItem>& items) {
        for (const SavedItem& item : items)
            PlayerData::SaveItemStatic(item.level, item.x, item.y);
    }

    // ---- finger, in world coordinates ----------------------------------------------------------

    static Engine::Vector2 Screen(Engine::Vector3 world) {
        const Engine::Vector3 screen = Engine::Camera::main()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    void Press(Engine::Vector3 world) {
        Engine::Input::InjectPress(Screen(world));
        Step();
    }
    void MoveTo(Engine::Vector3 world) {
        Engine::Input::InjectMove(Screen(world));
        Step();
    }
    void Release(Engine::Vector3 world) {
        Engine::Input::InjectMove(Screen(world));
        Engine::Input::InjectRelease(Screen(world));
        Step();
    }
    // Press, move in a few steps, release; then let the board's animations end.
    void Drag(Engine::Vector3 from, Engine::Vector3 to, float settleSeconds = 1.5f) {
        Press(from);
        for (int i = 1; i <= 3; ++i)
            MoveTo(Engine::Vector3::Lerp(from, to, static_cast<float>(i) / 3.0f));
        Release(to);
        StepSeconds(settleSeconds);
    }
    void Tap(Engine::Vector3 world, float settleSeconds = 1.0f) {
        Press(world);
        Release(world);
        StepSeconds(settleSeconds);
    }

    // ---- board -------------------------------------------------------------------------------

    Engine::Vector3 Centre(int x, int y) const { return board->GetPositionWithIndex(x, y); }
    NodeComponent* Node(int x, int y) const { return board->GetNodeInGrid(x, y); }
    int LevelAt(int x, int y) const {
        const NodeComponent* node = Node(x, y);
        return node != nullptr ? node->GetLevel() : -1;
    }
    NodeGridComponent* Cell(int x, int y) const {
        return dynamic_cast<NodeGridComponent*>(board->GetNodeGrid(x, y));
    }
    bool IsFree(int x, int y) const {
        for (int i = 0; i < board->GetFreeCount(); ++i)
            if (board->GetFreeAt(i) == Vector2Int{x, y})
                return true;
        return false;
    }
    static GameMovingManager* Runner() { return GameMovingManager::Instance; }
    static EarningManager* Earnings() { return EarningManager::Instance; }
    static int IdleCount(PoolEnums::PoolId id) {
        return PoolManager::Instance != nullptr ? PoolManager::Instance->IdleCount(id) : -1;
    }
    // A point on the race line's drop rectangle (its centre, where no cell is).
    Engine::Vector3 LinePoint() const { return board->GetPositionStartLine(); }

    static constexpr Engine::UtcClock::TimePoint kNow{std::chrono::sys_days{std::chrono::year{2026} / 6 / 1} +
                                                      std::chrono::hours{12}};

    BoardTempDirectory m_Directory;
    GameTables tables;
    std::unique_ptr<Engine::TimedSystems> timed;
    std::unique_ptr<Engine::EngineLoop> loop;
    GameManager* board = nullptr;
};
