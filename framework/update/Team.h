#pragma once
// A team of the online version: the backend binds one to a new player automatically; its
// invitation code and ad switch then apply instead of the update record's.
#include "framework/update/InviationCode.h"

namespace Kestrel::Framework::Update {

struct Team {
    static constexpr std::string_view RecordName = "Team";

    NullableString id;      // stored only
    NullableString channel; // stored only
    NullableString team;    // the team id, sent back as teamId
    std::optional<InviationCode> invitationCode;
    NullableString remark;       // stored only
    NullableString realnameAuth; // stored only
    NullableString adEnable;     // "1": ads on

    template <class V, class Self> static void Visit(V&& v, Self& r) {
        v("id", r.id);
        v("channel", r.channel);
        v("team", r.team);
        v("invitationCode", r.invitationCode);
        v("remark", r.remark);
        v("realnameAuth", r.realnameAuth);
        v("adEnable", r.adEnable);
    }
    std::string ToJson() const { return RecordJson::ToJson(*this); }
    static Team FromJson(std::string_view text) { return RecordJson::FromJson<Team>(text); }
    bool operator==(const Team&) const = default;
};

} // namespace Kestrel::Framework::Update
