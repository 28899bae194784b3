/*
 * Forwards the login flow's requests, invitations and budgets to StrategyManager and the splash to
 * AdManager. Awake installs this object in LoginAdsFront and keeps the token that OnDestroy
 * resets.
 */
#include "ads/LoginAdsLink.h"

#include "ads/AdManager.h"
#include "ads/StrategyManager.h"

void LoginAdsLink::Awake() {
    m_token = LoginAdsFront::Install(*this);
}

void LoginAdsLink::OnDestroy() {
    // The front was given a reference to this object, so the registration has to end before the
    // object does.
    m_token.Reset();
}

void LoginAdsLink::AddInvitation(const Kestrel::Framework::Update::InviationCode& code) {
    StrategyManager::Instance().AddInvitation(code);
}

void LoginAdsLink::SetActiveInvitation(std::string_view code) {
    StrategyManager::Instance().SetActiveInvitation(code);
}

void LoginAdsLink::InitBannerLife() {
    StrategyManager::Instance().InitBannerLife();
}

void LoginAdsLink::RefreshLimitTimes() {
    StrategyManager::Instance().RefreshLimitTimes();
}

void LoginAdsLink::ShowSplash() {
    if (AdManager* ads = AdManager::InstanceLookup())
        ads->ShowSplash();
}
