#include "game/board/EarningManager.h"

#include "game/core/ActionManagerExtension.h"
#include "game/board/BoardLinks.h"
#include "game/core/Contains.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"
#include "game/core/Unit.h"
#include "game/core/EquipmentManagerExtension.h"

#include <algorithm>

void EarningManager::Awake() {
    m_RateText.reserve(32);
    ActionManagerExtension::RegisterActionEvent(
        this, ActionEnums::ActionID::UpdateEarningCoins,
        Engine::AnyDelegate(this, &EarningManager::OnUpdateEarningCoins));
    OnUpdateEarningCoins({});
}

void EarningManager::OnDestroy() {
    ActionManagerExtension::RemoveActionEvent(
        this, ActionEnums::ActionID::UpdateEarningCoins,
        Engine::AnyDelegate(this, &EarningManager::OnUpdateEarningCoins));
}

void EarningManager::RegisterData(const ItemNodeData* definition) {
    if (definition == nullptr)
        return;
    _DataInMining.push_back(definition);
    Helper::AddValue(_ProfitPerSec, _ProfitUnit, definition->ProfitPerSec, definition->ProfitPerSecUnit);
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
    Helper::MinusValue(_ProfitPerSec, _ProfitUnit, definition->ProfitPerSec, definition->ProfitPerSecUnit,
                       _ProfitPerSec, _ProfitUnit);
    RecomputeRealEarning();
}

void EarningManager::GetRealEarning(double& value, std::int32_t& unit) const {
    value *= 1.0 + static_cast<double>(percentPlus);
    value *= 1.0 + static_cast<double>(Contains::MultiRewardCoins);
    Helper::FixUnit(value, unit);
}

void EarningManager::UpdateEarning(double coins, std::int32_t unit) {
    SetCoins(coins, unit);
}

void EarningManager::SetCoins(double coins, std::int32_t unit) {
    Helper::AddValue(PlayerData::Coins, PlayerData::CoinUnit, coins, unit);
    PlayerData::SaveCoins();
    BoardLinks::UpdateTextCoins(false);
}

const std::string& EarningManager::GetProfitPerSec() {
    m_RateText.clear();
    if (_Units != nullptr)
        Helper::AppendNumberText(m_RateText, _RealProfitPerSec, _RealProfitUnit, *_Units);
    else
        Helper::AppendRoundedInteger(m_RateText, _RealProfitPerSec);
    return m_RateText;
}

void EarningManager::OnUpdateEarningCoins(const std::any& payload) {
    (void)payload;
    percentPlus = EquipmentManagerExtension::GetPercents(EquipmentEnums::AbilityId::IncreaseEarnCoins);
    RecomputeRealEarning();
    BoardLinks::UpdateTextProfitPerSec();
}

void EarningManager::RecomputeRealEarning() {
    _RealProfitPerSec = _ProfitPerSec;
    _RealProfitUnit = _ProfitUnit;
    GetRealEarning(_RealProfitPerSec, _RealProfitUnit);
}
