/*
 * Assembles the wheel's object tree on a canvas of its own and connects it to the two components
 * on the root. UIWheelLucky receives the widgets it changes later, and WheelLuckyManager receives
 * the dialog, the reward table and the sector count. Build works outside in: dialog frame, turning
 * disc, pointer, counters, buttons, then the reward panel, with the helpers filling in their share
 * of the dialog's links. The root stays inactive until those links are set, so an object added
 * here must be linked before the final activation.
 */
#include "game/features/wheel/UIWheelLuckyView.h"

#include "engine/graphics/Sprites.h"
#include "engine/log/Debug.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "game/core/GameConfig.h"
#include "game/features/wheel/UIWheelLucky.h"
#include "game/features/wheel/WheelLuckyManager.h"
#include "game/services/UIPlacedDialogFrame.h"
#include "game/services/UIPlacedWidgets.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::UIFactory;
using Engine::UIPlace;

using P = UIPlacedWidgets;

// Shared by the stored-spin count and the reward's amount, so a change here recolours both.
const Color kGold = Color::Hex(0xFFD23F);

// The turning part: the disc and, per sector, its picture and amount facing outwards.
Transform& BuildWheel(Transform& body, UIWheelLucky& ui) {
    const float size = UIWheelLuckyView::WheelSize;
    // Centred, so that it turns about its middle.
    Engine::RectTransform* wheel =
        UIFactory::CreateRect("wheel.disc", body, UIPlace::Centre({size, size}, {0.0f, 70.0f}));
    // Disc and slots hang under this one transform, so a single rotation carries pictures and
    // amounts along with the disc.
    Transform& turning = wheel->gameObject()->transform();
    // 45 degrees with 8 sectors, so the disc picture below is turned by -22.5.
    const float sector = 360.0f / static_cast<float>(UIWheelLuckyView::Sectors);
    // The picture's sector 0 is centred on the top; half a sector clockwise puts its edge there.
    P::Decoration("picture", turning, UIPlace::Fill(), "wheel_disc")
        ->gameObject()
        ->transform()
        .SetLocalAngle(-sector / 2.0f);
    for (int i = 0; i < UIWheelLuckyView::Sectors; ++i) {
        // The middle of the sector: 22.5 degrees for index 0, 67.5 for index 1, 337.5 for index 7.
        const float clockwise = sector * (static_cast<float>(i) + 0.5f);
        // The angle runs clockwise from the top, so sine gives x and cosine gives y. With a size
        // of 500 the radius is 145, which puts slot 0 at about (55, 134) and slot 2, at 112.5
        // degrees, at about (134, -55).
        const float radians = clockwise * std::numbers::pi_v<float> / 180.0f;
        Engine::RectTransform* slot =
            UIFactory::CreateRect("sector." + std::to_string(i), turning,
                                  UIPlace::Centre({110.0f, 150.0f}, {std::sin(radians) * size * 0.29f,
                                                                     std::cos(radians) * size * 0.29f}));
        Transform& place = slot->gameObject()->transform();
        // Local angles grow counter-clockwise, hence the minus. The slot's top then points away
        // from the hub, which puts the picture at the rim and the amount nearer the centre.
        place.SetLocalAngle(-clockwise);
        // Both lists grow once per pass, so a position in either one is the sector index that the
        // draw and the stop angle use.
        ui._IconSectors.push_back(P::Decoration(
            "icon", place, UIPlace::At({0.5f, 1.0f}, {0.0f, -6.0f}, {78.0f, 78.0f}), "icon_coin"));
        ui._TextSectors.push_back(
            P::Label("amount", place, UIPlace::At({0.5f, 0.0f}, {0.0f, 22.0f}, {100.0f, 40.0f}), 30));
    }
    ui._TransformWheel = &turning;
    return turning;
}

// Makes the panel a single button over the whole dialog, so that a tap anywhere on it counts as
// the tap on the reward.
void BuildReward(Transform& hud, UIWheelLucky& ui) {
    Engine::Button* reward = UIFactory::CreateButton("wheel.reward", hud, UIPlace::Fill(), nullptr);
    reward->SetTransition(Engine::Selectable::Transition::None);
    Engine::UIImage* backdrop = reward->GetComponent<Engine::UIImage>();
    // The image is added only when the button came without one, so the backdrop link is set in
    // both cases.
    if (backdrop == nullptr)
        backdrop = reward->gameObject()->AddComponent<Engine::UIImage>();
    backdrop->SetColor(Color(0.02f, 0.02f, 0.06f, 0.8f));
    Transform& root = P::Of(reward);
    Engine::UIImage* glow =
        P::Decoration("wheel.reward.glow", root, UIPlace::Centre({520.0f, 520.0f}, {0.0f, 80.0f}), "fx_glow",
                      Color(1.0f, 0.8f, 0.3f, 0.95f));
    Engine::UIImage* picture = P::Decoration("wheel.reward.icon", root,
                                             UIPlace::Centre({240.0f, 240.0f}, {0.0f, 80.0f}), "icon_coin");
    // A child of the picture, so whatever moves or scales the picture takes the amount with it.
    Engine::Text* amount =
        P::Label("wheel.reward.amount", P::Of(picture),
                 UIPlace::At({0.5f, 0.0f}, {0.0f, -96.0f}, {300.0f, 70.0f}), 56, kGold, {.outline = 3.0f});
    Engine::Text* tap =
        P::Label("wheel.reward.tap", root, UIPlace::Centre({560.0f, 60.0f}, {0.0f, -200.0f}), 38);
    ui._ButtonReward = reward;
    ui._RewardBackdrop = backdrop;
    ui._RewardImage = picture;
    ui._RewardAmount = amount;
    ui._RewardGlow = &P::Of(glow);
    ui._LabelTapToClose = tap;
    reward->gameObject()->SetActive(false);
}

} // namespace

// The shared data must not be null, since the table is read from it. The returned controller
// belongs to the root object, not to the caller.
WheelLuckyManager* UIWheelLuckyView::Build(const std::shared_ptr<const GameSceneData>& data) {
    Engine::Canvas* canvas = UIFactory::CreateCanvas("WheelCanvas", CanvasSortingOrder);
    GameObject* root = GameObject::Create("wheel.dialog", &canvas->gameObject()->transform());
    root->AddComponent<Engine::RectTransform>()->Stretch();
    root->SetActive(false); // the managers wake with every link in place

    const UIPlacedDialogFrame::Parts dialog = UIPlacedDialogFrame::Build("wheel", root->transform(),
                                                                         {.panelSize = {660.0f, 960.0f},
                                                                          .panelOffset = {0.0f, -40.0f},
                                                                          .panelSprite = "panel_dark",
                                                                          .ribbonY = 54.0f,
                                                                          .ribbonSize = {560.0f, 128.0f},
                                                                          .titleSize = 42});
    // Only this object is shown and hidden. The components sit on the root, so closing the dialog
    // does not deactivate them.
    GameObject* hudObject = dialog.hud;
    Transform& hud = hudObject->transform();
    Transform& body = *dialog.body;
    auto* ui = root->AddComponent<UIWheelLucky>();
    ui->_Hud = hudObject;
    ui->_LabelTitle = dialog.title;
    ui->_ButtonClose = UIPlacedDialogFrame::AddClose("wheel", body);

    BuildWheel(body, *ui);
    // Parented to the body and not to the disc, so it stays still while the wheel turns.
    P::Decoration("wheel.pointer", body, UIPlace::At({0.5f, 1.0f}, {0.0f, -112.0f}, {84.0f, 84.0f}),
                  "wheel_pointer");

    // Spins and the next refill, under the wheel.
    ui->_TextNumberSpin =
        P::Label("wheel.spins", body, UIPlace::At({0.5f, 0.0f}, {0.0f, 224.0f}, {300.0f, 52.0f}), 40, kGold);
    Engine::RectTransform* refill = UIFactory::CreateRect(
        "wheel.refill", body, UIPlace::At({0.5f, 0.0f}, {0.0f, 178.0f}, {300.0f, 40.0f}));
    ui->_TimeSpin = refill->gameObject();
    ui->_TextTimeSpin = P::Label("text", refill->gameObject()->transform(), UIPlace::Fill(), 30);

    // Centred at -130 and 300 wide, this button ends at x = 20; the diamonds' one, centred at 152
    // and 240 wide, starts at 32.
    Engine::Button* ads = P::PanelButton(
        "wheel.spin.ad", body, UIPlace::At({0.5f, 0.0f}, {-130.0f, 44.0f}, {300.0f, 108.0f}), "green");
    P::Decoration("icon", P::Of(ads), UIPlace::At({0.0f, 0.5f}, {14.0f, 4.0f}, {60.0f, 50.0f}), "icon_ad");
    ui->_LabelFree =
        P::Label("label", P::Of(ads), UIPlace::At({1.0f, 0.5f}, {-12.0f, 4.0f}, {212.0f, 64.0f}), 40);
    ui->_ButtonSpinAds = ads;

    Engine::Button* diamonds = P::PanelButton(
        "wheel.spin.diamonds", body, UIPlace::At({0.5f, 0.0f}, {152.0f, 44.0f}, {240.0f, 108.0f}), "blue");
    P::Decoration("icon", P::Of(diamonds), UIPlace::At({0.0f, 0.5f}, {22.0f, 4.0f}, {66.0f, 66.0f}),
                  "icon_diamond");
    ui->_TextPrice =
        P::Label("label", P::Of(diamonds), UIPlace::At({1.0f, 0.5f}, {-16.0f, 4.0f}, {130.0f, 64.0f}), 44);
    // Taken from the constant that DoSpinLuckyGem charges, so the label and the charge agree.
    ui->_TextPrice->SetText(std::to_string(GameConfig::DiamondsForSpin));
    ui->_ButtonSpinDiamonds = diamonds;

    BuildReward(hud, *ui);

    auto* wheel = root->AddComponent<WheelLuckyManager>();
    wheel->_UiWheelLucky = ui;
    // Points into the shared data without copying; the shared pointer stored next keeps the table
    // alive as long as the controller.
    wheel->_WheelLuckyData = &data->Tables.Wheel;
    wheel->_SceneData = data;
    // GetStopAngle divides the circle by this count, so it must equal the number of slots
    // BuildWheel made.
    wheel->_MaxPartItem = Sectors;
    // A mismatch is reported and the dialog is still built with 8 slots. Draws are table indices,
    // so picture and pay correspond only when the two sizes agree.
    if (data->Tables.Wheel.GetSize() != Sectors)
        Engine::Debug::LogError("wheel.json: " + std::to_string(data->Tables.Wheel.GetSize()) +
                                " sectors for a wheel picture of " + std::to_string(Sectors));
    // Hidden before the root is activated, so the components wake with the dialog already closed.
    hudObject->SetActive(false);
    root->SetActive(true);
    return wheel;
}
