#pragma once
// The game scene with its missions, for the missions' tests: the board fixture with small
// mission tables of its own (so that targets are reached in a few steps), a 720 x 1280 screen for
// the canvases, English texts, the button sounds collected, and helpers to report progress on
// the mission bus and to tap named widgets.
#include "tests/game/board/BoardSceneFixture.h"

#include "engine/input/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIRegistry.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/SoundManagerExtension.h"
#include "game/features/missions/MissionEventDispatcher.h"
#include "game/features/missions/MissionItems.h"
#include "game/features/missions/MissionManager.h"
#include "game/features/missions/UIMissionManager.h"
#include "game/services/MessageManager.h"
#include "game/services/UIMessageManager.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class MissionSceneFixture : public BoardSceneFixture {
protected:
    using MissionId = MissionEnums::MissionId;
    using RewardId = RewardEnums::RewardId;
    using Property = MissionData::MissionProperty;

    void SetUp() override {
        BoardSceneFixture::SetUp();
        Engine::Screen::SetResolution(720, 1280);
        Engine::EventSystem::Current().Reset();
        Engine::UIInput::Reset();
        PlayerData::DefaultLanguage = "en";
        m_SoundHook.emplace([this](std::int32_t id) { sounds.push_back(id); });
        UseTables(DailyTable(), NormalTable());
    }
    void TearDown() override {
        m_SoundHook.reset();
        Engine::EventSystem::Current().Reset();
        BoardSceneFixture::TearDown();
        Engine::Screen::Reset();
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
    ::testing::AssertionResult TapWidget(const std::string& name) {
        if (!Engine::UIRegistry::Tap(name))
            return ::testing::AssertionFailure() << name << " is not shown and reachable";
        Step(3);
        return ::testing::AssertionSuccess();
    }
    static std::string ClaimName(MissionId id) {
        return "missions.claim." + std::to_string(static_cast<std::int32_t>(id));
    }

    // ---- toasts ----------------------------------------------------------------------------------

    static std::string Message() {
        const MessageManager* messages = MessageManager::InstanceLookup();
        if (messages == nullptr || !messages->IsEnableMessage() || messages->_UiMessageManager == nullptr ||
            messages->_UiMessageManager->_TextMessage == nullptr)
            return {};
        return messages->_UiMessageManager->_TextMessage->text();
    }
    static std::string Notice() {
        const MessageManager* messages = MessageManager::InstanceLookup();
        if (messages == nullptr || !messages->IsEnableNotice() || messages->_UiMessageManager == nullptr ||
            messages->_UiMessageManager->_TextNotice == nullptr)
            return {};
        return messages->_UiMessageManager->_TextNotice->text();
    }

    // A moment of the fixture's day (2026-06-01, UTC).
    static Engine::UtcClock::TimePoint At(int hours, int minutes, int seconds, int days = 0) {
        using namespace std::chrono;
        return sys_days{year{2026} / 6 / 1} + days * 24h + hours * 1h + minutes * 1min + seconds * 1s;
    }

    static constexpr std::int32_t kTapOnButton = 6;

    std::optional<SoundPlayerHook> m_SoundHook;
    std::vector<std::int32_t> sounds;
    MissionManager* missions = nullptr;
    UIMissionManager* ui = nullptr;
};
