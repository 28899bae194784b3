/*
 * Converts between clock instants and quoted date-time text, and reduces an instant to a day
 * number. Format and LocalDateKey depend on the process's time zone through ToLocal, while Parse
 * uses only the offset written in the text. Parse moves one cursor through the text with
 * ReadDigits and Expect, and gives up at the first mismatch.
 */
#include "ads/LocalDateTimeText.h"

#include "engine/time/UtcClock.h"

#include <ctime>

#include <date/date.h>
#include <fmt/format.h>

namespace {

// 100-nanosecond ticks, the finest unit of the text.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;

struct LocalParts {
    std::tm tm{};
    long offsetSeconds = 0;
};

LocalParts ToLocal(std::time_t seconds) {
    LocalParts parts;
    localtime_r(&seconds, &parts.tm);
    // Seconds east of UTC at this very moment, daylight saving included: +08:00 gives 28800.
    parts.offsetSeconds = parts.tm.tm_gmtoff;
    return parts;
}

// Takes exactly count digits. On failure the cursor stays where it was, but value may already hold
// part of the number.
bool ReadDigits(std::string_view text, std::size_t& at, int count, int& value) {
    if (at + count > text.size())
        return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    at += count;
    return true;
}

bool Expect(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c)
        return false;
    ++at;
    return true;
}

} // namespace

std::string LocalDateTimeText::Format(TimePoint moment) {
    // Rounding down, not toward zero, keeps the fraction non-negative before 1970: -0.25 s becomes
    // second -1 plus 7500000 ticks.
    const auto ticks = std::chrono::floor<Ticks>(moment.time_since_epoch());
    const auto wholeSeconds = std::chrono::floor<std::chrono::seconds>(ticks);
    const auto fraction = (ticks - wholeSeconds).count();
    const LocalParts local = ToLocal(static_cast<std::time_t>(wholeSeconds.count()));
    std::string text =
        fmt::format("\"{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", local.tm.tm_year + 1900, local.tm.tm_mon + 1,
                    local.tm.tm_mday, local.tm.tm_hour, local.tm.tm_min, local.tm.tm_sec);
    if (fraction != 0) {
        // Padding to seven digits comes before trimming, or leading zeros would be lost: 50000
        // ticks become "0050000", then ".005".
        std::string digits = fmt::format("{:07}", fraction);
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        text += '.';
        text += digits;
    }
    const long offset = local.offsetSeconds;
    // The sign is split off because division and remainder would each carry it: -12600 s gives 3
    // and 30, written "-03:30".
    const long magnitude = offset < 0 ? -offset : offset;
    text += fmt::format("{}{:02}:{:02}\"", offset < 0 ? '-' : '+', magnitude / 3600, (magnitude % 3600) / 60);
    return text;
}

std::string LocalDateTimeText::Now() {
    return Format(Engine::UtcClock::Now());
}

std::optional<LocalDateTimeText::Parsed> LocalDateTimeText::Parse(std::string_view text) {
    // Quotes come off only as a pair; the size test keeps a lone quote from counting as both ends.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    std::size_t at = 0;
    int year, month, day, hour, minute, second;
    if (!ReadDigits(text, at, 4, year) || !Expect(text, at, '-') || !ReadDigits(text, at, 2, month) ||
        !Expect(text, at, '-') || !ReadDigits(text, at, 2, day) || !Expect(text, at, 'T') ||
        !ReadDigits(text, at, 2, hour) || !Expect(text, at, ':') || !ReadDigits(text, at, 2, minute) ||
        !Expect(text, at, ':') || !ReadDigits(text, at, 2, second))
        return std::nullopt;
    std::int64_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        int digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            // Digits past the seventh are read but dropped, not rounded.
            if (digits < 7) {
                fraction = fraction * 10 + (text[at] - '0');
                ++digits;
            }
            ++at;
        }
        if (digits == 0)
            return std::nullopt;
        // Scales a short fraction up to ticks: ".12" gives 12, then five zeros make it 1200000.
        for (; digits < 7; ++digits)
            fraction *= 10;
    }
    long offsetSeconds = 0;
    if (at < text.size()) {
        const char sign = text[at];
        if (sign == 'Z') {
            ++at;
        } else if (sign == '+' || sign == '-') {
            ++at;
            int offsetHours, offsetMinutes;
            if (!ReadDigits(text, at, 2, offsetHours) || !Expect(text, at, ':') ||
                !ReadDigits(text, at, 2, offsetMinutes))
                return std::nullopt;
            offsetSeconds = (offsetHours * 3600L + offsetMinutes * 60L) * (sign == '-' ? -1 : 1);
        } else {
            return std::nullopt;
        }
    }
    // Anything left after the offset makes the whole text invalid.
    if (at != text.size())
        return std::nullopt;
    const date::year_month_day ymd{date::year{year}, date::month{static_cast<unsigned>(month)},
                                   date::day{static_cast<unsigned>(day)}};
    // ok() rejects dates such as 30 February. Second 60 is let through for leap seconds and lands
    // on the start of the next minute.
    if (!ymd.ok() || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    const auto localSeconds = date::sys_days{ymd}.time_since_epoch() + std::chrono::hours(hour) +
                              std::chrono::minutes(minute) + std::chrono::seconds(second);
    // Subtracting the offset yields UTC: 13:45:12+08:00 becomes 05:45:12. The date fields stay as
    // written, so DateKey can differ from LocalDateKey of the same moment when the offsets differ.
    Parsed parsed;
    parsed.moment = TimePoint(std::chrono::duration_cast<TimePoint::duration>(
        localSeconds - std::chrono::seconds(offsetSeconds) + Ticks(fraction)));
    parsed.year = year;
    parsed.month = month;
    parsed.day = day;
    return parsed;
}

int LocalDateTimeText::LocalDateKey(TimePoint moment) {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(moment.time_since_epoch()).count();
    const LocalParts local = ToLocal(static_cast<std::time_t>(seconds));
    // 1 May 2024 gives 20240501, so comparing two keys as integers compares the dates.
    return (local.tm.tm_year + 1900) * 10000 + (local.tm.tm_mon + 1) * 100 + local.tm.tm_mday;
}
