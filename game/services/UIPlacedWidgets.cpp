/*
 * Creates widgets through UIFactory and then sets the properties that the dialogs have in common.
 * Decoration and Label switch off the raycast target, while PanelButton leaves it as the factory
 * made it. A caller can still change a setting on the returned pointer, as the dialog frame does
 * with the ribbon's aspect.
 */
#include "game/services/UIPlacedWidgets.h"

#include "engine/graphics/Sprites.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"

const Engine::Color UIPlacedWidgets::White{1.0f, 1.0f, 1.0f, 1.0f};
const Engine::Color UIPlacedWidgets::Ink = Engine::Color::Hex(0x1B1E3C);
const Engine::Color UIPlacedWidgets::Shadow{0.0f, 0.0f, 0.0f, 0.45f};

// The component must not be null and must already sit on an object, since both are dereferenced
// unchecked.
Engine::Transform& UIPlacedWidgets::Of(Engine::Component* component) {
    return component->gameObject()->transform();
}

Engine::UIImage* UIPlacedWidgets::Decoration(const std::string& name, Engine::Transform& parent,
                                             const Engine::UIPlace& place, const char* sprite,
                                             const Engine::Color& color) {
    Engine::UIImage* image =
        Engine::UIFactory::CreateImage(name, parent, place, Engine::Sprites::Get(sprite), color);
    image->SetRaycastTarget(false);
    image->SetPreserveAspect(true);
    return image;
}

Engine::Text* UIPlacedWidgets::Label(const std::string& name, Engine::Transform& parent,
                                     const Engine::UIPlace& place, int fontSize, const Engine::Color& color,
                                     const LabelStyle& style) {
    Engine::Text* text = Engine::UIFactory::CreateText(name, parent, place, std::string(), fontSize, color);
    text->SetFontStyle(Engine::FontStyle::Bold);
    text->SetAlignment(style.alignment);
    // The lower limit is an integer half: size 40 may shrink to 20, and 25 to 12.
    text->SetBestFit(true, fontSize / 2);
    // At 0 or below neither call is made, so shadow = true has no effect by itself.
    if (style.outline > 0.0f) {
        text->SetOutline({Ink, style.outline});
        if (style.shadow)
            text->SetShadow({Shadow, {0.0f, -2.0f}});
    }
    text->SetRaycastTarget(false);
    return text;
}

Engine::Text* UIPlacedWidgets::Label(const std::string& name, Engine::Transform& parent,
                                     const Engine::UIPlace& place, int fontSize, const Engine::Color& color) {
    // The default style is formed here because compilers reject LabelStyle{} as a default argument
    // inside the enclosing class, where its member initialisers are not yet usable.
    return Label(name, parent, place, fontSize, color, LabelStyle{});
}

Engine::Button* UIPlacedWidgets::PanelButton(const std::string& name, Engine::Transform& parent,
                                             const Engine::UIPlace& place, const std::string& colour) {
    // "green" gives button_green_normal, button_green_pressed and button_green_disabled, the names
    // ArtCatalog registers.
    const std::string base = "button_" + colour;
    Engine::Button* button =
        Engine::UIFactory::CreateButton(name, parent, place, Engine::Sprites::Get(base + "_normal"));
    button->SetTransition(Engine::Selectable::Transition::SpriteSwap);
    button->SetSprites(Engine::Sprites::Get(base + "_pressed"), Engine::Sprites::Get(base + "_disabled"));
    return button;
}
