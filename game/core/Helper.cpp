/*
 * Wraps BigNumber's operators for loose value and unit pairs, and converts numbers, UTC moments
 * and countdowns to text, with parsers for float and time text. The pair functions build temporary
 * BigNumbers, let the operator do the scaling, and copy the result out. The text writers share
 * small helpers that append digits to a string. Time parsing moves one position through the text
 * with ReadNumber and Expect and gives up at the first mismatch. Both countdown functions write
 * the same static string, so a call to either replaces the text returned before.
 */
#include "game/core/Helper.h"

#include "game/core/BigNumber.h"
#include "game/core/Unit.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

namespace {

void AppendUnsigned(std::string& out, std::uint64_t value) {
    // The largest 64-bit value has 20 digits, so the conversion cannot run out of room.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// Pads to at least two digits without cutting longer values: 7 gives "07", 123 gives "123".
void AppendTwoDigits(std::string& out, std::uint64_t value) {
    if (value < 10)
        out += '0';
    AppendUnsigned(out, value);
}

// Built on first use and kept for the whole run, so returned references stay valid while their
// content changes. The reserved 32 characters hold the longest countdown, which avoids later
// allocations.
std::string& SharedBuffer() {
    static std::string buffer = [] {
        std::string text;
        text.reserve(32);
        return text;
    }();
    return buffer;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Reads 1 to maxDigits decimal digits at pos.
bool ReadNumber(std::string_view text, std::size_t& pos, std::size_t minDigits, std::size_t maxDigits,
                int& value) {
    const std::size_t start = pos;
    value = 0;
    // Stopping at maxDigits also keeps value within int for the short fields read here.
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < maxDigits) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    // A further digit means the field was too long: "123" read with a maximum of 2 stops after 12
    // and fails. pos and value have already moved by then, so a caller must give up on failure
    // rather than retry.
    return pos - start >= minDigits && (pos >= text.size() || text[pos] < '0' || text[pos] > '9');
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

} // namespace

// --- Normalising, arithmetic and comparison: the operations of BigNumber --------------------

std::int32_t Helper::FixUnit(double& v, std::int32_t& u) {
    BigNumber::NormaliseUp(v, u);
    return u;
}

float Helper::FixNumber(float& v, std::int32_t& u) {
    BigNumber::NormaliseDown(v, u);
    return v;
}

double Helper::FixNumber(double& v, std::int32_t& u) {
    BigNumber::NormaliseDown(v, u);
    return v;
}

void Helper::AddValue(double& v, std::int32_t& u, double valueAdd, std::int32_t unitAdd) {
    const BigNumber sum = BigNumber{v, u} + BigNumber{valueAdd, unitAdd};
    v = sum.Value;
    u = sum.Unit;
}

void Helper::AddValue(double& v, std::int32_t& u, double valueAdd, std::int32_t unitAdd, double times) {
    // Only the value is multiplied and the unit stays: (2, 1) taken 3 times adds (6, 1).
    AddValue(v, u, valueAdd * times, unitAdd);
}

void Helper::MinusValue(double v, std::int32_t u, double valueMinus, std::int32_t unitMinus, double& valueOut,
                        std::int32_t& unitOut) {
    // The inputs are copies, so a caller may pass its own pair as the outputs and subtract in
    // place.
    const BigNumber difference = BigNumber{v, u} - BigNumber{valueMinus, unitMinus};
    valueOut = difference.Value;
    unitOut = difference.Unit;
}

void Helper::GetRealExchangeCoins(double& v, std::int32_t& u, double a, std::int32_t unitA, double b,
                                  std::int32_t unitB) {
    const BigNumber product = BigNumber{a, unitA} * BigNumber{b, unitB};
    v = product.Value;
    u = product.Unit;
}

void Helper::GetTimesValue(double a, std::int32_t unitA, double b, std::int32_t unitB, double& valueOut,
                           std::int32_t& unitOut) {
    const BigNumber quotient = BigNumber{a, unitA} / BigNumber{b, unitB};
    valueOut = quotient.Value;
    unitOut = quotient.Unit;
}

bool Helper::IsSmaller(double a, std::int32_t unitA, double b, std::int32_t unitB) {
    return BigNumber{a, unitA} < BigNumber{b, unitB};
}

bool Helper::IsEqualOrSmaller(double a, std::int32_t unitA, double b, std::int32_t unitB) {
    // The first number is the one that must be larger or equal, the reverse of IsSmaller's order:
    // (5, 1) against (3, 1) gives true.
    return BigNumber{a, unitA} >= BigNumber{b, unitB};
}

// --- Display text ------------------------------------------------------------------------------

double Helper::RoundHalfToEven(double value) {
    // Infinities and NaN have no fraction to compare, so they are returned as they are.
    if (!std::isfinite(value))
        return value;
    const double below = std::floor(value);
    const double fraction = value - below; // exact for every finite double
    if (fraction > 0.5)
        return below + 1.0;
    if (fraction < 0.5)
        return below;
    // Exactly halfway, the even neighbour wins: 2.5 stays at 2, 3.5 goes to 4, and -1.5, whose
    // floor is -2, gives -2.
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

void Helper::AppendRoundedInteger(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    double rounded = RoundHalfToEven(value);
    // An input of -0.0 comes through the rounding with its sign, and the comparison treats it as
    // equal to 0.0.
    if (rounded == 0.0)
        rounded = 0.0; // no "-0"
    char digits[400];  // the longest finite double in fixed notation has 309 digits
    const auto result = std::to_chars(digits, digits + sizeof digits, rounded, std::chars_format::fixed, 0);
    out.append(digits, result.ptr);
}

void Helper::AppendNumberText(std::string& out, double value, std::int32_t unit, const Unit& units) {
    // Rounding does not move to the next unit: (999.7, 1) shows 1000 with the suffix of unit 1.
    AppendRoundedInteger(out, value);
    // Unit 0 has no suffix, so the suffix table is shifted by one: unit 1 reads index 0.
    if (unit >= 1)
        out += units.GetExtensionWithIndex(unit - 1);
}

// --- Float text --------------------------------------------------------------------------------

std::string_view Helper::FormatFloatText(double value, FloatTextBuffer& buffer) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    // Fifteen digits hide binary noise, so 0.1 + 0.2 is written "0.3". The longest result, such as
    // "-1.23456789012345E-308", has 22 characters and fits the buffer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    for (char* c = buffer; c != result.ptr; ++c)
        if (*c == 'e')
            *c = 'E';
    // The view points into the caller's buffer, so it lasts only as long as that buffer and its
    // content.
    return std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

std::string Helper::ToFloatText(double value) {
    FloatTextBuffer buffer;
    return std::string(FormatFloatText(value, buffer));
}

bool Helper::TryParseFloatText(std::string_view text, double& value) {
    text = Trim(text);
    if (text == "NaN") {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (text == "Infinity" || text == "-Infinity") {
        value = text.front() == '-' ? -std::numeric_limits<double>::infinity()
                                    : std::numeric_limits<double>::infinity();
        return true;
    }
    // from_chars does not accept a leading plus sign, so it is removed first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // from_chars would also take "inf" and "nan"; this form never writes them.
    if (text.empty() ||
        !(text.front() == '-' || text.front() == '.' || (text.front() >= '0' && text.front() <= '9')))
        return false;
    double parsed = 0.0;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
    // The number must fill the whole text and fit a double: "12abc" and "1E+400" both fail,
    // leaving value unchanged.
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size())
        return false;
    value = parsed;
    return true;
}

// --- Time values and texts ---------------------------------------------------------------------

Helper::TimePoint Helper::GetUtcTime() {
    return Engine::UtcClock::Now();
}

std::string Helper::GetUtcTimeString() {
    return ToTimeString(GetUtcTime());
}

std::string Helper::GetUtcTimeStringNonHours() {
    return ToDateString(GetUtcTime());
}

std::string Helper::GetDefaultUTCTimeString() {
    return "01/01/2000";
}

std::string Helper::ToDateString(TimePoint moment) {
    using namespace std::chrono;
    // floor, unlike a plain cast, goes to the earlier day for moments before 1970 too: one hour
    // before the epoch is 12/31/1969.
    const year_month_day date{floor<days>(moment)};
    std::string text;
    // Leaves room for the time that ToTimeString appends, 19 characters in total.
    text.reserve(20);
    AppendTwoDigits(text, static_cast<unsigned>(date.month()));
    text += '/';
    AppendTwoDigits(text, static_cast<unsigned>(date.day()));
    text += '/';
    const int year = static_cast<int>(date.year());
    // Pads the year to four digits: 987 gets one zero, 5 gets three.
    for (int divisor = 1000; divisor > 1 && year < divisor && year >= 0; divisor /= 10)
        text += '0';
    if (year < 0)
        text += '-';
    AppendUnsigned(text, static_cast<std::uint64_t>(year < 0 ? -static_cast<std::int64_t>(year) : year));
    return text;
}

std::string Helper::ToTimeString(TimePoint moment) {
    using namespace std::chrono;
    const auto day = floor<days>(moment);
    // The remainder since midnight is never negative, and fractions of a second are dropped, not
    // rounded.
    const hh_mm_ss time{floor<seconds>(moment - day)};
    std::string text = ToDateString(moment);
    text += ' ';
    AppendTwoDigits(text, static_cast<std::uint64_t>(time.hours().count()));
    text += ':';
    AppendTwoDigits(text, static_cast<std::uint64_t>(time.minutes().count()));
    text += ':';
    AppendTwoDigits(text, static_cast<std::uint64_t>(time.seconds().count()));
    return text;
}

bool Helper::TryParseTime(std::string_view text, TimePoint& moment) {
    using namespace std::chrono;
    text = Trim(text);
    std::size_t pos = 0;
    int month = 0, day = 0, year = 0;
    if (!ReadNumber(text, pos, 1, 2, month) || !Expect(text, pos, '/') || !ReadNumber(text, pos, 1, 2, day) ||
        !Expect(text, pos, '/') || !ReadNumber(text, pos, 4, 4, year))
        return false;
    // The fields are only known to be digits here; ok() then rejects month 13 or 02/29/2023 but
    // accepts 02/29/2024.
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok() || year < MinTimeYear || year > MaxTimeYear)
        return false;
    int hours = 0, minutes = 0, secs = 0;
    // Trimming removed trailing spaces, so anything left after the date must be a complete time; a
    // date alone means midnight.
    if (pos < text.size()) {
        if (!IsSpace(text[pos]))
            return false;
        while (pos < text.size() && IsSpace(text[pos]))
            ++pos;
        if (!ReadNumber(text, pos, 1, 2, hours) || !Expect(text, pos, ':') ||
            !ReadNumber(text, pos, 1, 2, minutes) || !Expect(text, pos, ':') ||
            !ReadNumber(text, pos, 1, 2, secs) || pos != text.size())
            return false;
        if (hours > 23 || minutes > 59 || secs > 59)
            return false;
    }
    // moment is written only here, so a failed parse leaves the caller's value alone.
    moment = TimePoint{sys_days{date} + std::chrono::hours{hours} + std::chrono::minutes{minutes} +
                       std::chrono::seconds{secs}};
    return true;
}

// --- Countdown texts ---------------------------------------------------------------------------

const std::string& Helper::ConvertToTime(double seconds) {
    // Rounding the whole count first keeps 59.6 s from showing as "00:00:60".
    constexpr double kLongest = 1e15; // about 31 million years, far past any countdown
    double whole = std::isfinite(seconds) && seconds > 0.0 ? RoundHalfToEven(seconds) : 0.0;
    // The cap keeps the conversion to an integer defined, as a double beyond the 64-bit range has
    // no valid result.
    whole = std::min(whole, kLongest);
    const auto total = static_cast<std::uint64_t>(whole);
    std::string& text = SharedBuffer();
    text.clear();
    // Days are not split off: 90061 seconds gives "25:01:01".
    AppendTwoDigits(text, total / 3600);
    text += ':';
    AppendTwoDigits(text, total / 60 % 60);
    text += ':';
    AppendTwoDigits(text, total % 60);
    return text;
}

const std::string& Helper::ConvertToTime(int seconds) {
    // The argument's type selects the format: 90 gives "01:30" here, while 90.0 gives "00:01:30"
    // in the other overload.
    const auto total = static_cast<std::uint64_t>(seconds > 0 ? seconds : 0);
    std::string& text = SharedBuffer();
    text.clear();
    AppendTwoDigits(text, total / 60);
    text += ':';
    AppendTwoDigits(text, total % 60);
    return text;
}
