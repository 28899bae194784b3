#include "game/features/offline/OfflineManager.h"

#include "ads/AdManagerExtension.h"
#include "engine/log/Debug.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/WeakRef.h"
#include "game/board/EarningManager.h"
#include "game/board/GameManager.h"
#include "game/core/AudioEnums.h"
#include "game/core/GameActionManager.h"
#include "game/core/Helper.h"
#include "game/core/OfflineData.h"
#include "game/core/PlayerData.h"
#include "game/core/SoundManagerExtension.h"
#include "game/core/UIGameManagerExtension.h"
#include "game/core/Wallet.h"
#include "game/features/offline/UIOfflineManager.h"
#include "game/hud/UIGameManager.h"
#include "game/services/ApplicationManager.h"

#include <chrono>
#include <cmath>

OfflineManager::OfflineManager(const OfflineManager& other)
    : Singleton<OfflineManager>(other), IDialog(other), IOfflineManager(other),
      _UiOfflineManager(other._UiOfflineManager), _OfflineData(other._OfflineData),
      _HubCoinsPosition(other._HubCoinsPosition), _SceneData(other._SceneData) {}

void OfflineManager::OnCloned(const Engine::CloneMap& map) {
    _UiOfflineManager = map.MapComponent(_UiOfflineManager);
}

void OfflineManager::Awake() {
    // Installed before any Start, so that the board's start-up call finds it.
    m_FrontToken = OfflineFront::Install(*this);
}

void OfflineManager::Start() {
    if (_UiOfflineManager == nullptr)
        _UiOfflineManager = Engine::SceneManager::FindObjectOfType<UIOfflineManager>(true);
    if (_UiOfflineManager != nullptr)
        _UiOfflineManager->Init();
}

void OfflineManager::OnDestroy() {
    m_FrontToken.Reset();
}

void OfflineManager::OnApplicationPause(bool paused) {
    // The application service wrote the reference time when the game left; the time away is
    // paid on return as it is at a start.
    if (paused)
        return;
    if (const EarningManager* earnings = EarningManager::InstanceLookup())
        EnableOfflineProfit(earnings->ProfitPerSec(), earnings->ProfitUnit());
}

// ---- The amount ---------------------------------------------------------------------------------

void OfflineManager::EnableOfflineProfit(double profitPerSec, std::int32_t profitUnit) {
    const Helper::TimePoint now = Helper::GetUtcTime();
    Helper::TimePoint last;
    const bool readable = Helper::TryParseTime(PlayerData::_LastTimeOnline, last);
    if (!readable)
        Engine::Debug::LogWarning("OfflineManager: the last time online \"" + PlayerData::_LastTimeOnline +
                                  "\" is not a time; counting from now");
    const double elapsed = readable ? std::chrono::duration<double>(now - last).count() : -1.0;
    if (elapsed < 0.0) {
        // The clock was set back (or the reference was unreadable): nothing is owed, and the
        // time away counts from now rather than from a moment that may lie days ahead.
        PlayerData::_LastTimeOnline = Helper::ToTimeString(now);
        PlayerData::SaveLastTimeOnline();
        return;
    }
    if (elapsed < OfflineData::MinSecondsAway)
        return;
    const double seconds = _OfflineData != nullptr ? _OfflineData->GetMaxSeconds(elapsed) : 0.0;
    if (seconds <= 0.0 || (std::trunc(profitPerSec) == 0.0 && profitUnit == 0)) {
        PlayerData::SaveLastTimeOnline();
        return;
    }
    if (!m_IsEnable) {
        // A new opening: the amount of an earlier one has been paid.
        _RevenueOffline = 0.0;
        _RevenueUnit = 0;
        m_Seconds = 0.0;
        IsWatchAdsCompleted = false;
    }
    const int hours = static_cast<int>(seconds / 3600.0);
    const float percent = _OfflineData->GetPercentProfit(hours);
    Helper::AddValue(_RevenueOffline, _RevenueUnit, profitPerSec, profitUnit,
                     seconds * static_cast<double>(percent));
    m_Seconds += seconds;
    RefreshPanel();
    if (_UiOfflineManager != nullptr && !IsWatchAdsCompleted)
        _UiOfflineManager->EnableWatchAds();
    if (!m_IsEnable)
        EnableOfflineManager();
}

void OfflineManager::RefreshPanel() {
    if (_UiOfflineManager == nullptr)
        return;
    ApplicationManager* application = ApplicationManager::InstanceLookup();
    _UiOfflineManager->UpdateTextRevenue(application != nullptr
                                             ? application->AppendFromUnit(_RevenueOffline, _RevenueUnit)
                                             : Helper::ToFloatText(_RevenueOffline));
}

// ---- The panel ----------------------------------------------------------------------------------

void OfflineManager::EnableOfflineManager() {
    if (ApplicationManager* application = ApplicationManager::InstanceLookup())
        application->SetDialog(this);
    EnableHud();
}

void OfflineManager::DisableOfflineManager() {
    if (!m_IsEnable)
        return;
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    if (ApplicationManager* application = ApplicationManager::InstanceLookup())
        application->UnSetDialog(this);
    DisableHud();
}

void OfflineManager::EnableHud() {
    m_IsEnable = true;
    if (_UiOfflineManager != nullptr)
        _UiOfflineManager->EnableHud();
    if (GameManager* board = GameManager::InstanceLookup())
        board->DisableTouch();
    UIGameManagerExtension::EnableHubCoins();
}

void OfflineManager::DisableHud() {
    // Closing pays, so a panel that is not open has nothing to close or pay.
    if (!m_IsEnable)
        return;
    m_IsEnable = false;
    if (_UiOfflineManager != nullptr)
        _UiOfflineManager->Close();
    if (GameManager* board = GameManager::InstanceLookup())
        board->EnableTouch();
    UIGameManagerExtension::EnableHubLevel();
    UpdateValueEarned();
}

// ---- Doubling -----------------------------------------------------------------------------------

void OfflineManager::WatchAdsForRevenue() {
    if (IsWatchAdsCompleted || !m_IsEnable)
        return;
    // The reward may arrive after the scene is gone; it then pays nothing.
    AdManagerExtension::ExecuteRewardAds(this, [self = Engine::WeakRef<OfflineManager>(this)] {
        if (OfflineManager* offline = self.Get())
            offline->OnWatchAdsCompleted();
    });
}

void OfflineManager::OnWatchAdsCompleted() {
    // A reward that arrives once the panel has been collected (or closed by another dialog) has
    // nothing left to double, and must not close whatever dialog is open now.
    if (!m_IsEnable || IsWatchAdsCompleted)
        return;
    _RevenueOffline *= 2.0;
    Helper::FixUnit(_RevenueOffline, _RevenueUnit);
    if (_UiOfflineManager != nullptr)
        _UiOfflineManager->DisableWatchAds();
    RefreshPanel();
    IsWatchAdsCompleted = true;
    DisableOfflineManager();
}

void OfflineManager::UpdateValueEarned() {
    // The amount of this opening, kept apart from the fields that a later opening refills.
    const BigNumber amount{_RevenueOffline, _RevenueUnit};
    auto pay = [self = Engine::WeakRef<OfflineManager>(this), amount] {
        Wallet::AddCoins(amount);
        PlayerData::_LastTimeOnline = Helper::GetUtcTimeString();
        PlayerData::SaveLastTimeOnline();
        if (OfflineManager* offline = self.Get())
            ++offline->m_TimesPaid;
    };
    GameActionManager* actions = GameActionManager::InstanceLookup();
    const UIGameManager* hud = UIGameManager::InstanceLookup();
    if (actions == nullptr || hud == nullptr) {
        pay();
        return;
    }
    // The flight is linked to the action manager: a scene that goes mid-flight pays nothing and
    // keeps the reference time, so the next start pays the time away again.
    actions->InstanceFxCoins(
        Engine::Vector3{}, UIGameManagerExtension::GetPositionHubCoins(_HubCoinsPosition), FlyingCoins, pay);
}
