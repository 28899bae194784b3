/*
 * Holds the seconds left of the speed-up, counts them down and runs the dialog that sells more.
 * Grants and the UpdateTime sequence write the same two numbers, PlayerData::TotalTimeSpeedUp and
 * _CurrentTime, which have to agree after each change. The dialog's widgets and the HUD learn of a
 * change through UpdateTimeProcess, while starts, grants and the end are also posted as the
 * SpeedUp action. Awake restores the saved seconds before it starts the sequence, and OnDestroy
 * stops it and withdraws what Awake installed.
 */
#include "game/features/speedup/SpeedUpManager.h"

#include "engine/scene/GameObject.h"
#include "engine/sequence/SequenceScheduler.h"
#include "game/board/GameManager.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/AudioEnums.h"
#include "game/core/GameConfig.h"
#include "game/core/HudLinks.h"
#include "game/core/MessageManagerExtension.h"
#include "game/core/PlayerData.h"
#include "game/core/PoolExtension.h"
#include "game/core/SoundManagerExtension.h"
#include "game/core/StringExtensions.h"
#include "game/core/UIGameManagerExtension.h"
#include "game/core/Wallet.h"
#include "game/features/speedup/UISpeedUpManager.h"
#include "game/services/ApplicationManager.h"
#include "ads/AdManagerExtension.h"

#include <algorithm>

namespace {

constexpr int kMaxSeconds = static_cast<int>(GameConfig::MaxTimeSpeedUp);

} // namespace

// The copy starts with default state: it has no handle to the source's sequence and nothing
// installed until its own Awake runs.
SpeedUpManager::SpeedUpManager(const SpeedUpManager& other)
    : Singleton<SpeedUpManager>(other), IDialog(other), _UiSpeedUpManager(other._UiSpeedUpManager) {}

void SpeedUpManager::OnCloned(const Engine::CloneMap& map) {
    _UiSpeedUpManager = map.MapComponent(_UiSpeedUpManager);
}

// --- Life cycle ----------------------------------------------------------------------------------

void SpeedUpManager::Awake() {
    // A stored 600 becomes 480 and a stored -5 becomes 0. The count-down tests only for "not 0",
    // so a negative start would run on downwards.
    PlayerData::TotalTimeSpeedUp = std::clamp(PlayerData::TotalTimeSpeedUp, 0, kMaxSeconds);
    if (PlayerData::TotalTimeSpeedUp >= 1) {
        _CurrentTime = PlayerData::TotalTimeSpeedUp;
        IsReadyToUse = true;
        ActionManagerExtension::PostActionEvent<ActionEnums::ActionID::SpeedUp>(this, true);
    }
    // Set before the sequence starts, because the loop in UpdateTime ends at the first test that
    // finds it false.
    IsUpdate = true;
    if (_UiSpeedUpManager != nullptr)
        _UiSpeedUpManager->Init();
    UpdateTimeProcess();
    m_Handle = Engine::StartSequence(this, UpdateTime());
    HudLinks::InstallScreen(HudLinks::Screen::SpeedUp, this, {this, &SpeedUpManager::EnableHud});
    SpeedUpManagerExtension::Operations operations;
    operations.AddSpeedUP = {this, &SpeedUpManager::AddSpeedUP};
    operations.IsEnableSpeedUp = {this, &SpeedUpManager::IsEnableSpeedUp};
    // The operations are bound to this object, so m_Front is kept until OnDestroy resets it.
    m_Front = SpeedUpManagerExtension::Install(std::move(operations));
}

void SpeedUpManager::OnDestroy() {
    IsUpdate = false;
    Engine::StopSequence(m_Handle);
    PlayerData::SaveTime();
    HudLinks::UninstallScreen(HudLinks::Screen::SpeedUp, this);
    m_Front.Reset();
}

void SpeedUpManager::OnApplicationPause(bool paused) {
    // The store commits as the app goes to the background; the seconds left go with it.
    if (paused)
        PlayerData::SaveTime();
}

// Runs for the whole life of the manager and idles while IsReadyToUse is false. The end is noticed
// one pass after the last second is taken: with _CurrentTime at 1, one pass writes 0 and shows it,
// and the next, a second later, posts SpeedUp false. A grant arriving between the two simply
// carries on, without a false in the middle.
Engine::Sequence SpeedUpManager::UpdateTime() {
    while (IsUpdate) {
        if (IsReadyToUse) {
            if (_CurrentTime != 0) {
                --_CurrentTime;
                PlayerData::TotalTimeSpeedUp = _CurrentTime;
                // Into the store at every step: its regular autosave commits the count-down.
                PlayerData::SaveTime();
                UpdateTimeProcess();
            } else {
                IsReadyToUse = false;
                if (_UiSpeedUpManager != nullptr)
                    _UiSpeedUpManager->HandleStateSpeedUpHub.Invoke(false);
                PlayerData::SaveTime();
                ActionManagerExtension::PostActionEvent<ActionEnums::ActionID::SpeedUp>(this, false);
            }
        }
        co_await Engine::Wait(1.0);
    }
}

// --- Seconds -------------------------------------------------------------------------------------

void SpeedUpManager::AddSpeedUP(int quantity) {
    // Summed in long long so that a large quantity cannot overflow int before the clamp.
    const long long total = static_cast<long long>(PlayerData::TotalTimeSpeedUp) + quantity;
    PlayerData::TotalTimeSpeedUp = static_cast<int>(std::clamp<long long>(total, 0, kMaxSeconds));
    UpdateTimeProcess();
    if (_UiSpeedUpManager != nullptr)
        _UiSpeedUpManager->HandleStateSpeedUpHub.Invoke(true);
    // Without this copy the next step would write the old count back: 30 s plus 150 s would drop
    // from 180 to 29.
    _CurrentTime = PlayerData::TotalTimeSpeedUp;
    PlayerData::SaveTime();
    IsReadyToUse = true;
    ActionManagerExtension::PostActionEvent<ActionEnums::ActionID::SpeedUp>(this, true);
}

bool SpeedUpManager::IsEnableSpeedUp() const {
    return PlayerData::TotalTimeSpeedUp > 0;
}

// At 479 s this is still false, so a diamond purchase goes through at the full price and adds one
// second.
bool SpeedUpManager::IsFull() const {
    return PlayerData::TotalTimeSpeedUp >= kMaxSeconds;
}

void SpeedUpManager::UpdateTimeProcess() {
    if (_UiSpeedUpManager != nullptr)
        _UiSpeedUpManager->UpdateTimeProcess();
}

// --- Purchases -----------------------------------------------------------------------------------

void SpeedUpManager::RefuseFull() {
    MessageManagerExtension::ShowMessage(this, StringExtensions::Localize(TextKeyFull));
}

// Adds no seconds itself: they come from OnBuySpeedUpCompleted, the callback handed over with the
// advertisement.
void SpeedUpManager::FreeSpeedUp() {
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    if (IsFull()) {
        RefuseFull();
        return;
    }
    if (AdManagerExtension::IsRewardVideoAvailable(this)) {
        AdManagerExtension::ExecuteRewardAds(this, {this, &SpeedUpManager::OnBuySpeedUpCompleted});
    } else if (ApplicationManager* application = ApplicationManager::InstanceLookup()) {
        application->AlertNoAdsAvailable();
    }
}

// The cap is not tested again here; AddSpeedUP clamps the total if it grew in the meantime.
void SpeedUpManager::OnBuySpeedUpCompleted() {
    AddSpeedUP(GameConfig::TimeSpeedUp);
}

// The order is cap, then wallet, then seconds: a full total never reaches the wallet, and a
// refused spend adds nothing.
void SpeedUpManager::BuySpeedUpDiamonds() {
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    if (IsFull()) {
        RefuseFull();
        return;
    }
    // The wallet saves the diamonds and announces them.
    if (Wallet::TrySpendDiamonds(static_cast<double>(GameConfig::_DiamondBuySpeedUp)))
        AddSpeedUP(GameConfig::TimeSpeedUp);
}

// --- Opening and closing -------------------------------------------------------------------------

void SpeedUpManager::EnableHud() {
    // Comes first because it closes any other open dialog. One that closes as this one does turns
    // the board's touches back on, which would undo the steps below if it happened after them.
    if (ApplicationManager* application = ApplicationManager::InstanceLookup())
        application->SetDialog(this);
    m_IsEnable = true;
    if (_UiSpeedUpManager != nullptr)
        _UiSpeedUpManager->EnableHud();
    // Has to follow the widgets' EnableHud, as they leave the bar and the time text alone while
    // closed.
    UpdateTimeProcess();
    if (GameManager* board = GameManager::InstanceLookup())
        board->DisableTouch();
    UIGameManagerExtension::EnableHubCoins();
    IsDisplaySpeedUp = PlayerData::TotalTimeSpeedUp == 0;
}

void SpeedUpManager::DisableHud() {
    if (!m_IsEnable)
        return;
    // Cleared before the calls below, so that a nested call returns at the test above.
    m_IsEnable = false;
    if (ApplicationManager* application = ApplicationManager::InstanceLookup())
        application->UnSetDialog(this);
    if (_UiSpeedUpManager != nullptr)
        _UiSpeedUpManager->DisableHud();
    if (GameManager* board = GameManager::InstanceLookup())
        board->EnableTouch();
    UIGameManagerExtension::EnableHubLevel();
    // Opened at 0 s and closed with 140 s left shows the effect; opened at 20 s and topped up does
    // not, nor does a speed-up that ran out before the closing.
    if (IsDisplaySpeedUp && PlayerData::TotalTimeSpeedUp >= 1) {
        if (Engine::Transform* effect =
                PoolExtension::GetPool(PoolEnums::PoolId::FxUIDisplaySpeedUp, false)) {
            // Placed before it is switched on, so that it first appears at the origin.
            effect->SetPosition(Engine::Vector3::zero());
            effect->gameObject()->SetActive(true);
            ++m_EffectsShown;
        }
    }
    IsDisplaySpeedUp = false;
}

// --- Events --------------------------------------------------------------------------------------

void SpeedUpManager::RegisterSpeedUpHub(Engine::Delegate<void(bool)> callback) {
    if (_UiSpeedUpManager != nullptr)
        _UiSpeedUpManager->HandleStateSpeedUpHub.Add(std::move(callback));
}

void SpeedUpManager::UnRegisterSpeedUpHub(const Engine::Delegate<void(bool)>& callback) {
    if (_UiSpeedUpManager != nullptr)
        _UiSpeedUpManager->HandleStateSpeedUpHub.Remove(callback);
}

void SpeedUpManager::RegisterSpeedUpTime(Engine::Delegate<void(std::string_view)> callback) {
    if (_UiSpeedUpManager != nullptr)
        _UiSpeedUpManager->HandleStateSpeedUpTime.Add(std::move(callback));
}

void SpeedUpManager::UnRegisterSpeedUpTime(const Engine::Delegate<void(std::string_view)>& callback) {
    if (_UiSpeedUpManager != nullptr)
        _UiSpeedUpManager->HandleStateSpeedUpTime.Remove(callback);
}
