#pragma once
// The bonus car of the game scene and its offer. The car is shown 120 s
// (GameConfig::MaxTimeWaitingAppearBonus) after the last collected bonus, whose moment is the
// saved PlayerData::_LastTimeAppearBonusReward ("01/01/2000": never, so the car comes at once).
// A tap on it opens the bonus panel (UIBonusManager), a dialog offering one reward kind --
// multiplied coins, reward boxes or diamonds -- for watching a rewarded advertisement. One per
// scene (Singleton).
//
// Car states: hidden (waiting) -> shown (IsEnableBonusReward) -> panel open (IsEnable, the open
// dialog) -> collected (reward granted, moment saved, hidden again) or closed without reward
// (DisableBonusManager, the panel's close button: the car stays and can be tapped again).
//
// The kind on offer is drawn once, at the first opening, and stays for the life of the
// controller, so closing and reopening offers the same kind. The wait restarts (and the car
// hides and comes back) after every collected bonus and on every return from pause; at most one
// appear sequence runs. A stored moment in the future (the device clock was set back) waits no
// more than the full 120 s.
//
// A tap is a press and a release of the primary pointer both inside the car's tap area
// (_WidthBonusCar x _HeightBonusCar around the car, edges excluded) while the car is shown, the
// panel is closed, the interface is usable (IsReady, which follows SetStateInteractUI: the
// tutorial locks it) and no dialog is open. The press must start on the car, so that a car
// dragged across the board and dropped on it is not read as a tap.
//
// The car drives around _Route (world points, a closed loop, one lap in _RouteLapSeconds) on the
// object _TransformRoute, its picture turned the way it goes; the tap area follows the car
// wherever it is.
//
// The panel: the controller calls _UiBonusManager->Init() once at start, EnableHud() when it
// opens, SetIcon(std::string_view spriteName) with the kind's picture ("" for none) right after,
// and Close() when it closes. The panel's watch button calls WatchAdsForReward (after its button
// sound) and its close button DisableBonusManager.
#include "engine/core/Delegate.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Singleton.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "game/core/IDialog.h"
#include "game/core/ActionTraits.h"
#include "game/core/BonusData.h"
#include "game/core/BonusEnums.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {
class Transform;
}
class UIBonusManager;

class BonusManager : public Singleton<BonusManager>, public IDialog {
public:
    // Seconds of the car's hide and grow animations; the car's shown scale.
    static constexpr float kHideSeconds = 0.2f;
    static constexpr float kShowSeconds = 0.2f;
    static constexpr float kShownScale = 1.2f;

    BonusManager();                          // installs the answer of its front on first use
    BonusManager(const BonusManager& other); // the scene data only

    // ---- Scene data (set before the object wakes) --------------------------------------------
    UIBonusManager* _UiBonusManager = nullptr;         // the bonus panel
    const BonusData* _BonusData = nullptr;             // kinds, quantities, icons, weights
    Engine::Transform* _TransformBonus = nullptr;      // the car: shown, hidden and scaled
    Engine::Transform* _TransformRoute = nullptr;      // what drives the car around _Route
    Engine::Transform* _TransformCarPicture = nullptr; // turned to face the way the car drives
    float _WidthBonusCar = 1.4f;                       // tap area, world units
    float _HeightBonusCar = 0.9f;
    std::vector<Engine::Vector3> _Route; // closed loop; empty: the car stands still
    float _RouteLapSeconds = 16.0f;
    Engine::Vector3 _HubDiamondsPosition{2.4f, 5.9f, 0.0f}; // diamonds fly here without a HUD

    // ---- State -------------------------------------------------------------------------------
    BonusEnums::BonusId _BonusId = BonusEnums::BonusId::None; // the kind on offer
    bool IsEnableBonusReward = false;                         // the car is shown and may be tapped
    bool IsEnable = false;                                    // the panel is open
    bool IsReady = false;                                     // the interface is usable

    // ---- The car -----------------------------------------------------------------------------
    // Hides the car and starts the wait for its next appearance (stops a running one).
    void RefreshAppearBonusReward();
    // Opens the panel when the car is shown and position lies strictly inside its tap area.
    void PostPositionBonusReward(Engine::Vector3 position);
    bool IsInsideBonusCar(Engine::Vector3 position) const;

    // ---- The panel ---------------------------------------------------------------------------
    // Opening: becomes the open dialog, opens the panel, draws the kind at the first opening and
    // shows its picture. Closing without reward: DisableBonusManager.
    void EnableBonusManager();
    void DisableBonusManager();
    // IDialog: panel shown or hidden, board touch off or on, HUD coins or level counter.
    void EnableHud() override;
    void DisableHud() override;
    void RandomBonus(); // _BonusId = a kind drawn from _BonusData

    // ---- The reward --------------------------------------------------------------------------
    // The watch button: refuses a box reward on a full board (no-space alert), else asks for a
    // rewarded advertisement with OnWatchAdsCompleted as its reward (no-ads alert when none).
    void WatchAdsForReward();
    // The advertisement's reward: grants the kind, saves the moment, hides the car, closes the
    // panel and reports the bonus to the missions.
    void OnWatchAdsCompleted();
    void OnGetX5RewardCoins(); // seconds of multiplied coins
    void OnGetBox();           // reward boxes, one per free cell
    void OnGetDiamonds();      // diamonds, saved, flown to the HUD

    // The kind's quantity and picture ("" for none), as the panel shows them.
    std::int32_t GetQuantity() const;
    // What the panel says the reward gives, in no language's words: "×5" diamonds, "×3" boxes,
    // "1:00" of multiplied coins (minutes:seconds); "" for no reward.
    static std::string AmountText(BonusEnums::BonusId id, std::int32_t quantity);
    std::string_view GetIcon() const;

    // ---- Game actions ------------------------------------------------------------------------
    void OnInteractUI(bool state) { IsReady = state; }
    void RegisterAction();
    void UnRegisterAction();

    // ---- State (tests and tools) -------------------------------------------------------------
    bool IsAppearRunning() const;
    // Seconds the running appear sequence waits after the hide (0 when none runs).
    double GetAppearWait() const { return m_AppearWait; }

    // ---- Life cycle --------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Sequence AppearBonus(double wait);
    double SecondsToWait() const;
    void StartRoute();
    void HandleStateInteractUI(bool state);

    Engine::SequenceHandle _HandleAppearBonus;
    ActionListener<ActionEnums::ActionID::SetStateInteractUI> HandleStateInteractUIDelegate;
    double m_AppearWait = 0.0;
    bool m_PressOnCar = false; // the current press started inside the tap area
    Engine::Vector3 m_LastRoutePosition{};
    bool m_PanelReady = false; // the panel's Init has run
};
