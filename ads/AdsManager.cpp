/*
 * Keeps two independent slots, one for rewarded videos and one for full-screen ads, each filled by
 * its register method and emptied by its DoCompleted method through the shared Pay. AdOwner
 * decides at payment time whether the registrant still exists. The ads-removed flag is a copy
 * taken in RefreshRemoveAds, so a later change needs another refresh to show here.
 */
#include "ads/AdsManager.h"

#include "ads/AdManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "framework/interface/GameFronts.h"

namespace Fronts = Kestrel::Framework::Interface;

AdOwner::AdOwner(const Engine::Object* object)
    : m_object(object), m_id(object != nullptr ? object->GetInstanceID() : 0) {}

bool AdOwner::IsAlive() const {
    if (m_object == nullptr)
        return true; // registered for nobody in particular
    // The pointer may refer to a destroyed object, so here it is only compared. The casts below
    // read through it and must stay after this check.
    if (Engine::Object::FindObjectFromInstanceID(m_id) != m_object)
        return false;
    // An object marked for destruction is already gone for the game.
    if (const auto* component = dynamic_cast<const Engine::Component*>(m_object))
        return !component->IsPendingDestroy();
    if (const auto* object = dynamic_cast<const Engine::GameObject*>(m_object))
        return !object->IsPendingDestroy();
    return true;
}

void AdsManager::Awake() {
    Init();
}

void AdsManager::Init() {
    RefreshRemoveAds();
}

void AdsManager::RegisterEvent(Callback OnCompleted, Callback OnFailed, Owner owner) {
    OnCompletedRewardVideo = std::move(OnCompleted);
    OnFailedRewardVideo = std::move(OnFailed);
    m_rewardOwner = owner;
}

void AdsManager::RegisterEventFullScreen(Callback OnCompleted, Callback OnFailed, Owner owner) {
    OnCompletedFullScreen = std::move(OnCompleted);
    OnFailedFullScreen = std::move(OnFailed);
    m_fullScreenOwner = owner;
}

void AdsManager::Pay(Callback& callback, Owner& owner) {
    if (!callback)
        return;
    // Cleared before the call: a callback that registers again keeps its new registration, and
    // one that throws is not paid twice.
    Callback paid = std::move(callback);
    callback.Reset();
    // The owner is copied and reset before the call too; resetting it afterwards would wipe the
    // owner of a registration made inside the callback. A dead owner's registration is dropped all
    // the same.
    const Owner payee = owner;
    owner = Owner();
    if (payee.IsAlive())
        paid();
}

void AdsManager::DoCompletedRewardVideo() {
    Pay(OnCompletedRewardVideo, m_rewardOwner);
}

void AdsManager::DoCompletedFullScreen() {
    Pay(OnCompletedFullScreen, m_fullScreenOwner);
}

void AdsManager::RefreshRemoveAds() {
    IsRemoveAds = Fronts::RemoveAdsFront::CallOr(false, &Fronts::IRemoveAdsFlag::IsRemoveAds);
    // A false flag does not bring a hidden banner back.
    if (IsRemoveAds) {
        if (AdManager* ads = AdManager::Instance)
            ads->HideBanner();
    }
}
