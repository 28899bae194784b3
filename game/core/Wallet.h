#pragma once
// The one place where the player's balances change: coins and fuel ("coca", big numbers) and
// diamonds (a plain count). Each change sets the PlayerData field, saves it through its own
// writer (coins and fuel keep their throttled writes: the store is written only when the
// integer part or the unit changes, as laps pay several times a second) and announces it with
// one refresh action on the game-action bus: RefreshUICoins, RefreshUICoca or
// RefreshUIDiamonds. The HUD counters and the shop rows redraw from that one action, so a
// caller never posts it itself.
//
// A change whose display should wait for something on screen (diamonds flying to their
// counter) is made with Announce::Later; its caller then calls AnnounceChange once, when the
// flight ends.
//
// Nothing here knows a scene: the action goes through ActionManagerExtension, which does
// nothing when the scene has no bus. Main thread only, like PlayerData.
#include "game/core/BigNumber.h"
#include "game/core/CurrencyEnums.h"

#include <cstdint>

class Wallet {
public:
    enum class Announce { Now, Later };

    // Balances.
    static BigNumber Coins();
    static BigNumber Coca();
    static std::int32_t Diamonds();

    // Adding. Diamonds are kept within 0 .. the largest int32.
    static void AddCoins(BigNumber amount, Announce announce = Announce::Now);
    static void AddCoca(BigNumber amount, Announce announce = Announce::Now);
    static void AddDiamonds(std::int32_t amount, Announce announce = Announce::Now);

    // Spending: when the balance is short, false and nothing changes (no save, no action).
    // Coins and fuel compare and subtract as big numbers; diamonds compare with the price and
    // take its integer part.
    static bool TrySpendCoins(BigNumber price);
    static bool TrySpendCoca(BigNumber price);
    static bool TrySpendDiamonds(double price);
    // By currency: Ads is always paid (nothing is taken, nothing announced), Lock never. A value
    // outside the currency table is a programming error: std::invalid_argument, nothing changes.
    static bool TrySpend(CurrencyEnums::CurrencyId id, BigNumber price);

    // The refresh action of a currency (Coca, Cash or Diamonds; others announce nothing), for a
    // change made with Announce::Later.
    static void AnnounceChange(CurrencyEnums::CurrencyId id);
};
