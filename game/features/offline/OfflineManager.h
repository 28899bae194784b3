#pragma once
// Offline earnings: when the game scene starts, and when the game comes back from the
// background, the player is paid for the time away -- the race line's earning rate times the
// seconds since the game was last seen running (PlayerData::_LastTimeOnline), capped by the
// largest band of OfflineData and scaled by the percent of the band of the whole hours away.
// The amount is shown on a panel (UIOfflineManager), a dialog: collect pays it, watching a
// rewarded advertisement pays it twice. Ten coins then fly to the HUD and the amount is added to
// the balance through the Wallet, and the reference time becomes now. One per scene
// (Singleton); it answers the board's OfflineManagerExtension while it is awake.
//
// Nothing is paid (and no panel opens) for a rate below 1 coin a second, an empty band table or
// less than OfflineData::MinSecondsAway away; the reference time then stays. A reference time
// in the future (the device clock was set back) pays nothing and becomes now, so that the
// player is not locked out of offline earnings until the clock catches up.
//
// The amount is paid once per opening, and only while the panel is open: an advertisement
// reward that arrives after the panel was collected, or closed by another dialog (which also
// pays), does nothing and leaves the other dialog alone. A return from the background while the
// panel is still open adds the new time away to the amount shown.
#include "engine/core/Vector3.h"
#include "engine/scene/Singleton.h"
#include "game/core/BigNumber.h"
#include "game/core/IDialog.h"
#include "game/core/OfflineManagerExtension.h"

#include <cstdint>
#include <memory>

class OfflineData;
class UIOfflineManager;

class OfflineManager : public Singleton<OfflineManager>, public IDialog, public IOfflineManager {
public:
    // Coins that fly to the HUD when the amount is paid.
    static constexpr int FlyingCoins = 10;

    OfflineManager() = default;
    OfflineManager(const OfflineManager& other); // the scene data only

    // ---- Scene data ----------------------------------------------------------------------------
    UIOfflineManager* _UiOfflineManager = nullptr;
    const OfflineData* _OfflineData = nullptr;
    Engine::Vector3 _HubCoinsPosition{-2.4f, 5.9f, 0.0f}; // coins fly here without a HUD
    std::shared_ptr<const void> _SceneData;               // keeps the band table alive

    // ---- State ---------------------------------------------------------------------------------
    double _RevenueOffline = 0.0; // the amount to pay, a big number (value, unit)
    std::int32_t _RevenueUnit = 0;
    bool IsWatchAdsCompleted = false; // the doubling advertisement has paid

    // ---- The amount ----------------------------------------------------------------------------
    // The board's call with the restored earning rate: computes the amount and opens the panel
    // when there is something to pay.
    void EnableOfflineProfit(double profitPerSec, std::int32_t profitUnit) override;

    // ---- The panel -----------------------------------------------------------------------------
    void EnableOfflineManager();  // becomes the open dialog, then EnableHud
    void DisableOfflineManager(); // the collect button: unregisters the dialog, closes and pays
    // IDialog: panel, board touch and HUD counter; closing an open panel pays.
    void EnableHud() override;
    void DisableHud() override;

    // ---- Doubling ------------------------------------------------------------------------------
    void WatchAdsForRevenue();  // asks for a rewarded advertisement (once per opening)
    void OnWatchAdsCompleted(); // its reward: doubles, closes and pays -- while the panel is open

    // Pays the amount: ten coins fly to the HUD, and on their arrival the coins are added, the
    // reference time becomes now and is saved. Without the flying-coin service or the HUD, at once.
    void UpdateValueEarned();

    // ---- State (tests and tools) ---------------------------------------------------------------
    bool IsEnable() const { return m_IsEnable; }
    BigNumber Amount() const { return {_RevenueOffline, _RevenueUnit}; }
    double SecondsPaid() const { return m_Seconds; } // the time away the amount pays for
    int TimesPaid() const { return m_TimesPaid; }    // amounts added to the balance so far

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void RefreshPanel();

    OfflineFront::Token m_FrontToken; // the board's call reaches this manager while it lives
    bool m_IsEnable = false;
    double m_Seconds = 0.0;
    int m_TimesPaid = 0;
};
