#pragma once
// The offline earnings' bands: how much of the full earning rate is paid for the time the game
// was away, by whole hours away, and the most hours paid at all. The shipped table is
// data/tables/offline.json (array "offline": Min_Time, Max_time in hours, PercentProfit in
// percent), checked when it is read: hours of at least 0 with Min_Time <= Max_time, bands in
// ascending order (neither bound below the previous band's), percents within 0..100.
//
// An empty table (only possible when made in code) caps the time away at 0 seconds: nothing is
// paid.
#include <cstdint>
#include <filesystem>
#include <vector>

class OfflineData {
public:
    struct OfflineProperty {
        std::int32_t Min_Time = 0;      // hours
        std::int32_t Max_time = 0;      // hours
        std::int32_t PercentProfit = 0; // percent of the full rate paid
    };

    // Less time away than this (a restart, a glance at another app) shows no panel; the
    // reference time stays, so those seconds count towards the next time away.
    static constexpr double MinSecondsAway = 60.0;

    OfflineData() = default;
    explicit OfflineData(std::vector<OfflineProperty> bands) : _OfflineProperties(std::move(bands)) {}
    // Reads and checks a table file; throws TableError naming file and field.
    static OfflineData FromFile(const std::filesystem::path& file);

    // seconds, capped at the largest Max_time (at least 0) in seconds.
    double GetMaxSeconds(double seconds) const;
    // The fraction paid for `hours` whole hours away: the PercentProfit / 100 of the last band
    // whose Min_Time <= hours, looking no further than the first band whose Max_time >= hours;
    // the first band's when none starts that early, 0 for an empty table.
    float GetPercentProfit(int hours) const;

    std::vector<OfflineProperty> _OfflineProperties;
};
