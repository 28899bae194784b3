/*
 * Checks the arithmetic on large numbers held as a value and a unit, where one unit up stands for
 * a factor of 1000. Sums and products are normalised up, dividing by 1000 while the value is too
 * large; differences and quotients are normalised down, multiplying by 1000 while the value is
 * small and the unit is above 0. Results come back through reference parameters, so value and unit
 * have to be read as a pair. Comparisons look at the unit first and do not convert the values.
 * Table cases feed the parameterised tests, and single tests cover the normalising loops and their
 * end conditions.
 */
#include "game/core/Helper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Pair {
    double v;
    std::int32_t u;
};

struct AddCase {
    const char* name;
    Pair start;
    Pair add;
    // Factor applied to the added operand only, not to the starting balance.
    double times;
    Pair expected;
};

class HelperAddValueTest : public testing::TestWithParam<AddCase> {};

TEST_P(HelperAddValueTest, AddsScaledOperandAndNormalisesUp) {
    const AddCase& c = GetParam();
    double v = c.start.v;
    std::int32_t u = c.start.u;
    // A factor of 1 goes through the call without the last argument, so the table covers both ways
    // of calling AddValue.
    if (c.times == 1.0)
        Helper::AddValue(v, u, c.add.v, c.add.u);
    else
        Helper::AddValue(v, u, c.add.v, c.add.u, c.times);
    EXPECT_EQ(u, c.expected.u) << c.name << ": unit";
    // The tolerance is relative to the expected value, so an expected value of 5000 allows an
    // error of 5e-9. An expected 0 would allow none at all.
    EXPECT_NEAR(v, c.expected.v, std::fabs(c.expected.v) * 1e-12) << c.name << ": value";
}

// Traces: 500000 + 600000 = 1100000 at unit 0 passes a million and becomes 1100 at unit 1; 5e12 at
// unit 0 needs three divisions to reach 5000 at unit 3; 10 times 5400 gives 54000, which stays at
// unit 0. The generated names use the index because GoogleTest does not accept spaces in test
// names; the readable name appears in the failure message.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelperAddValueTest,
    testing::Values(
        // The smaller-unit balance is scaled down to the added operand's unit.
        AddCase{"500K onto 999999", {999999, 0}, {500, 1}, 1.0, {500 + 999999 * 0.001, 1}},
        AddCase{"600000 + 500000 crosses a million", {500000, 0}, {600000, 0}, 1.0, {1100, 1}},
        AddCase{"smaller operand scaled", {2000, 2}, {5000, 1}, 1.0, {2005, 2}},
        AddCase{"equal units", {1.5, 0}, {2.25, 0}, 1.0, {3.75, 0}},
        AddCase{"times multiplies the operand", {0, 0}, {10, 0}, 3 * 3600 * 0.5, {54000, 0}},
        AddCase{"several units up at once", {0, 0}, {5e12, 0}, 1.0, {5000, 3}},
        AddCase{"far smaller operand vanishes", {2000, 200}, {1, 0}, 1.0, {2000, 200}}),
    [](const testing::TestParamInfo<AddCase>& info) { return "Case" + std::to_string(info.index); });

struct MinusCase {
    const char* name;
    Pair from;
    Pair minus;
    Pair expected;
};

class HelperMinusValueTest : public testing::TestWithParam<MinusCase> {};

TEST_P(HelperMinusValueTest, SubtractsOrClampsToZeroAndNormalisesDown) {
    const MinusCase& c = GetParam();
    // Both outputs start at -1, a result no case expects, so a call that forgot to write them
    // would fail even where zero is expected.
    double out = -1;
    std::int32_t unit = -1;
    Helper::MinusValue(c.from.v, c.from.u, c.minus.v, c.minus.u, out, unit);
    EXPECT_EQ(unit, c.expected.u) << c.name << ": unit";
    // The absolute part of the tolerance is needed for the cases that expect 0, where the relative
    // part alone would be 0.
    EXPECT_NEAR(out, c.expected.v, std::fabs(c.expected.v) * 1e-9 + 1e-9) << c.name << ": value";
}

// Traces: for the borrow, 999 at unit 0 is 0.999 at unit 1, leaving 0.501, which becomes 501 at
// unit 0. With 5 units between them, 1e6 shrinks to 1e-9, yet that brings 1000 just under a
// thousand, so the result moves to unit 4. With 7 units between them nothing is subtracted, and 2
// at unit 7 is only rewritten as 2000 at unit 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelperMinusValueTest,
    testing::Values(MinusCase{"same unit", {2000, 1}, {5, 1}, {1995, 1}},
                    MinusCase{"larger unit subtrahend gives zero", {2000, 1}, {3, 2}, {0, 0}},
                    MinusCase{"subtrahend 7 units smaller is ignored", {2, 7}, {1, 0}, {2000, 6}},
                    MinusCase{"borrow into the lower unit", {1.5, 1}, {999, 0}, {501, 0}},
                    MinusCase{"negative result gives zero", {10, 0}, {11, 0}, {0, 0}},
                    MinusCase{"exactly zero", {10, 0}, {10, 0}, {0, 0}},
                    MinusCase{
                        "5 units apart still counts", {1000, 5}, {1e6, 0}, {(1000 - 1e6 * 1e-15) * 1000, 4}}),
    [](const testing::TestParamInfo<MinusCase>& info) { return "Case" + std::to_string(info.index); });

struct CompareCase {
    Pair a;
    Pair b;
    bool smaller;        // a < b
    // The direction is easy to misread: IsEqualOrSmaller(a, b) is true when b is at most a. For
    // the same arguments it is the opposite of IsSmaller, as the two flags of each case show.
    bool equalOrSmaller; // b <= a
};

class HelperCompareTest : public testing::TestWithParam<CompareCase> {};

TEST_P(HelperCompareTest, DecidesByUnitThenValue) {
    const CompareCase& c = GetParam();
    EXPECT_EQ(Helper::IsSmaller(c.a.v, c.a.u, c.b.v, c.b.u), c.smaller)
        << "IsSmaller(" << c.a.v << ", " << c.a.u << ", " << c.b.v << ", " << c.b.u << ")";
    EXPECT_EQ(Helper::IsEqualOrSmaller(c.a.v, c.a.u, c.b.v, c.b.u), c.equalOrSmaller)
        << "IsEqualOrSmaller(" << c.a.v << ", " << c.a.u << ", " << c.b.v << ", " << c.b.u << ")";
}

// The first and last cases show the unit deciding before the value: (999, 1) is below (1, 2), and
// (1, 3) ranks above (999999, 2) even though the second value is far larger.
INSTANTIATE_TEST_SUITE_P(Cases, HelperCompareTest,
                         testing::Values(CompareCase{{999, 1}, {1, 2}, true, false},
                                         CompareCase{{5, 1}, {5, 1}, false, true},
                                         CompareCase{{4, 1}, {5, 1}, true, false},
                                         CompareCase{{6, 1}, {5, 1}, false, true},
                                         CompareCase{{1, 3}, {999999, 2}, false, true}));

TEST(HelperNormaliseTest, FixUnitDividesWhileAboveAMillion) {
    double v = 2.5e9;
    std::int32_t u = 1;
    EXPECT_EQ(Helper::FixUnit(v, u), 3) << "2.5e9 at unit 1 is 2500 at unit 3";
    EXPECT_DOUBLE_EQ(v, 2500.0) << "value after two divisions";
}

// FixNumber returns the value, unlike FixUnit, and updates the unit by reference. 0.5 at unit 2
// becomes 500 at unit 1, still below a thousand, then 500000 at unit 0.
TEST(HelperNormaliseTest, FixNumberMultipliesWhileBelowAThousand) {
    double v = 0.5;
    std::int32_t u = 2;
    EXPECT_DOUBLE_EQ(Helper::FixNumber(v, u), 500000.0) << "0.5 at unit 2 is 500000 at unit 0";
    EXPECT_EQ(u, 0) << "unit 0 stops the loop";

    float f = 2.0f;
    std::int32_t fu = 1;
    EXPECT_FLOAT_EQ(Helper::FixNumber(f, fu), 2000.0f) << "the 32-bit version normalises the same way";
    EXPECT_EQ(fu, 0) << "unit of the 32-bit version";
}

TEST(HelperNormaliseTest, LoopsEndForValuesTheyCouldNeverNormalise) {
    // Infinity divided by 1000 is still infinity, so the loop condition alone would never become
    // false.
    double inf = std::numeric_limits<double>::infinity();
    std::int32_t u = 0;
    Helper::FixUnit(inf, u);
    EXPECT_EQ(u, 0) << "an infinite value is left alone instead of dividing forever";

    // Zero times 1000 stays zero, so the value can never reach a thousand. The result is set to
    // unit 0 even when the unit comes in negative.
    double zero = 0.0;
    std::int32_t negative = -3;
    Helper::FixNumber(zero, negative);
    EXPECT_EQ(negative, 0) << "zero is (0, 0) instead of walking the unit down forever";

    double quotient = 0.0;
    std::int32_t quotientUnit = 0;
    Helper::GetTimesValue(0.0, 0, 5.0, 2, quotient, quotientUnit);
    EXPECT_EQ(quotient, 0.0) << "0 divided by anything";
    EXPECT_EQ(quotientUnit, 0) << "a zero quotient has unit 0, not -2 walking down";

    // Multiplying -5 by 1000 moves it further from a thousand, so neither the value nor the loop
    // could get there.
    double negativeValue = -5.0;
    std::int32_t negativeUnit = 2;
    Helper::FixNumber(negativeValue, negativeUnit);
    EXPECT_EQ(negativeUnit, 2) << "a negative value cannot reach 1000 by multiplying and is left alone";
}

TEST(HelperProductTest, ExchangeMultipliesValuesAndAddsUnits) {
    double v = 0;
    std::int32_t u = 0;
    Helper::GetRealExchangeCoins(v, u, 2.5, 0, 10000, 0);
    EXPECT_DOUBLE_EQ(v, 25000.0) << "2.5 coca at 10000 coins each";
    EXPECT_EQ(u, 0) << "unit of 25000";
    // Reuses the variables that still hold 25000 from the first call; the result shows that they
    // are overwritten and not added to. 5000 times 10000 is 5e7 at unit 1 + 0, and one division
    // gives 50000 at unit 2.
    Helper::GetRealExchangeCoins(v, u, 5000, 1, 10000, 0);
    EXPECT_DOUBLE_EQ(v, 50000.0) << "5000K x 10000 = 50 000 000K -> 50000 at unit 2";
    EXPECT_EQ(u, 2) << "normalised up once";
}

TEST(HelperProductTest, QuotientSubtractsUnitsAndNormalisesDown) {
    double v = 0;
    std::int32_t u = 0;
    Helper::GetTimesValue(3000, 2, 2, 1, v, u);
    EXPECT_DOUBLE_EQ(v, 1500.0) << "3000M / 2K";
    EXPECT_EQ(u, 1) << "unit 2 - 1";
    // 3 / 2 is 1.5 at unit 2 - 1 = 1. That is below a thousand with a unit left to give, so it
    // becomes 1500 at unit 0.
    Helper::GetTimesValue(3, 2, 2, 1, v, u);
    EXPECT_DOUBLE_EQ(v, 1500.0) << "1.5 at unit 1 normalises down to 1500 at unit 0";
    EXPECT_EQ(u, 0) << "unit after normalising down";
}

} // namespace
