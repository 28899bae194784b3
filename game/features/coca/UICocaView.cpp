#include "game/features/coca/UICocaView.h"

#include "engine/graphics/Sprites.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "game/features/coca/CocaManager.h"
#include "game/features/coca/UICocaManager.h"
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

Engine::Button* ColourButton(const char* name, Transform& parent, const UIPlace& place, const char* colour,
                             Engine::Text** label, const char* fixedText, int size) {
    const std::string normal = std::string("button_") + colour + "_normal";
    const std::string pressed = std::string("button_") + colour + "_pressed";
    const std::string disabled = std::string("button_") + colour + "_disabled";
    Engine::Button* button = UIFactory::CreateButton(name, parent, place, Sprite(normal.c_str()));
    button->SetTransition(Engine::Selectable::Transition::SpriteSwap);
    button->SetSprites(Sprite(pressed.c_str()), Sprite(disabled.c_str()));
    Engine::Text* text = Label("label", Of(button), UIPlace::Fill(10.0f), size, kWhite, true);
    if (fixedText != nullptr)
        text->SetText(fixedText);
    if (label != nullptr)
        *label = text;
    return button;
}

} // namespace

CocaManager* UICocaView::Build(Transform& dialogCanvas) {
    GameObject* root = GameObject::Create("coca", &dialogCanvas);
    root->AddComponent<Engine::RectTransform>()->Stretch();
    root->SetActive(false);
    GameObject* hudObject =
        UIFactory::CreatePanel("coca.hud", root->transform(), nullptr, Color(0.02f, 0.03f, 0.08f, 0.62f))
            ->gameObject();
    Transform& hud = hudObject->transform();

    Engine::UIImage* panel = UIFactory::CreateImage(
        "coca.panel", hud, UIPlace::Centre({600.0f, 620.0f}, {0.0f, 10.0f}), Sprite("panel_light"));
    Transform& body = Of(panel);
    Engine::UIImage* ribbon =
        Decoration("coca.ribbon", body, UIPlace::At({0.5f, 1.0f}, {0.0f, 46.0f}, {540.0f, 124.0f}), "ribbon");
    ribbon->SetPreserveAspect(false);
    Engine::Text* title = Label("coca.title", Of(ribbon),
                                UIPlace::At({0.5f, 0.5f}, {0.0f, 8.0f}, {420.0f, 64.0f}), 38, kWhite, true);

    // The rate: one fuel for 10K coins.
    Transform& rate =
        UIFactory::CreateRect("coca.rate", body, UIPlace::Centre({420.0f, 70.0f}, {0.0f, 168.0f}))
            ->gameObject()
            ->transform();
    Decoration("fuel", rate, UIPlace::At({0.0f, 0.5f}, {20.0f, 0.0f}, {64.0f, 64.0f}), "icon_coca");
    Label("one", rate, UIPlace::At({0.0f, 0.5f}, {88.0f, 0.0f}, {110.0f, 56.0f}), 34, kDarkInk, false)
        ->SetText("1 =");
    Decoration("coin", rate, UIPlace::At({0.0f, 0.5f}, {206.0f, 0.0f}, {60.0f, 60.0f}), "icon_coin");
    Label("coins", rate, UIPlace::At({0.0f, 0.5f}, {272.0f, 0.0f}, {130.0f, 56.0f}), 34, kDarkInk, false)
        ->SetText("10K");

    // The amount on a dark plate, with the fuel icon.
    Engine::UIImage* plate = UIFactory::CreateImage(
        "coca.plate", body, UIPlace::Centre({360.0f, 92.0f}, {0.0f, 70.0f}), Sprite("bar_frame"));
    plate->SetRaycastTarget(false);
    Decoration("icon", Of(plate), UIPlace::At({0.0f, 0.5f}, {-20.0f, 0.0f}, {96.0f, 96.0f}), "icon_coca");
    Engine::Text* amount =
        Label("coca.amount", Of(plate), UIPlace::At({1.0f, 0.5f}, {-20.0f, 2.0f}, {240.0f, 72.0f}), 54,
              CocaManager::Affordable, false);
    amount->SetOutline({kWhite, 3.0f});

    Engine::Text* minText = nullptr;
    Engine::Text* maxText = nullptr;
    Engine::Button* min = ColourButton("coca.min", body, UIPlace::Centre({118.0f, 76.0f}, {-206.0f, -34.0f}),
                                       "blue", &minText, nullptr, 30);
    Engine::Button* minus = ColourButton(
        "coca.minus", body, UIPlace::Centre({96.0f, 76.0f}, {-70.0f, -34.0f}), "blue", nullptr, "-", 48);
    Engine::Button* plus = ColourButton("coca.plus", body, UIPlace::Centre({96.0f, 76.0f}, {70.0f, -34.0f}),
                                        "blue", nullptr, "+", 48);
    Engine::Button* max = ColourButton("coca.max", body, UIPlace::Centre({118.0f, 76.0f}, {206.0f, -34.0f}),
                                       "blue", &maxText, nullptr, 30);

    // The price in coins.
    Transform& priceRow =
        UIFactory::CreateRect("coca.cost", body, UIPlace::Centre({360.0f, 64.0f}, {0.0f, -124.0f}))
            ->gameObject()
            ->transform();
    Decoration("coin", priceRow, UIPlace::At({0.0f, 0.5f}, {30.0f, 0.0f}, {60.0f, 60.0f}), "icon_coin");
    Engine::Text* price =
        Label("coca.price", priceRow, UIPlace::At({1.0f, 0.5f}, {-20.0f, 0.0f}, {250.0f, 56.0f}), 40,
              kDarkInk, false);

    Engine::Text* exchangeText = nullptr;
    Engine::Button* exchange =
        ColourButton("coca.exchange", body, UIPlace::At({0.5f, 0.0f}, {0.0f, 40.0f}, {320.0f, 104.0f}),
                     "green", &exchangeText, nullptr, 40);

    Engine::Button* close = UIFactory::CreateButton(
        "coca.close", body, UIPlace::At({1.0f, 1.0f}, {22.0f, 22.0f}, {88.0f, 88.0f}), Sprite("icon_close"));
    close->GetComponent<Engine::UIImage>()->SetPreserveAspect(true);

    auto* ui = root->AddComponent<UICocaManager>();
    ui->_Hud = hudObject;
    ui->_TextExchangeValue = amount;
    ui->_TextPrice = price;
    ui->_TextTitle = title;
    ui->_TextExchange = exchangeText;
    ui->_TextMax = maxText;
    ui->_TextMin = minText;
    ui->_ButtonMin = min;
    ui->_ButtonMinus = minus;
    ui->_ButtonPlus = plus;
    ui->_ButtonMax = max;
    ui->_ButtonExchange = exchange;
    ui->_ButtonClose = close;
    auto* manager = root->AddComponent<CocaManager>();
    manager->_UiCocaManager = ui;
    root->SetActive(true);
    hudObject->SetActive(false);
    return manager;
}
