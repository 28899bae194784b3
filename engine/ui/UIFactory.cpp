/*
 * Assembles widgets out of game objects, rectangles, graphics and controls. Each call creates an
 * object under the parent, places its RectTransform and then adds the graphic. Compound widgets
 * build on CreateImage: the background image's object also carries the control, and the parts hang
 * below it as children. The control is added last and is then given its parts, since they have to
 * exist before they can be wired. The returned pointer is the control or graphic itself, and its
 * gameObject() leads to the rest.
 */
#include "engine/ui/UIFactory.h"

#include "engine/graphics/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"

namespace Engine {

namespace {

// Reuses a RectTransform that the object already has, so it does not get a second one. With fill
// set, anchor, position and size are ignored and the inset applies to all four sides.
RectTransform* Placed(GameObject* object, const UIPlace& place) {
    RectTransform* rect = object->GetComponent<RectTransform>();
    if (rect == nullptr)
        rect = object->AddComponent<RectTransform>();
    if (place.fill)
        rect->Stretch(place.inset, place.inset, place.inset, place.inset);
    else
        rect->Place(place.anchor, place.position, place.size);
    return rect;
}

// Slicing needs a border to cut along, so a missing or borderless sprite is drawn Simple.
UIImage::Type TypeFor(const Sprite* sprite) {
    return sprite != nullptr && !sprite->border().IsZero() ? UIImage::Type::Sliced : UIImage::Type::Simple;
}

} // namespace

Canvas* UIFactory::CreateCanvas(const std::string& name, int sortingOrder) {
    Canvas* canvas = GameObject::Create(name)->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

RectTransform* UIFactory::CreateRect(const std::string& name, Transform& parent, const UIPlace& place) {
    return Placed(GameObject::Create(name, &parent), place);
}

// The image keeps the sprite's pointer and does not copy the sprite, so the sprite has to outlive
// it.
UIImage* UIFactory::CreateImage(const std::string& name, Transform& parent, const UIPlace& place,
                                const Sprite* sprite, const Color& color) {
    GameObject* object = GameObject::Create(name, &parent);
    Placed(object, place);
    UIImage* image = object->AddComponent<UIImage>(sprite, TypeFor(sprite));
    image->SetColor(color);
    return image;
}

Panel* UIFactory::CreatePanel(const std::string& name, Transform& parent, const Sprite* sprite,
                              const Color& color) {
    GameObject* object = GameObject::Create(name, &parent);
    Placed(object, UIPlace::Fill());
    Panel* panel = object->AddComponent<Panel>(sprite);
    // Panel is constructed from the sprite alone, so the type is set afterwards.
    panel->SetType(TypeFor(sprite));
    panel->SetColor(color);
    return panel;
}

Text* UIFactory::CreateText(const std::string& name, Transform& parent, const UIPlace& place,
                            const std::string& text, int fontSize, const Color& color) {
    GameObject* object = GameObject::Create(name, &parent);
    Placed(object, place);
    Text* label = object->AddComponent<Text>(text, fontSize);
    label->SetColor(color);
    return label;
}

Button* UIFactory::CreateButton(const std::string& name, Transform& parent, const UIPlace& place,
                                const Sprite* sprite, const char* label, int fontSize) {
    UIImage* image = CreateImage(name, parent, place, sprite);
    // A std::string cannot be built from a null pointer, so the label is made only when there is
    // text.
    if (label != nullptr) {
        Text* text =
            CreateText("Label", image->gameObject()->transform(), UIPlace::Fill(8.0f), label, fontSize);
        text->SetFontStyle(FontStyle::Bold);
        // Long labels may shrink to half the size: 36 goes down to 18 at the least. A fontSize of
        // 1 gives 0 here, which SetBestFit raises to 1.
        text->SetBestFit(true, fontSize / 2);
        text->SetShadow({Color(0, 0, 0, 0.35f), {0.0f, -2.0f}});
    }
    Button* button = image->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(image);
    return button;
}

Toggle* UIFactory::CreateToggle(const std::string& name, Transform& parent, const UIPlace& place,
                                const Sprite* track, const Sprite* mark, bool isOn) {
    UIImage* background = CreateImage(name, parent, place, track);
    UIImage* check = CreateImage("Mark", background->gameObject()->transform(), UIPlace::Fill(), mark);
    // The mark covers the whole track, so it leaves the pointer to the background, whose object
    // carries the toggle.
    check->SetRaycastTarget(false);
    Toggle* toggle = background->gameObject()->AddComponent<Toggle>();
    toggle->SetTargetGraphic(background);
    toggle->SetGraphic(check);
    // SetGraphic has already hidden the mark, as a new toggle is off. With isOn false this call
    // therefore changes nothing; with true it shows the mark, and no listener is told.
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
}

Slider* UIFactory::CreateSlider(const std::string& name, Transform& parent, const UIPlace& place,
                                const Sprite* track, const Sprite* fill, const Sprite* handle) {
    UIImage* background = CreateImage(name, parent, place, track);
    Transform& root = background->gameObject()->transform();
    // The fill and the handle share this area as their parent, so both are laid out against the
    // same rectangle.
    RectTransform* area = CreateRect("FillArea", root, UIPlace::Fill());
    UIImage* fillImage = CreateImage("Fill", area->gameObject()->transform(), UIPlace::Fill(), fill);
    fillImage->SetRaycastTarget(false);
    Slider* slider = background->gameObject()->AddComponent<Slider>();
    slider->SetTargetGraphic(background);
    slider->SetFillRect(fillImage->rectTransform());
    if (handle != nullptr) {
        // The slider stretches the handle over the track's height: the size delta makes it square.
        const float height = place.fill ? 40.0f : place.size.y;
        // A filled place carries no usable height, so 40 is assumed. For a track 40 high, side is
        // 56 and the vertical size delta 16: stretched over the track, the handle gets 40 + 16 =
        // 56, as tall as it is wide.
        const float side = height * 1.4f;
        UIImage* knob =
            CreateImage("Handle", area->gameObject()->transform(), UIPlace::Centre({side, side}), handle);
        knob->rectTransform()->SetSizeDelta({side, side - height});
        knob->SetRaycastTarget(false);
        slider->SetHandleRect(knob->rectTransform());
    }
    return slider;
}

InputField* UIFactory::CreateInputField(const std::string& name, Transform& parent, const UIPlace& place,
                                        const Sprite* background, const std::string& placeholder,
                                        int fontSize) {
    UIImage* image = CreateImage(name, parent, place, background);
    Transform& root = image->gameObject()->transform();
    // The hint and the text share inset, font size and alignment, so typed text starts where the
    // hint stood.
    Text* hint = CreateText("Placeholder", root, UIPlace::Fill(16.0f), placeholder, fontSize,
                            Color(0.5f, 0.5f, 0.5f, 1));
    hint->SetAlignment(TextAnchor::MiddleLeft);
    hint->SetHorizontalOverflow(Text::Overflow::Overflow);
    Text* text = CreateText("Text", root, UIPlace::Fill(16.0f), "", fontSize, Color(0.1f, 0.1f, 0.1f, 1));
    text->SetAlignment(TextAnchor::MiddleLeft);
    // The field has one line, so long text runs on instead of wrapping at the rectangle's width.
    text->SetHorizontalOverflow(Text::Overflow::Overflow);
    InputField* field = image->gameObject()->AddComponent<InputField>();
    field->SetTargetGraphic(image);
    field->SetTextComponent(text);
    field->SetPlaceholder(hint);
    return field;
}

ScrollRect* UIFactory::CreateScrollView(const std::string& name, Transform& parent, const UIPlace& place,
                                        const Sprite* background, float contentHeight) {
    UIImage* viewport = CreateImage(name, parent, place, background);
    RectTransform* content = CreateRect("Content", viewport->gameObject()->transform(), UIPlace::Fill());
    // Full width, hung from the top edge.
    content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // With the pivot on the top edge, a taller content grows downwards and its top stays in place.
    content->SetPivot({0.5f, 1.0f});
    // The anchors span the full width, so an x delta of 0 means as wide as the viewport.
    // Vertically they coincide, so the y delta is the height itself: 900 in a viewport 400 high
    // leaves 500 to scroll.
    content->SetSizeDelta({0.0f, contentHeight});
    content->SetAnchoredPosition({0.0f, 0.0f});
    ScrollRect* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    return scroll;
}

} // namespace Engine
