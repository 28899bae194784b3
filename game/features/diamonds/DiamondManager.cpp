/*
 * Opens and closes the diamond shop and times the wait between two free rewards. The saved time of
 * the last reward is what counts: RefreshTime works out the seconds left from it, and
 * UpdateTimeLoop counts that number down for display while the shop is open. GetFreeDiamonds pays
 * the reward, saves a new time and so starts the next wait.
 */
#include "game/features/diamonds/DiamondManager.h"

#include "engine/sequence/SequenceScheduler.h"
#include "game/board/GameManager.h"
#include "game/core/AudioEnums.h"
#include "game/core/GameActionManager.h"
#include "game/core/GameConfig.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"
#include "game/core/SoundManagerExtension.h"
#include "game/core/UIGameManagerExtension.h"
#include "game/core/Wallet.h"
#include "game/features/diamonds/UIDiamondManager.h"
#include "game/hud/UIGameManager.h"
#include "game/services/ApplicationManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>

void DiamondManager::Awake() {
    m_ScreenToken = HudLinks::InstallScreen<HudLinks::Screen::DiamondsShop>(*this);
    if (_UiDiamondManager != nullptr)
        _UiDiamondManager->Init();
    // Set before the sequence starts, because the loop tests it first and would otherwise end at
    // once.
    IsUpdate = true;
    m_UpdateHandle = Engine::StartSequence(this, UpdateTimeLoop());
}

void DiamondManager::OnDestroy() {
    m_ScreenToken.Reset();
    IsUpdate = false;
    Engine::StopSequence(m_UpdateHandle);
}

void DiamondManager::OnApplicationPause(bool paused) {
    // The countdown goes by its own one-second steps, so after a pause it is set again from the
    // clock.
    if (!paused)
        RefreshTime();
}

void DiamondManager::OpenScreen() {
    EnableHud();
}

void DiamondManager::EnableHud() {
    if (ApplicationManager* application = ApplicationManager::InstanceLookup())
        application->SetDialog(this);
    if (_UiDiamondManager != nullptr)
        _UiDiamondManager->EnableHud();
    if (GameManager* board = GameManager::InstanceLookup())
        board->DisableTouch();
    UIGameManagerExtension::EnableHubCoins();
    // The loop does not count while the shop is closed, so the number left from the last opening
    // is out of date.
    RefreshTime();
    IsEnable = true;
}

void DiamondManager::DisableHud() {
    if (!IsEnable)
        return;
    if (ApplicationManager* application = ApplicationManager::InstanceLookup())
        application->UnSetDialog(this);
    if (_UiDiamondManager != nullptr)
        _UiDiamondManager->DisableHud();
    if (GameManager* board = GameManager::InstanceLookup())
        board->EnableTouch();
    UIGameManagerExtension::EnableHubLevel();
    IsEnable = false;
}

int DiamondManager::WaitingSeconds() {
    Helper::TimePoint last;
    // Without a readable time there is nothing to wait for, and the offer is ready.
    if (!Helper::TryParseTime(PlayerData::_LastTimeWatchAdsForFreeDiamonds, last))
        return 0;
    const double elapsed = std::chrono::duration<double>(Helper::GetUtcTime() - last).count();
    // A time ahead of the clock would otherwise add its lead to the wait, for as long as it lasts.
    const double wait =
        static_cast<double>(GameConfig::MaxTimeWaitingAdsForFreeDiamonds) - std::max(0.0, elapsed);
    // With a full wait of 300, for example, 10.4 seconds gone leave 289.6, cut to 289, and 5 000
    // seconds gone give 0 instead of a negative number.
    return static_cast<int>(
        std::clamp(std::trunc(wait), 0.0, static_cast<double>(GameConfig::MaxTimeWaitingAdsForFreeDiamonds)));
}

void DiamondManager::RefreshTime() {
    // A time ahead of the clock (the clock was set back) counts as taken now: the offer waits its
    // full time once instead of until the clock catches up.
    Helper::TimePoint last;
    if (Helper::TryParseTime(PlayerData::_LastTimeWatchAdsForFreeDiamonds, last) &&
        last > Helper::GetUtcTime()) {
        // Has to happen before WaitingSeconds below, which reads the same field.
        PlayerData::_LastTimeWatchAdsForFreeDiamonds = Helper::GetUtcTimeString();
        PlayerData::SaveLastTimeWatchAdsForFreeDiamonds();
    }
    const int wait = WaitingSeconds();
    _TimeForWaiting = wait;
    // True while there is still time to wait: it lets the loop count and does not mean that the
    // offer is ready.
    _IsReadyUpdate = wait > 0;
    if (_UiDiamondManager != nullptr)
        _UiDiamondManager->UpdateTime(wait > 0, Helper::ConvertToTime(wait));
}

Engine::Sequence DiamondManager::UpdateTimeLoop() {
    while (IsUpdate) {
        // The loop keeps running while the shop is closed, so counting resumes by itself after an
        // opening.
        if (_IsReadyUpdate && IsEnable) {
            if (_TimeForWaiting <= 0) {
                _IsReadyUpdate = false;
                _TimeForWaiting = 0;
                // The clock has the last word. From 2 the display goes to 1 and 0, and the next
                // step comes here; if the saved time still leaves a wait, RefreshTime sets both
                // fields again and the countdown goes on.
                RefreshTime();
            } else {
                --_TimeForWaiting;
                if (_UiDiamondManager != nullptr)
                    _UiDiamondManager->UpdateTime(true, Helper::ConvertToTime(_TimeForWaiting));
            }
        }
        co_await Engine::Wait(1.0f);
    }
}

// Static, because the advertisement may finish when there is no shop left; the wallet and the
// saved time do not need one.
void DiamondManager::GetFreeDiamonds(int value) {
    GameActionManager* actions = GameActionManager::InstanceLookup();
    if (actions == nullptr) {
        Wallet::AddDiamonds(value);
    } else {
        // Saved now, shown when the diamonds reach their counter.
        Wallet::AddDiamonds(value, Wallet::Announce::Later);
        const UIGameManager* hud = UIGameManager::InstanceLookup();
        // Without a HUD the effect gets the zero vector as its target.
        const Engine::Vector3 target = hud != nullptr ? hud->GetPositionHubDiamonds() : Engine::Vector3{};
        actions->InstanceFxDiamonds(Engine::Vector3{}, target, value,
                                    [] { Wallet::AnnounceChange(CurrencyEnums::CurrencyId::Diamonds); });
    }
    // Written before RefreshTime below, which would otherwise still see the old time and show the
    // offer as ready.
    PlayerData::_LastTimeWatchAdsForFreeDiamonds = Helper::GetUtcTimeString();
    PlayerData::SaveLastTimeWatchAdsForFreeDiamonds();
    if (DiamondManager* shop = DiamondManager::InstanceLookup())
        shop->RefreshTime();
}
