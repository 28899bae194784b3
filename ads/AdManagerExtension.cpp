#include "ads/AdManagerExtension.h"

namespace {

// What a request does when no ad registry exists: the caller's fallback, if it gave one.
void NoRegistry(const AdManagerExtension::Callback& OnFailed) {
    if (OnFailed)
        OnFailed();
}

} // namespace

void AdManagerExtension::ExecuteRewardAds(const void* owner, Callback OnCompleted, Callback OnFailed) {
    (void)owner;
    (void)OnCompleted;
    NoRegistry(OnFailed);
}

void AdManagerExtension::ExecuteFullScreenAds(const void* owner, Callback OnCompleted, Callback OnFailed) {
    (void)owner;
    (void)OnCompleted;
    NoRegistry(OnFailed);
}

void AdManagerExtension::ExecuteBanner(const void* owner) {
    (void)owner;
}

void AdManagerExtension::DisableBanner(const void* owner) {
    (void)owner;
}

bool AdManagerExtension::IsRewardVideoAvailable(const void* owner) {
    (void)owner;
    return true;
}

bool AdManagerExtension::IsFullScreenAvailable(const void* owner) {
    (void)owner;
    return false;
}
