// The big-number value type: its operators are the money rules of the game (scaled addition,
// clamped subtraction, products and quotients of units, comparison by unit first), and the
// loose-pair functions of Helper give exactly the same results.
#include "game/core/BigNumber.h"
#include "game/core/Helper.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <string>

namespace {

// std::to_string prints six decimals, so two values that differ by less can look the same in a
// failure message.
std::string Show(BigNumber n) {
    return "(" + std::to_string(n.Value) + ", " + std::to_string(n.Unit) + ")";
}

// A readable test name from a case's description: letters and digits kept, the rest dropped.
template <class Case> std::string CaseName(const testing::TestParamInfo<Case>& info) {
    // GoogleTest accepts only letters, digits and underscores in a test name, and names must
    // differ within a suite. Each dropped character makes the next kept one upper case: "500K onto
    // 999999" becomes "500KOnto999999". Two descriptions that differ only in punctuation or
    // spacing at the same places would therefore clash.
    std::string name;
    bool upper = true;
    for (const char* c = info.param.name; *c != '\0'; ++c) {
        // The cast matters because passing a negative char to std::isalnum or std::toupper is
        // undefined.
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

// The unit must match exactly and only the value has a tolerance. The same amount in another unit
// fails: 1 at unit 2 is not accepted for 1000 at unit 1.
void ExpectNear(BigNumber actual, BigNumber expected, double tolerance, const std::string& what) {
    EXPECT_EQ(actual.Unit, expected.Unit)
        << what << ": unit of " << Show(actual) << ", expected " << Show(expected);
    EXPECT_NEAR(actual.Value, expected.Value, tolerance)
        << what << ": value of " << Show(actual) << ", expected " << Show(expected);
}

// ---- addition ---------------------------------------------------------------------------------

struct AddCase {
    // Serves twice: as the source of the test's name and as the label in failure messages.
    const char* name;
    BigNumber start;
    BigNumber add;
    BigNumber expected;
};

class BigNumberAddTest : public testing::TestWithParam<AddCase> {};

// Only the comparison with the table has a tolerance. The in-place operator and the Helper
// function must give the very same pair as +, to the last bit.
TEST_P(BigNumberAddTest, ScalesTheSmallerUnitAndNormalisesUp) {
    const AddCase& c = GetParam();
    const BigNumber sum = c.start + c.add;
    // The tolerance grows with the expected value: for 1100 it is 1.1e-9.
    ExpectNear(sum, c.expected, std::fabs(c.expected.Value) * 1e-12, c.name);

    BigNumber inPlace = c.start;
    inPlace += c.add;
    EXPECT_EQ(inPlace, sum) << c.name << ": += gives what + gives";

    double v = c.start.Value;
    std::int32_t u = c.start.Unit;
    Helper::AddValue(v, u, c.add.Value, c.add.Unit);
    EXPECT_EQ(BigNumber(v, u), sum) << c.name << ": Helper::AddValue gives the same pair";
}

// Worked through: 999999 at unit 0 is 999.999 at unit 1, and with 500 makes 1499.999. 500000 plus
// 600000 is above a million, so it is divided once to 1100 at unit 1. 5e12 is divided three times,
// to 5000 at unit 3. Between units 200 and 0 the smaller operand is too small to change the sum.
INSTANTIATE_TEST_SUITE_P(
    Cases, BigNumberAddTest,
    testing::Values(AddCase{"500K onto 999999", {999999, 0}, {500, 1}, {500 + 999999 * 0.001, 1}},
                    AddCase{"600000 plus 500000 crosses a million", {500000, 0}, {600000, 0}, {1100, 1}},
                    AddCase{"smaller operand scaled", {2000, 2}, {5000, 1}, {2005, 2}},
                    AddCase{"equal units", {1.5, 0}, {2.25, 0}, {3.75, 0}},
                    AddCase{"several units up at once", {0, 0}, {5e12, 0}, {5000, 3}},
                    AddCase{"far smaller operand vanishes", {2000, 200}, {1, 0}, {2000, 200}},
                    AddCase{"a lap onto a fresh balance", {80, 0}, {40, 0}, {120, 0}}),
    CaseName<AddCase>);

// A plain test beside the table, for the optional last argument that the table does not use. Here
// times is 3 * 3600 * 0.5 = 5400, and 10 * 5400 = 54000 stays below a million, so the unit remains
// 0.
TEST(BigNumberAddTest, TimesIsTheOperandsValueMultipliedFirst) {
    double v = 0;
    std::int32_t u = 0;
    Helper::AddValue(v, u, 10, 0, 3 * 3600 * 0.5);
    EXPECT_EQ(BigNumber(v, u), BigNumber(0, 0) + BigNumber(10 * (3 * 3600 * 0.5), 0))
        << "AddValue with times adds (value x times, unit)";
    EXPECT_EQ(BigNumber(v, u), BigNumber(54000, 0)) << "10 a second for an hour and a half";
}

// ---- subtraction ------------------------------------------------------------------------------

struct MinusCase {
    const char* name;
    BigNumber from;
    BigNumber minus;
    BigNumber expected;
};

class BigNumberMinusTest : public testing::TestWithParam<MinusCase> {};

// A result below zero becomes (0, 0), so a balance cannot go negative through subtraction.
TEST_P(BigNumberMinusTest, SubtractsOrClampsToZeroAndNormalisesDown) {
    const MinusCase& c = GetParam();
    const BigNumber difference = c.from - c.minus;
    // The fixed 1e-9 is added because several cases expect 0, for which a purely relative
    // tolerance would be 0 too.
    ExpectNear(difference, c.expected, std::fabs(c.expected.Value) * 1e-9 + 1e-9, c.name);

    BigNumber inPlace = c.from;
    inPlace -= c.minus;
    EXPECT_EQ(inPlace, difference) << c.name << ": -= gives what - gives";

    // Starting from -1 shows that both outputs are written even when the result is zero; starting
    // from 0 would hide a missing write.
    double out = -1;
    std::int32_t unit = -1;
    Helper::MinusValue(c.from.Value, c.from.Unit, c.minus.Value, c.minus.Unit, out, unit);
    EXPECT_EQ(BigNumber(out, unit), difference) << c.name << ": Helper::MinusValue gives the same pair";
}

// Worked through: 999 at unit 0 is 0.999 at unit 1, and 1.5 - 0.999 = 0.501 becomes 501 at unit 0.
// Seven units apart the subtrahend is dropped, and 2 at unit 7 is still rewritten as 2000 at unit
// 6. Five units apart, 1e6 counts as 1e-9, just enough to bring 1000 below the limit and the
// result down to unit 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, BigNumberMinusTest,
    testing::Values(MinusCase{"same unit", {2000, 1}, {5, 1}, {1995, 1}},
                    MinusCase{"larger unit subtrahend gives zero", {2000, 1}, {3, 2}, {0, 0}},
                    MinusCase{"subtrahend 7 units smaller is ignored", {2, 7}, {1, 0}, {2000, 6}},
                    MinusCase{"borrow into the lower unit", {1.5, 1}, {999, 0}, {501, 0}},
                    MinusCase{"negative result gives zero", {10, 0}, {11, 0}, {0, 0}},
                    MinusCase{"exactly zero", {10, 0}, {10, 0}, {0, 0}},
                    MinusCase{
                        "5 units apart still counts", {1000, 5}, {1e6, 0}, {(1000 - 1e6 * 1e-15) * 1000, 4}},
                    MinusCase{"a purchase from 160 coins", {160, 0}, {135, 0}, {25, 0}}),
    CaseName<MinusCase>);

// ---- products, quotients, scaling --------------------------------------------------------------

struct ProductCase {
    const char* name;
    BigNumber a;
    BigNumber b;
    BigNumber product;  // a * b
    BigNumber quotient; // a / b
};

class BigNumberProductTest : public testing::TestWithParam<ProductCase> {};

// Products add the units and quotients subtract them; the value is then brought into range.
TEST_P(BigNumberProductTest, MultipliesAndDividesValuesAndCombinesUnits) {
    const ProductCase& c = GetParam();
    const BigNumber product = c.a * c.b;
    const BigNumber quotient = c.a / c.b;
    // Where 0 is expected this tolerance is 0 as well, so the zero case must match exactly.
    ExpectNear(product, c.product, std::fabs(c.product.Value) * 1e-12, std::string(c.name) + " product");
    ExpectNear(quotient, c.quotient, std::fabs(c.quotient.Value) * 1e-12, std::string(c.name) + " quotient");

    double v = -1;
    std::int32_t u = -1;
    // The argument order differs between the two helpers: this one takes its outputs first,
    // GetTimesValue takes them last.
    Helper::GetRealExchangeCoins(v, u, c.a.Value, c.a.Unit, c.b.Value, c.b.Unit);
    EXPECT_EQ(BigNumber(v, u), product) << c.name << ": Helper::GetRealExchangeCoins gives the same pair";
    Helper::GetTimesValue(c.a.Value, c.a.Unit, c.b.Value, c.b.Unit, v, u);
    EXPECT_EQ(BigNumber(v, u), quotient) << c.name << ": Helper::GetTimesValue gives the same pair";
}

// Worked through: 5000 at unit 1 times 10000 is 5e7, divided once to 50000 at unit 2; the quotient
// 0.5 at unit 1 becomes 500 at unit 0. A product is only normalised up, so 6 at unit 3 stays as it
// is and a zero product keeps unit 2, while a zero quotient drops to unit 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BigNumberProductTest,
    testing::Values(ProductCase{"fuel at a coin price", {2.5, 0}, {10000, 0}, {25000, 0}, {0.00025, 0}},
                    ProductCase{"product normalised up", {5000, 1}, {10000, 0}, {50000, 2}, {500, 0}},
                    ProductCase{"units subtract", {3000, 2}, {2, 1}, {6000, 3}, {1500, 1}},
                    ProductCase{"quotient normalised down", {3, 2}, {2, 1}, {6, 3}, {1500, 0}},
                    ProductCase{"zero over anything is zero at unit 0", {0, 0}, {5, 2}, {0, 2}, {0, 0}}),
    CaseName<ProductCase>);

TEST(BigNumberScaleTest, AFactorMultipliesTheValueAndNormalisesUp) {
    BigNumber price{900000, 0};
    price *= 1.5;
    EXPECT_EQ(price, BigNumber(1350, 1)) << "1 350 000 is 1350K";

    double v = 900000;
    std::int32_t u = 0;
    v *= 1.5;
    Helper::FixUnit(v, u);
    EXPECT_EQ(BigNumber(v, u), price) << "the same as multiplying a loose value and FixUnit";
    EXPECT_EQ(BigNumber(100, 0) * 1.5, BigNumber(150, 0)) << "a small product keeps unit 0";
}

// ---- normalising ------------------------------------------------------------------------------

TEST(BigNumberNormaliseTest, UpDividesWhileAboveAMillionDownMultipliesWhileBelowAThousand) {
    // Two divisions by 1000, 2.5e9 to 2.5e6 to 2500, each raising the unit by one.
    EXPECT_EQ(BigNumber(2.5e9, 1).NormaliseUp(), BigNumber(2500, 3)) << "2.5e9 at unit 1 is 2500 at unit 3";
    EXPECT_EQ(BigNumber(0.5, 2).NormaliseDown(), BigNumber(500000, 0)) << "0.5 at unit 2 is 500000 at unit 0";
    // The limit is strict: only a value above a million is divided.
    EXPECT_EQ(BigNumber(1e6, 0).NormaliseUp(), BigNumber(1e6, 0)) << "a million itself stays";
    EXPECT_EQ(BigNumber(999, 0).NormaliseDown(), BigNumber(999, 0)) << "unit 0 stops the loop";
    // Zero needs a rule of its own, since multiplying it by 1000 never brings it up to a thousand.
    EXPECT_EQ(BigNumber(0, -3).NormaliseDown(), BigNumber(0, 0)) << "zero is (0, 0)";
    // A negative value is below a thousand too, but multiplying would only take it further away.
    EXPECT_EQ(BigNumber(-5, 2).NormaliseDown(), BigNumber(-5, 2)) << "a negative value is left alone";
    const double inf = std::numeric_limits<double>::infinity();
    // Infinity divided by 1000 is still infinity, so the loop cannot rely on the value coming
    // down.
    EXPECT_EQ(BigNumber(inf, 0).NormaliseUp(), BigNumber(inf, 0)) << "infinity does not divide forever";
    EXPECT_EQ(BigNumber(2000, std::numeric_limits<std::int32_t>::max()).NormaliseUp().Unit,
              std::numeric_limits<std::int32_t>::max())
        << "the unit stops at its largest value";

    float f = 2.0f;
    std::int32_t fu = 1;
    // This static form changes both arguments in place: 2 at unit 1 becomes 2000 at unit 0.
    BigNumber::NormaliseDown(f, fu);
    EXPECT_FLOAT_EQ(f, 2000.0f) << "the 32-bit variant normalises the same way";
    EXPECT_EQ(fu, 0) << "unit of the 32-bit variant";
}

// ---- comparison -------------------------------------------------------------------------------

struct CompareCase {
    const char* name;
    BigNumber a;
    BigNumber b;
    // Stored apart from the next field because one is not simply the opposite of the other: with a
    // NaN both are false.
    bool smaller;        // a < b
    bool equalOrGreater; // a >= b
};

class BigNumberCompareTest : public testing::TestWithParam<CompareCase> {};

TEST_P(BigNumberCompareTest, DecidesByUnitThenValue) {
    const CompareCase& c = GetParam();
    EXPECT_EQ(c.a < c.b, c.smaller) << c.name << ": " << Show(c.a) << " < " << Show(c.b);
    EXPECT_EQ(c.a >= c.b, c.equalOrGreater) << c.name << ": " << Show(c.a) << " >= " << Show(c.b);
    EXPECT_EQ(c.b > c.a, c.smaller) << c.name << ": > is < turned round";
    EXPECT_EQ(c.b <= c.a, c.equalOrGreater) << c.name << ": <= is >= turned round";
    EXPECT_EQ(Helper::IsSmaller(c.a.Value, c.a.Unit, c.b.Value, c.b.Unit), c.smaller)
        << c.name << ": Helper::IsSmaller";
    // Holds when the first pair is at least the second, so a balance of 160 against a price of 135
    // gives true. Swapping the arguments turns the question round.
    EXPECT_EQ(Helper::IsEqualOrSmaller(c.a.Value, c.a.Unit, c.b.Value, c.b.Unit), c.equalOrGreater)
        << c.name << ": Helper::IsEqualOrSmaller (balance first, price second)";
}

// The unit decides before the value is looked at: 1 at unit 3 counts as larger than 999999 at unit
// 2, although written at unit 2 it would be just 1000. The order follows the real amounts when
// both pairs are normalised.
INSTANTIATE_TEST_SUITE_P(
    Cases, BigNumberCompareTest,
    testing::Values(CompareCase{"smaller unit wins over a larger value", {999, 1}, {1, 2}, true, false},
                    CompareCase{"equal", {5, 1}, {5, 1}, false, true},
                    CompareCase{"same unit smaller value", {4, 1}, {5, 1}, true, false},
                    CompareCase{"same unit larger value", {6, 1}, {5, 1}, false, true},
                    CompareCase{"larger unit", {1, 3}, {999999, 2}, false, true},
                    CompareCase{"80 coins against a price of 135", {80, 0}, {135, 0}, true, false},
                    CompareCase{"160 coins against a price of 135", {160, 0}, {135, 0}, false, true},
                    CompareCase{"not a number is neither smaller nor covering",
                                {std::numeric_limits<double>::quiet_NaN(), 0},
                                {1, 0},
                                false,
                                false}),
    CaseName<CompareCase>);

// Equality compares the pair, not the amount, so both sides must be in the same normalised form
// before == can be used to ask whether two amounts are equal.
TEST(BigNumberCompareTest, EqualityNeedsTheSameValueAndUnit) {
    EXPECT_TRUE(BigNumber(5, 1) == BigNumber(5, 1)) << "same pair";
    EXPECT_FALSE(BigNumber(5, 1) == BigNumber(5000, 0))
        << "the same amount written in another unit is another pair";
    EXPECT_TRUE(BigNumber(7) == BigNumber(7, 0)) << "a plain value is unit 0";
}

} // namespace
