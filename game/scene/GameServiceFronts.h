#pragma once
// Installs the game's answers to the fronts the layers below the game use (ads, login, report:
// framework/interface/GameFronts.h) that no scene service answers by itself: the remove-ads flag
// (PlayerData's) and the time-scale hold. The toast and the sound pause are answered by the
// message manager and the sound manager from the first one made. The game scene holds one on
// its services object; the fronts stay installed for as long as it lives. Once they are, the ad
// registry (AdsManager) takes the remove-ads flag again.
#include "engine/scene/Component.h"
#include "framework/interface/GameFronts.h"

class GameServiceFronts : public Engine::Component,
                          public Kestrel::Framework::Interface::IRemoveAdsFlag,
                          public Kestrel::Framework::Interface::ITimeScaleHold {
public:
    GameServiceFronts() = default;
    GameServiceFronts(const GameServiceFronts&) {} // a copy installs on its own when it wakes

    // IRemoveAdsFlag: the stored flag.
    bool IsRemoveAds() const override;
    // ITimeScaleHold: a second Hold keeps the scale remembered by the first.
    void HoldTimeScale() override;
    void RestoreTimeScale() override;
    bool IsTimeScaleHeld() const override { return m_IsHeld; }

    // Lifecycle.
    void Awake() override;
    void OnDestroy() override;

private:
    float m_HeldScale = 1.0f;
    bool m_IsHeld = false;
    Kestrel::Framework::Interface::RemoveAdsFront::Token m_RemoveAds;
    Kestrel::Framework::Interface::TimeScaleFront::Token m_TimeScale;
};
