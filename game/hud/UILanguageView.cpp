/*
 * Makes the language dialog's widget tree under a canvas and wires it to a UILanguageManager. The
 * root stays inactive while parts are added, because activating it wakes the manager, which then
 * copies the template button once per language. The root remains active afterwards; the hud object
 * below it is what opening and closing switch on and off. FlagsFromSprites supplies the table from
 * which the manager takes each button's flag.
 */
#include "game/hud/UILanguageView.h"

#include "engine/graphics/Sprites.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/hud/UILanguageManager.h"

#include <string>

namespace {

using Engine::GameObject;
using Engine::Vector2;

// Layout in canvas pixels (the canvas is 720 x 1280).
constexpr Vector2 kPanelSize{600.0f, 880.0f};
constexpr Vector2 kButtonSize{440.0f, 104.0f};
// Leaves 18 pixels between buttons that are 104 high.
constexpr float kButtonPitch = 122.0f;
// The first button's place; the fifth then sits at 220 - 4 * 122 = -268, the panel reaching from
// 440 down to -440.
constexpr float kFirstButtonY = 220.0f; // above the panel's centre
constexpr Vector2 kFlagSize{84.0f, 56.0f};
constexpr Vector2 kCloseSize{84.0f, 84.0f};

GameObject* MakeWidget(const char* name, Engine::Transform& parent, Vector2 anchor, Vector2 position,
                       Vector2 size) {
    GameObject* object = GameObject::Create(name, &parent);
    object->AddComponent<Engine::RectTransform>()->Place(anchor, position, size);
    return object;
}

Engine::UIImage* AddImage(GameObject& object, const char* sprite, Engine::UIImage::Type type) {
    auto* image = object.AddComponent<Engine::UIImage>(Engine::Sprites::Get(sprite), type);
    return image;
}

Engine::Text* AddText(GameObject& object, int fontSize, const Engine::Color& color) {
    auto* text = object.AddComponent<Engine::Text>(std::string(), fontSize);
    text->SetColor(color);
    text->SetFontStyle(Engine::FontStyle::Bold);
    // Best fit gets half the nominal size as its limit: 24 for the title's 48, 20 for the 40 of
    // the language names.
    text->SetBestFit(true, fontSize / 2);
    // Keeps the text from taking touches meant for the button beneath it.
    text->SetRaycastTarget(false);
    return text;
}

} // namespace

// The position in LanguageKey is cast to the LanguageId, so that table has to stay in the enum's
// order.
LanguageIcon UILanguageView::FlagsFromSprites() {
    LanguageIcon icons;
    for (std::size_t i = 0; i < LanguageEnums::LanguageKey.size(); ++i) {
        const std::string name = "flag_" + std::string(LanguageEnums::LanguageKey[i]);
        icons._LanguageIcons.push_back(
            {static_cast<LanguageEnums::LanguageId>(i), Engine::Sprites::Get(name)});
    }
    return icons;
}

UILanguageManager* UILanguageView::Build(Engine::Transform& canvas) {
    GameObject* root = GameObject::Create("DialogLanguage", &canvas);
    root->SetActive(false); // the manager wakes once everything is in place
    root->AddComponent<Engine::RectTransform>()->Stretch();

    GameObject* hud = GameObject::Create("language.hud", &root->transform());
    hud->AddComponent<Engine::RectTransform>()->Stretch();
    auto* cover = hud->AddComponent<Engine::UIImage>();
    cover->SetColor(Engine::Color(0.0f, 0.0f, 0.0f, 0.6f));

    GameObject* panel =
        MakeWidget("language.panel", hud->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, kPanelSize);
    AddImage(*panel, "panel_light", Engine::UIImage::Type::Sliced);

    // The width is 600 - 2 * 84 = 432: a close button's width is kept free on both sides, so the
    // title stays centred.
    GameObject* title = MakeWidget("language.title", panel->transform(), {0.5f, 1.0f}, {0.0f, -40.0f},
                                   {kPanelSize.x - 2 * kCloseSize.x, 80.0f});
    Engine::Text* label = AddText(*title, 48, Engine::Color::Hex(0x3A2A6B));

    GameObject* close =
        MakeWidget("language.close", panel->transform(), {1.0f, 1.0f}, {-24.0f, -24.0f}, kCloseSize);
    AddImage(*close, "icon_close", Engine::UIImage::Type::Simple);
    auto* closeButton = close->AddComponent<Engine::Button>();

    // Same size and centre as the panel, so the template's position can be read as an offset from
    // the panel's centre.
    GameObject* group =
        MakeWidget("language.group", panel->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, kPanelSize);
    GameObject* item =
        MakeWidget("language.template", group->transform(), {0.5f, 0.5f}, {0.0f, kFirstButtonY}, kButtonSize);
    AddImage(*item, "button_blue_normal", Engine::UIImage::Type::Sliced);
    auto* itemButton = item->AddComponent<Engine::Button>();
    itemButton->SetTransition(Engine::Selectable::Transition::SpriteSwap);
    itemButton->SetSprites(Engine::Sprites::Get("button_blue_pressed"),
                           Engine::Sprites::Get("button_green_normal"));
    GameObject* flag = MakeWidget("flag", item->transform(), {0.0f, 0.5f}, {28.0f, 0.0f}, kFlagSize);
    // The manager takes the second image it finds in a button as the flag, so this one has to
    // follow the background. It lets touches through to the button.
    AddImage(*flag, "flag_en", Engine::UIImage::Type::Simple)->SetRaycastTarget(false);
    // The width is 440 - 84 - 76 = 280; the 76 is made up of 28 left of the flag, 24 right of the
    // name and 24 between them.
    GameObject* name = MakeWidget("name", item->transform(), {1.0f, 0.5f}, {-24.0f, 0.0f},
                                  {kButtonSize.x - kFlagSize.x - 76.0f, kButtonSize.y - 24.0f});
    AddText(*name, 40, Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));

    auto* manager = root->AddComponent<UILanguageManager>();
    manager->_Hud = hud;
    manager->_ButtonTemplate = itemButton;
    manager->_GroupButtons = &group->transform();
    manager->_LabelLanguage = label;
    manager->_ButtonClose = closeButton;
    manager->_LanguageIcon = FlagsFromSprites();
    manager->_ButtonPitch = kButtonPitch;
    // Wakes the manager, so every field above must be set by now.
    root->SetActive(true);
    // Hidden directly and not through DisableHud, which would also touch the board and the HUD
    // counters.
    hud->SetActive(false);
    return manager;
}
