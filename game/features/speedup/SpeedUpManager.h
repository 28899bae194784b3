#pragma once
// The speed-up boost: seconds during which the race line runs faster (the path runner listens
// to the SpeedUp action). Bought 150 s at a time (GameConfig::TimeSpeedUp) for a rewarded
// advertisement or for 3 diamonds (GameConfig::_DiamondBuySpeedUp), also granted by missions
// and the lucky wheel (SpeedUpManagerExtension), never more than 480 s in all
// (GameConfig::MaxTimeSpeedUp). One per scene (Singleton) and a dialog: opening it registers it
// with the application manager, which closes any other open dialog first; while it is open the
// board ignores touches and the HUD shows the coins counter. The HUD's speed-up button opens it.
//
// The count-down: once a second of game time, while seconds remain, one second is taken off
// (PlayerData::TotalTimeSpeedUp); when none are left, SpeedUp false is posted. SpeedUp true is
// posted at start with saved seconds and at every grant.
//
// Saving: the seconds left are written to the store at every step of the count-down, so that
// the store's regular autosave commits them, and written when the app goes to the background
// (the store commits at once then), as a phone may kill a paused app without a word: a restart
// never restores more seconds than were left at the last commit. The time while the app is
// closed is not counted down.
//
// Purchases at the cap: with 480 s already stored, a purchase is refused with a message
// ("Text_description_speed_up_full") and charges nothing -- no diamonds, no advertisement.
// Below the cap a purchase adds what fits (400 s + 150 s give 480 s).
//
// Closing the dialog after a speed-up was started from none while it was open shows the start
// effect: an object of the FxUIDisplaySpeedUp pool, at the world origin.
#include "engine/core/Delegate.h"
#include "engine/scene/Singleton.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "game/core/IDialog.h"
#include "game/core/SpeedUpManagerExtension.h"

#include <string_view>

class UISpeedUpManager;

class SpeedUpManager : public Singleton<SpeedUpManager>, public IDialog {
public:
    static constexpr std::string_view TextKeyFull = "Text_description_speed_up_full";

    SpeedUpManager() = default;
    SpeedUpManager(const SpeedUpManager& other); // the scene data only

    // ---- Scene data ----------------------------------------------------------------------------
    UISpeedUpManager* _UiSpeedUpManager = nullptr;

    // ---- State ---------------------------------------------------------------------------------
    bool IsReadyToUse = false;     // seconds are running
    bool IsUpdate = false;         // the count-down sequence keeps going
    bool IsDisplaySpeedUp = false; // the dialog was opened with no speed-up running
    int _CurrentTime = 0;          // seconds left, the working copy of TotalTimeSpeedUp

    // ---- Seconds -------------------------------------------------------------------------------
    // Adds seconds (the total stays within 0..480), saves them and posts SpeedUp true.
    void AddSpeedUP(int quantity);
    bool IsEnableSpeedUp() const;
    bool IsFull() const; // the cap is reached: a purchase would add nothing

    // ---- The dialog's purchases ----------------------------------------------------------------
    void FreeSpeedUp();        // a rewarded advertisement for 150 s
    void BuySpeedUpDiamonds(); // 3 diamonds for 150 s
    void OnBuySpeedUpCompleted();

    // ---- Opening and closing -------------------------------------------------------------------
    void EnableHud() override;
    void DisableHud() override;
    bool IsEnable() const { return m_IsEnable; }

    // ---- The dialog's two events ---------------------------------------------------------------
    void RegisterSpeedUpHub(Engine::Delegate<void(bool)> callback);
    void UnRegisterSpeedUpHub(const Engine::Delegate<void(bool)>& callback);
    void RegisterSpeedUpTime(Engine::Delegate<void(std::string_view)> callback);
    void UnRegisterSpeedUpTime(const Engine::Delegate<void(std::string_view)>& callback);

    // ---- State (tests and tools) ---------------------------------------------------------------
    int EffectsShown() const { return m_EffectsShown; }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Sequence UpdateTime();
    void RefuseFull();
    void UpdateTimeProcess();

    bool m_IsEnable = false;
    int m_EffectsShown = 0;
    Engine::SequenceHandle m_Handle;
    SpeedUpManagerExtension::Installed m_Front; // while awake
};
