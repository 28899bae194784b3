/*
 * Builds the whole object tree of the fuel exchange in one call and returns its manager. The root
 * stays inactive while the frame, the widgets and the two components are made and joined by
 * pointers; then it is switched on and only the panel inside it is hidden. Label and ColourButton
 * keep the text style and the button captions alike. Texts that depend on the language or the
 * amount are left empty here and written later by UICocaManager.
 */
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
#include "game/services/UIPlacedDialogFrame.h"
#include "game/services/UIPlacedWidgets.h"

#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::UIFactory;
using Engine::UIPlace;

using P = UIPlacedWidgets;

// For the rate and the price, which stand on the light card without an outline.
const Color kDarkInk = Color::Hex(0x3A2A6B);

// The fuel exchange's texts: outlined without the drop shadow, or plain.
Engine::Text* Label(const char* name, Transform& parent, const UIPlace& place, int size, const Color& color,
                    bool outline) {
    // An outline width of 0 is how a plain text is asked for.
    return P::Label(name, parent, place, size, color, {.outline = outline ? 2.5f : 0.0f, .shadow = false});
}

// The caption is either fixed, as for "-" and "+", or left empty and handed back through label, so
// that UICocaManager can write it in the current language. Both label and fixedText may be null.
Engine::Button* ColourButton(const char* name, Transform& parent, const UIPlace& place, const char* colour,
                             Engine::Text** label, const char* fixedText, int size) {
    Engine::Button* button = P::PanelButton(name, parent, place, colour);
    Engine::Text* text = Label("label", P::Of(button), UIPlace::Fill(10.0f), size, P::White, true);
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
    // UICocaManager::Awake binds only the buttons whose pointers are set by then, so the root must
    // not become active before the end of Build.
    root->SetActive(false);
    const UIPlacedDialogFrame::Parts dialog = UIPlacedDialogFrame::Build("coca", root->transform(),
                                                                         {.panelSize = {600.0f, 620.0f},
                                                                          .panelOffset = {0.0f, 10.0f},
                                                                          .titleSize = 38,
                                                                          .titleStyle = {.shadow = false}});
    GameObject* hudObject = dialog.hud;
    Transform& body = *dialog.body;
    Engine::Text* title = dialog.title;

    // The rate: one fuel for 10K coins.
    Transform& rate =
        UIFactory::CreateRect("coca.rate", body, UIPlace::Centre({420.0f, 70.0f}, {0.0f, 168.0f}))
            ->gameObject()
            ->transform();
    // The row is set out from its left edge, each offset following the previous width with a small
    // gap: the icon ends at 20 + 64 = 84 and the text begins at 88.
    P::Decoration("fuel", rate, UIPlace::At({0.0f, 0.5f}, {20.0f, 0.0f}, {64.0f, 64.0f}), "icon_coca");
    Label("one", rate, UIPlace::At({0.0f, 0.5f}, {88.0f, 0.0f}, {110.0f, 56.0f}), 34, kDarkInk, false)
        ->SetText("1 =");
    P::Decoration("coin", rate, UIPlace::At({0.0f, 0.5f}, {206.0f, 0.0f}, {60.0f, 60.0f}), "icon_coin");
    // A fixed text, not taken from CocaManager::CoinExchange: a change of the rate has to be made
    // here too.
    Label("coins", rate, UIPlace::At({0.0f, 0.5f}, {272.0f, 0.0f}, {130.0f, 56.0f}), 34, kDarkInk, false)
        ->SetText("10K");

    // The amount on a dark plate, with the fuel icon.
    Engine::UIImage* plate =
        UIFactory::CreateImage("coca.plate", body, UIPlace::Centre({360.0f, 92.0f}, {0.0f, 70.0f}),
                               Engine::Sprites::Get("bar_frame"));
    // The plate is only a picture, so it is kept out of touch handling.
    plate->SetRaycastTarget(false);
    // The negative offset lets the icon stand out 20 beyond the plate's left end, and at 96 it is
    // a little taller than the plate's 92.
    P::Decoration("icon", P::Of(plate), UIPlace::At({0.0f, 0.5f}, {-20.0f, 0.0f}, {96.0f, 96.0f}),
                  "icon_coca");
    // The starting colour lasts only until the first refresh, when the manager sends the amount
    // with the colour that fits the balance.
    Engine::Text* amount =
        Label("coca.amount", P::Of(plate), UIPlace::At({1.0f, 0.5f}, {-20.0f, 2.0f}, {240.0f, 72.0f}), 54,
              CocaManager::Affordable, false);
    // Label offers no choice of outline colour or width, so this one is set afterwards.
    amount->SetOutline({P::White, 3.0f});

    // Only Min and Max need their texts back, as their captions change with the language.
    Engine::Text* minText = nullptr;
    Engine::Text* maxText = nullptr;
    // The four buttons mirror each other around the middle, at 206 and 70 to either side. Min
    // reaches from -265 to -147 and minus from -118 to -22, which leaves 29 between them.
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
    P::Decoration("coin", priceRow, UIPlace::At({0.0f, 0.5f}, {30.0f, 0.0f}, {60.0f, 60.0f}), "icon_coin");
    // In the row of 360 this box reaches from 360 - 20 - 250 = 90 to 340, starting just where the
    // coin ends (30 + 60).
    Engine::Text* price =
        Label("coca.price", priceRow, UIPlace::At({1.0f, 0.5f}, {-20.0f, 0.0f}, {250.0f, 56.0f}), 40,
              kDarkInk, false);

    Engine::Text* exchangeText = nullptr;
    // Placed from the bottom edge, unlike the rows above, so it keeps its distance of 40 if the
    // panel's height changes.
    Engine::Button* exchange =
        ColourButton("coca.exchange", body, UIPlace::At({0.5f, 0.0f}, {0.0f, 40.0f}, {320.0f, 104.0f}),
                     "green", &exchangeText, nullptr, 40);

    Engine::Button* close = UIPlacedDialogFrame::AddClose("coca", body);

    // Both components sit on the root and not on the panel, because the panel is inactive while
    // the dialog is closed and the manager must still be there to open it.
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
    // All pointers are set by now, so the components can wake and bind their buttons.
    root->SetActive(true);
    // Hidden directly and not through UICocaManager::Close, which would play the button sound
    // while the scene is being built.
    hudObject->SetActive(false);
    return manager;
}
