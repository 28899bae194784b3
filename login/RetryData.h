#pragma once
// The retry queue of failed account reports, stored as "NewAppRetryData": per type, how many
// reports have not reached the backend yet.
#include "framework/update/RecordJson.h"

struct RetryData {
    static constexpr std::string_view RecordName = "RetryData";

    int retryBanNum = 0;
    int retry20001Num = 0;
    int retryViewAdNum = 0;

    template <class V, class Self> static void Visit(V&& v, Self& r) {
        v("retryBanNum", r.retryBanNum);
        v("retry20001Num", r.retry20001Num);
        v("retryViewAdNum", r.retryViewAdNum);
    }
    std::string ToJson() const { return Kestrel::Framework::Update::RecordJson::ToJson(*this); }
    static RetryData FromJson(std::string_view text) {
        return Kestrel::Framework::Update::RecordJson::FromJson<RetryData>(text);
    }
    bool operator==(const RetryData&) const = default;
};
