#pragma once
// The widgets the dialogs built on engine/ui/UIFactory share, in the game's look: placed by a
// UIPlace (anchor, position, size, or filling), bold texts that shrink to half their size to fit,
// the ink outline and drop shadow, the generated button set. One place, so that a change of the
// look reaches every dialog.
#include "engine/render/Color.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

#include <string>

namespace Engine {
class Button;
class Component;
class Transform;
class UIImage;
} // namespace Engine

class UIPlacedWidgets {
public:
    static const Engine::Color White;
    static const Engine::Color Ink;    // the outline of light texts
    static const Engine::Color Shadow; // the drop shadow under them

    struct LabelStyle {
        Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter;
        float outline = 2.5f; // ink outline width; 0: none
        bool shadow = true;   // the drop shadow (only with an outline)
    };

    static Engine::Transform& Of(Engine::Component* component);
    // A picture that keeps its shape and lets touches through.
    static Engine::UIImage* Decoration(const std::string& name, Engine::Transform& parent,
                                       const Engine::UIPlace& place, const char* sprite,
                                       const Engine::Color& color = White);
    // An empty bold text that lets touches through.
    static Engine::Text* Label(const std::string& name, Engine::Transform& parent,
                               const Engine::UIPlace& place, int fontSize, const Engine::Color& color,
                               const LabelStyle& style);
    // The same in the default style: outlined, with the drop shadow, centred.
    static Engine::Text* Label(const std::string& name, Engine::Transform& parent,
                               const Engine::UIPlace& place, int fontSize,
                               const Engine::Color& color = White);
    // A button of the generated set: "<colour>" is green, blue, orange, red or purple.
    static Engine::Button* PanelButton(const std::string& name, Engine::Transform& parent,
                                       const Engine::UIPlace& place, const std::string& colour);
};
