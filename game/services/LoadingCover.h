#pragma once
// The loading manager's cover, made once in the first scene and kept for the whole run: a
// full-screen canvas above every screen of the game (below the test ads) with the game's
// backdrop, a car and a "Loading..." line, faded by the loading manager's opacity group. The
// same object carries the loading manager and serves the login flow's scene change
// (LoginSceneFront) for as long as it lives.
#include "engine/scene/Component.h"
#include "login/LoginFronts.h"

class LoadingCover : public Engine::Component, public ILoginScene {
public:
    static constexpr int SortingOrder = 900;

    // The persistent cover with its loading manager, hidden until a load shows it.
    static LoadingCover* Create();

    void Awake() override;
    void Start() override; // hides the cover unless a load has begun
    void OnDestroy() override;

    // ILoginScene.
    void ExecuteLoading(std::string_view scene) override;

private:
    LoginSceneFront::Token m_token;
};
