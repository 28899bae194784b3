/*
 * Reads the offline bands and answers two questions about a time away: how many seconds count, and
 * what fraction is paid. FromFile enforces the ascending order on which GetPercentProfit's early
 * stop depends.
 */
#include "game/core/OfflineData.h"

#include "game/core/TableReader.h"

#include <algorithm>

OfflineData OfflineData::FromFile(const std::filesystem::path& file) {
    const TableReader table(file, "offline");
    std::vector<OfflineProperty> bands;
    bands.reserve(table.Size());
    for (std::size_t i = 0; i < table.Size(); ++i) {
        const TableReader::Record record = table.At(i);
        OfflineProperty band;
        band.Min_Time = record.Int("Min_Time");
        band.Max_time = record.Int("Max_time");
        band.PercentProfit = record.Int("PercentProfit");
        if (band.Min_Time < 0)
            record.Fail("Min_Time", "negative");
        if (band.Max_time < band.Min_Time)
            record.Fail("Max_time", "below Min_Time");
        if (band.Max_time > 24 * 365)
            record.Fail("Max_time", "more than a year");
        if (band.PercentProfit < 0 || band.PercentProfit > 100)
            record.Fail("PercentProfit", "must lie in [0, 100]");
        // Equal bounds pass, and gaps or overlaps between neighbours are allowed.
        if (!bands.empty() &&
            (band.Min_Time < bands.back().Min_Time || band.Max_time < bands.back().Max_time))
            record.Fail("Min_Time", "bands must be in ascending order");
        bands.push_back(band);
    }
    return OfflineData(std::move(bands));
}

// With a largest Max_time of 8 the cap is 28800, so 40000 seconds become 28800 and 600 stay 600.
double OfflineData::GetMaxSeconds(double seconds) const {
    std::int32_t hours = 0;
    for (const OfflineProperty& band : _OfflineProperties)
        hours = std::max(hours, band.Max_time);
    const double cap = static_cast<double>(hours) * 3600.0;
    return cap < seconds ? cap : seconds;
}

// With bands 0..2 at 100 and 2..8 at 50, 2 hours stop at the first band and give 1.0; 3 hours give
// 0.5, and so do 20, since the last candidate stands.
float OfflineData::GetPercentProfit(int hours) const {
    if (_OfflineProperties.empty())
        return 0.0f;
    const OfflineProperty* candidate = &_OfflineProperties.front();
    for (const OfflineProperty& band : _OfflineProperties) {
        if (band.Min_Time <= hours)
            candidate = &band;
        if (band.Max_time >= hours)
            break;
    }
    return static_cast<float>(candidate->PercentProfit) / 100.0f;
}
