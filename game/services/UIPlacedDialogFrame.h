#pragma once
// The frame of the dialogs built with UIPlacedWidgets: the dimmed backdrop that takes the touches
// around the dialog, the panel, the ribbon standing over its top edge with the title, and the close
// button over its top-right corner. Each part is named "<prefix>.<part>" (hud, panel, ribbon,
// title, close), the names scripts and tests find the dialog's widgets by.
#include "engine/core/Vector2.h"
#include "engine/render/Color.h"
#include "game/services/UIPlacedWidgets.h"

#include <string>

namespace Engine {
class Button;
class GameObject;
class Text;
class Transform;
} // namespace Engine

class UIPlacedDialogFrame {
public:
    struct Layout {
        Engine::Vector2 panelSize;
        Engine::Vector2 panelOffset; // the panel's centre from the canvas's centre
        const char* panelSprite = "panel_light";
        float ribbonY = 46.0f; // the ribbon's bottom over the panel's top edge
        Engine::Vector2 ribbonSize{540.0f, 124.0f};
        float titleWidth = 420.0f;
        int titleSize = 40;
        UIPlacedWidgets::LabelStyle titleStyle{};
        Engine::Color backdrop{0.02f, 0.03f, 0.08f, 0.62f};
    };

    struct Parts {
        Engine::GameObject* hud = nullptr;
        Engine::Transform* body = nullptr; // the panel, where the dialog's widgets go
        Engine::Text* title = nullptr;
    };

    static Parts Build(const std::string& prefix, Engine::Transform& root, const Layout& layout);
    // The close button; apart from Build, so that each dialog keeps the drawing order of its own
    // widgets.
    static Engine::Button* AddClose(const std::string& prefix, Engine::Transform& body);
};
