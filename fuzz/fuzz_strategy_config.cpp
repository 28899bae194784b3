// The slot configurations handed to the ad SDK, built from an invitation code as the backend
// sends it: the first four bytes are the slot interval of the update record (seconds, any int),
// the rest the code's reply body. Each kind with slots must give one rule over all its slots and
// one supplier per slot (empty pieces kept), and its wire text must be JSON that reads back to
// the same configuration.
#include "ads/StrategyConfig.h"
#include "ads/StrategyManager.h"
#include "framework/update/InviationCode.h"
#include "framework/update/RecordJson.h"
#include "fuzz/FuzzSupport.h"
#include "login/SceneLoader.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <string>

namespace {

namespace Update = Kestrel::Framework::Update;

// Aborting is what makes the fuzzer record the input as a failure; the line on stderr tells which
// rule broke.
void Check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz_strategy_config: %s\n", what);
        std::abort();
    }
}

// The product is formed in 64 bits and then clamped, so no int of seconds can overflow. 2'147'483
// gives 2'147'483'000, while 2'147'484 would pass the int32 limit and gives 2'147'483'647.
std::int32_t Milliseconds(int seconds) {
    const long long ms = static_cast<long long>(seconds) * 1000;
    if (ms > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (ms < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(ms);
}

// Works in two stages: the configuration in memory is compared with the code it was built from,
// then its wire text is parsed and compared with that configuration.
void CheckConfig(const StrategyConfig& config, const Update::InviationCode& code, const std::string& given,
                 int seconds) {
    Check(config.rules.size() == 1, "one rule per kind");
    const StrategyConfig::RuleConfig& rule = config.rules.front();
    Check(rule.percent == 100, "the rule covers every request");
    // Must come before the loop, which indexes rule.sort with supplier positions.
    Check(rule.sort.size() == config.suppliers.size(), "the rule sorts every supplier");
    std::string slots;
    for (std::size_t i = 0; i < config.suppliers.size(); ++i) {
        const StrategyConfig::SupplierConfig& supplier = config.suppliers[i];
        Check(rule.sort[i] == static_cast<std::int32_t>(i + 1) &&
                  supplier.index == static_cast<std::int32_t>(i + 1),
              "suppliers are numbered from 1 in the backend's order");
        // Without this the joined comparison below would be ambiguous: one id "a,b" would join to
        // the same text as the two ids "a" and "b".
        Check(supplier.adspotId.find(',') == std::string::npos, "a slot id holds no comma");
        Check(supplier.appId == code.appID.value_or(""), "every supplier has the code's application id");
        Check(supplier.tag == code.appType.value_or(""), "every supplier has the code's application type");
        Check(supplier.interval == Milliseconds(seconds), "the interval is the record's, in milliseconds");
        // The comma goes before every piece but the first, whether or not the piece is empty. A
        // list "a,,b" must give the suppliers "a", "" and "b", which join to "a,,b" again.
        if (i > 0)
            slots += ',';
        slots += supplier.adspotId;
    }
    Check(slots == given, "the slot ids are the pieces of the slot list, empty ones too");

    const std::string text = config.ToString();
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
        // Check aborts here, so the code below runs only on a parsed document.
        Check(false, "the wire text is JSON");
    }
    // The size pins the top level to exactly "rules" and "suppliers". A missing key makes at()
    // throw outside the try block, which ends the run as a failure too.
    Check(json.size() == 2 && json.at("rules").size() == 1, "the wire text has the rule");
    const auto& rules = json.at("rules").front();
    Check(rules.at("tag") == rule.tag && rules.at("sort") == rule.sort && rules.at("percent") == 100,
          "the rule reads back");
    const auto& suppliers = json.at("suppliers");
    Check(suppliers.size() == config.suppliers.size(), "every supplier is written");
    for (std::size_t i = 0; i < suppliers.size(); ++i) {
        const auto& written = suppliers[i];
        const StrategyConfig::SupplierConfig& supplier = config.suppliers[i];
        // Exactly five members are expected, so a field added to the wire format has to be added
        // here as well.
        Check(written.size() == 5 && written.at("tag") == supplier.tag &&
                  written.at("adspotId") == supplier.adspotId && written.at("appId") == supplier.appId &&
                  written.at("index") == supplier.index && written.at("interval") == supplier.interval,
              "a supplier reads back");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    std::int32_t seconds;
    // Copied bytewise because the input need not be aligned for an int32. The value takes the
    // machine's byte order: 1E 00 00 00 is 30 on a little-endian one.
    std::memcpy(&seconds, data, sizeof seconds);
    // Both intervals get the same value before the invitation is built, so the expected interval
    // does not depend on which of them is used.
    SceneLoader::gameUpdateData.bannerInterval = seconds;
    SceneLoader::gameUpdateData.bannerIntervalOffline = seconds;
    Update::InviationCode code;
    try {
        // Refusing a malformed body is a valid outcome and ends the input quietly. An exception of
        // another type is not caught and counts as a failure.
        code = Update::RecordJson::FromJson<Update::InviationCode>(Fuzz::Text(data + 4, size - 4));
    } catch (const Update::RecordError&) {
        return 0;
    }
    const InvitationData invitation = StrategyManager::BuildInvitation(code);
    // The expected lists are read straight from the code, and an absent field counts the same as
    // an empty one.
    const std::map<StrategyType, std::string> slots = {
        {StrategyType::Banner, code.bannerSlots.value_or("")},
        {StrategyType::Feed, code.feedSlots.value_or("")},
        {StrategyType::RewardVideo, code.rewardVideoSlots.value_or("")},
        {StrategyType::Interstitial, code.interSlots.value_or("")},
        {StrategyType::Splash, code.splashSlots.value_or("")}};
    // Kinds with an empty list must get no configuration: banner "a,b" and feed "c" alone make 2,
    // however many slots each holds.
    std::size_t withSlots = 0;
    for (const auto& [type, text] : slots)
        withSlots += text.empty() ? 0 : 1;
    Check(invitation.strategys.size() == withSlots, "one configuration per kind with slots");
    Check(invitation.invitationCode == code.invitationCode.value_or(""), "the invitation keeps its code");
    // slots.at throws for a kind outside the map, so an unexpected kind fails as well.
    for (const auto& [type, config] : invitation.strategys)
        CheckConfig(config, code, slots.at(type), seconds);
    return 0;
}
