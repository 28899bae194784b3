#pragma once
// The earnings keeper of the race line: the sum of the per-second earnings of all racers (the
// displayed rate) and the lap payouts. One per scene (Singleton).
//
// A lap payout starts at the path runner's LapCompleted: the coins of the lap (ProfitPerSec x
// PerCircleTime of the item, raised by the bonuses) are announced with their display text
// through LapPaid, so that the board can show them at the finish, then added to the balance,
// and the payout sound plays.
//
// The base pair is the plain sum of the racers' ProfitPerSec; the real pair is the base raised
// by the equipment earning bonus (percentPlus) and by the multiplied-coin reward
// (Contains::MultiRewardCoins). Coins are earned only at lap completions; the per-second rate
// is for display and for the offline earnings, and it leaves out the speed-up factor.
#include "engine/core/MulticastDelegate.h"
#include "engine/scene/Singleton.h"
#include "game/core/BigNumber.h"
#include "game/core/ItemNodeData.h"
#include "engine/scene/WeakRef.h"
#include "game/core/ItemNodeData.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class GameMovingManager;
class Unit;

class EarningManager : public Singleton<EarningManager> {
public:
    EarningManager() = default;
    EarningManager(const EarningManager&) = delete;

    // Scene data: the suffixes of the rate and payout texts.
    const Unit* _Units = nullptr;

    // Equipment earning bonus, a fraction (0.25 = 25 %).
    float percentPlus = 0.0f;

    // Racers joining and leaving the rate; leaving removes one racer of the definition's level
    // (nothing when there is none).
    void RegisterData(const ItemNodeData* definition);
    void UnRegisterData(const ItemNodeData* definition);

    // An amount raised by the equipment bonus and the multiplied-coin reward.
    BigNumber GetRealEarning(BigNumber amount) const;
    // Adds coins to the balance through the Wallet (saved, and announced to the HUD and the
    // shop).
    void UpdateEarning(double coins, std::int32_t unit);
    void SetCoins(double coins, std::int32_t unit);

    // One lap of a racer of that definition is done: its coins are paid.
    void OnLapCompleted(const ItemNodeData* definition);
    // A lap's payout, as display text, before the coins are added.
    Engine::MulticastDelegate<void(std::string_view)> LapPaid;

    // The real rate and its display text.
    BigNumber RealProfit() const { return _RealProfitPerSec; }
    double ProfitPerSec() const { return _RealProfitPerSec.Value; }
    std::int32_t ProfitUnit() const { return _RealProfitPerSec.Unit; }
    const std::string& GetProfitPerSec();

    // Re-reads the equipment bonus and recomputes the real rate (creation, and the game action
    // UpdateEarningCoins).
    void OnUpdateEarningCoins();

    // State (tests and tools).
    int GetRacerCount() const { return static_cast<int>(_DataInMining.size()); }
    double BaseProfitPerSec() const { return _ProfitPerSec.Value; }
    std::int32_t BaseProfitUnit() const { return _ProfitPerSec.Unit; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RecomputeRealEarning();

    Engine::WeakRef<GameMovingManager> m_Runner; // whose laps are paid
    std::string m_PayoutText;                    // reused for every lap's text
    std::vector<const ItemNodeData*> _DataInMining;
    BigNumber _ProfitPerSec;
    BigNumber _RealProfitPerSec;
    std::string m_RateText;
};
