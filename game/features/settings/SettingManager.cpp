/*
 * Opens and closes the settings dialog, keeping the panel, board touch, HUD counter and dialog
 * registration in step. EnableHud and DisableHud mirror each other, and a missing panel, board or
 * application manager is skipped.
 */
#include "game/features/settings/SettingManager.h"

#include "game/board/GameManager.h"
#include "game/core/UIGameManagerExtension.h"
#include "game/features/settings/UISettingManager.h"
#include "game/services/ApplicationManager.h"

// The opener token and the open state are not copied; a clone installs its own opener in Awake.
SettingManager::SettingManager(const SettingManager& other)
    : Singleton<SettingManager>(other), IDialog(other), HudLinks::IScreen<HudLinks::Screen::Settings>(),
      _UiSettingManager(other._UiSettingManager) {}

void SettingManager::OnCloned(const Engine::CloneMap& map) {
    _UiSettingManager = map.MapComponent(_UiSettingManager);
}

void SettingManager::Awake() {
    m_ScreenToken = HudLinks::InstallScreen<HudLinks::Screen::Settings>(*this);
}

void SettingManager::OnDestroy() {
    // The opener goes as the panel goes, not when its memory is freed at frame end.
    m_ScreenToken.Reset();
}

void SettingManager::EnableHud() {
    // Registration comes first: closing the previous dialog may give the board its touch back,
    // which the steps below must then override.
    if (ApplicationManager* application = ApplicationManager::InstanceLookup())
        application->SetDialog(this);
    m_IsEnable = true;
    if (_UiSettingManager != nullptr)
        _UiSettingManager->EnableHud();
    if (GameManager* board = GameManager::InstanceLookup())
        board->DisableTouch();
    UIGameManagerExtension::EnableHubCoins();
}

void SettingManager::DisableHud() {
    m_IsEnable = false;
    if (_UiSettingManager != nullptr)
        _UiSettingManager->DisableHud();
    if (GameManager* board = GameManager::InstanceLookup())
        board->EnableTouch();
    UIGameManagerExtension::EnableHubLevel();
    if (ApplicationManager* application = ApplicationManager::InstanceLookup())
        application->UnSetDialog(this);
}
