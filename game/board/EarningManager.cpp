/*
 * Keeps the summed earnings of the racers and turns finished laps into coins. RegisterData and
 * UnRegisterData change the base sum, and RecomputeRealEarning derives the displayed rate from it,
 * so it has to follow each change to the base or the bonus. Payouts take a separate path: the
 * runner's LapCompleted calls OnLapCompleted, which works from the racer's definition and not from
 * either sum. Both paths go through GetRealEarning, so rate and payouts are raised by the same
 * factors.
 */
#include "game/board/EarningManager.h"

#include "game/core/ActionManagerExtension.h"
#include "game/board/BoardLinks.h"
#include "game/core/Contains.h"
#include "game/core/Helper.h"
#include "game/core/Unit.h"
#include "game/core/Wallet.h"
#include "game/core/EquipmentManagerExtension.h"
#include "game/core/PlayerData.h"
#include "game/core/AudioEnums.h"
#include "game/core/SoundManagerExtension.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/Contains.h"
#include "game/board/GameMovingManager.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"
#include "game/core/Unit.h"
#include "game/core/EquipmentManagerExtension.h"

#include <algorithm>

namespace {
constexpr std::int32_t kSoundExploseGold = static_cast<std::int32_t>(AudioEnums::SoundId::ExploseGold);
} // namespace

void EarningManager::Awake() {
    m_RateText.reserve(32);
    m_PayoutText.reserve(32);
    ActionManagerExtension::RegisterActionEvent<ActionEnums::ActionID::UpdateEarningCoins>(
        this, &EarningManager::OnUpdateEarningCoins);
    // Called directly once, so that bonus and rate are set before the first action arrives.
    OnUpdateEarningCoins();
}

void EarningManager::Start() {
    // Every component of the scene is awake by now, the path runner included.
    if (GameMovingManager* runner = GameMovingManager::InstanceLookup()) {
        // Held weakly, so that OnDestroy can tell whether the runner still exists before removing
        // the listener.
        m_Runner = runner;
        runner->LapCompleted.Add({this, &EarningManager::OnLapCompleted});
    }
}

void EarningManager::OnDestroy() {
    if (GameMovingManager* runner = m_Runner.Get())
        runner->LapCompleted.Remove({this, &EarningManager::OnLapCompleted});
    ActionManagerExtension::RemoveActionEvent<ActionEnums::ActionID::UpdateEarningCoins>(
        this, &EarningManager::OnUpdateEarningCoins);
}

void EarningManager::RegisterData(const ItemNodeData* definition) {
    if (definition == nullptr)
        return;
    // A definition is stored once per racer, so two racers of one level count twice in the sum.
    _DataInMining.push_back(definition);
    _ProfitPerSec += definition->Profit();
    RecomputeRealEarning();
}

void EarningManager::UnRegisterData(const ItemNodeData* definition) {
    if (definition == nullptr)
        return;
    // The search stops at the first match: with levels 3, 5, 5 on the line, a call for 5 leaves 3,
    // 5.
    const auto found =
        std::find_if(_DataInMining.begin(), _DataInMining.end(),
                     [definition](const ItemNodeData* d) { return d->Level == definition->Level; });
    // With no match the sum must stay untouched, or it would lose a profit that was not in it.
    if (found == _DataInMining.end())
        return;
    _DataInMining.erase(found);
    _ProfitPerSec -= definition->Profit();
    RecomputeRealEarning();
}

BigNumber EarningManager::GetRealEarning(BigNumber amount) const {
    // Both factors before one normalisation: dividing by 1000 in between would round differently.
    amount.Value *= 1.0 + static_cast<double>(percentPlus);
    // The factors multiply: 100 coins with percentPlus 0.25 and MultiRewardCoins 1 become 125,
    // then 250.
    amount.Value *= 1.0 + static_cast<double>(Contains::MultiRewardCoins);
    return amount.NormaliseUp();
}

void EarningManager::UpdateEarning(double coins, std::int32_t unit) {
    SetCoins(coins, unit);
}

void EarningManager::SetCoins(double coins, std::int32_t unit) {
    Wallet::AddCoins({coins, unit});
}

void EarningManager::OnLapCompleted(const ItemNodeData* definition) {
    if (definition == nullptr)
        return;
    // The product is taken in single precision, as the table's numbers are.
    const float lapCoins = definition->ProfitPerSec * definition->PerCircleTime;
    const BigNumber payout = GetRealEarning({static_cast<double>(lapCoins), definition->ProfitPerSecUnit});
    // The helpers append, so the previous lap's text has to go first.
    m_PayoutText.clear();
    if (_Units != nullptr)
        Helper::AppendNumberText(m_PayoutText, payout.Value, payout.Unit, *_Units);
    else
        Helper::AppendRoundedInteger(m_PayoutText, payout.Value);
    // Listeners get a view into m_PayoutText, which the next lap overwrites; one that keeps the
    // text must copy it.
    LapPaid.Invoke(m_PayoutText);
    UpdateEarning(payout.Value, payout.Unit);
    SoundManagerExtension::PlayAudioSound(this, kSoundExploseGold);
}

// The returned reference names a shared buffer that the next call rewrites.
const std::string& EarningManager::GetProfitPerSec() {
    m_RateText.clear();
    if (_Units != nullptr)
        Helper::AppendNumberText(m_RateText, _RealProfitPerSec.Value, _RealProfitPerSec.Unit, *_Units);
    else
        Helper::AppendRoundedInteger(m_RateText, _RealProfitPerSec.Value);
    return m_RateText;
}

void EarningManager::OnUpdateEarningCoins() {
    // The order counts: the rate is built on the new bonus, and the text refresh comes last so
    // that it finds the new rate.
    percentPlus = EquipmentManagerExtension::GetPercents(EquipmentEnums::AbilityId::IncreaseEarnCoins);
    RecomputeRealEarning();
    BoardLinks::UpdateTextProfitPerSec();
}

void EarningManager::RecomputeRealEarning() {
    // Starts from the base sum each time; raising the real rate again would compound the bonuses.
    _RealProfitPerSec = GetRealEarning(_ProfitPerSec);
}
