#pragma once
// The reply of the update check, also stored as "NewAppData" while it is the newest record that
// carried new data (`code` 1). Only a few fields steer the client: the default invitation code,
// `adEnable`, `approvalVersion`, `version` (sent back as `v`), `reuseVersion` and the banner
// intervals; the others are kept as they came.
#include "framework/update/InviationCode.h"

namespace Kestrel::Framework::Update {

struct UpdateData {
    static constexpr std::string_view RecordName = "UpdateData";

    NullableString id;
    int sutype = 0;
    NullableString must;
    NullableString app;
    NullableString notice;
    std::optional<InviationCode> invitationCode; // the default invitation code
    NullableString realnameAuth;
    NullableString adEnable; // "1": ads on unless a team or account says otherwise
    int approvalVersion = 0; // version code of the build under store review
    NullableString version;  // data version, a decimal integer in text
    int reuseVersion = 0;    // a team bound under another value is checked again
    NullableString channel;
    int bannerInterval = 0;        // seconds, online version
    int bannerIntervalOffline = 0; // seconds, offline version
    NullableString jumpURL;
    NullableString restartApp;
    int code = 0; // 1: new data; otherwise keep the stored copy
    NullableString msg;

    template <class V, class Self> static void Visit(V&& v, Self& r) {
        v("id", r.id);
        v("sutype", r.sutype);
        v("must", r.must);
        v("app", r.app);
        v("notice", r.notice);
        v("invitationCode", r.invitationCode);
        v("realnameAuth", r.realnameAuth);
        v("adEnable", r.adEnable);
        v("approvalVersion", r.approvalVersion);
        v("version", r.version);
        v("reuseVersion", r.reuseVersion);
        v("channel", r.channel);
        v("bannerInterval", r.bannerInterval);
        v("bannerIntervalOffline", r.bannerIntervalOffline);
        v("jumpURL", r.jumpURL);
        v("restartApp", r.restartApp);
        v("code", r.code);
        v("msg", r.msg);
    }
    std::string ToJson() const { return RecordJson::ToJson(*this); }
    static UpdateData FromJson(std::string_view text) { return RecordJson::FromJson<UpdateData>(text); }
    bool operator==(const UpdateData&) const = default;
};

} // namespace Kestrel::Framework::Update
