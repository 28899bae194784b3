/*
 * Turns JSON text into a checked BackendConfig. Load reads the whole file and hands it to Parse,
 * which fills the invitations first because the later sections may name an invitation code and are
 * checked against that map. A section left out keeps the struct's defaults, while one of the wrong
 * shape ends in Fail, so a caller gets a complete configuration or a ConfigError. The two lookups
 * at the end only read what Parse stored.
 */
#include "server/BackendConfig.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace DevBackend {

namespace {

using ojson = nlohmann::ordered_json;

[[noreturn]] void Fail(std::string_view file, const std::string& where, const std::string& what) {
    throw ConfigError(std::string(file) + ": " + where + ": " + what);
}

// Absent and null both give the fallback; a value of another type is an error and is not
// converted, so a version must be written "12", not 12. An empty string is returned as it is,
// without the fallback.
std::string Text(const ojson& object, const char* key, std::string_view file, const std::string& where,
                 std::string fallback = {}) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return fallback;
    if (!it->is_string())
        Fail(file, where + "." + key, "not a string");
    return it->get<std::string>();
}

int Int(const ojson& object, const char* key, std::string_view file, const std::string& where, int fallback) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return fallback;
    if (!it->is_number_integer())
        Fail(file, where + "." + key, "not an integer");
    const auto value = it->get<long long>();
    // Checked while still 64 bits wide: 2147483648 is refused here, where a plain cast to int
    // would turn it negative.
    if (value < -2147483648LL || value > 2147483647LL)
        Fail(file, where + "." + key, "out of 32-bit range");
    return static_cast<int>(value);
}

} // namespace

BackendConfig BackendConfig::Parse(std::string_view text, std::string_view file) {
    // With exceptions off, a syntax error comes back as a discarded value, so it can be reported
    // as a ConfigError like the rest.
    ojson root = ojson::parse(text, nullptr, false);
    if (root.is_discarded())
        Fail(file, "document", "not JSON");
    if (!root.is_object())
        Fail(file, "document", "not a JSON object");
    BackendConfig config;

    if (auto it = root.find("invitations"); it != root.end()) {
        if (!it->is_array())
            Fail(file, "invitations", "not a list");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const ojson& entry = (*it)[i];
            const std::string where = "invitations[" + std::to_string(i) + "]";
            if (!entry.is_object())
                Fail(file, where, "not an object");
            const std::string code = Text(entry, "invitationCode", file, where);
            if (code.empty())
                Fail(file, where + ".invitationCode", "missing");
            // Keeps the whole record, fields unchecked apart from the code, for sending to clients
            // as written. When a code occurs twice the later entry wins.
            config.invitations[code] = entry;
        }
    }

    // An empty code means "no invitation" and passes. Call this only after the invitations section
    // is read, or valid codes would be refused.
    auto checkInvitation = [&](const std::string& code, const std::string& where) {
        if (!code.empty() && !config.invitations.contains(code))
            Fail(file, where, "no invitation \"" + code + "\"");
    };

    if (auto it = root.find("update"); it != root.end()) {
        if (!it->is_object())
            Fail(file, "update", "not an object");
        for (auto field = it->begin(); field != it->end(); ++field) {
            // The first is a reference, resolved below; the other two are worked out by the server
            // for each reply.
            if (field.key() == "invitation" || field.key() == "code" || field.key() == "invitationCode")
                continue;
            config.update[field.key()] = field.value();
        }
        config.updateInvitation = Text(*it, "invitation", file, "update");
        checkInvitation(config.updateInvitation, "update.invitation");
        const std::string version = Text(*it, "version", file, "update", "0");
        const auto [end, ec] =
            std::from_chars(version.data(), version.data() + version.size(), config.dataVersion);
        // The whole text must be consumed: "12" gives 12, while "12a" stops early and "" yields no
        // number, so both fail. The version also stays in the update record as text.
        if (ec != std::errc() || end != version.data() + version.size())
            Fail(file, "update.version", "not a decimal integer in text");
    }

    if (auto it = root.find("team"); it != root.end()) {
        if (!it->is_object())
            Fail(file, "team", "not an object");
        config.teamInvitation = Text(*it, "invitation", file, "team");
        checkInvitation(config.teamInvitation, "team.invitation");
        config.teamAdEnable = Text(*it, "adEnable", file, "team", "1");
        config.teamRealnameAuth = Text(*it, "realnameAuth", file, "team", "0");
        config.teamRemark = Text(*it, "remark", file, "team");
    }

    if (auto it = root.find("accounts"); it != root.end()) {
        if (!it->is_array())
            Fail(file, "accounts", "not a list");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const ojson& entry = (*it)[i];
            const std::string where = "accounts[" + std::to_string(i) + "]";
            if (!entry.is_object())
                Fail(file, where, "not an object");
            AccountEntry account;
            account.account = Text(entry, "account", file, where);
            if (account.account.empty())
                Fail(file, where + ".account", "missing");
            account.state = Int(entry, "state", file, where, 1);
            account.invitation = Text(entry, "invitation", file, where);
            checkInvitation(account.invitation, where + ".invitation");
            account.bannerLife = Int(entry, "bannerLife", file, where, 0);
            account.rvInterval = Int(entry, "rvInterval", file, where, 0);
            // std::move is only a cast here, so the name is still intact when the map copies it as
            // its key; the fields move afterwards. A repeated account replaces the earlier one.
            config.accounts[account.account] = std::move(account);
        }
    }
    return config;
}

BackendConfig BackendConfig::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ConfigError(file.string() + ": cannot be read");
    // An empty file gives empty text, which Parse then rejects as not JSON.
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

// Returns a copy. An unknown or empty code gives JSON null, which replies carry as the field's
// value.
nlohmann::ordered_json BackendConfig::Invitation(std::string_view code) const {
    auto it = invitations.find(code);
    return it == invitations.end() ? ojson(nullptr) : it->second;
}

// The pointer refers into the map, so it holds only while this configuration lives and the entry
// stays in it.
const AccountEntry* BackendConfig::FindAccount(std::string_view name) const {
    auto it = accounts.find(name);
    return it == accounts.end() ? nullptr : &it->second;
}

} // namespace DevBackend
