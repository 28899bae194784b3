#pragma once
// An account of the offline version, bound by the name the player enters. `state`: 1 normal,
// 2 banned, anything else ads off.
#include "framework/update/InviationCode.h"

namespace Kestrel::Framework::Update {

struct Account {
    static constexpr std::string_view RecordName = "Account";
    static constexpr int STATE_NORMAL = 1;
    static constexpr int STATE_BANNED = 2;

    NullableString id;      // stored only
    NullableString channel; // stored only
    NullableString account; // the account name, sent back as account
    std::optional<InviationCode> invitationCode;
    int state = 0;

    template <class V, class Self> static void Visit(V&& v, Self& r) {
        v("id", r.id);
        v("channel", r.channel);
        v("account", r.account);
        v("invitationCode", r.invitationCode);
        v("state", r.state);
    }
    std::string ToJson() const { return RecordJson::ToJson(*this); }
    static Account FromJson(std::string_view text) { return RecordJson::FromJson<Account>(text); }
    bool operator==(const Account&) const = default;
};

} // namespace Kestrel::Framework::Update
