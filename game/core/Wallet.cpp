/*
 * Changes the player's balances, which live in PlayerData; the wallet holds no copy. Each change
 * goes through a setter that stores and saves the balance, and an announcement follows on the
 * action bus. Spending first compares the price with the balance and changes nothing when it
 * refuses.
 */
#include "game/core/Wallet.h"

#include "game/core/ActionManagerExtension.h"
#include "game/core/PlayerData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// The poster's identity on the bus (it only names the caller).
const char kOwner = 0;

template <ActionEnums::ActionID id> void Post() {
    ActionManagerExtension::PostActionEvent<id>(&kOwner);
}

// Value and unit together make one amount, so both are written before the save.
void SetCoins(BigNumber coins) {
    PlayerData::Coins = coins.Value;
    PlayerData::CoinUnit = coins.Unit;
    PlayerData::SaveCoins();
}

void SetCoca(BigNumber coca) {
    PlayerData::Coca = coca.Value;
    PlayerData::CocaUnit = coca.Unit;
    PlayerData::SaveCoca();
}

void SetDiamonds(std::int32_t diamonds) {
    PlayerData::Diamonds = diamonds;
    PlayerData::SaveDiamonds();
}

} // namespace

BigNumber Wallet::Coins() {
    return {PlayerData::Coins, PlayerData::CoinUnit};
}

BigNumber Wallet::Coca() {
    return {PlayerData::Coca, PlayerData::CocaUnit};
}

std::int32_t Wallet::Diamonds() {
    return PlayerData::Diamonds;
}

void Wallet::AddCoins(BigNumber amount, Announce announce) {
    // Stored before the announcement, so that listeners read the new balance. Without
    // Announce::Now no event is posted here.
    SetCoins(Coins() + amount);
    if (announce == Announce::Now)
        AnnounceChange(CurrencyEnums::CurrencyId::Cash);
}

void Wallet::AddCoca(BigNumber amount, Announce announce) {
    SetCoca(Coca() + amount);
    if (announce == Announce::Now)
        AnnounceChange(CurrencyEnums::CurrencyId::Coca);
}

void Wallet::AddDiamonds(std::int32_t amount, Announce announce) {
    // Summed in 64 bits, since two int32 values can overflow int32.
    const std::int64_t sum = static_cast<std::int64_t>(PlayerData::Diamonds) + amount;
    // The balance stays between 0 and the int32 maximum: 20 plus -50 gives 0, and 2147483000 plus
    // 1000 gives 2147483647.
    SetDiamonds(static_cast<std::int32_t>(
        std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max())));
    if (announce == Announce::Now)
        AnnounceChange(CurrencyEnums::CurrencyId::Diamonds);
}

bool Wallet::TrySpendCoins(BigNumber price) {
    const BigNumber coins = Coins();
    // A price equal to the balance is accepted and leaves nothing.
    if (coins < price)
        return false;
    SetCoins(coins - price);
    AnnounceChange(CurrencyEnums::CurrencyId::Cash);
    return true;
}

bool Wallet::TrySpendCoca(BigNumber price) {
    const BigNumber coca = Coca();
    if (coca < price)
        return false;
    SetCoca(coca - price);
    AnnounceChange(CurrencyEnums::CurrencyId::Coca);
    return true;
}

bool Wallet::TrySpendDiamonds(double price) {
    // The full price is compared, but only its whole part is taken: at price 2.5, a balance of 2
    // is refused and a balance of 3 drops to 1.
    if (PlayerData::Diamonds < price)
        return false;
    SetDiamonds(PlayerData::Diamonds - static_cast<std::int32_t>(std::trunc(price)));
    AnnounceChange(CurrencyEnums::CurrencyId::Diamonds);
    return true;
}

// Returns true when the purchase may go ahead.
bool Wallet::TrySpend(CurrencyEnums::CurrencyId id, BigNumber price) {
    switch (id) {
    case CurrencyEnums::CurrencyId::Diamonds:
        return TrySpendDiamonds(price.Value);
    case CurrencyEnums::CurrencyId::Cash:
        return TrySpendCoins(price);
    case CurrencyEnums::CurrencyId::Coca:
        return TrySpendCoca(price);
    // Ads touches no balance and succeeds at once; Lock can never be paid.
    case CurrencyEnums::CurrencyId::Ads:
        return true;
    case CurrencyEnums::CurrencyId::Lock:
        return false;
    }
    // Reached only by an id that matches no case above, such as a number cast to the enum.
    throw std::invalid_argument("Wallet: currency id " + std::to_string(static_cast<std::int32_t>(id)) +
                                " is not a currency");
}

void Wallet::AnnounceChange(CurrencyEnums::CurrencyId id) {
    switch (id) {
    case CurrencyEnums::CurrencyId::Cash:
        Post<ActionEnums::ActionID::RefreshUICoins>();
        break;
    case CurrencyEnums::CurrencyId::Coca:
        Post<ActionEnums::ActionID::RefreshUICoca>();
        break;
    case CurrencyEnums::CurrencyId::Diamonds:
        Post<ActionEnums::ActionID::RefreshUIDiamonds>();
        break;
    // These two have no balance, so there is nothing to refresh.
    case CurrencyEnums::CurrencyId::Ads:
    case CurrencyEnums::CurrencyId::Lock:
        break;
    }
}
