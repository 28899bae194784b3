#pragma once
// An invitation code as the backend sends it: the ad platform's application id, the ad-slot ids
// of each kind and the range of the daily rewarded-video count. The ad strategy keeps these by
// `invitationCode`. (The record's name is spelled as the backend's has always been.)
#include "framework/update/RecordJson.h"

namespace Kestrel::Framework::Update {

struct InviationCode {
    static constexpr std::string_view RecordName = "InviationCode";

    NullableString id;             // stored only
    NullableString invitationCode; // the code itself
    NullableString appType;        // copied into each slot's tag
    NullableString appID;          // the ad platform application id
    // Comma-separated ad-slot ids per kind; empty or missing: the kind has no slots.
    NullableString rewardVideoSlots;
    NullableString feedSlots;
    NullableString interSlots;
    NullableString splashSlots;
    NullableString bannerSlots;
    NullableString remark;  // stored only
    NullableString channel; // stored only
    int lowerLimit = 0;     // inclusive range of the daily rewarded-video count
    int upperLimit = 0;

    template <class V, class Self> static void Visit(V&& v, Self& r) {
        v("id", r.id);
        v("invitationCode", r.invitationCode);
        v("appType", r.appType);
        v("appID", r.appID);
        v("rewardVideoSlots", r.rewardVideoSlots);
        v("feedSlots", r.feedSlots);
        v("interSlots", r.interSlots);
        v("splashSlots", r.splashSlots);
        v("bannerSlots", r.bannerSlots);
        v("remark", r.remark);
        v("channel", r.channel);
        v("lowerLimit", r.lowerLimit);
        v("upperLimit", r.upperLimit);
    }
    std::string ToJson() const { return RecordJson::ToJson(*this); }
    static InviationCode FromJson(std::string_view text) { return RecordJson::FromJson<InviationCode>(text); }
    bool operator==(const InviationCode&) const = default;
};

} // namespace Kestrel::Framework::Update
