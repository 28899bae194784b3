#pragma once
// The widgets of the two toasts: the message (a panel with a short text) and the notice (a
// panel with a text and an icon). MessageManager decides when they show and for how long; this
// view only writes them, shows them growing in from nothing, and hides them. Both can be shown
// at once. Missing widgets are skipped.
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace Engine {
class GameObject;
class Sprite;
class Text;
class UIImage;
} // namespace Engine

class UIMessageManager : public Engine::Component {
public:
    // Seconds a panel takes to grow to full size (with an overshoot).
    static constexpr float GrowSeconds = 0.2f;

    UIMessageManager() = default;
    UIMessageManager(const UIMessageManager& other); // the scene data only

    // Scene data.
    Engine::GameObject* _PanelMessage = nullptr;
    Engine::Text* _TextMessage = nullptr;
    Engine::GameObject* _PanelNotice = nullptr;
    Engine::Text* _TextNotice = nullptr;
    Engine::UIImage* _IconNotice = nullptr;

    // Contents.
    void SetMessage(std::string_view text);
    void SetNotice(std::string_view text, const Engine::Sprite* icon);

    // Showing (from scale 0, growing) and hiding.
    void EnableMessageHud();
    void EnableNoticeHud();
    void CloseMessage();
    void CloseNotice();

    void Awake() override; // both panels start hidden
    void OnCloned(const Engine::CloneMap& map) override;

private:
    static void Grow(Engine::GameObject* panel);
    static void Hide(Engine::GameObject* panel);
};
