/*
 * Opens and closes the shop and decides whether a closing asks for an advertisement. EnableShop
 * registers the dialog and goes on to EnableHud; DisableShop unregisters it and goes on to
 * DisableHud, which ends in ShowAdsOnClose. The open flag makes repeated closings harmless. The
 * advertisement counters live in Contains, outside the instance.
 */
#include "game/features/shop/ShopManager.h"

#include "engine/time/Time.h"
#include "game/services/ApplicationManager.h"
#include "game/core/HudLinks.h"
#include "game/core/Contains.h"
#include "game/core/GameConfig.h"
#include "game/board/GameManager.h"
#include "game/core/PlayerData.h"
#include "ads/AdManagerExtension.h"
#include "game/core/UIGameManagerExtension.h"
#include "game/features/shop/UIShopManager.h"

// A copy starts closed with no requests counted. Its screen pointer still refers to the source's
// screen until OnCloned maps it.
ShopManager::ShopManager(const ShopManager& other)
    : Singleton<ShopManager>(other), IDialog(other), _UIShopManager(other._UIShopManager),
      _SceneData(other._SceneData) {}

void ShopManager::OnCloned(const Engine::CloneMap& map) {
    _UIShopManager = map.MapComponent(_UIShopManager);
}

void ShopManager::Awake() {
    HudLinks::InstallScreen(HudLinks::Screen::Shop, this, {this, &ShopManager::EnableShop});
}

void ShopManager::OnDestroy() {
    HudLinks::UninstallScreen(HudLinks::Screen::Shop, this);
}

// --- Opening and closing -------------------------------------------------------------------------

void ShopManager::EnableShop() {
    // Registering comes first because it closes any other open dialog. One that turns board touch
    // back on as it closes, as DisableHud does here, would otherwise undo EnableHud.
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
    UIGameManagerExtension::EnableHubCoins();
}

void ShopManager::DisableShop() {
    if (!m_IsEnable)
        return;
    if (ApplicationManager* application = ApplicationManager::InstanceLookup())
        application->UnSetDialog(this);
    DisableHud();
}

void ShopManager::DisableHud() {
    // Checked again because DisableHud can also be called directly as an IDialog. The flag is
    // cleared before the other steps, so a nested call returns here and the closing is not counted
    // twice.
    if (!m_IsEnable)
        return;
    m_IsEnable = false;
    if (_UIShopManager != nullptr)
        _UIShopManager->DisableShop();
    if (GameManager* board = GameManager::InstanceLookup())
        board->EnableTouch();
    UIGameManagerExtension::EnableHubLevel();
    ShowAdsOnClose();
}

void ShopManager::ShowAdsOnClose() {
    // With a threshold of 3, for example, three closings raise the count from 0 to 3 and the
    // fourth is the first to get in here.
    if (!PlayerData::IsRemoveAds() && Contains::NumberTimeOpenShop >= GameConfig::AdsShopFullScreen) {
        if (Engine::Time::time() - Contains::LastTimeShowFSAShop >
            static_cast<float>(GameConfig::AdsTimeReloadFullscreen)) {
            // The callback may run after the shop is gone: it touches only the shared counters.
            const AdManagerExtension::Callback completed(&ShopManager::OnShopAdsCompleted);
            // Counts requests, not completions. Without a completion the shared counters stay as
            // they are, so the next closing asks again.
            ++m_ClosingAdsRequested;
            if (AdManagerExtension::IsFullScreenAvailable(this))
                AdManagerExtension::ExecuteFullScreenAds(this, completed);
            else
                AdManagerExtension::ExecuteRewardAds(this, completed);
        }
        return;
    }
    ++Contains::NumberTimeOpenShop;
}

// Static, so it needs no living shop.
void ShopManager::OnShopAdsCompleted() {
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
