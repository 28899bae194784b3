#pragma once
// The reply of the team endpoint (bind and check), stored as "NewAppBindTeamData".
#include "framework/update/Team.h"

namespace Kestrel::Framework::Update {

struct UpdateBindTeamData {
    static constexpr std::string_view RecordName = "UpdateBindTeamData";

    int code = 0;
    std::optional<Team> team;

    template <class V, class Self> static void Visit(V&& v, Self& r) {
        v("code", r.code);
        v("team", r.team);
    }
    std::string ToJson() const { return RecordJson::ToJson(*this); }
    static UpdateBindTeamData FromJson(std::string_view text) {
        return RecordJson::FromJson<UpdateBindTeamData>(text);
    }
    bool operator==(const UpdateBindTeamData&) const = default;
};

} // namespace Kestrel::Framework::Update
