#pragma once
// The shop's controller, one per game scene (Singleton), and a dialog: opening it (EnableShop)
// registers it with the application manager, which closes any other open dialog first; while it
// is open the board ignores touches and the HUD shows the coins counter. The HUD's shop button
// opens it (the shop installs EnableShop as the HUD's shop opener while it is awake); its close
// button closes it (DisableShop).
//
// Closing advertisement: every closing counts (Contains::NumberTimeOpenShop). From the
// GameConfig::AdsShopFullScreen-th counted closing on, and once more than
// GameConfig::AdsTimeReloadFullscreen seconds of game time have passed since the last shop
// advertisement (Contains::LastTimeShowFSAShop), a closing shows a full-screen advertisement
// (a rewarded one when no full-screen one is loaded) instead of counting; when that
// advertisement completes, the time is noted and the count starts again from 0. With enough
// closings counted but the wait not over, a closing changes nothing. A player who removed
// advertisements only counts. Closing a shop that is not open does nothing at all.
#include "engine/scene/Singleton.h"
#include "game/core/IDialog.h"

#include <memory>

class UIShopManager;

class ShopManager : public Singleton<ShopManager>, public IDialog {
public:
    ShopManager() = default;
    ShopManager(const ShopManager& other); // the scene data only

    // ---- Scene data ----------------------------------------------------------------------------
    UIShopManager* _UIShopManager = nullptr;
    // Keeps the tables the screen refers to alive as long as the shop.
    std::shared_ptr<const void> _SceneData;

    // ---- Opening and closing -------------------------------------------------------------------
    void EnableShop();  // registers the dialog, then EnableHud
    void DisableShop(); // unregisters the dialog, then DisableHud
    // IDialog: the screen, board touch and HUD counter; DisableHud ends with the advertisement
    // rule above.
    void EnableHud() override;
    void DisableHud() override;

    // ---- Forwarded to the screen ---------------------------------------------------------------
    void RefreshItemView();
    void RefreshOtherView();
    void RefreshInteractItemView();

    // ---- State ---------------------------------------------------------------------------------
    bool IsEnable() const { return m_IsEnable; }
    // Closing advertisements asked for since the shop was made.
    int ClosingAdsRequested() const { return m_ClosingAdsRequested; }
    // What a completed closing advertisement does (also the advertisement's callback).
    static void OnShopAdsCompleted();

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void ShowAdsOnClose();

    bool m_IsEnable = false;
    int m_ClosingAdsRequested = 0;
};
