#pragma once
// The lucky wheel: up to GameConfig::MaxNumberTurnForSpin (3) stored spins, one more every
// GameConfig::NextTimeWaitingForSpin (600) seconds counted from PlayerData::_LastTimeSpinLucky
// (looking back no further than 1800 s). A spin is bought with a rewarded advertisement or
// GameConfig::DiamondsForSpin (2) diamonds and uses one stored spin; the wheel then turns
// _MaxRoundRotation full rounds and stops on a sector drawn by weight (WheelLuckyData), its
// reward appears (UIWheelLucky) and a tap on it pays through the Wallet, the multiplied-coin
// reward, the speed-up or the board's reward boxes. One per scene (Singleton) and a dialog, the
// HUD's wheel opener while it is awake.
//
// Spin states: idle -> turning (IsBusy) -> reward appearing -> reward ready
// (IsReadyToGetReward) -> paid (idle). While busy the spin buttons and the close button do
// nothing; another dialog opening closes the wheel all the same, and a spin left turning finishes
// and waits for its tap when the wheel is opened again.
//
// The sector drawn decides both the stop angle (rounds x 360 + sector x (index + 0.5), sector =
// 360 / _MaxPartItem) and the pay, so two sectors of the same kind are each landed on and each
// pay their own quantity. An advertisement's reward that arrives while a spin is already
// running, or once the wheel has been closed, starts nothing (and uses no spin).
//
// A spin's reward is owed from the moment the spin is paid for: the drawn sector is saved as
// PlayerData::_WheelPendingSector in the same batch of writes as the spin's charge, and cleared in
// the same batch as the reward's payment. A reward still owed when the wheel starts (the game was
// killed or left between the spin and the tap) is paid on the wheel's first frame, straight away,
// with a notice toast showing its picture and amount; a stored value that names no sector of the
// table is logged and cleared, paying nothing.
#include "engine/core/Vector3.h"
#include "engine/scene/Singleton.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "game/core/HudLinks.h"
#include "game/core/IDialog.h"
#include "game/core/RewardEnums.h"

#include <cstdint>
#include <memory>

class UIWheelLucky;
class WheelLuckyData;

class WheelLuckyManager : public Singleton<WheelLuckyManager>,
                          public IDialog,
                          public HudLinks::IScreen<HudLinks::Screen::WheelLucky> {
public:
    // Seconds of refill look-back.
    static constexpr int MaxLookBackSeconds = 1800;

    WheelLuckyManager() = default;
    WheelLuckyManager(const WheelLuckyManager& other); // the scene data only

    // ---- Scene data ----------------------------------------------------------------------------
    UIWheelLucky* _UiWheelLucky = nullptr;
    const WheelLuckyData* _WheelLuckyData = nullptr;
    std::shared_ptr<const void> _SceneData;                 // keeps the table alive
    float _SpeedRotation = 12.0f;                           // degrees per frame
    int _MaxRoundRotation = 5;                              // full rounds per spin
    int _MaxPartItem = 8;                                   // sectors
    Engine::Vector3 _HubDiamondsPosition{2.4f, 5.9f, 0.0f}; // diamonds fly here without a HUD

    // ---- State ---------------------------------------------------------------------------------
    bool IsReadyToGetReward = false;
    bool IsBusy = false;
    bool IsUpdate = false;
    bool IsEnable = false;
    bool _IsReadyUpdate = false; // fewer than 3 spins: the refill count-down runs
    RewardEnums::RewardId _RewardId = RewardEnums::RewardId::X5RewardCoins;
    int _RewardIndex = 0;    // the sector of the current spin
    int _TimeForWaiting = 0; // seconds until the next refill

    // The last reward paid (state file).
    struct PaidReward {
        bool paid = false;
        RewardEnums::RewardId id = RewardEnums::RewardId::X5RewardCoins;
        std::int32_t quantity = 0;
        int sector = 0;
    };
    PaidReward LastReward;

    // ---- The dialog ----------------------------------------------------------------------------
    void EnableWheelLuckyManager();  // becomes the open dialog, then EnableHud
    void DisableWheelLuckyManager(); // the close button; nothing while busy
    void EnableHud() override;
    void DisableHud() override;

    // ---- Spinning ------------------------------------------------------------------------------
    void DoSpinLuckyWheel(); // the advertisement's spin button
    void DoSpinLuckyGem();   // the diamonds' spin button
    // Starts a spin of a drawn sector; false (nothing changed) while busy or without spins.
    bool DoSpin();
    // The stop angle of a sector, degrees.
    float GetStopAngle(int index) const;
    void OnCompletedRotation(); // the dialog's call when the wheel has stopped
    void TapToGetReward();      // the tap on the shown reward: pays it
    void OnGetRewardCompleted();
    // The advertisement's reward: a spin, unless one is running or the wheel was closed.
    void OnAdsSpinCompleted();

    // ---- The refill clock ----------------------------------------------------------------------
    void RefreshTime();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OpenScreen() override { EnableWheelLuckyManager(); }
    void PayReward(); // pays the current spin's sector and clears what is owed
    void PayOwedReward();
    Engine::Sequence SettleOwedReward();
    void RefreshTexts();
    Engine::Sequence UpdateTime();

    HudLinks::ScreenToken<HudLinks::Screen::WheelLucky> m_ScreenToken;
    Engine::SequenceHandle m_UpdateHandle;
    Engine::SequenceHandle m_OwedHandle;
};
