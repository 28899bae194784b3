#pragma once
// What the development backend answers, read from its JSON configuration (format: the README's
// development backend section; the shipped one is data/backend/config.json):
//   "update"      the update record's fields (UpdateData without `code` and `invitationCode`),
//                 with "invitation" naming the default invitation code;
//   "invitations" the invitation codes (InviationCode records), by their `invitationCode`;
//   "team"        what a bound team carries: "invitation", "adEnable", "realnameAuth", "remark";
//   "accounts"    the accounts that can be bound: "account", "state", "invitation",
//                 "bannerLife", "rvInterval".
// A bad file throws ConfigError naming the file and the place.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace DevBackend {

class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct AccountEntry {
    std::string account;
    int state = 1;
    std::string invitation;
    int bannerLife = 0;
    int rvInterval = 0;
};

struct BackendConfig {
    nlohmann::ordered_json update = nlohmann::ordered_json::object(); // fields of the update record
    int dataVersion = 0;                                              // `version` as an integer
    std::string updateInvitation;
    std::map<std::string, nlohmann::ordered_json, std::less<>> invitations;
    std::string teamInvitation;
    std::string teamAdEnable = "1";
    std::string teamRealnameAuth = "0";
    std::string teamRemark;
    std::map<std::string, AccountEntry, std::less<>> accounts;

    static BackendConfig Parse(std::string_view text, std::string_view fileName);
    static BackendConfig Load(const std::filesystem::path& file);

    // The invitation record by code, or null.
    nlohmann::ordered_json Invitation(std::string_view code) const;
    const AccountEntry* FindAccount(std::string_view name) const;
};

} // namespace DevBackend
