#pragma once
// The game HUD: the always-visible layer over the board. It shows the coin, diamond and fuel
// ("coca") balances, the player level with its experience bar, the earning rate, the touch-box
// button that drops random boxes, the mission badge, and holds the buttons that open the other
// screens. One per scene (Singleton); the game's progress code reaches it through
// UIGameManagerExtension and the board's links.
//
// Balances: coins and fuel come as the application manager's cached texts, so a text is
// rebuilt only when the number as shown changes; diamonds, level and experience are written
// only when their numbers differ from the ones shown. The coins text stands in the world over
// the board, with a second one inside the coins counter of the top bar; the counter replaces
// the level counter while a dialog is open (the dialog's cover hides the world), which every
// dialog asks for with EnableHubCoins / EnableHubLevel.
//
// Touch box: the button works once the HUD has started. Its reload (8 s) runs down with the
// game time every frame and the button's fill shows 1 - reload / 8; a tap while reloading takes
// one second off, a tap at 0 drops a touch box on a random free cell and starts the reload
// again (or says that no cell is free, and the reload stays at 0). While it is ready its icon
// pulses, so the player sees that a tap drops a box.
//
// Openers: each does nothing while the interface is locked (the game action SetStateInteractUI
// with false, which the tutorial sends); otherwise it plays the button sound and opens its
// screen through HudLinks, which does nothing while that screen is absent. The language opener
// opens the language dialog when the scene has one. The touch-box button is not locked.
//
// The per-frame work is the reload fill, through the scene's frame tick (TimeManager); without
// one the HUD runs its own Update instead, so the reload never stands still.
#include "engine/core/Delegate.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Singleton.h"
#include "game/core/HudLinks.h"
#include "game/core/ActionTraits.h"

#include <cstdint>
#include <string>

namespace Engine {
class GameObject;
class Text;
class UIImage;
} // namespace Engine

class TextView;

class UIGameManager : public Singleton<UIGameManager> {
public:
    // Seconds of the touch-box reload.
    static constexpr float DefaultTimeGetReward = 8.0f;
    // Seconds the experience bar takes to reach a new fill.
    static constexpr float ExpFillSeconds = 0.2f;
    // The ready touch box's pulse: scale reached and seconds each way.
    static constexpr float TouchBoxPulseScale = 1.12f;
    static constexpr float TouchBoxPulseSeconds = 0.45f;

    UIGameManager();                           // installs the answers of its fronts on first use
    UIGameManager(const UIGameManager& other); // the scene data only

    // ---- Scene data (set before it wakes; any may be missing) ---------------------------------
    Engine::Text* _TextDiamonds = nullptr;
    Engine::Text* _TextCoca = nullptr;
    Engine::Text* _TextLevel = nullptr;
    TextView* _TextCoins = nullptr;        // world text over the board
    TextView* _TextProfitPerSec = nullptr; // world text under the coins
    Engine::Text* _TextHubCoins = nullptr; // inside the coins counter
    Engine::Text* _TextExp = nullptr;
    Engine::UIImage* _ImageGetReward = nullptr; // the touch-box button's reload fill
    Engine::UIImage* _ImageLevelBar = nullptr;  // the experience bar's fill
    Engine::GameObject* _TransformHubCoin = nullptr;
    Engine::GameObject* _TransformHubLevel = nullptr;
    Engine::GameObject* _TransformHubDiamonds = nullptr; // where flying diamonds land
    Engine::GameObject* _TransformHubCoca = nullptr;     // where flying fuel lands
    Engine::GameObject* _TransformTouchBox = nullptr;    // the touch-box button
    Engine::GameObject* _FxMissionAura = nullptr;        // the mission badge
    Engine::GameObject* _FxTouchBoxReady = nullptr;      // pulses while the touch box is ready

    // ---- Openers (the HUD's buttons) ----------------------------------------------------------
    void OpenShop();
    void OpenSpeedUp();
    void OpenTradeCoca();
    void OpenDiamondsShop();
    void OpenWheelLucky();
    void OpenSettings();
    void OpenMission();
    void OpenLanguage();

    // ---- Touch box ----------------------------------------------------------------------------
    void GetReward();

    // ---- Counters -----------------------------------------------------------------------------
    void EnableHubCoins(); // coins counter shown, level counter hidden
    void EnableHubLevel(); // the reverse

    // ---- Targets of flying rewards (world positions) ------------------------------------------
    Engine::Vector3 GetPositionHubCoins() const;
    Engine::Vector3 GetPositionHubDiamonds() const;
    Engine::Vector3 GetPositionHubCoca() const;
    Engine::Vector3 GetPositionHubExp() const;
    Engine::Vector3 GetPositionTouchBox() const;

    // ---- Texts --------------------------------------------------------------------------------
    // IsAnimation true writes nothing: a purchase calls it and then posts RefreshUICoins.
    void UpdateTextCoins(bool IsAnimation);
    void UpdateTextDiamonds();
    void UpdateTextCoca();
    void UpdateTextLevel();
    void UpdateTextExp();
    void UpdateTextProfitPerSec();
    void UpdateMissionBadge();

    // ---- State (tests and tools) --------------------------------------------------------------
    float CurrentProcessTimeGetReward() const { return _CurrentProcessTimeGetReward; }
    float MaxTimeGetReward() const { return _MaxTimeGetReward; }
    bool IsReady() const { return _IsReady; }
    bool IsInteractReady() const { return _IsInteractReady; }
    bool IsEnableHubCoins() const { return _IsEnableHubCoins; }
    bool IsMissionBadgeShown() const { return m_IsMissionBadgeShown; }
    bool IsTouchBoxPulsing() const { return m_IsTouchBoxPulsing; }
    // The fill the experience bar is heading for (its image reaches it after ExpFillSeconds).
    float TargetExpFill() const { return m_TargetExpFill; }

    // ---- Lifecycle ----------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OnUpdateTime();
    void UpdateFillGetReward();
    void Open(HudLinks::Screen screen);
    void RegisterAction();
    void UnRegisterAction();

    // Game-action handlers.
    void OnRefreshUICoins();
    void OnRefreshUICoca();
    void OnRefreshUIDiamonds();
    void OnSetStateInteractUI(bool state);
    void OnRefreshLanguage();
    void OnRefreshUICompleteMission();

    float _CurrentProcessTimeGetReward = DefaultTimeGetReward;
    float _MaxTimeGetReward = DefaultTimeGetReward;
    bool _IsReady = false;
    bool _IsInteractReady = false;
    bool _IsEnableHubCoins = false;

    // The handlers it registered, kept so that it removes exactly them.
    Engine::Delegate<void()> m_TimeUpdate;
    ActionListener<ActionEnums::ActionID::RefreshUICoins> m_OnRefreshUICoins;
    ActionListener<ActionEnums::ActionID::RefreshUICoca> m_OnRefreshUICoca;
    ActionListener<ActionEnums::ActionID::RefreshUIDiamonds> m_OnRefreshUIDiamonds;
    ActionListener<ActionEnums::ActionID::SetStateInteractUI> m_OnSetStateInteractUI;
    ActionListener<ActionEnums::ActionID::RefreshLanguage> m_OnRefreshLanguage;
    ActionListener<ActionEnums::ActionID::RefreshUICompleteMission> m_OnRefreshUICompleteMission;
    bool m_IsTimeRegistered = false;
    bool m_IsActionRegistered = false;
    bool m_Started = false;

    // What is shown, so that texts are written only when their numbers change.
    std::int32_t m_ShownDiamonds = -1;
    std::int32_t m_ShownLevel = -1;
    std::int32_t m_ShownExp = -1;
    std::int32_t m_ShownExpNeed = -1;
    bool m_IsMissionBadgeShown = false;
    bool m_IsTouchBoxPulsing = false;
    bool m_IsMissionBadgeKnown = false;
    float m_TargetExpFill = 0.0f;
    std::string m_Builder; // reused for the number texts
};
