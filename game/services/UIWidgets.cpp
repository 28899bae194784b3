/*
 * Builds widgets in two steps: a Make function creates a child object with its RectTransform, then
 * an Add function puts an image, text or button on that object. The Add functions work on the
 * object they are given; AddBar also creates a child for the fill. The returned pointers let the
 * caller set the rest, such as the text itself, which starts empty.
 */
#include "game/services/UIWidgets.h"

#include "engine/graphics/Sprites.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

using Engine::GameObject;

GameObject* UIWidgets::Make(const std::string& name, Engine::Transform& parent, Engine::Vector2 anchor,
                            Engine::Vector2 position, Engine::Vector2 size) {
    GameObject* object = GameObject::Create(name, &parent);
    object->AddComponent<Engine::RectTransform>()->Place(anchor, position, size);
    return object;
}

GameObject* UIWidgets::MakeCentred(const std::string& name, Engine::Transform& parent, Engine::Vector2 anchor,
                                   Engine::Vector2 position, Engine::Vector2 size) {
    GameObject* object = GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<Engine::RectTransform>();
    // With both anchors on one point the parent's size plays no part, so the size delta is the
    // widget's whole size. The middle pivot makes position the place of the centre: a widget 100
    // wide at x = 0 reaches 50 to each side of the anchor.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

// The margins run left, bottom, right, top; all four are plain floats, so the compiler won't
// notice a swapped pair.
GameObject* UIWidgets::MakeFilling(const std::string& name, Engine::Transform& parent, float left,
                                   float bottom, float right, float top) {
    GameObject* object = GameObject::Create(name, &parent);
    object->AddComponent<Engine::RectTransform>()->Stretch(left, bottom, right, top);
    return object;
}

Engine::UIImage* UIWidgets::AddImage(GameObject& object, const char* sprite, Engine::UIImage::Type type) {
    return object.AddComponent<Engine::UIImage>(Engine::Sprites::Get(sprite), type);
}

Engine::UIImage* UIWidgets::AddIcon(GameObject& object, const char* sprite) {
    Engine::UIImage* image = AddImage(object, sprite, Engine::UIImage::Type::Simple);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

Engine::Text* UIWidgets::AddText(GameObject& object, int fontSize, const Engine::Color& color,
                                 Engine::TextAnchor alignment, bool bold) {
    auto* text = object.AddComponent<Engine::Text>(std::string(), fontSize);
    text->SetColor(color);
    text->SetFontStyle(bold ? Engine::FontStyle::Bold : Engine::FontStyle::Normal);
    text->SetAlignment(alignment);
    // Integer half, rounded down: a size of 27 may shrink to 13.
    text->SetBestFit(true, fontSize / 2);
    text->SetRaycastTarget(false);
    return text;
}

void UIWidgets::Outline(Engine::Text& text, const Engine::Color& color, float width) {
    text.SetOutline({color, width});
}

Engine::Button* UIWidgets::AddButton(GameObject& object, const std::string& colour) {
    const std::string base = "button_" + colour;
    // The normal state is the object's own image; SetSprites below supplies just the other two.
    // The joined string is a temporary that lives until the end of this statement, which covers
    // the call.
    AddImage(object, (base + "_normal").c_str(), Engine::UIImage::Type::Sliced);
    auto* button = object.AddComponent<Engine::Button>();
    button->SetTransition(Engine::Selectable::Transition::SpriteSwap);
    button->SetSprites(Engine::Sprites::Get(base + "_pressed"), Engine::Sprites::Get(base + "_disabled"));
    return button;
}

Engine::UIImage* UIWidgets::AddBar(GameObject& frame, const Engine::Color& fillColor,
                                   const std::string& fillName, float inset) {
    AddImage(frame, "bar_frame", Engine::UIImage::Type::Sliced)->SetRaycastTarget(false);
    // The fill is a child of the frame, with the same inset on each side: at the default 3, a 320
    // x 40 frame leaves 314 x 34. An empty fillName on a frame called "energy" gives
    // "energy.fill".
    GameObject* fill = MakeFilling(fillName.empty() ? frame.name() + ".fill" : fillName, frame.transform(),
                                   inset, inset, inset, inset);
    // Filled, so that a part of the picture can be shown; the amount isn't set here and is left to
    // the caller.
    Engine::UIImage* image = AddImage(*fill, "bar_fill", Engine::UIImage::Type::Filled);
    image->SetFillMethod(Engine::UIImage::FillMethod::Horizontal);
    image->SetFillOrigin(Engine::UIImage::FillOrigin::Left);
    image->SetColor(fillColor);
    image->SetRaycastTarget(false);
    return image;
}
