/*
 * Builds a weighted table from a JSON file and draws item levels from it. FromFile turns each
 * record into a property and stops at the first bad value, so a table is returned whole or not at
 * all. GetRandomItemLevel only reads that table, but each draw advances the shared random
 * generator.
 */
#include "game/core/RandomReward.h"

#include "engine/core/Random.h"
#include "game/core/TableReader.h"

#include <algorithm>
#include <limits>
#include <random>
#include <string>

namespace {

// A whole number of a detail object, named "Details[2].Percent" in errors.
std::int32_t DetailInt(const TableReader::Record& record, const nlohmann::json& detail, std::size_t index,
                       const char* field) {
    const std::string place = "Details[" + std::to_string(index) + "]." + field;
    const auto found = detail.find(field);
    // Fail must leave by exception, because the code below dereferences found.
    if (found == detail.end())
        record.Fail(place, "missing");
    // The type test comes first, so 2.0 is refused as a float. The range is tested in 64 bits
    // before narrowing, which refuses 3000000000.
    if (!found->is_number_integer() || found->get<long long>() < std::numeric_limits<std::int32_t>::min() ||
        found->get<long long>() > std::numeric_limits<std::int32_t>::max())
        record.Fail(place, "not a whole number");
    return found->get<std::int32_t>();
}

} // namespace

RandomReward RandomReward::FromFile(const std::filesystem::path& file, std::string_view arrayKey) {
    const TableReader table(file, arrayKey);
    std::vector<RandomRewardProperty> rewards;
    rewards.reserve(table.Size());
    for (std::size_t i = 0; i < table.Size(); ++i) {
        const TableReader::Record record = table.At(i);
        RandomRewardProperty reward;
        reward.Level = record.Int("Level");
        if (reward.Level < 1)
            record.Fail("Level", "must be at least 1");
        const nlohmann::json& details = record.Array("Details");
        reward.Details.reserve(details.size());
        for (std::size_t d = 0; d < details.size(); ++d) {
            // Tested before DetailInt, whose find would report a non-object as a missing field.
            if (!details[d].is_object())
                record.Fail("Details[" + std::to_string(d) + "]", "not an object");
            RandomRewardDetails detail;
            detail.ItemLevel = DetailInt(record, details[d], d, "ItemLevel");
            detail.Percent = DetailInt(record, details[d], d, "Percent");
            if (detail.ItemLevel < 1)
                record.Fail("Details[" + std::to_string(d) + "].ItemLevel", "must be at least 1");
            if (detail.Percent < 0 || detail.Percent > MaxPercent)
                record.Fail("Details[" + std::to_string(d) + "].Percent",
                            "must lie in [0, " + std::to_string(MaxPercent) + "]");
            reward.Details.push_back(detail);
        }
        rewards.push_back(std::move(reward));
    }
    return RandomReward(std::move(rewards));
}

std::int32_t RandomReward::GetRandomItemLevel(std::int32_t level) const {
    for (const RandomRewardProperty& property : _RewardProperties) {
        if (property.Level != level)
            continue;
        // 64-bit sums: a table made in code may hold any weights.
        std::int64_t total = 0;
        for (const RandomRewardDetails& detail : property.Details)
            total += std::max<std::int32_t>(0, detail.Percent);
        // Also keeps the upper bound below, total - 1, from falling under 0.
        if (total <= 0)
            continue;
        // Both bounds are inclusive. Weights 50, 30, 20 give r in 0..99; r = 50 passes the first
        // detail (50 > 50 fails) and picks the second (80 > 50).
        const std::int64_t r =
            std::uniform_int_distribution<std::int64_t>(0, total - 1)(Engine::Random::Generator());
        std::int64_t running = 0;
        for (const RandomRewardDetails& detail : property.Details) {
            // Clamped exactly as in the total, so running ends at total, above r, and this loop
            // always returns.
            running += std::max<std::int32_t>(0, detail.Percent);
            if (running > r)
                return detail.ItemLevel;
        }
    }
    return 1;
}
