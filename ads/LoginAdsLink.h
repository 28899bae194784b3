#pragma once
// The ad layer's side of the login flow (LoginAdsFront): the strategy's invitation codes and
// daily budgets, and the ad manager's splash ad. A component beside the ad manager installs it
// when it wakes and takes it out when destroyed. Without an ad manager in the scenes the splash
// request does nothing.
#include "engine/scene/Component.h"
#include "login/LoginFronts.h"

class LoginAdsLink : public Engine::Component, public ILoginAds {
public:
    void Awake() override;
    void OnDestroy() override;

    // ILoginAds.
    void AddInvitation(const Kestrel::Framework::Update::InviationCode& code) override;
    void SetActiveInvitation(std::string_view code) override;
    void InitBannerLife() override;
    void RefreshLimitTimes() override;
    void ShowSplash() override;

private:
    LoginAdsFront::Token m_token;
};
