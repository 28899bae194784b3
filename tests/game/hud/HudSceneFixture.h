#pragma once
// The game scene with its HUD, headless: the board's scene fixture (shipped tables and layout,
// private store, virtual clock) plus a 720 x 1280 screen for the canvases, the button sounds
// recorded instead of played, English as the saved language, and helpers to tap HUD widgets by
// name, post game actions and read the toasts. The save can be prepared (balances, level, cells)
// before LoadHud.
#include "../board/BoardSceneFixture.h"

#include "engine/graphics/RecordingRenderBackend.h"
#include "engine/input/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIRegistry.h"
#include "game/services/ApplicationManager.h"
#include "game/core/HudLinks.h"
#include "game/services/MessageManager.h"
#include "game/core/SoundManagerExtension.h"
#include "game/hud/UIGameManager.h"
#include "game/services/UIMessageManager.h"
#include "game/core/ActionManagerExtension.h"

#include <optional>
#include <algorithm>
#include <utility>
#include <cstdint>
#include <string>
#include <vector>

class HudSceneFixture : public BoardSceneFixture {
protected:
    std::optional<SoundPlayerHook> m_SoundHook; // the effects, to the test

    void SetUp() override {
        BoardSceneFixture::SetUp();
        Engine::EventSystem::Current().Reset();
        Engine::UIInput::Reset();
        Engine::Screen::SetResolution(720, 1280);
        Engine::LocalizationManager::SetSystemLocaleOverride("en_US.UTF-8");
        PlayerData::DefaultLanguage = "en";
        PlayerData::SaveDefaultLanguage();
        m_SoundHook.emplace([this](std::int32_t id) { sounds.push_back(id); });
    }
    void TearDown() override {
        for (std::size_t i = 0; i < HudLinks::ScreenCount; ++i)
            HudLinks::UninstallScreen(static_cast<HudLinks::Screen>(i), this);
        HudLinks::UninstallMissionQuery(this);
        m_SoundHook.reset();
        BoardSceneFixture::TearDown();
        Engine::EventSystem::Current().Reset();
        Engine::Screen::Reset();
    }

    // Frames are composed as for the window (texts rasterised), for tests that count rebuilds.
    void UseRecordingBackend() {
        loop.reset();
        loop =
            std::make_unique<Engine::EngineLoop>(std::make_unique<Engine::RecordingRenderBackend>(720, 1280));
    }

    void LoadHud(int frames = 1) {
        LoadScene(frames);
        hud = UIGameManager::Instance;
        messages = MessageManager::Instance;
        ASSERT_NE(hud, nullptr) << "the game scene has a HUD";
        ASSERT_NE(messages, nullptr) << "the game scene has a message manager";
    }

    // A tap as the player's finger does it: found by name, pressed and released over frames.
    void TapWidget(const char* name) {
        ASSERT_TRUE(Engine::UIRegistry::Tap(name)) << name << " is shown and reachable";
        Step(3);
    }
    template <ActionEnums::ActionID id, typename... Payload> void Post(Payload&&... payload) {
        ActionManagerExtension::PostActionEvent<id>(this, std::forward<Payload>(payload)...);
    }

    int SoundCount(AudioEnums::SoundId id) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), static_cast<std::int32_t>(id)));
    }

    // The toasts as the player sees them.
    UIMessageManager* View() const { return messages->_UiMessageManager; }
    bool MessageShown() const { return View()->_PanelMessage->activeInHierarchy(); }
    bool NoticeShown() const { return View()->_PanelNotice->activeInHierarchy(); }
    const std::string& MessageText() const { return View()->_TextMessage->text(); }

    UIGameManager* hud = nullptr;
    MessageManager* messages = nullptr;
    std::vector<std::int32_t> sounds;
};
