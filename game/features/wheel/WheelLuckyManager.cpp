/*
 * Sells spins, draws their rewards, keeps each draw owed in the player's data until it is paid,
 * and works out the stored spins from the time that has passed. A button's method checks and
 * charges, DoSpin draws and records, the dialog turns the wheel and calls OnCompletedRotation, and
 * the tap leads through TapToGetReward to PayReward. IsBusy spans all of that, while _RewardIndex
 * and _RewardId carry the draw to the payment. A reward left over from an earlier run joins the
 * same path at PayReward. RefreshTime is the authority on stored spins; the UpdateTime sequence
 * only counts seconds down between its calls.
 */
#include "game/features/wheel/WheelLuckyManager.h"

#include "ads/AdManagerExtension.h"
#include "engine/anim/TimedSystems.h"
#include "engine/graphics/Sprites.h"
#include "engine/log/Debug.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/WeakRef.h"
#include "engine/sequence/SequenceScheduler.h"
#include "game/board/GameManager.h"
#include "game/core/AudioEnums.h"
#include "game/core/CurrencyEnums.h"
#include "game/core/GameActionManager.h"
#include "game/core/GameConfig.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"
#include "game/core/SoundManagerExtension.h"
#include "game/core/SpeedUpManagerExtension.h"
#include "game/core/UIGameManagerExtension.h"
#include "game/core/Wallet.h"
#include "game/core/WheelLuckyData.h"
#include "game/features/wheel/UIWheelLucky.h"
#include "game/hud/UIGameManager.h"
#include "game/services/ApplicationLanguage.h"
#include "game/services/ApplicationManager.h"
#include "game/services/MessageManager.h"

#include <algorithm>
#include <cstdint>
#include <chrono>

// A copy starts idle: flags, last reward, screen token and sequence handles are left at their
// defaults, and the copy obtains its own token and handles in Awake and Start.
WheelLuckyManager::WheelLuckyManager(const WheelLuckyManager& other)
    : Singleton<WheelLuckyManager>(other), IDialog(other), HudLinks::IScreen<HudLinks::Screen::WheelLucky>(),
      _UiWheelLucky(other._UiWheelLucky), _WheelLuckyData(other._WheelLuckyData),
      _SceneData(other._SceneData), _SpeedRotation(other._SpeedRotation),
      _MaxRoundRotation(other._MaxRoundRotation), _MaxPartItem(other._MaxPartItem),
      _HubDiamondsPosition(other._HubDiamondsPosition) {}

void WheelLuckyManager::OnCloned(const Engine::CloneMap& map) {
    // The copied link still names the source's dialog; without this step two controllers would
    // drive the same one.
    _UiWheelLucky = map.MapComponent(_UiWheelLucky);
}

// ---- Life cycle ---------------------------------------------------------------------------------

void WheelLuckyManager::Awake() {
    m_ScreenToken = HudLinks::InstallScreen<HudLinks::Screen::WheelLucky>(*this);
}

void WheelLuckyManager::Start() {
    if (_UiWheelLucky == nullptr)
        _UiWheelLucky = Engine::SceneManager::FindObjectOfType<UIWheelLucky>(true);
    // Must be set before UpdateTime starts, because its loop tests the flag first and would end at
    // once.
    IsUpdate = true;
    if (_UiWheelLucky != nullptr && _WheelLuckyData != nullptr)
        _UiWheelLucky->InitIcons(*_WheelLuckyData);
    // Credits the refills earned while the game was closed before the count-down begins.
    RefreshTime();
    m_UpdateHandle = Engine::StartSequence(this, UpdateTime());
    m_OwedHandle = Engine::StartSequence(this, SettleOwedReward());
}

void WheelLuckyManager::OnDestroy() {
    IsUpdate = false;
    Engine::StopSequence(m_UpdateHandle);
    Engine::StopSequence(m_OwedHandle);
    // The opener goes as the wheel goes, not when its memory is freed at frame end.
    m_ScreenToken.Reset();
}

// The count-down knows only its own ticks, so after a pause the wait is worked out again from the
// saved time.
void WheelLuckyManager::OnApplicationPause(bool paused) {
    if (!paused)
        RefreshTime();
}

// ---- The dialog ---------------------------------------------------------------------------------

void WheelLuckyManager::EnableWheelLuckyManager() {
    if (ApplicationManager* application = ApplicationManager::InstanceLookup())
        application->SetDialog(this);
    EnableHud();
}

void WheelLuckyManager::DisableWheelLuckyManager() {
    // A closed wheel must not clear the open flag of whatever dialog is open instead.
    if (IsBusy || !IsEnable)
        return;
    if (ApplicationManager* application = ApplicationManager::InstanceLookup())
        application->UnSetDialog(this);
    DisableHud();
}

void WheelLuckyManager::EnableHud() {
    if (_UiWheelLucky != nullptr)
        _UiWheelLucky->EnableHud();
    if (GameManager* board = GameManager::InstanceLookup())
        board->DisableTouch();
    UIGameManagerExtension::EnableHubCoins();
    // The count-down stands still while the wheel is closed, so each opening brings count and wait
    // up to date.
    RefreshTime();
    IsEnable = true;
}

// Hides without asking whether a spin runs, and leaves IsBusy and the drawn reward as they are.
// The busy check belongs to DisableWheelLuckyManager.
void WheelLuckyManager::DisableHud() {
    if (_UiWheelLucky != nullptr)
        _UiWheelLucky->Close();
    if (GameManager* board = GameManager::InstanceLookup())
        board->EnableTouch();
    UIGameManagerExtension::EnableHubLevel();
    IsEnable = false;
}

// ---- Spinning -----------------------------------------------------------------------------------

void WheelLuckyManager::DoSpinLuckyWheel() {
    if (IsBusy)
        return;
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    // Checked before the advertisement is shown, since DoSpin would refuse the spin afterwards and
    // the player would have watched for nothing.
    if (PlayerData::_LastNumberTurnSpin <= 0)
        return;
    if (AdManagerExtension::IsRewardVideoAvailable(this)) {
        // The reward may arrive after the scene is gone; it then spins nothing.
        AdManagerExtension::ExecuteRewardAds(this, [self = Engine::WeakRef<WheelLuckyManager>(this)] {
            if (WheelLuckyManager* wheel = self.Get())
                wheel->OnAdsSpinCompleted();
        });
    } else if (ApplicationManager* application = ApplicationManager::InstanceLookup()) {
        application->AlertNoAdsAvailable();
    }
}

void WheelLuckyManager::OnAdsSpinCompleted() {
    // A second reward (a spin bought meanwhile, or a late one) must not overwrite the reward of
    // the spin that is turning, and a closed wheel has nobody to show a spin to.
    if (IsBusy || !IsEnable)
        return;
    // DoSpin tests the stored spins again, because the count may have changed while the
    // advertisement ran.
    DoSpin();
}

void WheelLuckyManager::DoSpinLuckyGem() {
    if (IsBusy)
        return;
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    // Has to come before the payment: DoSpin refuses without a stored spin, and by then the
    // diamonds would be spent.
    if (PlayerData::_LastNumberTurnSpin <= 0)
        return;
    ApplicationManager* application = ApplicationManager::InstanceLookup();
    // Without an ApplicationManager the wallet is charged directly, and a refusal then passes
    // without an alert.
    const bool paid = application != nullptr
                          ? application->IsMinusCurrency(GameConfig::DiamondsForSpin, 0,
                                                         CurrencyEnums::CurrencyId::Diamonds)
                          : Wallet::TrySpendDiamonds(GameConfig::DiamondsForSpin);
    if (paid)
        DoSpin(); // the wallet has announced the new balance
    else if (application != nullptr)
        application->AlertNotEnoughCurrency(CurrencyEnums::CurrencyId::Diamonds);
}

// Whole rounds plus the middle of the sector. With 5 rounds and 8 sectors, index 3 gives 1800 +
// 135 + 22.5 = 1957.5, which is 157.5 past the last full round and the very angle at which the
// view placed slot 3.
float WheelLuckyManager::GetStopAngle(int index) const {
    // An integer division, exact for 8 sectors (45). Keep the count a divisor of 360: 7 would give
    // 51, and the stops would drift away from the picture. The lower bound of 1 prevents a
    // division by zero.
    const int sector = 360 / std::max(1, _MaxPartItem);
    return static_cast<float>(_MaxRoundRotation * 360 + sector * index) + static_cast<float>(sector) * 0.5f;
}

// Callers charge first; this draws, takes the stored spin and records the debt. The guard stands
// ahead of every write, so a refusal leaves the state as it was.
bool WheelLuckyManager::DoSpin() {
    if (IsBusy || PlayerData::_LastNumberTurnSpin <= 0)
        return false;
    _RewardIndex = _WheelLuckyData != nullptr ? _WheelLuckyData->GetRandomIndex() : 0;
    _RewardId = _WheelLuckyData != nullptr ? _WheelLuckyData->GetReward(_RewardIndex)
                                           : RewardEnums::RewardId::X5RewardCoins;
    if (_UiWheelLucky != nullptr) {
        // At 12 degrees a frame, sector 0's 1822.5 degrees take about 152 frames.
        _UiWheelLucky->SetRotation(GetStopAngle(_RewardIndex), _SpeedRotation);
        _UiWheelLucky->SetInteractSpin(false);
    }
    // Tested before the count is lowered. From 3 of 3 the clock must restart, or the RefreshTime
    // below would measure from an old time and hand the spin straight back. From 2 of 3 the
    // running clock is kept, so progress towards the next refill is not lost.
    if (PlayerData::_LastNumberTurnSpin >= GameConfig::MaxNumberTurnForSpin) {
        // The refill clock starts with the first spin taken from a full wheel.
        PlayerData::_LastTimeSpinLucky = Helper::GetUtcTimeString();
        PlayerData::SaveLastTimeSpinLucky();
    }
    PlayerData::_LastNumberTurnSpin -= 1;
    PlayerData::SaveNumberTurnSpin();
    // Written with the charge (the diamonds or the spin count, nothing committed in between), so
    // no commit holds the charge without the reward it bought.
    PlayerData::_WheelPendingSector = _RewardIndex;
    PlayerData::SaveWheelPendingSector();
    IsBusy = true;
    // Runs after the count and the clock are written, so the dialog shows the new count and a
    // matching wait.
    RefreshTime();
    if (_UiWheelLucky == nullptr)
        OnCompletedRotation(); // nothing turns: the reward is ready at once
    return true;
}

void WheelLuckyManager::OnCompletedRotation() {
    // Stays false while the panel appears, so an early tap pays nothing; the end of the appearance
    // sets it.
    IsReadyToGetReward = false;
    // With no dialog there is no appearance to wait for, but the payment still needs a call to
    // TapToGetReward.
    if (_UiWheelLucky == nullptr) {
        IsReadyToGetReward = true;
        return;
    }
    const std::string* icon = _WheelLuckyData != nullptr ? _WheelLuckyData->GetIcon(_RewardIndex) : nullptr;
    const std::int32_t quantity = _WheelLuckyData != nullptr ? _WheelLuckyData->GetQuantity(_RewardIndex) : 0;
    ApplicationManager* application = ApplicationManager::InstanceLookup();
    _UiWheelLucky->EnableAnimationReward(icon != nullptr ? std::string_view(*icon) : std::string_view{},
                                         application != nullptr ? application->AppendFromUnit(quantity, 0)
                                                                : std::to_string(quantity));
}

void WheelLuckyManager::TapToGetReward() {
    if (!IsReadyToGetReward)
        return;
    // Cleared before paying, so a second tap stops at the check above and cannot pay twice.
    IsReadyToGetReward = false;
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    PayReward();
    if (_UiWheelLucky != nullptr)
        _UiWheelLucky->CloseReward();
}

// Expects _RewardIndex and _RewardId to be set already, by DoSpin or by PayOwedReward. The
// quantity is looked up by index at this moment rather than carried over from the draw.
void WheelLuckyManager::PayReward() {
    const std::int32_t quantity = _WheelLuckyData != nullptr ? _WheelLuckyData->GetQuantity(_RewardIndex) : 0;
    switch (_RewardId) {
    case RewardEnums::RewardId::X5RewardCoins:
        if (GameActionManager* actions = GameActionManager::InstanceLookup())
            actions->SetMultiRewardCoins(quantity);
        break;
    case RewardEnums::RewardId::Diamonds:
        if (GameActionManager* actions = GameActionManager::InstanceLookup()) {
            // Saved now, shown when the diamonds reach their counter.
            Wallet::AddDiamonds(quantity, Wallet::Announce::Later);
            // The callback captures nothing, so it can still announce the new balance if the wheel
            // is gone when the diamonds land.
            actions->InstanceFxDiamonds(
                Engine::Vector3{}, UIGameManagerExtension::GetPositionHubDiamonds(_HubDiamondsPosition),
                quantity, [] { Wallet::AnnounceChange(CurrencyEnums::CurrencyId::Diamonds); });
        } else {
            // No effect follows here that could announce the change afterwards, so Later is not
            // passed.
            Wallet::AddDiamonds(quantity);
        }
        break;
    case RewardEnums::RewardId::SpeedUp:
        SpeedUpManagerExtension::AddSpeedUP(quantity);
        break;
    case RewardEnums::RewardId::Box:
        // The quantity is a number of boxes: 2 asks the board twice, 0 not at all.
        for (std::int32_t i = 0; i < quantity; ++i)
            if (GameManager* board = GameManager::InstanceLookup())
                board->SetRandomReward();
        break;
    case RewardEnums::RewardId::Cash:
        break; // not a wheel reward (the table refuses it)
    }
    // Cleared with the payment's writes: no commit holds the payment and the debt together.
    PlayerData::_WheelPendingSector = PlayerData::NoPendingSector;
    PlayerData::SaveWheelPendingSector();
    // PayOwedReward reads the quantity for its notice back from this record.
    LastReward = {true, _RewardId, quantity, _RewardIndex};
    OnGetRewardCompleted();
}

Engine::Sequence WheelLuckyManager::SettleOwedReward() {
    // One frame on, the board and the other payers of rewards have started.
    co_await Engine::NextFrame();
    PayOwedReward();
}

void WheelLuckyManager::PayOwedReward() {
    if (IsBusy)
        return; // a spin of this start owns the entry
    const std::int32_t sector = PlayerData::_WheelPendingSector;
    // A missing table counts as size 0, so the range test turns down whatever is stored, and the
    // table is dereferenced below only when it exists.
    const int size = _WheelLuckyData != nullptr ? _WheelLuckyData->GetSize() : 0;
    if (sector == PlayerData::NoPendingSector || sector < 0 || sector >= size) {
        // The ordinary case of nothing owed also ends here, without a log. With 8 sectors a stored
        // 7 is paid, while 8 or -5 would be logged unless it is the no-entry value itself.
        if (sector != PlayerData::NoPendingSector)
            Engine::Debug::LogWarning("WheelLuckyManager: stored " +
                                      std::string(PlayerData::KeyWheelPendingSector) + " " +
                                      std::to_string(sector) + " is not a sector of the wheel (0.." +
                                      std::to_string(size - 1) + "); cleared without paying");
        // Also removes an entry the save could not read (logged when it was loaded).
        PlayerData::_WheelPendingSector = PlayerData::NoPendingSector;
        PlayerData::SaveWheelPendingSector();
        return;
    }
    // Only the sector number was saved, so kind and quantity come from the present table:
    // reordering its rows changes what an owed spin pays.
    _RewardIndex = sector;
    _RewardId = _WheelLuckyData->GetReward(sector);
    PayReward();
    // Shown after the payment, so without a MessageManager only the notice is lost.
    if (MessageManager* messages = MessageManager::InstanceLookup()) {
        const std::string* icon = _WheelLuckyData->GetIcon(sector);
        ApplicationManager* application = ApplicationManager::InstanceLookup();
        const std::int32_t quantity = LastReward.quantity;
        messages->ShowNotice(ApplicationLanguage::Text_label_wheel_lucky + " +" +
                                 (application != nullptr ? application->AppendFromUnit(quantity, 0)
                                                         : std::to_string(quantity)),
                             icon != nullptr ? Engine::Sprites::Get(*icon) : nullptr);
    }
}

// Ends the span that DoSpin began. PayReward calls it after clearing the debt, so a new spin's
// entry cannot be wiped by the old payment.
void WheelLuckyManager::OnGetRewardCompleted() {
    IsBusy = false;
    if (_UiWheelLucky != nullptr)
        _UiWheelLucky->SetInteractSpin(true);
}

// ---- The refill clock ---------------------------------------------------------------------------

void WheelLuckyManager::RefreshTime() {
    // Turns elapsed time into spins. With 0 stored and 1300 s gone, two refills are added, and the
    // clock restarts with 600 s to wait. With 1 stored the same time fills the wheel to 3, the
    // wait is 0 and the saved time stays until the next spin replaces it.
    const int period = GameConfig::NextTimeWaitingForSpin;
    const int most = GameConfig::MaxNumberTurnForSpin;
    const Helper::TimePoint now = Helper::GetUtcTime();
    Helper::TimePoint last;
    // The value kept when the saved time cannot be parsed: the full look-back of 1800 s, which at
    // 600 s a refill fills the wheel.
    double elapsed = static_cast<double>(MaxLookBackSeconds);
    if (Helper::TryParseTime(PlayerData::_LastTimeSpinLucky, last)) {
        elapsed = std::chrono::duration<double>(now - last).count();
        if (elapsed < 0.0) {
            // A reference in the future (the clock was set back) would hold every refill back
            // until the clock caught up: the count starts again from now.
            PlayerData::_LastTimeSpinLucky = Helper::ToTimeString(now);
            PlayerData::SaveLastTimeSpinLucky();
            elapsed = 0.0;
        }
    }
    // The cap keeps the cast below within range however long the game was away: five hours count
    // as 1800 s, hence 3 refills.
    const double counted = std::min(elapsed, static_cast<double>(MaxLookBackSeconds));
    const int gained = static_cast<int>(counted / period);
    // In 64 bits: the stored count is outside input until the load has clamped it.
    PlayerData::_LastNumberTurnSpin = static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{PlayerData::_LastNumberTurnSpin} + gained, 0, most));
    PlayerData::SaveNumberTurnSpin();
    double wait = period - counted;
    if (PlayerData::_LastNumberTurnSpin >= most)
        wait = 0.0;
    // Time that has just been credited must not count again at the next call, so the clock
    // restarts from now.
    if (PlayerData::_LastNumberTurnSpin < most && wait <= 0.0) {
        PlayerData::_LastTimeSpinLucky = Helper::ToTimeString(now);
        PlayerData::SaveLastTimeSpinLucky();
        wait = period;
    }
    _TimeForWaiting = static_cast<int>(wait);
    // The cast drops fractions, so a wait of 0.4 s becomes 0 while a spin is still missing. The
    // second test keeps the count-down alive for that case.
    _IsReadyUpdate = _TimeForWaiting > 0 || PlayerData::_LastNumberTurnSpin < most;
    RefreshTexts();
}

void WheelLuckyManager::RefreshTexts() {
    if (_UiWheelLucky == nullptr)
        return;
    _UiWheelLucky->RefreshTimeSpin(_IsReadyUpdate);
    _UiWheelLucky->UpdateTimeNextSpin(Helper::ConvertToTime(_TimeForWaiting));
    _UiWheelLucky->RefreshUINumberSpin(PlayerData::_LastNumberTurnSpin, GameConfig::MaxNumberTurnForSpin);
}

Engine::Sequence WheelLuckyManager::UpdateTime() {
    while (IsUpdate) {
        // A closed wheel only repeats this check each second; the RefreshTime on opening makes up
        // for the skipped ticks.
        if (_IsReadyUpdate && IsEnable) {
            // From 1 the count drops to 0 and is shown as such; the following tick takes the other
            // branch, where the saved time, not the number of ticks, decides whether a spin is
            // due.
            if (_TimeForWaiting - 1 >= 0) {
                --_TimeForWaiting;
            } else {
                // RefreshTime sets the flag anew: on again while spins are missing, off once the
                // wheel is full, which ends the counting.
                _IsReadyUpdate = false;
                _TimeForWaiting = 0;
                RefreshTime();
            }
            RefreshTexts();
        }
        co_await Engine::Wait(1.0);
    }
}
