/*
 * Turns the game's static ad requests into calls on two objects: AdsManager, which keeps the
 * callbacks, and AdManager, which shows the ad. Callbacks are registered first and the ad is asked
 * for second, because the result handlers in AdManager pay through the registry.
 */
#include "ads/AdManagerExtension.h"

#include "ads/AdManager.h"
#include "ads/AdsManager.h"

namespace {

AdsManager* Registry() {
    return AdsManager::InstanceLookup();
}

// What a request does when no ad registry exists: the caller's fallback, if it gave one.
void NoRegistry(const AdManagerExtension::Callback& OnFailed) {
    // OnFailed is empty by default, so it has to be tested before the call.
    if (OnFailed)
        OnFailed();
}

void RequestReward(AdsManager::Owner owner, AdManagerExtension::Callback OnCompleted,
                   AdManagerExtension::Callback OnFailed) {
    AdsManager* registry = Registry();
    if (registry == nullptr) {
        NoRegistry(OnFailed);
        return;
    }
    // Registration does not depend on the ad being shown: the callbacks stay registered even when
    // no ad manager exists or it refuses the request.
    registry->RegisterEvent(std::move(OnCompleted), std::move(OnFailed), owner);
    if (AdManager* ads = AdManager::InstanceLookup())
        ads->showRewarded();
}

void RequestFullScreen(AdsManager::Owner owner, AdManagerExtension::Callback OnCompleted,
                       AdManagerExtension::Callback OnFailed) {
    AdsManager* registry = Registry();
    if (registry == nullptr) {
        NoRegistry(OnFailed);
        return;
    }
    registry->RegisterEventFullScreen(std::move(OnCompleted), std::move(OnFailed), owner);
    // The result is dropped on purpose: when no interstitial is loaded nothing is shown, and the
    // caller is not told.
    if (AdManager* ads = AdManager::InstanceLookup())
        (void)ads->showInterstitial();
}

} // namespace

void AdManagerExtension::ExecuteRewardAds(const void* owner, Callback OnCompleted, Callback OnFailed) {
    (void)owner;
    // Nothing can be asked of a bare pointer, so the request is registered with an empty Owner. A
    // pointer to a class derived from Engine::Object picks the other overload, which passes the
    // object on.
    RequestReward(AdsManager::Owner(), std::move(OnCompleted), std::move(OnFailed));
}

void AdManagerExtension::ExecuteRewardAds(const Engine::Object* owner, Callback OnCompleted,
                                          Callback OnFailed) {
    RequestReward(AdsManager::Owner(owner), std::move(OnCompleted), std::move(OnFailed));
}

void AdManagerExtension::ExecuteFullScreenAds(const void* owner, Callback OnCompleted, Callback OnFailed) {
    (void)owner;
    RequestFullScreen(AdsManager::Owner(), std::move(OnCompleted), std::move(OnFailed));
}

void AdManagerExtension::ExecuteFullScreenAds(const Engine::Object* owner, Callback OnCompleted,
                                              Callback OnFailed) {
    RequestFullScreen(AdsManager::Owner(owner), std::move(OnCompleted), std::move(OnFailed));
}

void AdManagerExtension::ExecuteBanner(const void* owner) {
    (void)owner;
    if (Registry() != nullptr) {
        if (AdManager* ads = AdManager::InstanceLookup())
            ads->ShowBanner();
    }
}

void AdManagerExtension::DisableBanner(const void* owner) {
    (void)owner;
    if (Registry() != nullptr) {
        if (AdManager* ads = AdManager::InstanceLookup())
            ads->HideBanner();
    }
}

bool AdManagerExtension::IsRewardVideoAvailable(const void* owner) {
    (void)owner;
    return true;
}

bool AdManagerExtension::IsFullScreenAvailable(const void* owner) {
    (void)owner;
    // A static flag, so this works without an ad manager instance. It turns false as soon as the
    // interstitial is on screen.
    return AdManager::interLoaded;
}
