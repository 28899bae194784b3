#pragma once
// The reply of the account actions that only say yes (0) or no (any other code).
#include "framework/update/RecordJson.h"

namespace Kestrel::Framework::Update {

struct UpdateCode {
    static constexpr std::string_view RecordName = "UpdateCode";

    int code = 0;

    template <class V, class Self> static void Visit(V&& v, Self& r) { v("code", r.code); }
    std::string ToJson() const { return RecordJson::ToJson(*this); }
    static UpdateCode FromJson(std::string_view text) { return RecordJson::FromJson<UpdateCode>(text); }
    bool operator==(const UpdateCode&) const = default;
};

} // namespace Kestrel::Framework::Update
