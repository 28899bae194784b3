#pragma once
// The slot configuration of one ad kind, handed to the native ad SDK with every load. Its JSON
// text is the wire format the SDK reads: keys in declaration order, no white space, strings
// that hold nothing written as "".
//
//   {"rules":[{"tag":"reward","sort":[1,2,3],"percent":100}],
//    "suppliers":[{"tag":"T","adspotId":"a","appId":"X","index":1,"interval":30000},...]}
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class StrategyConfig {
public:
    class RuleConfig {
    public:
        std::string tag;
        std::vector<std::int32_t> sort;
        std::int32_t percent = 0;
    };
    class SupplierConfig {
    public:
        std::string tag;
        std::string adspotId;
        std::string appId;
        std::int32_t index = 0;
        std::int32_t interval = 0; // milliseconds
    };

    std::vector<RuleConfig> rules;
    std::vector<SupplierConfig> suppliers;

    // One rule over every slot of the comma-separated list (empty pieces kept), one supplier per
    // slot, in the backend's order; `intervalSeconds` becomes each supplier's interval (held at
    // the int range of milliseconds).
    static StrategyConfig Build(std::string_view desc, std::string_view appID, std::string_view appType,
                                std::string_view slots, int intervalSeconds);

    // The compact JSON text (see above).
    std::string ToString() const;
};
