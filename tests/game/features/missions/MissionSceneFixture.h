#pragma once
// The game scene with its missions, for the missions' tests: the screens' fixture with small
// mission tables of its own (so that targets are reached in a few steps), and helpers to report
// progress on the mission bus.
#include "tests/game/features/ScreenSceneFixture.h"

#include "game/core/ActionManagerExtension.h"
#include "game/features/missions/MissionEventDispatcher.h"
#include "game/features/missions/MissionItems.h"
#include "game/features/missions/MissionManager.h"
#include "game/features/missions/UIMissionManager.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class MissionSceneFixture : public ScreenSceneFixture {
protected:
    using MissionId = MissionEnums::MissionId;
    using RewardId = RewardEnums::RewardId;
    using Property = MissionData::MissionProperty;

    void SetUp() override {
        ScreenSceneFixture::SetUp();
        UseTables(DailyTable(), NormalTable());
    }

    // ---- tables ----------------------------------------------------------------------------------

    static Property Level(std::int32_t level, std::int32_t target,
                          std::vector<MissionData::MissionReward> rewards, std::int32_t levelTarget = 0) {
        return Property{level, 1, target, levelTarget, std::move(rewards)};
    }
    // Daily: merge 3 times (2 diamonds), then 5 times (1 box); collect 1 bonus (30 s of
    // multiplied coins).
    static std::vector<MissionData> DailyTable() {
        return {MissionData(MissionId::Merge, {Level(0, 3, {{RewardId::Diamonds, 2, 0}}),
                                               Level(1, 5, {{RewardId::Box, 1, 0}})}),
                MissionData(MissionId::GetBonus, {Level(0, 1, {{RewardId::X5RewardCoins, 30, 0}})})};
    }
    // Normal: own a car of level 2 (1682K coins and a diamond), then two of level 5 (150 s of
    // speed-up).
    static std::vector<MissionData> NormalTable() {
        return {MissionData(MissionId::OwnItem,
                            {Level(0, 1, {{RewardId::Cash, 1682, 1}, {RewardId::Diamonds, 1, 0}}, 2),
                             Level(1, 2, {{RewardId::SpeedUp, 150, 0}}, 5)})};
    }
    void UseTables(std::vector<MissionData> daily, std::vector<MissionData> normal) {
        tables.DailyQuest = std::move(daily);
        tables.Missions = std::move(normal);
    }

    // ---- scene -----------------------------------------------------------------------------------

    void LoadMissionScene(int frames = 2) {
        LoadScene(frames);
        missions = MissionManager::Instance;
        ASSERT_NE(missions, nullptr) << "the game scene has a mission model";
        ui = Engine::SceneManager::FindObjectOfType<UIMissionManager>(true);
        ASSERT_NE(ui, nullptr) << "and a missions screen";
    }
    void Post(MissionId id, std::optional<std::int32_t> payload = std::nullopt) {
        ASSERT_NE(MissionEventDispatcher::Instance, nullptr) << "the scene has a mission bus";
        MissionEventDispatcher::Instance->PostEvent(id, payload);
    }
    void Merges(int count) {
        for (int i = 0; i < count; ++i)
            Post(MissionId::Merge);
    }
    void OpenScreen() {
        ui->EnableHud();
        Step(2);
    }
    static std::string ClaimName(MissionId id) {
        return "missions.claim." + std::to_string(static_cast<std::int32_t>(id));
    }

    // A moment of the fixture's day (2026-06-01, UTC).
    static Engine::UtcClock::TimePoint At(int hours, int minutes, int seconds, int days = 0) {
        using namespace std::chrono;
        return sys_days{year{2026} / 6 / 1} + days * 24h + hours * 1h + minutes * 1min + seconds * 1s;
    }

    MissionManager* missions = nullptr;
    UIMissionManager* ui = nullptr;
};
