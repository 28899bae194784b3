/*
 * Builds the wheel's sectors from a checked table, answers what each sector holds, and draws
 * sectors by weight. FromFile reads the records in order, so a record's position becomes the
 * sector index the getters take. GetRandomIndex is the only place that uses the weights; its
 * result is meant to go to the getters, so picture, quantity and kind come from the same sector.
 */
#include "game/core/WheelLuckyData.h"

#include "engine/core/Random.h"
#include "game/core/TableReader.h"

#include <algorithm>
#include <random>

namespace {

// Turns a table's Id into a kind by comparing it with the names of the four payable kinds. A kind
// added to this list must be added to the message as well.
RewardEnums::RewardId RewardFromName(const TableReader::Record& record, const std::string& name) {
    using Id = RewardEnums::RewardId;
    for (const Id id : {Id::X5RewardCoins, Id::Diamonds, Id::SpeedUp, Id::Box})
        if (RewardEnums::GetName(id) == name)
            return id;
    record.Fail("Id", "\"" + name + "\" is not one of X5RewardCoins, Diamonds, SpeedUp, Box");
}

} // namespace

WheelLuckyData WheelLuckyData::FromFile(const std::filesystem::path& file) {
    const TableReader table(file, "wheel");
    // Checked before the reserve and the loop, so an oversized table is refused without reading
    // its records.
    if (table.Size() > static_cast<std::size_t>(MaxSectors))
        table.Fail("wheel", "more than " + std::to_string(MaxSectors) + " sectors");
    std::vector<WheelLuckyProperty> sectors;
    sectors.reserve(table.Size());
    std::int64_t total = 0;
    for (std::size_t i = 0; i < table.Size(); ++i) {
        const TableReader::Record record = table.At(i);
        WheelLuckyProperty sector;
        sector.Id = RewardFromName(record, record.String("Id"));
        sector.Quantity = record.Int("Quantity");
        sector.Percent = record.Int("Percent");
        sector.Icon = record.String("Icon");
        if (sector.Quantity < 1)
            record.Fail("Quantity", "must be at least 1");
        if (sector.Percent < 0 || sector.Percent > 1'000'000)
            record.Fail("Percent", "must lie in [0, 1000000]");
        if (sector.Icon.empty())
            record.Fail("Icon", "empty");
        total += sector.Percent;
        sectors.push_back(std::move(sector));
    }
    // One sector of weight 0 is allowed and is then not drawn, but the weights need a sum above 0
    // for the draw to have a range.
    if (total <= 0)
        table.Fail("wheel", "every Percent is 0 (no sector could be drawn by weight)");
    return WheelLuckyData(std::move(sectors));
}

// The pointer leads into the sector list, so it holds only while this object lives and its list is
// not changed.
const std::string* WheelLuckyData::GetIcon(int index) const {
    if (index < 0 || index >= GetSize())
        return nullptr;
    return &_WheelLuckyProperties[static_cast<std::size_t>(index)].Icon;
}

std::int32_t WheelLuckyData::GetQuantity(int index) const {
    if (index < 0 || index >= GetSize())
        return 0;
    return _WheelLuckyProperties[static_cast<std::size_t>(index)].Quantity;
}

RewardEnums::RewardId WheelLuckyData::GetReward(int index) const {
    if (index < 0 || index >= GetSize())
        return RewardEnums::RewardId::X5RewardCoins;
    return _WheelLuckyProperties[static_cast<std::size_t>(index)].Id;
}

int WheelLuckyData::GetRandomIndex() const {
    if (_WheelLuckyProperties.empty())
        return 0;
    // The sum is 64-bit and negative weights count as 0, because a table made in code skips
    // FromFile's limits.
    std::int64_t total = 0;
    for (const WheelLuckyProperty& sector : _WheelLuckyProperties)
        total += std::max<std::int32_t>(0, sector.Percent);
    if (total <= 0)
        return Engine::Random::Range(0, GetSize());
    const std::int64_t r =
        std::uniform_int_distribution<std::int64_t>(0, total - 1)(Engine::Random::Generator());
    // With weights 50, 0, 30, 20 the total is 100. r = 49 gives sector 0 (50 > 49); r = 50 passes
    // sectors 0 and 1 (both 50) and gives sector 2 (80 > 50). Negative weights must be cut to 0
    // here as in the total, or the two sums would disagree.
    std::int64_t running = 0;
    for (int i = 0; i < GetSize(); ++i) {
        running += std::max<std::int32_t>(0, _WheelLuckyProperties[static_cast<std::size_t>(i)].Percent);
        if (running > r)
            return i;
    }
    return GetSize() - 1;
}
