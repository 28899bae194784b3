#pragma once
// Small builders of the screens' widgets, made in code in the game's look: the generated panels,
// buttons, bars and icons of the sprite registry, bold texts that shrink to fit, outlines. A
// missing picture draws as a plain colour. Sizes and positions are canvas pixels (720 x 1280).
#include "engine/core/Vector2.h"
#include "engine/render/Color.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

#include <string>

namespace Engine {
class Button;
class GameObject;
class Transform;
} // namespace Engine

class UIWidgets {
public:
    // A widget placed by its bottom-left corner (RectTransform::Place) from the anchor.
    static Engine::GameObject* Make(const std::string& name, Engine::Transform& parent,
                                    Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size);
    // A widget whose centre sits at position from the anchor.
    static Engine::GameObject* MakeCentred(const std::string& name, Engine::Transform& parent,
                                           Engine::Vector2 anchor, Engine::Vector2 position,
                                           Engine::Vector2 size);
    // A widget filling its parent, less the margins.
    static Engine::GameObject* MakeFilling(const std::string& name, Engine::Transform& parent,
                                           float left = 0.0f, float bottom = 0.0f, float right = 0.0f,
                                           float top = 0.0f);

    static Engine::UIImage* AddImage(Engine::GameObject& object, const char* sprite,
                                     Engine::UIImage::Type type = Engine::UIImage::Type::Sliced);
    // A picture that keeps its shape and lets touches through.
    static Engine::UIImage* AddIcon(Engine::GameObject& object, const char* sprite);
    static Engine::Text* AddText(Engine::GameObject& object, int fontSize, const Engine::Color& color,
                                 Engine::TextAnchor alignment, bool bold = true);
    static void Outline(Engine::Text& text, const Engine::Color& color, float width);
    // A button of the generated set: "<colour>" is green, blue, orange, red or purple.
    static Engine::Button* AddButton(Engine::GameObject& object, const std::string& colour);
    // A bar frame with its fill (horizontal, from the left) in the given colour; the fill. The fill
    // is named fillName ("<frame>.fill" when empty) and sits inset within the frame.
    static Engine::UIImage* AddBar(Engine::GameObject& frame, const Engine::Color& fillColor,
                                   const std::string& fillName = {}, float inset = 3.0f);
};
