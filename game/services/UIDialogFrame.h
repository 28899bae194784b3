#pragma once
// The frame of the dialogs built with UIWidgets: the dimmed backdrop that takes the touches around
// the dialog, the dark panel, the ribbon across its top edge with the title, and the close button
// on its corner. Each part is named "<prefix>.<part>" (hud, panel, ribbon, title, close), the
// names scripts and tests find the dialog's widgets by.
#include "engine/core/Vector2.h"

#include <string>

namespace Engine {
class Button;
class GameObject;
class Text;
class Transform;
} // namespace Engine

class UIDialogFrame {
public:
    struct Layout {
        Engine::Vector2 panelSize;
        float panelY = 0.0f; // the panel's centre from the canvas's centre
        int titleSize = 50;
        float backdropAlpha = 0.62f;
    };

    struct Parts {
        Engine::GameObject* hud = nullptr;
        Engine::GameObject* panel = nullptr;
        Engine::Text* title = nullptr;
    };

    static Parts Build(const std::string& prefix, Engine::Transform& root, const Layout& layout);
    // The close button on the panel's top-right corner; apart from Build, so that each dialog keeps
    // the drawing order of its own widgets.
    static Engine::Button* AddClose(const std::string& prefix, Engine::Transform& panel);
};
