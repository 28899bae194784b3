/*
 * Does the arithmetic on value-and-unit pairs and renormalises each result by moving factors of
 * 1000 between the two halves. Sums and products can only need the upward loop here, while
 * differences and quotients may shrink and use the downward one. Unit differences and sums are
 * taken in 64 bits, so units at opposite ends of the range do not overflow.
 */
#include "game/core/BigNumber.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kUpperBound = 1'000'000.0;
constexpr double kLowerBound = 1000.0;
constexpr std::int32_t kMaxUnit = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMinUnit = std::numeric_limits<std::int32_t>::min();

// 0.001^difference for a unit difference that may not fit in an int.
double Thousandths(std::int64_t difference) {
    return std::pow(0.001, static_cast<double>(difference));
}

std::int32_t ClampedUnit(std::int64_t unit) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(unit, kMinUnit, kMaxUnit));
}

template <class Float> void Up(Float& v, std::int32_t& u) {
    // The bound itself stays put: 1,000,000 in unit 0 is kept, while 2,500,000 becomes 2500 in
    // unit 1.
    while (v > static_cast<Float>(kUpperBound) && std::isfinite(v) && u < kMaxUnit) {
        v /= static_cast<Float>(1000);
        ++u;
    }
}

template <class Float> void Down(Float& v, std::int32_t& u) {
    if (v == static_cast<Float>(0)) {
        // Zero is zero in every unit; multiplying it would never reach the bound.
        u = 0;
        return;
    }
    // 0.5 in unit 2 becomes 500 in unit 1, then 500,000 in unit 0, where the loop ends.
    while (v < static_cast<Float>(kLowerBound) && v > static_cast<Float>(0) && u != 0 && u > kMinUnit) {
        v *= static_cast<Float>(1000);
        --u;
    }
}

} // namespace

void BigNumber::NormaliseUp(double& value, std::int32_t& unit) {
    Up(value, unit);
}

void BigNumber::NormaliseDown(double& value, std::int32_t& unit) {
    Down(value, unit);
}

void BigNumber::NormaliseDown(float& value, std::int32_t& unit) {
    Down(value, unit);
}

BigNumber& BigNumber::operator+=(BigNumber add) {
    if (Unit > add.Unit) {
        // 2000 in unit 1 plus 500,000 in unit 0 adds 500 and gives 2500 in unit 1.
        Value = Value + add.Value * Thousandths(static_cast<std::int64_t>(Unit) - add.Unit);
    } else {
        // Equal units land here too, with a factor of 1.
        Value = add.Value + Value * Thousandths(static_cast<std::int64_t>(add.Unit) - Unit);
        Unit = add.Unit;
    }
    return NormaliseUp();
}

BigNumber& BigNumber::operator-=(BigNumber minus) {
    const std::int64_t difference = static_cast<std::int64_t>(Unit) - minus.Unit;
    if (difference < 0)
        return *this = BigNumber{};
    const double result = difference <= 5 ? Value - minus.Value * Thousandths(difference) : Value;
    if (result < 0.0)
        return *this = BigNumber{};
    Value = result;
    return NormaliseDown();
}

BigNumber& BigNumber::operator*=(double factor) {
    Value *= factor;
    return NormaliseUp();
}

BigNumber operator*(BigNumber a, BigNumber b) {
    // Only the unit is clamped; the value is multiplied in full.
    BigNumber product{a.Value * b.Value, ClampedUnit(static_cast<std::int64_t>(a.Unit) + b.Unit)};
    return product.NormaliseUp();
}

BigNumber operator/(BigNumber a, BigNumber b) {
    // 3000 in unit 2 over 2000 in unit 1 is 1.5 in unit 1, normalised to 1500 in unit 0.
    BigNumber quotient{a.Value / b.Value, ClampedUnit(static_cast<std::int64_t>(a.Unit) - b.Unit)};
    return quotient.NormaliseDown();
}
