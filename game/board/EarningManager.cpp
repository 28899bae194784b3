#include "game/board/EarningManager.h"

#include "game/app/AudioEnums.h"
#include "game/app/SoundManagerExtension.h"
#include "game/board/ActionManagerExtension.h"
#include "game/board/BoardLinks.h"
#include "game/board/Contains.h"
#include "game/board/GameMovingManager.h"
#include "game/board/Helper.h"
#include "game/board/PlayerData.h"
#include "game/board/Unit.h"
#include "game/features/EquipmentManagerExtension.h"

#include <algorithm>

namespace {
constexpr std::int32_t kSoundExploseGold = static_cast<std::int32_t>(AudioEnums::SoundId::ExploseGold);
} // namespace

void EarningManager::Awake() {
    m_RateText.reserve(32);
    m_PayoutText.reserve(32);
    ActionManagerExtension::RegisterActionEvent(
        this, ActionEnums::ActionID::UpdateEarningCoins,
        Engine::AnyDelegate(this, &EarningManager::OnUpdateEarningCoins));
    OnUpdateEarningCoins({});
}

void EarningManager::Start() {
    // Every component of the scene is awake by now, the path runner included.
    if (GameMovingManager* runner = GameMovingManager::InstanceLookup()) {
        m_Runner = runner;
        runner->LapCompleted.Add({this, &EarningManager::OnLapCompleted});
    }
}

void EarningManager::OnDestroy() {
    if (GameMovingManager* runner = m_Runner.Get())
        runner->LapCompleted.Remove({this, &EarningManager::OnLapCompleted});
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

void EarningManager::OnLapCompleted(const ItemNodeData* definition) {
    if (definition == nullptr)
        return;
    // The product is taken in single precision, as the table's numbers are.
    const float lapCoins = definition->ProfitPerSec * definition->PerCircleTime;
    double value = static_cast<double>(lapCoins);
    std::int32_t unit = definition->ProfitPerSecUnit;
    GetRealEarning(value, unit);
    m_PayoutText.clear();
    if (_Units != nullptr)
        Helper::AppendNumberText(m_PayoutText, value, unit, *_Units);
    else
        Helper::AppendRoundedInteger(m_PayoutText, value);
    LapPaid.Invoke(m_PayoutText);
    UpdateEarning(value, unit);
    SoundManagerExtension::PlayAudioSound(this, kSoundExploseGold);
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
