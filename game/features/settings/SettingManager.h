#pragma once
// The settings panel's controller, one per game scene (Singleton), and a dialog: the HUD's
// settings button opens it (it installs itself as the HUD's settings opener while it is awake).
// Opening registers it with the application manager (which closes any other open dialog
// first), opens the panel, stops board touch and shows the HUD's coins counter; closing closes
// the panel, gives the board its touch back, shows the level counter and unregisters it.
#include "engine/scene/Singleton.h"
#include "game/core/HudLinks.h"
#include "game/core/IDialog.h"

class UISettingManager;

class SettingManager : public Singleton<SettingManager>,
                       public IDialog,
                       public HudLinks::IScreen<HudLinks::Screen::Settings> {
public:
    SettingManager() = default;
    SettingManager(const SettingManager& other); // the scene data only

    UISettingManager* _UiSettingManager = nullptr;

    // IDialog.
    void EnableHud() override;
    void DisableHud() override;

    bool IsEnable() const { return m_IsEnable; }

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OpenScreen() override { EnableHud(); }

    HudLinks::ScreenToken<HudLinks::Screen::Settings> m_ScreenToken;
    bool m_IsEnable = false;
};
