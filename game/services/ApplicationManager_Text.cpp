#include "game/services/ApplicationManager.h"

#include "game/core/Helper.h"
#include "game/core/Unit.h"

namespace {
const Unit& UnitsOrNone(const Unit* units) {
    static const Unit none;
    return units != nullptr ? *units : none;
}
} // namespace

std::string ApplicationManager::AppendFromUnit(int value, std::int32_t unit) {
    return AppendFromUnit(static_cast<double>(value), unit);
}

std::string ApplicationManager::AppendFromUnit(float value, std::int32_t unit) {
    return AppendFromUnit(static_cast<double>(value), unit);
}

std::string ApplicationManager::AppendFromUnit(double value, std::int32_t unit) {
    m_Builder.clear();
    Helper::AppendNumberText(m_Builder, value, unit, UnitsOrNone(_Unit));
    return m_Builder;
}

std::string_view ApplicationManager::GetUnit(std::int32_t unit) const {
    return UnitsOrNone(_Unit).GetExtensionWithIndex(unit);
}

const std::string& ApplicationManager::GetPlayerCoinsText(double value, std::int32_t unit) {
    return CachedText(value, unit, _CoinsUpdate, _CoinsUnit, _CoinsText);
}

const std::string& ApplicationManager::GetPlayerCocaText(double value, std::int32_t unit) {
    return CachedText(value, unit, _CocaUpdate, _CocaUnit, _CocaText);
}

const std::string& ApplicationManager::CachedText(double value, std::int32_t unit, double& cachedValue,
                                                  std::int32_t& cachedUnit, std::string& cachedText) {
    // Keyed on the number as shown (rounded, halves to even), so a value crossing .5 gets its new
    // text at once while every other change of the fraction costs nothing.
    if (!cachedText.empty() && unit == cachedUnit &&
        Helper::RoundHalfToEven(value) == Helper::RoundHalfToEven(cachedValue))
        return cachedText;
    m_Builder.clear();
    Helper::AppendNumberText(m_Builder, value, unit, UnitsOrNone(_Unit));
    cachedValue = value;
    cachedUnit = unit;
    // Assigning into the kept string reuses its capacity: no allocation once it has grown.
    cachedText.assign(m_Builder);
    return cachedText;
}
