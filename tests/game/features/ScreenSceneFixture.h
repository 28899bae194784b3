#pragma once
// The game scene with its screens, for the tests of the features' screens (the diamond shop, the
// new-car announcement, the tutorial, the missions, the shop, the settings, the bonus car): the
// board fixture plus a 720 x 1280 screen for the canvases, English texts, the button sounds
// collected, the player's finger on named widgets, and the toasts' texts.
#include "tests/game/board/BoardSceneFixture.h"

#include "engine/input/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIRegistry.h"
#include "game/core/SoundManagerExtension.h"
#include "game/core/TutorialEnums.h"
#include "game/services/MessageManager.h"
#include "game/services/UIMessageManager.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ScreenSceneFixture : public BoardSceneFixture {
protected:
    void SetUp() override {
        BoardSceneFixture::SetUp();
        Engine::Screen::SetResolution(720, 1280);
        Engine::EventSystem::Current().Reset();
        Engine::UIInput::Reset();
        PlayerData::DefaultLanguage = "en";
        m_SoundHook.emplace([this](std::int32_t id) { sounds.push_back(id); });
    }
    void TearDown() override {
        m_SoundHook.reset();
        Engine::EventSystem::Current().Reset();
        BoardSceneFixture::TearDown();
        Engine::Screen::Reset();
    }

    // The save of a player who finished the first-run tutorial (what --skip-tutorial does; the
    // board fixture's default).
    static void SkipTutorial() { PlayerData::SaveTutorial(TutorialEnums::TutorialId::HowToPlayGame, true); }

    // A tap as the player's finger does it: found by name, pressed and released over frames.
    ::testing::AssertionResult TapWidget(const std::string& name, int frames = 3) {
        if (!Engine::UIRegistry::Tap(name))
            return ::testing::AssertionFailure() << name << " is not shown and reachable";
        Step(frames);
        return ::testing::AssertionSuccess();
    }
    static bool Shown(const std::string& name) { return Engine::UIRegistry::Find(name).shown; }

    // The text of the message toast, "" while none is shown.
    static std::string Message() {
        const MessageManager* messages = MessageManager::InstanceLookup();
        if (messages == nullptr || !messages->IsEnableMessage() || messages->_UiMessageManager == nullptr ||
            messages->_UiMessageManager->_TextMessage == nullptr)
            return {};
        return messages->_UiMessageManager->_TextMessage->text();
    }
    // The text of the notice toast, "" while none is shown.
    static std::string Notice() {
        const MessageManager* messages = MessageManager::InstanceLookup();
        if (messages == nullptr || !messages->IsEnableNotice() || messages->_UiMessageManager == nullptr ||
            messages->_UiMessageManager->_TextNotice == nullptr)
            return {};
        return messages->_UiMessageManager->_TextNotice->text();
    }

    static constexpr std::int32_t kTapOnButton = 6;

    std::vector<std::int32_t> sounds;

private:
    std::optional<SoundPlayerHook> m_SoundHook;
};
