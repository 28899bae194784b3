#pragma once
// The speed-up indicator on the HUD's speed-up button: while a speed-up runs, a time panel with
// the seconds left replaces the button's icon; otherwise the icon shows. It follows the dialog's
// two events (UISpeedUpManager) from the moment it is shown until it is hidden.
#include "engine/scene/Component.h"

#include <string_view>

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

class UISpeedUpHub : public Engine::Component {
public:
    UISpeedUpHub() = default;
    UISpeedUpHub(const UISpeedUpHub& other); // the widgets only

    Engine::GameObject* _TimePanel = nullptr;
    Engine::Text* _TextTime = nullptr;
    Engine::GameObject* _IconSpeedUp = nullptr;

    // Time panel shown (and icon hidden) when a speed-up runs.
    void SetState(bool running);
    void SetTime(std::string_view text);
    bool IsRegistered() const { return m_Registered; }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Register();
    void UnRegisterSpeedHub();

    bool m_Registered = false;
};
