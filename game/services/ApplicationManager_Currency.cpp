#include "game/services/ApplicationManager.h"

#include "game/core/ActionManagerExtension.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"

#include <cmath>
#include <stdexcept>
#include <string>

bool ApplicationManager::IsMinusCurrency(double value, std::int32_t unit, CurrencyEnums::CurrencyId id) {
    switch (id) {
    case CurrencyEnums::CurrencyId::Diamonds:
        if (PlayerData::Diamonds < value)
            return false;
        PlayerData::Diamonds -= static_cast<std::int32_t>(std::trunc(value));
        PlayerData::SaveDiamonds();
        ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshUIDiamonds);
        return true;
    case CurrencyEnums::CurrencyId::Cash:
        if (Helper::IsSmaller(PlayerData::Coins, PlayerData::CoinUnit, value, unit))
            return false;
        Helper::MinusValue(PlayerData::Coins, PlayerData::CoinUnit, value, unit, PlayerData::Coins,
                           PlayerData::CoinUnit);
        PlayerData::SaveCoins();
        return true;
    case CurrencyEnums::CurrencyId::Coca:
        if (Helper::IsSmaller(PlayerData::Coca, PlayerData::CocaUnit, value, unit))
            return false;
        Helper::MinusValue(PlayerData::Coca, PlayerData::CocaUnit, value, unit, PlayerData::Coca,
                           PlayerData::CocaUnit);
        PlayerData::SaveCoca();
        return true;
    case CurrencyEnums::CurrencyId::Ads:
        return true;
    case CurrencyEnums::CurrencyId::Lock:
        return false;
    }
    throw std::invalid_argument("IsMinusCurrency: currency id " +
                                std::to_string(static_cast<std::int32_t>(id)) + " is not a currency");
}
