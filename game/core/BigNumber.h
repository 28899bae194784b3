#pragma once
// A big number: a double value and a 32-bit unit travelling together, meaning
// Value x 1000^Unit. Coins, fuel, prices and earning rates are big numbers.
//
// Every operation leaves its result normalised, so that comparisons may decide by the unit
// first:
//   normalise up:   while Value > 1,000,000, Value /= 1000 and Unit += 1;
//   normalise down: while Value < 1000 and Unit != 0, Value *= 1000 and Unit -= 1.
// A unit-0 number may therefore hold anything up to a million; a number with a unit of 1 or
// more stays between a thousand and a million. Both loops also stop on values they could never
// finish with (infinite, not a number, zero or negative on the way down) and at the ends of the
// unit range; a zero value comes out of normalising down as (0, 0).
//
// The operators are the game's money rules, not exact arithmetic:
//   a + b   the operand of the smaller unit is scaled by 0.001 per unit of difference; up;
//   a - b   (0, 0) when b has the larger unit or the result would be negative; a subtrahend
//           more than 5 units smaller is ignored; down;
//   a * f   the value times a plain factor; up;
//   a * b   values multiplied, units added; up;
//   a / b   values divided, units subtracted; down;
//   a < b   by the units first, then by the values (meaningful for normalised numbers).
#include <cstdint>

struct BigNumber {
    double Value = 0.0;
    std::int32_t Unit = 0;

    constexpr BigNumber() = default;
    constexpr BigNumber(double value, std::int32_t unit = 0) : Value(value), Unit(unit) {}

    // The two normalising loops, also on loose pairs (a 32-bit float variant for the tables).
    static void NormaliseUp(double& value, std::int32_t& unit);
    static void NormaliseDown(double& value, std::int32_t& unit);
    static void NormaliseDown(float& value, std::int32_t& unit);
    BigNumber& NormaliseUp() {
        NormaliseUp(Value, Unit);
        return *this;
    }
    BigNumber& NormaliseDown() {
        NormaliseDown(Value, Unit);
        return *this;
    }

    BigNumber& operator+=(BigNumber add);
    BigNumber& operator-=(BigNumber minus);
    BigNumber& operator*=(double factor);
    friend BigNumber operator+(BigNumber a, BigNumber b) { return a += b; }
    friend BigNumber operator-(BigNumber a, BigNumber b) { return a -= b; }
    friend BigNumber operator*(BigNumber a, double factor) { return a *= factor; }
    friend BigNumber operator*(BigNumber a, BigNumber b);
    friend BigNumber operator/(BigNumber a, BigNumber b);

    // Written out one by one (not derived from each other) so that a value that is not a number
    // compares as the save's rules always did: a >= b is "a's unit is larger, or the same with a
    // value that is not smaller".
    friend constexpr bool operator<(BigNumber a, BigNumber b) {
        if (a.Unit != b.Unit)
            return a.Unit < b.Unit;
        return a.Value < b.Value;
    }
    friend constexpr bool operator>=(BigNumber a, BigNumber b) {
        if (a.Unit != b.Unit)
            return a.Unit > b.Unit;
        return a.Value >= b.Value;
    }
    friend constexpr bool operator>(BigNumber a, BigNumber b) { return b < a; }
    friend constexpr bool operator<=(BigNumber a, BigNumber b) { return b >= a; }
    friend constexpr bool operator==(BigNumber a, BigNumber b) {
        return a.Unit == b.Unit && a.Value == b.Value;
    }
};
