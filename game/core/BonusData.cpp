/*
 * Loads the bonus table, checking each record as it is read, and answers draws and lookups from
 * the resulting list. A draw yields a kind, which can then be passed to the quantity and picture
 * lookups. Repeated kinds are kept: their weights add up in a draw, but lookups see just the
 * first.
 */
#include "game/core/BonusData.h"

#include "engine/core/Random.h"
#include "game/core/TableReader.h"

#include <algorithm>
#include <random>
#include <string>

namespace {

BonusEnums::BonusId BonusIdFromName(const TableReader::Record& record, const std::string& name) {
    // Starts at 1, so the name "None" is refused like an unknown one.
    for (std::size_t i = 1; i < BonusEnums::BonusName.size(); ++i)
        if (BonusEnums::BonusName[i] == name)
            return static_cast<BonusEnums::BonusId>(i);
    // Fail must not return, as there is no value to give back after it.
    record.Fail("BonusId", "\"" + name + "\" is not one of X5RewardCoins, RandomBox, FreeDiamonds");
}

} // namespace

BonusData BonusData::FromFile(const std::filesystem::path& file) {
    const TableReader table(file, "bonus");
    std::vector<BonusProperty> bonuses;
    bonuses.reserve(table.Size());
    std::int64_t total = 0;
    for (std::size_t i = 0; i < table.Size(); ++i) {
        const TableReader::Record record = table.At(i);
        BonusProperty bonus;
        bonus.BonusId = BonusIdFromName(record, record.String("BonusId"));
        bonus.quantity = record.Int("quantity");
        bonus.Icon = record.String("Icon");
        bonus.Percents = record.Int("Percents");
        if (bonus.quantity < 1)
            record.Fail("quantity", "must be at least 1");
        if (bonus.Percents < 0 || bonus.Percents > 1'000'000)
            record.Fail("Percents", "must lie in [0, 1000000]");
        total += bonus.Percents;
        bonuses.push_back(std::move(bonus));
    }
    // No weight is negative at this point, so a zero total means all are 0 or there are no
    // records.
    if (total <= 0)
        table.Fail("bonus", "every Percents is 0 (no kind could be drawn by weight)");
    return BonusData(std::move(bonuses));
}

const BonusData::BonusProperty* BonusData::Find(BonusEnums::BonusId id) const {
    for (const BonusProperty& bonus : _BonusProperties)
        if (bonus.BonusId == id)
            return &bonus;
    return nullptr;
}

const BonusData::BonusProperty* BonusData::Any() const {
    if (_BonusProperties.empty())
        return nullptr;
    // The upper bound is the record count, so the index is valid only because the draw excludes
    // it.
    const int index = Engine::Random::Range(0, static_cast<int>(_BonusProperties.size()));
    return &_BonusProperties[static_cast<std::size_t>(index)];
}

BonusEnums::BonusId BonusData::GetRandomBonus() const {
    std::int64_t total = 0;
    // A list made in code may hold negative weights. They count as 0 here and in the loop below,
    // and both must clamp alike for the running sum to reach the total.
    for (const BonusProperty& bonus : _BonusProperties)
        total += std::max<std::int32_t>(0, bonus.Percents);
    if (total > 0) {
        const std::int64_t r =
            std::uniform_int_distribution<std::int64_t>(0, total - 1)(Engine::Random::Generator());
        std::int64_t running = 0;
        for (const BonusProperty& bonus : _BonusProperties) {
            running += std::max<std::int32_t>(0, bonus.Percents);
            // With weights 50, 30 and 20, r runs from 0 to 99: 49 picks the first record, 50 the
            // second. A weight of 0 leaves the sum unchanged and is never picked.
            if (running > r)
                return bonus.BonusId;
        }
    }
    // Reached only when the total is 0, since otherwise the running sum ends above r.
    const BonusProperty* any = Any();
    return any != nullptr ? any->BonusId : BonusEnums::BonusId::None;
}

std::int32_t BonusData::GetQuantity(BonusEnums::BonusId id) const {
    const BonusProperty* bonus = Find(id);
    // Draws afresh on each call, so asking twice for a missing kind can give different quantities.
    if (bonus == nullptr)
        bonus = Any();
    return bonus != nullptr ? bonus->quantity : 0;
}

const std::string* BonusData::GetIcon(BonusEnums::BonusId id) const {
    const BonusProperty* bonus = Find(id);
    return bonus != nullptr && !bonus->Icon.empty() ? &bonus->Icon : nullptr;
}
