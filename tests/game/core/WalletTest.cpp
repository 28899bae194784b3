// The wallet on a real preference store: every balance change sets the field, is saved (what a
// restart loads back) and is announced by exactly one refresh action of its currency; a spend
// that the balance does not cover changes, saves and announces nothing.
#include "tests/game/services/AppFixture.h"

#include "engine/store/PreferenceStore.h"
#include "game/core/ActionEventDispatcher.h"
#include "game/core/PlayerData.h"
#include "game/core/Wallet.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

using Action = ActionEnums::ActionID;
using Currency = CurrencyEnums::CurrencyId;

// One set of all three balances, used as the start, the expected and the actual state of a case,
// so a change to the wrong currency shows up in the same comparison.
struct Balances {
    BigNumber coins;
    BigNumber coca;
    std::int32_t diamonds = 0;
};

bool operator==(const Balances& a, const Balances& b) {
    return a.coins == b.coins && a.coca == b.coca && a.diamonds == b.diamonds;
}

// Gives readable failure messages. std::to_string prints floating values with six decimals, so
// {3.5, 1} reads (3.500000, 1) and two values that differ by less can look the same.
std::string Show(const Balances& b) {
    return "coins (" + std::to_string(b.coins.Value) + ", " + std::to_string(b.coins.Unit) + "), coca (" +
           std::to_string(b.coca.Value) + ", " + std::to_string(b.coca.Unit) + "), diamonds " +
           std::to_string(b.diamonds);
}

// Reads through the wallet's getters, so the same call serves for the live balances and, after
// Restart(), for the loaded ones.
Balances Current() {
    return {Wallet::Coins(), Wallet::Coca(), Wallet::Diamonds()};
}

// Puts a dispatcher in the scene and gives each currency's refresh action its own counter, so a
// test can tell which currency was announced and how often. GoogleTest makes a new fixture object
// for each test, so counts never carry over from one test to the next.
class WalletTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ActionEventDispatcher* bus = AddDispatcher();
        // The bus is given the address of a fixture member, so the counters have to stay alive for
        // as long as the bus can post to them.
        bus->RegisterEvent<Action::RefreshUICoins>(&coins, &ActionCounter::OnAction);
        bus->RegisterEvent<Action::RefreshUICoca>(&coca, &ActionCounter::OnAction);
        bus->RegisterEvent<Action::RefreshUIDiamonds>(&diamonds, &ActionCounter::OnAction);
    }

    // Balances as the save holds them (and as the writers' throttles remember them).
    static void Start(const Balances& b) {
        // The fields are set directly instead of through the wallet, so preparing a case posts no
        // refresh action and the counters still stand at 0 when the tested call begins.
        PlayerData::Coins = b.coins.Value;
        PlayerData::CoinUnit = b.coins.Unit;
        PlayerData::Coca = b.coca.Value;
        PlayerData::CocaUnit = b.coca.Unit;
        PlayerData::Diamonds = b.diamonds;
        // Value and unit of a currency are both in place before its save runs, so the store does
        // not receive a new value with an old unit.
        PlayerData::SaveCoins();
        PlayerData::SaveCoca();
        PlayerData::SaveDiamonds();
        // Flushes the store last. WroteSomething() looks for unsaved changes, so without this
        // flush the preparation itself would count as a write and the refusal tests would fail.
        Engine::PlayerPrefs::Save();
    }

    // Maps an action to its counter. An action without a counter gives -1, which can't equal an
    // expected count, so a case naming the wrong action fails instead of passing unnoticed.
    int Posts(Action id) const {
        switch (id) {
        case Action::RefreshUICoins:
            return coins.count;
        case Action::RefreshUICoca:
            return coca.count;
        case Action::RefreshUIDiamonds:
            return diamonds.count;
        default:
            return -1;
        }
    }
    // Used beside Posts(): if one currency has 1 post and the sum is also 1, the other two have
    // none.
    int AllPosts() const { return coins.count + coca.count + diamonds.count; }
    // Tells whether anything went to the store since its last flush, which in these tests is the
    // one at the end of Start().
    static bool WroteSomething() { return Engine::PlayerPrefs::Store().HasUnsavedChanges(); }

    ActionCounter coins;
    ActionCounter coca;
    ActionCounter diamonds;
};

// ---- changes ----------------------------------------------------------------------------------

struct ChangeCase {
    // Also becomes the last part of the generated test name, so it must be unique within the suite
    // and made of characters GoogleTest accepts there, such as letters and digits.
    const char* name;
    Balances start;
    std::function<bool()> change; // the wallet call; its result must be true
    Balances expected;
    // The single refresh action the change may post; any second post, even of the same action,
    // fails the case.
    Action announced;
};

// GoogleTest finds this overload by argument type and prints the case name; otherwise it would
// fall back to dumping the bytes of the struct.
void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

// WalletTest already brings the GoogleTest base class through its fixture, so just the parameter
// interface is added; testing::TestWithParam would bring in that base a second time.
class WalletChangeTest : public WalletTest, public testing::WithParamInterface<ChangeCase> {};

TEST_P(WalletChangeTest, ChangesSavesAndAnnouncesOnce) {
    const ChangeCase& c = GetParam();
    Start(c.start);
    // Stops the test here if the call reports failure, since the later checks describe a change
    // that was made.
    ASSERT_TRUE(c.change()) << c.name << ": the change is made";
    EXPECT_EQ(Current(), c.expected) << c.name << ": balances now " << Show(Current()) << ", expected "
                                     << Show(c.expected);
    EXPECT_EQ(Posts(c.announced), 1) << c.name << ": one refresh of the changed currency";
    EXPECT_EQ(AllPosts(), 1) << c.name << ": and no other refresh";
    EXPECT_TRUE(WroteSomething()) << c.name << ": the change went to the store";
    // From here on Current() shows what came back from the store, so a change that reached the
    // field but not the store is caught by the check below.
    Restart();
    EXPECT_EQ(Current(), c.expected) << c.name << ": a restart loads " << Show(Current()) << ", expected "
                                     << Show(c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WalletChangeTest,
                         testing::Values(ChangeCase{"AddCoins",
                                                    {{80, 0}, {5, 0}, 7},
                                                    [] {
                                                        // The add functions have no result to pass on, so
                                                        // the lambda reports true itself. Coca and diamonds
                                                        // start at non-zero values to reveal any change to
                                                        // them.
                                                        Wallet::AddCoins({80, 0});
                                                        return true;
                                                    },
                                                    {{160, 0}, {5, 0}, 7},
                                                    Action::RefreshUICoins},
                                         ChangeCase{"AddCoinsIntoTheNextUnit",
                                                    {{999000, 0}, {}, 0},
                                                    [] {
                                                        // One of unit 1 is worth 1000 of unit 0. The 999000
                                                        // therefore counts as 999 of unit 1, and adding 500
                                                        // gives 1499 of unit 1.
                                                        Wallet::AddCoins({500, 1});
                                                        return true;
                                                    },
                                                    {{1499, 1}, {}, 0},
                                                    Action::RefreshUICoins},
                                         ChangeCase{"AddCoca",
                                                    {{80, 0}, {2, 1}, 7},
                                                    [] {
                                                        // The added amount has the smaller unit: 1500 of
                                                        // unit 0 is 1.5 of unit 1, and 2 + 1.5 = 3.5. The
                                                        // fraction must survive the conversion.
                                                        Wallet::AddCoca({1500, 0});
                                                        return true;
                                                    },
                                                    {{80, 0}, {3.5, 1}, 7},
                                                    Action::RefreshUICoca},
                                         ChangeCase{"AddDiamonds",
                                                    {{80, 0}, {5, 0}, 7},
                                                    [] {
                                                        Wallet::AddDiamonds(3);
                                                        return true;
                                                    },
                                                    {{80, 0}, {5, 0}, 10},
                                                    Action::RefreshUIDiamonds},
                                         ChangeCase{"AddDiamondsStopsAtTheLargestCount",
                                                    {{}, {}, 2147483600},
                                                    [] {
                                                        // The start is 47 below the largest 32-bit signed
                                                        // integer. Adding 1000 would overflow, so the count
                                                        // stops at 2147483647, and the change is still saved
                                                        // and announced.
                                                        Wallet::AddDiamonds(1000);
                                                        return true;
                                                    },
                                                    {{}, {}, 2147483647},
                                                    Action::RefreshUIDiamonds},
                                         ChangeCase{"SpendCoins",
                                                    {{160, 0}, {5, 0}, 7},
                                                    [] {
                                                        return Wallet::TrySpendCoins({135, 0});
                                                    },
                                                    {{25, 0}, {5, 0}, 7},
                                                    Action::RefreshUICoins},
                                         ChangeCase{"SpendCoinsAcrossUnits",
                                                    {{2, 1}, {}, 0},
                                                    [] {
                                                        // 2 of unit 1 is 2000 of unit 0, and 2000 - 500
                                                        // leaves 1500. The price has a larger Value than the
                                                        // balance (500 against 2), so the units must take
                                                        // part in the comparison.
                                                        return Wallet::TrySpendCoins({500, 0});
                                                    },
                                                    {{1500, 0}, {}, 0},
                                                    Action::RefreshUICoins},
                                         ChangeCase{"SpendCoca",
                                                    {{160, 0}, {2000, 1}, 7},
                                                    [] {
                                                        return Wallet::TrySpendCoca({5, 1});
                                                    },
                                                    {{160, 0}, {1995, 1}, 7},
                                                    Action::RefreshUICoca},
                                         ChangeCase{"SpendDiamondsTakesTheIntegerPart",
                                                    {{160, 0}, {5, 0}, 7},
                                                    [] { return Wallet::TrySpendDiamonds(3.0); },
                                                    {{160, 0}, {5, 0}, 4},
                                                    Action::RefreshUIDiamonds},
                                         ChangeCase{"SpendDiamondsIgnoresTheUnit",
                                                    {{}, {}, 2},
                                                    [] {
                                                        // The price has Value 2 and Unit 5. Diamonds are a
                                                        // plain count, so only the 2 is taken and 2 - 2 = 0;
                                                        // scaling by the unit would put the price far out of
                                                        // reach.
                                                        return Wallet::TrySpend(Currency::Diamonds, {2, 5});
                                                    },
                                                    {{}, {}, 0},
                                                    Action::RefreshUIDiamonds},
                                         ChangeCase{"SpendByCurrencyCash",
                                                    {{160, 0}, {}, 0},
                                                    [] {
                                                        // Currency::Cash is paid from the coins. The price
                                                        // equals the whole balance, so this also fixes the
                                                        // boundary: an exact amount is enough and leaves 0.
                                                        return Wallet::TrySpend(Currency::Cash, {160, 0});
                                                    },
                                                    {{0, 0}, {}, 0},
                                                    Action::RefreshUICoins},
                                         ChangeCase{"SpendByCurrencyCoca",
                                                    {{}, {3, 1}, 0},
                                                    [] {
                                                        // 3 - 1 leaves 2 of unit 1, written here as the
                                                        // equal amount of 2000 of unit 0.
                                                        return Wallet::TrySpend(Currency::Coca, {1, 1});
                                                    },
                                                    {{}, {2000, 0}, 0},
                                                    Action::RefreshUICoca}),
                         [](const testing::TestParamInfo<ChangeCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- refusals ---------------------------------------------------------------------------------

struct RefusalCase {
    // There is no expected state in this struct, because a refused spend has to leave the start
    // state as it was.
    const char* name;
    Balances start;
    std::function<bool()> spend;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class WalletRefusalTest : public WalletTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(WalletRefusalTest, RefusesWhenShortAndChangesNothing) {
    const RefusalCase& c = GetParam();
    Start(c.start);
    // A non-fatal check, so that if a spend is wrongly accepted the lines below still report which
    // balances, posts or writes it caused.
    EXPECT_FALSE(c.spend()) << c.name << ": refused";
    EXPECT_EQ(Current(), c.start) << c.name << ": balances stay " << Show(c.start) << ", now "
                                  << Show(Current());
    EXPECT_EQ(AllPosts(), 0) << c.name << ": nothing announced";
    // Holds only because Start() flushed the store after preparing the balances.
    EXPECT_FALSE(WroteSomething()) << c.name << ": nothing written";
}

// Among the cases, DiamondsShortOfAFraction asks 2.5 with 2 held. The full price is compared with
// the balance: its integer part, 2, would have been covered.
INSTANTIATE_TEST_SUITE_P(
    Cases, WalletRefusalTest,
    testing::Values(
        RefusalCase{"CoinsOneShort",
                    {{134, 0}, {1e6, 0}, 1000},
                    [] {
                        // One coin is missing while coca and diamonds are plentiful, so the other
                        // currencies must not make up for it.
                        return Wallet::TrySpendCoins({135, 0});
                    }},
        RefusalCase{"CoinsOfASmallerUnit",
                    {{999999, 0}, {}, 0},
                    [] {
                        // 1001 of unit 1 is 1001000 of unit 0, just more than the 999999 held.
                        // Comparing the Values alone, 999999 against 1001, would accept the spend.
                        return Wallet::TrySpendCoins({1001, 1});
                    }},
        RefusalCase{"CocaShort",
                    {{1e6, 0}, {4, 1}, 1000},
                    [] {
                        return Wallet::TrySpendCoca({5, 1});
                    }},
        RefusalCase{"DiamondsShort", {{1e6, 0}, {1e6, 0}, 2}, [] { return Wallet::TrySpendDiamonds(3.0); }},
        RefusalCase{"DiamondsShortOfAFraction", {{}, {}, 2}, [] { return Wallet::TrySpendDiamonds(2.5); }},
        RefusalCase{"LockedNeverSells",
                    {{1e6, 0}, {1e6, 0}, 1000},
                    [] {
                        // A price of zero is within any balance, so the refusal has to come from
                        // the currency itself.
                        return Wallet::TrySpend(Currency::Lock, {0, 0});
                    }}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// ---- the rest ---------------------------------------------------------------------------------

TEST_F(WalletTest, AdvertisementPricesTakeNothingAndAnnounceNothing) {
    Start({{10, 0}, {10, 0}, 10});
    // The price is far above each balance of 10, so the true result can't come from a comparison
    // with them.
    EXPECT_TRUE(Wallet::TrySpend(Currency::Ads, {1e9, 9})) << "an advertisement row is always paid";
    EXPECT_EQ(Current(), (Balances{{10, 0}, {10, 0}, 10})) << "by the advertisement, not the balances";
    EXPECT_EQ(AllPosts(), 0) << "no balance changed, so none is announced";
    EXPECT_FALSE(WroteSomething()) << "nothing written";
}

TEST_F(WalletTest, AnUnknownCurrencyIsAProgrammingErrorThatChangesNothing) {
    Start({{10, 0}, {10, 0}, 10});
    // The cast makes a value that is no named currency. It must throw instead of returning false,
    // because false is the ordinary answer for a balance that is too small.
    EXPECT_THROW(Wallet::TrySpend(static_cast<Currency>(7), {1, 0}), std::invalid_argument)
        << "a value outside the currency table";
    EXPECT_EQ(Current(), (Balances{{10, 0}, {10, 0}, 10})) << "balances unchanged";
    EXPECT_EQ(AllPosts(), 0) << "nothing announced";
}

TEST_F(WalletTest, AFractionOfACoinIsAnnouncedButWrittenWithTheNextWholeCoin) {
    // Start() also saves 10.3, so the coin save remembers an integer part of 10, against which the
    // next additions are measured.
    Start({{10.3, 0}, {}, 0});
    Wallet::AddCoins({0.4, 0});
    EXPECT_EQ(coins.count, 1) << "the change is announced";
    EXPECT_FALSE(WroteSomething()) << "10.3 -> 10.7 keeps the integer part: the store is not written";
    // 10.7 + 0.3 brings the integer part from 10 to 11, which lets the write through.
    Wallet::AddCoins({0.3, 0});
    EXPECT_EQ(coins.count, 2) << "one announcement per change";
    EXPECT_TRUE(WroteSomething()) << "reaching 11 writes the coins";
    EXPECT_EQ(Engine::PlayerPrefs::GetString(PlayerData::KeyCoins), "11") << "the value as float text";
}

TEST_F(WalletTest, AnnouncingLaterSavesAtOnceAndAnnouncesOnceWhenAsked) {
    Start({{}, {}, 4});
    // Later holds back just the refresh action; the field and the store change inside this call.
    // The caller then owes an AnnounceChange(), or listeners are not told of the new balance.
    Wallet::AddDiamonds(5, Wallet::Announce::Later);
    EXPECT_EQ(Wallet::Diamonds(), 9) << "the balance changed";
    EXPECT_EQ(AllPosts(), 0) << "not announced yet (the diamonds are still flying)";
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(PlayerData::KeyDiamonds), 9) << "but already saved";
    Wallet::AnnounceChange(Currency::Diamonds);
    EXPECT_EQ(diamonds.count, 1) << "one announcement when they arrive";
    EXPECT_EQ(AllPosts(), 1) << "of diamonds only";
    // Ads and Lock have no counter here, but AllPosts() would still rise from 1 if either were
    // mapped to the refresh of a real balance.
    Wallet::AnnounceChange(Currency::Ads);
    Wallet::AnnounceChange(Currency::Lock);
    EXPECT_EQ(AllPosts(), 1) << "currencies without a balance announce nothing";
}

TEST_F(WalletTest, WithoutABusChangesAreStillSaved) {
    // Comes before the change, so the wallet finds no dispatcher when it wants to announce. The
    // counters belong to the fixture, not the scene, and can still be read afterwards.
    Engine::SceneManager::Reset(); // the scene and its bus are gone
    Start({{80, 0}, {}, 0});
    Wallet::AddCoins({80, 0});
    EXPECT_EQ(Wallet::Coins(), BigNumber(160, 0)) << "changed";
    EXPECT_EQ(coins.count, 0) << "no bus, no announcement";
    // Reloads the balances, so the next check depends on the stored value and not on the field
    // that AddCoins set.
    Restart();
    EXPECT_EQ(Wallet::Coins(), BigNumber(160, 0)) << "and saved";
}

} // namespace
