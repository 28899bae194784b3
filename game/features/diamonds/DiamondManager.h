#pragma once
// The diamond shop's controller, one per game scene (Singleton), and a dialog: the HUD's diamond
// button opens it (EnableHud; the shop installs itself as the HUD's diamond-shop opener while
// it is awake), its close button closes it (DisableHud). While it is open the board ignores
// touches and the HUD shows the coins counter.
//
// The free offer: a fixed number of diamonds for a rewarded advertisement, available again
// GameConfig::MaxTimeWaitingAdsForFreeDiamonds (120) seconds after it was last taken
// (PlayerData::_LastTimeWatchAdsForFreeDiamonds, UTC). The wait is re-evaluated on opening, on
// return from the background and when the count-down runs out; the count-down runs once a
// second while the shop is open. A stored time in the future (the clock was set back) counts as
// taken at the re-evaluation: the offer waits the full 120 s from then, not until the clock
// catches up, so it cannot stay locked for good.
#include "engine/scene/Singleton.h"
#include "engine/sequence/Sequence.h"
#include "game/core/HudLinks.h"
#include "game/core/IDialog.h"

#include <memory>

class UIDiamondManager;

class DiamondManager : public Singleton<DiamondManager>,
                       public IDialog,
                       public HudLinks::IScreen<HudLinks::Screen::DiamondsShop> {
public:
    // ---- Scene data ----------------------------------------------------------------------------
    UIDiamondManager* _UiDiamondManager = nullptr;
    std::shared_ptr<const void> _SceneData; // keeps what the screen refers to alive

    // ---- State ---------------------------------------------------------------------------------
    int _TimeForWaiting = 0;     // seconds until the free offer is available
    bool IsUpdate = false;       // the once-a-second sequence keeps running
    bool _IsReadyUpdate = false; // a count-down is running
    bool IsEnable = false;       // the dialog is open

    // IDialog.
    void EnableHud() override;
    void DisableHud() override;
    // Re-evaluates the free offer's wait and shows it (a stored time in the future becomes now).
    void RefreshTime();

    // Seconds the free offer still waits from its stored time at the current UTC time, in
    // 0 .. 120 (120 for a time in the future); a time that cannot be read counts as never taken.
    static int WaitingSeconds();
    // The free offer's reward: the diamonds (flying to their counter when the board's effects
    // are there), the time taken, and the shop's wait re-evaluated.
    static void GetFreeDiamonds(int value);

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void OpenScreen() override;
    Engine::Sequence UpdateTimeLoop();

    HudLinks::ScreenToken<HudLinks::Screen::DiamondsShop> m_ScreenToken;
    Engine::SequenceHandle m_UpdateHandle;
};
