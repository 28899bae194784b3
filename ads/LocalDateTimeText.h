#pragma once
// Local date-times as the JSON library writes them by default: a JSON string, quotes included,
// in ISO 8601 with up to seven digits of fractional seconds (trailing zeros dropped) and the
// local offset, e.g. "\"2024-05-01T13:45:12.1234567+08:00\"". The strategy stores its dates so.
//
// "Now" is the engine's UTC clock seen in the process's local time zone.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

class LocalDateTimeText {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    struct Parsed {
        TimePoint moment;                 // the instant it names
        int year = 0, month = 0, day = 0; // its calendar date as written (its own offset)
    };

    // The JSON text of a moment in local time.
    static std::string Format(TimePoint moment);
    static std::string Now();

    // Reads the text back (quotes optional; "Z" or no offset count as UTC); nothing when it is
    // not such a text.
    static std::optional<Parsed> Parse(std::string_view text);

    // The local calendar date of a moment, as yyyymmdd, for comparing days.
    static int LocalDateKey(TimePoint moment);
    static int DateKey(const Parsed& parsed) { return parsed.year * 10000 + parsed.month * 100 + parsed.day; }
};
