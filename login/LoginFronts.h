#pragma once
// What the login flow asks of the layers above it, which it must not include: the ad layer's
// invitation codes, daily budgets and splash ad (LoginAdsFront, installed by the ad layer beside
// the ad manager), and the scene change behind the loading cover (LoginSceneFront, installed by
// the game). Beside these the two ad switches go through AdStrategyFront.
//
// With nothing installed the ad calls do nothing, and the scene change loads the scene at once
// through the engine's scene manager (the loading manager's own rule when it is absent).
#include "framework/interface/Front.h"

#include <string_view>

namespace Kestrel::Framework::Update {
struct InviationCode;
}

class ILoginAds {
public:
    virtual ~ILoginAds() = default;
    // The strategy's invitation codes.
    virtual void AddInvitation(const Kestrel::Framework::Update::InviationCode& code) = 0;
    virtual void SetActiveInvitation(std::string_view code) = 0;
    // The strategy's daily budgets, once the binding is known.
    virtual void InitBannerLife() = 0;
    virtual void RefreshLimitTimes() = 0;
    // The ad manager's splash ad.
    virtual void ShowSplash() = 0;
};
using LoginAdsFront = Kestrel::Framework::Interface::Front<ILoginAds>;

class ILoginScene {
public:
    virtual ~ILoginScene() = default;
    // Loads the named scene behind the loading cover.
    virtual void ExecuteLoading(std::string_view scene) = 0;
};
using LoginSceneFront = Kestrel::Framework::Interface::Front<ILoginScene>;
