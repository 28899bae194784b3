#pragma once
// The reply of the account check and bind, and the client's current account record (stored as
// "NewAppBindAccountData"): the account with the banner budget and rewarded-video interval.
#include "framework/update/Account.h"

namespace Kestrel::Framework::Update {

struct UpdateBindAccountData {
    static constexpr std::string_view RecordName = "UpdateBindAccountData";

    int code = 0;
    int bannerLife = 0; // seconds of banner time per day
    int rvInterval = 0; // seconds between rewarded videos
    std::optional<Account> account;

    // Whether the record names an account (the ad side's reports need one).
    bool HasAccountName() const { return account && account->account && !account->account->empty(); }

    template <class V, class Self> static void Visit(V&& v, Self& r) {
        v("code", r.code);
        v("bannerLife", r.bannerLife);
        v("rvInterval", r.rvInterval);
        v("account", r.account);
    }
    std::string ToJson() const { return RecordJson::ToJson(*this); }
    static UpdateBindAccountData FromJson(std::string_view text) {
        return RecordJson::FromJson<UpdateBindAccountData>(text);
    }
    bool operator==(const UpdateBindAccountData&) const = default;
};

} // namespace Kestrel::Framework::Update
