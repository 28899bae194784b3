#include "game/features/speedup/UISpeedUpView.h"

#include "engine/graphics/Sprites.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "game/features/speedup/SpeedUpManager.h"
#include "game/features/speedup/UISpeedUpHub.h"
#include "game/features/speedup/UISpeedUpManager.h"
#include "game/services/UIPlacedWidgets.h"

#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::UIFactory;
using Engine::UIPlace;

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kInk = Color::Hex(0x1B1E3C);
const Color kDarkInk = Color::Hex(0x3A2A6B);

const Engine::Sprite* Sprite(const char* name) {
    return Engine::Sprites::Get(name);
}

Transform& Of(Engine::Component* component) {
    return UIPlacedWidgets::Of(component);
}

Engine::UIImage* Decoration(const char* name, Transform& parent, const UIPlace& place, const char* sprite,
                            const Color& color = kWhite) {
    return UIPlacedWidgets::Decoration(name, parent, place, sprite, color);
}

Engine::Text* Label(const char* name, Transform& parent, const UIPlace& place, int size, const Color& color,
                    bool outline) {
    return UIPlacedWidgets::Label(name, parent, place, size, color,
                                  {.outline = outline ? 2.5f : 0.0f, .shadow = false});
}

Engine::Button* ColourButton(const char* name, Transform& parent, const UIPlace& place, const char* colour) {
    const std::string normal = std::string("button_") + colour + "_normal";
    const std::string pressed = std::string("button_") + colour + "_pressed";
    const std::string disabled = std::string("button_") + colour + "_disabled";
    Engine::Button* button = UIFactory::CreateButton(name, parent, place, Sprite(normal.c_str()));
    button->SetTransition(Engine::Selectable::Transition::SpriteSwap);
    button->SetSprites(Sprite(pressed.c_str()), Sprite(disabled.c_str()));
    return button;
}

void BuildHub(Transform& button) {
    Transform* icon = button.Find("icon");
    Engine::UIImage* plate = UIFactory::CreateImage("speedup.hub", button,
                                                    UIPlace::At({0.5f, 1.0f}, {0.0f, -6.0f}, {98.0f, 50.0f}),
                                                    Sprite("bar_frame"), Color(1.0f, 1.0f, 1.0f, 0.95f));
    plate->SetRaycastTarget(false);
    Decoration("bolt", Of(plate), UIPlace::At({0.0f, 0.5f}, {-8.0f, 0.0f}, {40.0f, 40.0f}), "icon_speedup");
    Engine::Text* time =
        Label("speedup.hub.time", Of(plate), UIPlace::At({1.0f, 0.5f}, {-6.0f, 1.0f}, {66.0f, 38.0f}), 26,
              Color::Hex(0x7CF05A), true);
    auto* hub = button.gameObject()->AddComponent<UISpeedUpHub>();
    hub->_TimePanel = plate->gameObject();
    hub->_TextTime = time;
    hub->_IconSpeedUp = icon != nullptr ? icon->gameObject() : nullptr;
    plate->gameObject()->SetActive(false);
}

} // namespace

SpeedUpManager* UISpeedUpView::Build(Transform& dialogCanvas, Transform* hudButton) {
    GameObject* root = GameObject::Create("speedup", &dialogCanvas);
    root->AddComponent<Engine::RectTransform>()->Stretch();
    root->SetActive(false); // the managers wake with every link in place
    GameObject* hudObject =
        UIFactory::CreatePanel("speedup.hud", root->transform(), nullptr, Color(0.02f, 0.03f, 0.08f, 0.62f))
            ->gameObject();
    Transform& hud = hudObject->transform();

    Engine::UIImage* panel = UIFactory::CreateImage(
        "speedup.panel", hud, UIPlace::Centre({600.0f, 660.0f}, {0.0f, 10.0f}), Sprite("panel_light"));
    Transform& body = Of(panel);
    Engine::UIImage* ribbon = Decoration(
        "speedup.ribbon", body, UIPlace::At({0.5f, 1.0f}, {0.0f, 46.0f}, {540.0f, 124.0f}), "ribbon");
    ribbon->SetPreserveAspect(false);
    Engine::Text* title = Label("speedup.title", Of(ribbon),
                                UIPlace::At({0.5f, 0.5f}, {0.0f, 8.0f}, {400.0f, 64.0f}), 40, kWhite, true);

    Decoration("speedup.glow", body, UIPlace::Centre({330.0f, 330.0f}, {0.0f, 140.0f}), "fx_glow",
               Color(0.35f, 0.75f, 1.0f, 0.9f));
    Decoration("speedup.icon", body, UIPlace::Centre({190.0f, 190.0f}, {0.0f, 140.0f}), "icon_speedup");

    Engine::Text* speedIn =
        Label("speedup.speedin", body, UIPlace::Centre({500.0f, 40.0f}, {0.0f, 12.0f}), 28, kDarkInk, false);
    Engine::UIImage* frame = UIFactory::CreateImage(
        "speedup.bar", body, UIPlace::Centre({480.0f, 58.0f}, {0.0f, -44.0f}), Sprite("bar_frame"));
    frame->SetRaycastTarget(false);
    Engine::UIImage* fill = UIFactory::CreateImage("speedup.bar.fill", Of(frame), UIPlace::Fill(5.0f),
                                                   Sprite("bar_fill"), Color::Hex(0x42A5F5));
    fill->SetType(Engine::UIImage::Type::Filled);
    fill->SetFillMethod(Engine::UIImage::FillMethod::Horizontal);
    fill->SetFillOrigin(Engine::UIImage::FillOrigin::Left);
    fill->SetFillAmount(0.0f);
    fill->SetRaycastTarget(false);
    Engine::Text* time = Label("speedup.time", Of(frame), UIPlace::Fill(3.0f), 34, kWhite, true);
    Engine::Text* addSeconds = Label("speedup.description", body,
                                     UIPlace::Centre({520.0f, 44.0f}, {0.0f, -112.0f}), 30, kDarkInk, false);

    Engine::Button* free = ColourButton(
        "speedup.ad", body, UIPlace::At({0.5f, 0.0f}, {-122.0f, 46.0f}, {300.0f, 104.0f}), "green");
    Decoration("icon", Of(free), UIPlace::At({0.0f, 0.5f}, {14.0f, 4.0f}, {58.0f, 48.0f}), "icon_ad");
    Engine::Text* freeText = Label(
        "label", Of(free), UIPlace::At({1.0f, 0.5f}, {-12.0f, 4.0f}, {212.0f, 64.0f}), 38, kWhite, true);
    Engine::Button* diamonds = ColourButton(
        "speedup.diamonds", body, UIPlace::At({0.5f, 0.0f}, {162.0f, 46.0f}, {220.0f, 104.0f}), "blue");
    Decoration("icon", Of(diamonds), UIPlace::At({0.0f, 0.5f}, {22.0f, 4.0f}, {60.0f, 60.0f}),
               "icon_diamond");
    Engine::Text* price = Label("label", Of(diamonds),
                                UIPlace::At({1.0f, 0.5f}, {-18.0f, 4.0f}, {110.0f, 64.0f}), 44, kWhite, true);

    Engine::Button* close = UIFactory::CreateButton("speedup.close", body,
                                                    UIPlace::At({1.0f, 1.0f}, {22.0f, 22.0f}, {88.0f, 88.0f}),
                                                    Sprite("icon_close"));
    close->GetComponent<Engine::UIImage>()->SetPreserveAspect(true);

    auto* ui = root->AddComponent<UISpeedUpManager>();
    ui->_Hud = hudObject;
    ui->_ImageProcess = fill;
    ui->_TextTime = time;
    ui->_TextTitle = title;
    ui->_DescriptionAddSeconds = addSeconds;
    ui->_DescriptionSpeedIn = speedIn;
    ui->_TextFree = freeText;
    ui->_TextDiamondPrice = price;
    ui->_ButtonFree = free;
    ui->_ButtonDiamonds = diamonds;
    ui->_ButtonClose = close;
    auto* manager = root->AddComponent<SpeedUpManager>();
    manager->_UiSpeedUpManager = ui;
    if (hudButton != nullptr)
        BuildHub(*hudButton);
    root->SetActive(true);
    hudObject->SetActive(false);
    return manager;
}
