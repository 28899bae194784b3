/*
 * Builds the dialog's object tree under a root that stays inactive until the end, so no component
 * wakes before its widgets are linked. Local pointers collect the widgets on the way down, then
 * UISpeedUpManager receives them and SpeedUpManager receives UISpeedUpManager. The indicator is
 * separate: it hangs on the HUD button passed in and shares no pointer with the dialog. Activating
 * the root and hiding the cover come last, in that order.
 */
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

// Dark text for the light card; texts on the bar and on the coloured buttons use white with an
// outline instead.
const Color kDarkInk = Color::Hex(0x3A2A6B);

// The speed-up's texts: outlined without the drop shadow, or plain.
Engine::Text* Label(const char* name, Transform& parent, const UIPlace& place, int size, const Color& color,
                    bool outline) {
    return P::Label(name, parent, place, size, color, {.outline = outline ? 2.5f : 0.0f, .shadow = false});
}

// The component goes on the button and not on the plate, so hiding the plate does not switch the
// indicator itself off.
void BuildHub(Transform& button) {
    Transform* icon = button.Find("icon");
    Engine::UIImage* plate = UIFactory::CreateImage(
        "speedup.hub", button, UIPlace::At({0.5f, 1.0f}, {0.0f, -6.0f}, {98.0f, 50.0f}),
        Engine::Sprites::Get("bar_frame"), Color(1.0f, 1.0f, 1.0f, 0.95f));
    // The plate overlaps the button, so it must let touches through to it.
    plate->SetRaycastTarget(false);
    P::Decoration("bolt", P::Of(plate), UIPlace::At({0.0f, 0.5f}, {-8.0f, 0.0f}, {40.0f, 40.0f}),
                  "icon_speedup");
    Engine::Text* time =
        Label("speedup.hub.time", P::Of(plate), UIPlace::At({1.0f, 0.5f}, {-6.0f, 1.0f}, {66.0f, 38.0f}), 26,
              Color::Hex(0x7CF05A), true);
    auto* hub = button.gameObject()->AddComponent<UISpeedUpHub>();
    hub->_TimePanel = plate->gameObject();
    hub->_TextTime = time;
    // The icon is optional: a button without a child named "icon" leaves this link null.
    hub->_IconSpeedUp = icon != nullptr ? icon->gameObject() : nullptr;
    plate->gameObject()->SetActive(false);
}

} // namespace

// Call it once per dialog canvas, since nothing here looks for an earlier root. The returned
// manager is a component of the root and lives as long as it.
SpeedUpManager* UISpeedUpView::Build(Transform& dialogCanvas, Transform* hudButton) {
    GameObject* root = GameObject::Create("speedup", &dialogCanvas);
    root->AddComponent<Engine::RectTransform>()->Stretch();
    root->SetActive(false); // the managers wake with every link in place
    const UIPlacedDialogFrame::Parts dialog = UIPlacedDialogFrame::Build("speedup", root->transform(),
                                                                         {.panelSize = {600.0f, 660.0f},
                                                                          .panelOffset = {0.0f, 10.0f},
                                                                          .titleWidth = 400.0f,
                                                                          .titleStyle = {.shadow = false}});
    GameObject* hudObject = dialog.hud;
    Transform& body = *dialog.body;
    Engine::Text* title = dialog.title;

    // The glow is made before the icon to lie behind it. Both share one centre, so a rim of (330 -
    // 190) / 2 = 70 shows around the icon.
    P::Decoration("speedup.glow", body, UIPlace::Centre({330.0f, 330.0f}, {0.0f, 140.0f}), "fx_glow",
                  Color(0.35f, 0.75f, 1.0f, 0.9f));
    P::Decoration("speedup.icon", body, UIPlace::Centre({190.0f, 190.0f}, {0.0f, 140.0f}), "icon_speedup");

    Engine::Text* speedIn =
        Label("speedup.speedin", body, UIPlace::Centre({500.0f, 40.0f}, {0.0f, 12.0f}), 28, kDarkInk, false);
    Engine::UIImage* frame =
        UIFactory::CreateImage("speedup.bar", body, UIPlace::Centre({480.0f, 58.0f}, {0.0f, -44.0f}),
                               Engine::Sprites::Get("bar_frame"));
    frame->SetRaycastTarget(false);
    Engine::UIImage* fill = UIFactory::CreateImage("speedup.bar.fill", P::Of(frame), UIPlace::Fill(5.0f),
                                                   Engine::Sprites::Get("bar_fill"), Color::Hex(0x42A5F5));
    // A filled image is cut off at the fill amount instead of being squeezed, so the bar's art
    // keeps its shape. It starts at 0, and UISpeedUpManager sets the real value.
    fill->SetType(Engine::UIImage::Type::Filled);
    fill->SetFillMethod(Engine::UIImage::FillMethod::Horizontal);
    fill->SetFillOrigin(Engine::UIImage::FillOrigin::Left);
    fill->SetFillAmount(0.0f);
    fill->SetRaycastTarget(false);
    // Created after the fill and under the same frame, so the time stays readable over the
    // coloured part.
    Engine::Text* time = Label("speedup.time", P::Of(frame), UIPlace::Fill(3.0f), 34, P::White, true);
    Engine::Text* addSeconds = Label("speedup.description", body,
                                     UIPlace::Centre({520.0f, 44.0f}, {0.0f, -112.0f}), 30, kDarkInk, false);

    // The two buttons form one centred row: this one spans -122 - 150 = -272 to 28 and the diamond
    // button 162 - 110 = 52 to 272, which leaves a gap of 24. Changing one width means shifting
    // both offsets.
    Engine::Button* free = P::PanelButton(
        "speedup.ad", body, UIPlace::At({0.5f, 0.0f}, {-122.0f, 46.0f}, {300.0f, 104.0f}), "green");
    P::Decoration("icon", P::Of(free), UIPlace::At({0.0f, 0.5f}, {14.0f, 4.0f}, {58.0f, 48.0f}), "icon_ad");
    Engine::Text* freeText = Label(
        "label", P::Of(free), UIPlace::At({1.0f, 0.5f}, {-12.0f, 4.0f}, {212.0f, 64.0f}), 38, P::White, true);
    Engine::Button* diamonds = P::PanelButton(
        "speedup.diamonds", body, UIPlace::At({0.5f, 0.0f}, {162.0f, 46.0f}, {220.0f, 104.0f}), "blue");
    P::Decoration("icon", P::Of(diamonds), UIPlace::At({0.0f, 0.5f}, {22.0f, 4.0f}, {60.0f, 60.0f}),
                  "icon_diamond");
    Engine::Text* price =
        Label("label", P::Of(diamonds), UIPlace::At({1.0f, 0.5f}, {-18.0f, 4.0f}, {110.0f, 64.0f}), 44,
              P::White, true);

    Engine::Button* close = UIPlacedDialogFrame::AddClose("speedup", body);

    // Added before SpeedUpManager, which needs the pointer to it.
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
    // Done before the root is activated, so the indicator already exists when the managers wake.
    if (hudButton != nullptr)
        BuildHub(*hudButton);
    root->SetActive(true);
    // Hiding the cover closes the dialog while the root stays active, so both managers keep
    // running.
    hudObject->SetActive(false);
    return manager;
}
