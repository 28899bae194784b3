/*
 * Checks the texts made from numbers and times: the short balance display with its suffix, the
 * float text used for saved balances, UTC date and time texts, and countdowns. Float and time
 * texts are tested in both directions, so a change to a writer has to keep its parser in step. The
 * parsers report success as a bool and deliver the result through a reference. Two pieces of
 * shared state matter: the UTC clock, which a test can fix and must reset, and the one buffer that
 * both countdown conversions return.
 */
#include "game/core/Helper.h"
#include "game/core/Unit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

namespace {

using namespace std::chrono;

// Builds the expected moments with the calendar types of std::chrono, so they do not depend on the
// Helper code being tested. sys_days is midnight UTC, and the time of day is added to it.
Helper::TimePoint Moment(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return Helper::TimePoint{sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s}};
}

// --- Display text ------------------------------------------------------------------------------

struct DisplayCase {
    double value;
    std::int32_t unit;
    const char* expected;
};

class HelperDisplayTest : public testing::TestWithParam<DisplayCase> {};

TEST_P(HelperDisplayTest, RoundsHalfToEvenAndAppendsTheSuffix) {
    // Units 1 and 2 have suffixes. Unit 0 has no entry and shows none, and unit 3 lies past the
    // end and takes the last one, "M".
    const Unit units({{1, "K"}, {2, "M"}});
    const DisplayCase& c = GetParam();
    // Starts with a character already in it, because the function appends: existing text has to
    // stay in front of the number.
    std::string text = "x";
    Helper::AppendNumberText(text, c.value, c.unit, units);
    EXPECT_EQ(text, std::string("x") + c.expected) << "display of (" << c.value << ", " << c.unit << ")";
}

// A half goes to the even neighbour, so 1.5 and 2.5 both show 2, and 234.5 shows 234. 1e20 is
// larger than a 64-bit integer can hold, so the digits must not pass through such a conversion.
INSTANTIATE_TEST_SUITE_P(Cases, HelperDisplayTest,
                         testing::Values(DisplayCase{234.5, 1, "234K"},  // half to even, first suffix
                                         DisplayCase{500.5, 0, "500"},   // half to even, no suffix at unit 0
                                         DisplayCase{7, 3, "7M"},        // past the table: the last suffix
                                         DisplayCase{1.5, 0, "2"},       // half to even rounds up to 2
                                         DisplayCase{2.5, 0, "2"},       // ...and down to 2
                                         DisplayCase{2.5000001, 0, "3"}, // not a half
                                         DisplayCase{999999.4, 2, "999999M"}, DisplayCase{-2.5, 0, "-2"},
                                         DisplayCase{-0.4, 0, "0"}, // no "-0"
                                         DisplayCase{1e20, 0, "100000000000000000000"},
                                         DisplayCase{0, 0, "0"}));

TEST(HelperDisplayTest, ValuesThatAreNotNumbersSaySo) {
    std::string text;
    Helper::AppendRoundedInteger(text, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(text, "NaN") << "NaN is spelt out, not printed as digits";
    // Needed because the function appends; without it the next result would be "NaN-Infinity".
    text.clear();
    Helper::AppendRoundedInteger(text, -std::numeric_limits<double>::infinity());
    EXPECT_EQ(text, "-Infinity") << "negative infinity";
}

// --- Float text --------------------------------------------------------------------------------

struct FloatCase {
    double value;
    const char* text;
};

// Pairs a value with its exact text; the text is also the input for reading back.
class HelperFloatTextTest : public testing::TestWithParam<FloatCase> {};

TEST_P(HelperFloatTextTest, WritesGeneralFormWith15Digits) {
    const FloatCase& c = GetParam();
    EXPECT_EQ(Helper::ToFloatText(c.value), c.text) << "text of " << c.value;
    double parsed = -1;
    ASSERT_TRUE(Helper::TryParseFloatText(c.text, parsed)) << "reading back " << c.text;
    // The parsed number is compared with the reading of the text, not with the original value,
    // because 15 digits can lose the end of a double. 0.1 + 0.2 is slightly more than 0.3, is
    // written as "0.3" and reads back as 0.3.
    const double fifteenDigits = std::stod(c.text);
    EXPECT_EQ(parsed, fifteenDigits) << "reading " << c.text << " gives the nearest double";
}

// The cases mark where the form changes. 1e14 has 15 digits and is written out, while 1e15 would
// need 16 and becomes "1E+15"; 0.0001 stays plain, while 1.5e-5 becomes "1.5E-05". The exponent
// has a sign and at least two digits.
INSTANTIATE_TEST_SUITE_P(Cases, HelperFloatTextTest,
                         testing::Values(FloatCase{1234.5, "1234.5"}, FloatCase{0.1, "0.1"},
                                         FloatCase{123456.789, "123456.789"}, FloatCase{1e15, "1E+15"},
                                         FloatCase{1e14, "100000000000000"}, FloatCase{1e300, "1E+300"},
                                         FloatCase{1.5e-5, "1.5E-05"}, FloatCase{0.0001, "0.0001"},
                                         FloatCase{0, "0"}, FloatCase{-2.5, "-2.5"},
                                         FloatCase{123456789012345678.0, "1.23456789012346E+17"},
                                         FloatCase{0.1 + 0.2, "0.3"}));

// Values with at most 15 significant digits survive writing and reading without change, which is
// why this compares exactly. It would not hold for a value such as 0.1 + 0.2, whose last digits
// are cut.
TEST(HelperFloatTextTest, RoundTripIsExactForSavedBalances) {
    for (const double value : {1e300, 0.1, 123456.789, 999999.5, 1000.25, 42.0}) {
        double parsed = 0;
        ASSERT_TRUE(Helper::TryParseFloatText(Helper::ToFloatText(value), parsed))
            << "reading back " << value;
        EXPECT_EQ(parsed, value) << "text " << Helper::ToFloatText(value) << " gives back exactly the value";
    }
}

TEST(HelperFloatTextTest, ReadsLenientFormsAndRejectsTheRest) {
    // Spaces around the number, a leading plus, a missing leading zero and either case of the
    // exponent letter are all accepted.
    const std::pair<const char*, double> accepted[] = {{" 42 ", 42},      {"+3", 3},   {"1e3", 1000},
                                                       {"1E+300", 1e300}, {".5", 0.5}, {"-0.25", -0.25}};
    for (const auto& [text, value] : accepted) {
        double parsed = 0;
        EXPECT_TRUE(Helper::TryParseFloatText(text, parsed)) << "\"" << text << "\" is a number text";
        EXPECT_EQ(parsed, value) << "value of \"" << text << "\"";
    }
    // The whole text has to be a number: trailing letters, a second point, a comma and a space
    // between digits are all refused. So are "inf" and "nan", while the spellings "Infinity" and
    // "NaN" are accepted below.
    for (const char* text : {"", "abc", "1.2.3", "1,5", "inf", "nan", "0x10", "12abc", "++1", "1 000"}) {
        // A value that none of the texts could give, so the check after the call can tell that a
        // failed parse wrote nothing.
        double parsed = 7;
        EXPECT_FALSE(Helper::TryParseFloatText(text, parsed)) << "\"" << text << "\" is not a number text";
        EXPECT_EQ(parsed, 7) << "a rejected text leaves the value untouched";
    }
    double special = 0;
    // The && looks at the value only after a successful parse, so the 0 it starts with is never
    // taken for a result.
    EXPECT_TRUE(Helper::TryParseFloatText("Infinity", special) && std::isinf(special))
        << "the written spelling of infinity reads back";
    EXPECT_TRUE(Helper::TryParseFloatText("NaN", special) && std::isnan(special)) << "NaN reads back";
}

// --- Time text ---------------------------------------------------------------------------------

TEST(HelperTimeTextTest, FormatsMonthDayYearAndTwentyFourHourTime) {
    EXPECT_EQ(Helper::ToTimeString(Moment(2026, 12, 18, 1, 20, 0)), "12/18/2026 01:20:00") << "general form";
    EXPECT_EQ(Helper::ToDateString(Moment(2026, 12, 18, 23, 59, 59)), "12/18/2026") << "date form";
    // Adds 999 milliseconds to a whole second; rounding would give 00:00:01.
    EXPECT_EQ(Helper::ToTimeString(Moment(2000, 1, 1, 0, 0, 0) + milliseconds{999}), "01/01/2000 00:00:00")
        << "fractions of a second are cut, not rounded";
    EXPECT_EQ(Helper::GetDefaultUTCTimeString(), "01/01/2000") << "the 'never' text";
}

TEST(HelperTimeTextTest, CurrentTimeComesFromTheUtcClock) {
    // Fixes the time that the Helper functions read, so the expected texts do not depend on when
    // the test runs.
    Engine::UtcClock::SetFixed(Moment(2031, 7, 4, 13, 5, 9));
    EXPECT_EQ(Helper::GetUtcTimeString(), "07/04/2031 13:05:09") << "now as general text";
    EXPECT_EQ(Helper::GetUtcTimeStringNonHours(), "07/04/2031") << "today as date text";
    EXPECT_EQ(Helper::GetUtcTime(), Moment(2031, 7, 4, 13, 5, 9)) << "now as a moment";
    // The fixed time is shared by the whole process and would otherwise leak into later tests. The
    // checks above use EXPECT, which carries on after a failure, so this line is still reached.
    Engine::UtcClock::Reset();
}

struct ParseCase {
    const char* text;
    bool ok;
    // Compared only when ok is true; the rejected cases leave it as an empty moment.
    Helper::TimePoint expected;
};

class HelperTimeParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(HelperTimeParseTest, ReadsBothFormsAndRejectsImpossibleTimes) {
    const ParseCase& c = GetParam();
    Helper::TimePoint parsed{};
    EXPECT_EQ(Helper::TryParseTime(c.text, parsed), c.ok) << "\"" << c.text << "\"";
    // After a rejection only the returned bool is checked, so this test makes no promise about
    // what the output then holds.
    if (c.ok) {
        EXPECT_EQ(parsed, c.expected) << "moment of \"" << c.text << "\"";
    }
}

// The date may stand alone, but a time needs hours, minutes and seconds, so "12/18/2026 01:20"
// fails. Months, days and hours may have one digit, whereas the year needs four. Days are checked
// against the calendar: 02/29 is valid in 2024 and not in 2023. The accepted range runs from the
// start of 1970 to the last second of 2199, and the cases on both sides of each end pin it down.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelperTimeParseTest,
    testing::Values(ParseCase{"12/18/2026 01:20:00", true, Moment(2026, 12, 18, 1, 20, 0)},
                    ParseCase{"01/01/2000", true, Moment(2000, 1, 1, 0, 0, 0)},
                    ParseCase{"1/2/2000 3:04:05", true, Moment(2000, 1, 2, 3, 4, 5)},
                    ParseCase{" 02/29/2024 23:59:59 ", true, Moment(2024, 2, 29, 23, 59, 59)},
                    ParseCase{"13/01/2000", false, {}}, ParseCase{"02/30/2001", false, {}},
                    ParseCase{"02/29/2023", false, {}}, ParseCase{"12/18/2026 24:00:00", false, {}},
                    ParseCase{"12/18/2026 01:60:00", false, {}}, ParseCase{"12/18/26", false, {}},
                    ParseCase{"12/18/2026 01:20", false, {}}, ParseCase{"12/18/2026T01:20:00", false, {}},
                    ParseCase{"2026-12-18 01:20:00", false, {}}, ParseCase{"", false, {}},
                    ParseCase{"garbage", false, {}}, ParseCase{"12/18/2026 01:20:00 PM", false, {}},
                    // Years past the 64-bit nanosecond clock (1677-2262) and a margin around them.
                    ParseCase{"01/01/1970", true, Moment(1970, 1, 1, 0, 0, 0)},
                    ParseCase{"12/31/2199 23:59:59", true, Moment(2199, 12, 31, 23, 59, 59)},
                    ParseCase{"12/31/1969 23:59:59", false, {}}, ParseCase{"01/01/2200", false, {}},
                    ParseCase{"01/01/2263", false, {}}, ParseCase{"01/01/1677", false, {}},
                    ParseCase{"12/31/9999 23:59:59", false, {}}, ParseCase{"01/01/0000", false, {}}));

TEST(HelperTimeTextTest, WrittenTextReadsBackToTheSameSecond) {
    // Has no fraction of a second, since the text drops fractions and the moment could not come
    // back equal.
    const Helper::TimePoint moment = Moment(2027, 3, 9, 17, 45, 31);
    Helper::TimePoint parsed{};
    ASSERT_TRUE(Helper::TryParseTime(Helper::ToTimeString(moment), parsed)) << "general text reads back";
    EXPECT_EQ(parsed, moment) << "same moment";
    // The date form carries no time of day, so 17:45:31 is lost and the result is the start of
    // that day.
    ASSERT_TRUE(Helper::TryParseTime(Helper::ToDateString(moment), parsed)) << "date text reads back";
    EXPECT_EQ(parsed, Moment(2027, 3, 9, 0, 0, 0)) << "date text is midnight";
}

// --- Countdown texts ---------------------------------------------------------------------------

struct SecondsCase {
    // The type matters: a double selects the ConvertToTime overload that writes hours, minutes and
    // seconds.
    double seconds;
    const char* expected;
};

class HelperConvertSecondsTest : public testing::TestWithParam<SecondsCase> {};

TEST_P(HelperConvertSecondsTest, WritesHoursMinutesSeconds) {
    EXPECT_EQ(Helper::ConvertToTime(GetParam().seconds), GetParam().expected)
        << "ConvertToTime(" << GetParam().seconds << ")";
}

// 3725 is 1 x 3600 + 2 x 60 + 5, hence "01:02:05". Rounding happens on the total before it is
// split, so 59.6 becomes 60 and carries into the minutes. Hours are not limited to two digits or
// wrapped at a day: 360000 / 3600 gives 100. Negative, NaN and infinite inputs all show zero.
INSTANTIATE_TEST_SUITE_P(Cases, HelperConvertSecondsTest,
                         testing::Values(SecondsCase{3725.0, "01:02:05"}, SecondsCase{0.0, "00:00:00"},
                                         SecondsCase{86399.0, "23:59:59"}, SecondsCase{360000.0, "100:00:00"},
                                         SecondsCase{59.6, "00:01:00"}, // rounds the count, never "00:00:60"
                                         SecondsCase{10.5, "00:00:10"}, // half to even
                                         SecondsCase{-5.0, "00:00:00"},
                                         SecondsCase{std::numeric_limits<double>::quiet_NaN(), "00:00:00"},
                                         SecondsCase{std::numeric_limits<double>::infinity(), "00:00:00"}));

struct WholeSecondsCase {
    // Has to stay an int: it selects the overload that writes only minutes and seconds, and a
    // double here would test the other one.
    int seconds;
    const char* expected;
};

class HelperConvertWholeSecondsTest : public testing::TestWithParam<WholeSecondsCase> {};

TEST_P(HelperConvertWholeSecondsTest, WritesMinutesSeconds) {
    EXPECT_EQ(Helper::ConvertToTime(GetParam().seconds), GetParam().expected)
        << "ConvertToTime(" << GetParam().seconds << ")";
}

// Minutes are not carried into hours, so 6000 seconds is "100:00". 599 is 9 x 60 + 59, and a
// negative count shows zero.
INSTANTIATE_TEST_SUITE_P(Cases, HelperConvertWholeSecondsTest,
                         testing::Values(WholeSecondsCase{65, "01:05"}, WholeSecondsCase{6000, "100:00"},
                                         WholeSecondsCase{0, "00:00"}, WholeSecondsCase{599, "09:59"},
                                         WholeSecondsCase{-65, "00:00"}));

// Both overloads return a reference to the same string, so a result is valid only until the next
// conversion. The first reference read "01:05" and shows "01:02:05" after the second call; a
// caller that needs the text for longer has to copy it.
TEST(HelperConvertSecondsTest, SharesOneBufferBetweenCalls) {
    const std::string& first = Helper::ConvertToTime(65);
    const std::string& second = Helper::ConvertToTime(3725.0);
    EXPECT_EQ(&first, &second) << "both conversions return the one shared buffer";
    EXPECT_EQ(first, "01:02:05") << "the buffer holds the latest conversion";
}

} // namespace
