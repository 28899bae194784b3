/*
 * Turns a comma-separated slot list into one rule and one supplier per slot, and writes such a
 * configuration as JSON. The rule's sort list and the suppliers' index fields both count the slots
 * from 1 in list order, so the two loops in Build must keep numbering alike.
 */
#include "ads/StrategyConfig.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

StrategyConfig StrategyConfig::Build(std::string_view desc, std::string_view appID, std::string_view appType,
                                     std::string_view slots, int intervalSeconds) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // Empty pieces are kept: "a,,b" gives three and an empty string gives one, so there is at
    // least one supplier. Spaces are not trimmed.
    for (;;) {
        const std::size_t comma = slots.find(',', start);
        if (comma == std::string_view::npos) {
            pieces.push_back(slots.substr(start));
            break;
        }
        pieces.push_back(slots.substr(start, comma - start));
        start = comma + 1;
    }
    // The interval comes from the backend's update record: held at the largest (or smallest)
    // millisecond count an int holds rather than overflowing.
    const long long ms = static_cast<long long>(intervalSeconds) * 1000;
    // The product was widened to long long first: 3000000 s makes 3000000000 ms, which is held at
    // 2147483647.
    const auto interval = static_cast<std::int32_t>(std::clamp<long long>(
        ms, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    StrategyConfig config;
    RuleConfig rule;
    rule.tag = std::string(desc);
    rule.percent = 100;
    // Three slots give the sort list 1, 2, 3.
    for (std::size_t i = 0; i < pieces.size(); ++i)
        rule.sort.push_back(static_cast<std::int32_t>(i + 1));
    config.rules.push_back(std::move(rule));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SupplierConfig supplier;
        supplier.tag = std::string(appType);
        supplier.adspotId = std::string(pieces[i]);
        supplier.appId = std::string(appID);
        supplier.index = static_cast<std::int32_t>(i + 1);
        supplier.interval = interval;
        config.suppliers.push_back(std::move(supplier));
    }
    return config;
}

std::string StrategyConfig::ToString() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // Set to an array at once, so that no rules are written as [] and not null. ordered_json
    // stores its members in a vector, so adding "suppliers" below can move this array; ruleList
    // must not be used after that.
    auto& ruleList = json["rules"] = nlohmann::ordered_json::array();
    for (const RuleConfig& rule : rules) {
        nlohmann::ordered_json item;
        item["tag"] = rule.tag;
        item["sort"] = rule.sort;
        item["percent"] = rule.percent;
        ruleList.push_back(std::move(item));
    }
    auto& supplierList = json["suppliers"] = nlohmann::ordered_json::array();
    for (const SupplierConfig& supplier : suppliers) {
        nlohmann::ordered_json item;
        item["tag"] = supplier.tag;
        item["adspotId"] = supplier.adspotId;
        item["appId"] = supplier.appId;
        item["index"] = supplier.index;
        item["interval"] = supplier.interval;
        supplierList.push_back(std::move(item));
    }
    // dump() throws when a string is not valid UTF-8.
    return json.dump();
}
