/*
 * Opens and closes the shop, keeping the dialog registration, the shop screen, the board's touch
 * input and the HUD counters in step. Opening registers the dialog and then goes through
 * EnableHud; closing undoes this in DisableShop and DisableHud, with m_IsEnable letting each
 * opening be closed once. Closing also advances the count in Contains that decides when an
 * advertisement is due.
 */
#include "game/board/ShopManager.h"

#include "engine/time/Time.h"
#include "game/app/ApplicationManager.h"
#include "game/app/HudLinks.h"
#include "game/board/Contains.h"
#include "game/board/GameConfig.h"
#include "game/board/GameManager.h"
#include "game/board/PlayerData.h"
#include "game/board/ShopLinks.h"
#include "game/board/UIShopManager.h"

ShopManager::ShopManager(const ShopManager& other)
    : Singleton<ShopManager>(other), IDialog(other), _UIShopManager(other._UIShopManager),
      _SceneData(other._SceneData) {}

void ShopManager::OnCloned(const Engine::CloneMap& map) {
    _UIShopManager = map.MapComponent(_UIShopManager);
}

void ShopManager::Awake() {
    // The handler is bound to this object, so OnDestroy has to withdraw it under the same screen
    // and owner.
    HudLinks::InstallScreen(HudLinks::Screen::Shop, this, {this, &ShopManager::EnableShop});
}

void ShopManager::OnDestroy() {
    HudLinks::UninstallScreen(HudLinks::Screen::Shop, this);
}

// --- Opening and closing -------------------------------------------------------------------------

void ShopManager::EnableShop() {
    if (ApplicationManager* application = ApplicationManager::InstanceLookup())
        application->SetDialog(this);
    EnableHud();
}

void ShopManager::EnableHud() {
    m_IsEnable = true;
    if (_UIShopManager != nullptr)
        _UIShopManager->EnableHud();
    if (GameManager* board = GameManager::InstanceLookup())
        board->DisableTouch();
    ShopLinks::EnableHubCoins();
}

void ShopManager::DisableShop() {
    if (!m_IsEnable)
        return;
    if (ApplicationManager* application = ApplicationManager::InstanceLookup())
        application->UnSetDialog(this);
    DisableHud();
}

void ShopManager::DisableHud() {
    // Tested here too because DisableHud can be called without DisableShop; a repeated close would
    // otherwise count twice towards the advertisement.
    if (!m_IsEnable)
        return;
    m_IsEnable = false;
    if (_UIShopManager != nullptr)
        _UIShopManager->DisableShop();
    if (GameManager* board = GameManager::InstanceLookup())
        board->EnableTouch();
    ShopLinks::EnableHubLevel();
    ShowAdsOnClose();
}

void ShopManager::ShowAdsOnClose() {
    // With a limit of 3 and a count of 0, three closings raise the count to 3 and the fourth asks
    // for an advertisement, provided more than the reload time has passed since the last one.
    // Before that, a closing at the limit does nothing. Players with advertisements removed only
    // advance the count.
    if (!PlayerData::IsRemoveAds() && Contains::NumberTimeOpenShop >= GameConfig::AdsShopFullScreen) {
        if (Engine::Time::time() - Contains::LastTimeShowFSAShop >
            static_cast<float>(GameConfig::AdsTimeReloadFullscreen)) {
            // The callback may run after the shop is gone: it touches only the shared counters.
            const ShopLinks::Done completed(&ShopManager::OnShopAdsCompleted);
            ++m_ClosingAdsRequested;
            // A rewarded video stands in when no full-screen advertisement is available, with the
            // same completion.
            if (ShopLinks::IsFullScreenAvailable(this))
                ShopLinks::ExecuteFullScreenAds(this, completed);
            else
                ShopLinks::ExecuteRewardAds(this, completed);
        }
        return;
    }
    ++Contains::NumberTimeOpenShop;
}

void ShopManager::OnShopAdsCompleted() {
    // Time and count are reset only on completion, so a request that never completes leaves the
    // next closing free to ask again.
    Contains::LastTimeShowFSAShop = Engine::Time::time();
    Contains::NumberTimeOpenShop = 0;
}

// --- Forwarded to the screen ---------------------------------------------------------------------

void ShopManager::RefreshItemView() {
    if (_UIShopManager != nullptr)
        _UIShopManager->RefreshItemView();
}

void ShopManager::RefreshOtherView() {
    if (_UIShopManager != nullptr)
        _UIShopManager->RefreshOtherView();
}

void ShopManager::RefreshInteractItemView() {
    if (_UIShopManager != nullptr)
        _UIShopManager->RefreshInteractItemView();
}
