/*
 * Reads mission chains from a table file, one per kind, and looks up the properties of a chain's
 * level. FromFile works inwards from record to properties to rewards, fetching nested fields
 * through Nested and NestedInt, which put the full path into error messages. The first failed
 * check ends the load, so the caller gets the whole list or none of it. The lookups depend on the
 * level order that the load enforces.
 */
#include "game/core/MissionData.h"

#include "game/core/TableReader.h"

#include <limits>
#include <string>

namespace {

// A field of an object nested in a record, named "MissionProperties[2].QuantityTarget" in errors.
const nlohmann::json& Nested(const TableReader::Record& record, const nlohmann::json& object,
                             const std::string& place, const char* field) {
    // Tested first so that a number or an array is reported as the wrong type and not as a missing
    // field.
    if (!object.is_object())
        record.Fail(place, "not an object");
    const auto found = object.find(field);
    if (found == object.end())
        record.Fail(place + "." + field, "missing");
    // The reference points into the given object and lasts no longer than it does.
    return *found;
}

std::int32_t NestedInt(const TableReader::Record& record, const nlohmann::json& object,
                       const std::string& place, const char* field, std::int32_t minimum,
                       std::int32_t maximum) {
    const nlohmann::json& value = Nested(record, object, place, field);
    // The type test comes first, so a string or 2.0 fails with the field's name. The value is then
    // read as long long, so that 3000000000 is refused here instead of being narrowed to 32 bits.
    if (!value.is_number_integer() || value.get<long long>() < std::numeric_limits<std::int32_t>::min() ||
        value.get<long long>() > std::numeric_limits<std::int32_t>::max())
        record.Fail(place + "." + field, "not a whole number");
    const std::int32_t number = value.get<std::int32_t>();
    // Both bounds are included, so equal bounds allow exactly one value.
    if (number < minimum || number > maximum)
        record.Fail(place + "." + field,
                    "must lie in [" + std::to_string(minimum) + ", " + std::to_string(maximum) + "]");
    return number;
}

MissionEnums::MissionId MissionIdFromName(const TableReader::Record& record, const std::string& name) {
    // The kinds that count; None and Tutorial are never counted, so a mission of theirs could
    // never be completed.
    static constexpr std::pair<std::string_view, MissionEnums::MissionId> kKinds[] = {
        {"OwnItem", MissionEnums::MissionId::OwnItem},
        {"Merge", MissionEnums::MissionId::Merge},
        {"GetBonus", MissionEnums::MissionId::GetBonus}};
    for (const auto& [kindName, id] : kKinds)
        if (kindName == name)
            return id;
    // No return follows, so this function relies on Fail throwing.
    record.Fail("MissionId", "\"" + name + "\" is not one of OwnItem, Merge, GetBonus");
}

RewardEnums::RewardId RewardIdFromName(const TableReader::Record& record, const std::string& place,
                                       const nlohmann::json& value) {
    // The index in RewardName becomes the id, so names and enum values must keep the same order. A
    // value that is not a string skips the loop and gets the same error as an unknown name.
    if (value.is_string())
        for (int i = 0; i < RewardEnums::GetSize(); ++i)
            if (RewardEnums::RewardName[static_cast<std::size_t>(i)] == value.get<std::string>())
                return static_cast<RewardEnums::RewardId>(i);
    record.Fail(place, "not one of X5RewardCoins, Diamonds, SpeedUp, Box, Cash");
}

} // namespace

std::vector<MissionData> MissionData::FromFile(const std::filesystem::path& file, std::string_view arrayKey) {
    const TableReader table(file, arrayKey);
    std::vector<MissionData> missions;
    missions.reserve(table.Size());
    for (std::size_t i = 0; i < table.Size(); ++i) {
        const TableReader::Record record = table.At(i);
        MissionData mission;
        mission._MissionId = MissionIdFromName(record, record.String("MissionId"));
        // The current mission is not in the list yet, so it is compared only with the chains
        // already accepted.
        for (const MissionData& before : missions)
            if (before._MissionId == mission._MissionId)
                record.Fail("MissionId", "a second chain of the same kind (one live mission per kind)");
        const nlohmann::json& properties = record.Array("MissionProperties");
        if (properties.empty())
            record.Fail("MissionProperties", "empty");
        mission._MissionProperties.reserve(properties.size());
        for (std::size_t p = 0; p < properties.size(); ++p) {
            const std::string place = "MissionProperties[" + std::to_string(p) + "]";
            const nlohmann::json& object = properties[p];
            MissionProperty property;
            // The range only rules out negative numbers; the next check reports a level out of
            // order together with the number expected.
            property.Level =
                NestedInt(record, object, place, "Level", 0, std::numeric_limits<std::int32_t>::max());
            if (property.Level != static_cast<std::int32_t>(p))
                record.Fail(place + ".Level",
                            "must be " + std::to_string(p) + " (levels run 0, 1, 2 ... in order)");
            property.PlayerLevelUnlock = NestedInt(record, object, place, "PlayerLevelUnlock", 0, MaxValue);
            property.QuantityTarget = NestedInt(record, object, place, "QuantityTarget", 1, MaxValue);
            const bool ownsItem = mission._MissionId == MissionEnums::MissionId::OwnItem;
            // OwnItem needs a target of at least 1, the lowest level in the item table. The other
            // kinds may give 0, but the field must still be present.
            property.LevelTarget =
                NestedInt(record, object, place, "LevelTarget", ownsItem ? 1 : 0, MaxValue);
            const nlohmann::json& rewards = Nested(record, object, place, "MissionReward");
            if (!rewards.is_array())
                record.Fail(place + ".MissionReward", "not an array");
            if (rewards.empty())
                record.Fail(place + ".MissionReward", "empty (a claim must pay something)");
            property._MissionReward.reserve(rewards.size());
            for (std::size_t r = 0; r < rewards.size(); ++r) {
                // Extends the path for errors, giving for example
                // "MissionProperties[2].MissionReward[0].Value".
                const std::string at = place + ".MissionReward[" + std::to_string(r) + "]";
                MissionReward reward;
                reward.RewardId =
                    RewardIdFromName(record, at + ".RewardId", Nested(record, rewards[r], at, "RewardId"));
                reward.Value = NestedInt(record, rewards[r], at, "Value", 1, MaxValue);
                const bool isCash = reward.RewardId == RewardEnums::RewardId::Cash;
                // Only Cash may have a unit above 0. For other rewards both bounds are 0, so the
                // field must be present and be 0.
                reward.Unit = NestedInt(record, rewards[r], at, "Unit", 0, isCash ? 102 : 0);
                property._MissionReward.push_back(reward);
            }
            mission._MissionProperties.push_back(std::move(property));
        }
        // Appended only once the whole chain has passed, which also makes its kind visible to the
        // duplicate check of later records.
        missions.push_back(std::move(mission));
    }
    return missions;
}

// A function-local static, so the reference GetMissionProperty hands out for an absent level stays
// valid after the call.
const MissionData::MissionProperty& MissionData::NoProperty() {
    static const MissionProperty kNone{};
    return kNone;
}

// A level that is not found gives the shared default instead of an error; IsMaxLevel recognises a
// level past the end of the chain.
const MissionData::MissionProperty& MissionData::GetMissionProperty(std::int32_t level) const {
    for (const MissionProperty& property : _MissionProperties)
        if (property.Level == level)
            return property;
    return NoProperty();
}

bool MissionData::IsMaxLevel(std::int32_t level) const {
    // True only past the last level: in a chain with levels 0 to 4, level 4 gives false and level
    // 5 true. An empty chain counts as finished, and testing that first keeps back() from being
    // called on it.
    return _MissionProperties.empty() || level > _MissionProperties.back().Level;
}
