#pragma once
// Arithmetic of big numbers on loose (value, unit) pairs, and the texts of numbers and times
// shared by the whole game.
//
// The big-number functions are the pair-by-reference forms of BigNumber's operations (same
// rules, same results), kept for the callers that hold a value and its unit apart.
//
// Texts:
//   - display text: the value rounded to an integer, halves to even, in plain digits, then the
//     unit's suffix (Unit table) for units of 1 or more: (234.5, 1) -> "234K", (500.5, 0) -> "500";
//   - float text (how the save keeps coin and fuel values): the general form with at most 15
//     significant digits, culture-independent: "1234.5", "0.1", "1E+15", "1.5E-05", "1E+300";
//     "Infinity", "-Infinity" and "NaN" for the values that are not numbers;
//   - time text (UTC moments in the save): "MM/dd/yyyy HH:mm:ss", or the date alone
//     "MM/dd/yyyy"; "01/01/2000" stands for "never".
//
// Main thread only: ConvertToTime writes one shared buffer and returns it.
#include "engine/time/UtcClock.h"
#include "game/core/BigNumber.h"

#include <cstdint>
#include <string>
#include <string_view>

class Unit;

class Helper {
public:
    using TimePoint = Engine::UtcClock::TimePoint;

    // Normalising.
    static std::int32_t FixUnit(double& v, std::int32_t& u); // normalise up; returns the new u
    static float FixNumber(float& v, std::int32_t& u);       // normalise down; returns the new v
    static double FixNumber(double& v, std::int32_t& u);     // normalise down; returns the new v

    // Arithmetic; (v, u) and (valueOut, unitOut) are updated in place.
    // (v, u) += (valueAdd, unitAdd) [x times]; the operand of the smaller unit is scaled by
    // 0.001 per unit of difference; normalised up.
    static void AddValue(double& v, std::int32_t& u, double valueAdd, std::int32_t unitAdd);
    static void AddValue(double& v, std::int32_t& u, double valueAdd, std::int32_t unitAdd, double times);
    // (valueOut, unitOut) = (v, u) - (valueMinus, unitMinus), (0, 0) when the result would be
    // negative; a subtrahend more than 5 units smaller is ignored; normalised down.
    static void MinusValue(double v, std::int32_t u, double valueMinus, std::int32_t unitMinus,
                           double& valueOut, std::int32_t& unitOut);
    // (v, u) = (a, unitA) x (b, unitB), normalised up.
    static void GetRealExchangeCoins(double& v, std::int32_t& u, double a, std::int32_t unitA, double b,
                                     std::int32_t unitB);
    // (valueOut, unitOut) = (a, unitA) / (b, unitB), normalised down.
    static void GetTimesValue(double a, std::int32_t unitA, double b, std::int32_t unitB, double& valueOut,
                              std::int32_t& unitOut);

    // Comparison of normalised numbers.
    static bool IsSmaller(double a, std::int32_t unitA, double b, std::int32_t unitB);        // a < b
    static bool IsEqualOrSmaller(double a, std::int32_t unitA, double b, std::int32_t unitB); // b <= a

    // Display text, appended to out (no allocation once out has grown).
    static void AppendRoundedInteger(std::string& out, double value);
    static void AppendNumberText(std::string& out, double value, std::int32_t unit, const Unit& units);
    static double RoundHalfToEven(double value);

    // Float text. FormatFloatText writes into a caller's buffer, for paths that run every lap.
    using FloatTextBuffer = char[32];
    static std::string_view FormatFloatText(double value, FloatTextBuffer& buffer);
    static std::string ToFloatText(double value);
    static bool TryParseFloatText(std::string_view text, double& value); // false: not a number text

    // Time values and texts.
    static TimePoint GetUtcTime();                     // now (Engine::UtcClock)
    static std::string GetUtcTimeString();             // now as "MM/dd/yyyy HH:mm:ss"
    static std::string GetUtcTimeStringNonHours();     // today as "MM/dd/yyyy"
    static std::string GetDefaultUTCTimeString();      // "01/01/2000"
    static std::string ToTimeString(TimePoint moment); // "MM/dd/yyyy HH:mm:ss"
    static std::string ToDateString(TimePoint moment); // "MM/dd/yyyy"
    // Accepts both forms (1- or 2-digit month, day and time fields, 4-digit year); false for
    // anything else, an impossible date or time, or a year outside MinTimeYear..MaxTimeYear.
    // A moment is a 64-bit count of nanoseconds (1677 to 2262); within these years any two
    // moments, and now moved by the UTC clock's largest offset, are less apart than that range,
    // so no difference or sum a timer takes can overflow.
    static constexpr int MinTimeYear = 1970;
    static constexpr int MaxTimeYear = 2199;
    static bool TryParseTime(std::string_view text, TimePoint& moment);

    // Countdown texts, written into the shared buffer. Negative, infinite or undefined inputs
    // count as 0.
    // Whole seconds (rounded, halves to even) as "hh:mm:ss"; hours may have more digits.
    static const std::string& ConvertToTime(double seconds);
    // As "mm:ss"; minutes may have more digits.
    static const std::string& ConvertToTime(int seconds);
};
