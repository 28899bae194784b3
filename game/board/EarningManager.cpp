#include "game/board/EarningManager.h"

#include "game/core/ActionManagerExtension.h"
#include "game/board/BoardLinks.h"
#include "game/core/Contains.h"
#include "game/core/Helper.h"
#include "game/core/Unit.h"
#include "game/core/Wallet.h"
#include "game/core/EquipmentManagerExtension.h"
#include "game/core/PlayerData.h"

#include <algorithm>

void EarningManager::Awake() {
    m_RateText.reserve(32);
    ActionManagerExtension::RegisterActionEvent<ActionEnums::ActionID::UpdateEarningCoins>(
        this, &EarningManager::OnUpdateEarningCoins);
    OnUpdateEarningCoins();
}

void EarningManager::OnDestroy() {
    ActionManagerExtension::RemoveActionEvent<ActionEnums::ActionID::UpdateEarningCoins>(
        this, &EarningManager::OnUpdateEarningCoins);
}

void EarningManager::RegisterData(const ItemNodeData* definition) {
    if (definition == nullptr)
        return;
    _DataInMining.push_back(definition);
    _ProfitPerSec += definition->Profit();
    RecomputeRealEarning();
}

void EarningManager::UnRegisterData(const ItemNodeData* definition) {
    if (definition == nullptr)
        return;
    const auto found =
        std::find_if(_DataInMining.begin(), _DataInMining.end(),
                     [definition](const ItemNodeData* d) { return d->Level == definition->Level; });
    if (found == _DataInMining.end())
        return;
    _DataInMining.erase(found);
    _ProfitPerSec -= definition->Profit();
    RecomputeRealEarning();
}

BigNumber EarningManager::GetRealEarning(BigNumber amount) const {
    // Both factors before one normalisation: dividing by 1000 in between would round differently.
    amount.Value *= 1.0 + static_cast<double>(percentPlus);
    amount.Value *= 1.0 + static_cast<double>(Contains::MultiRewardCoins);
    return amount.NormaliseUp();
}

void EarningManager::UpdateEarning(double coins, std::int32_t unit) {
    SetCoins(coins, unit);
}

void EarningManager::SetCoins(double coins, std::int32_t unit) {
    Wallet::AddCoins({coins, unit});
}

const std::string& EarningManager::GetProfitPerSec() {
    m_RateText.clear();
    if (_Units != nullptr)
        Helper::AppendNumberText(m_RateText, _RealProfitPerSec.Value, _RealProfitPerSec.Unit, *_Units);
    else
        Helper::AppendRoundedInteger(m_RateText, _RealProfitPerSec.Value);
    return m_RateText;
}

void EarningManager::OnUpdateEarningCoins() {
    percentPlus = EquipmentManagerExtension::GetPercents(EquipmentEnums::AbilityId::IncreaseEarnCoins);
    RecomputeRealEarning();
    BoardLinks::UpdateTextProfitPerSec();
}

void EarningManager::RecomputeRealEarning() {
    _RealProfitPerSec = GetRealEarning(_ProfitPerSec);
}
