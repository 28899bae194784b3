/*
 * Builds the announcement's widgets, then the two components that run it, and connects them. The
 * shorter Build supplies a canvas and passes on to the longer one. UIUnlockManager receives the
 * widgets, while UnlockManager receives that screen plus pointers into the scene data. Everything
 * is assembled under an inactive root, which is then activated with the dialog hidden, so the
 * result is ready but not visible until EnableHud.
 */
#include "game/features/unlock/UnlockView.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/features/unlock/UIUnlockManager.h"
#include "game/features/unlock/UnlockManager.h"
#include "game/services/UIDialogFrame.h"
#include "game/services/UIWidgets.h"
#include "game/services/art/CarArt.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::TextAnchor;
using Engine::Vector2;
using W = UIWidgets;

constexpr Vector2 kPanelSize{600.0f, 650.0f};
constexpr Color kWhite = Color::Hex(0xFFFFFF);

// A bar's label (left) and frame with fill (right), centred at y from the panel's top.
Engine::UIImage* AddBarLine(Engine::Transform& panel, const char* name, float y, const Color& color,
                            Engine::Text*& label) {
    // Offsets are from the middle of the panel's top edge. The label covers x from -240 to -60 and
    // the bar from -50 to 230, which leaves a gap of 10 and stays inside the 600-wide panel.
    GameObject* text =
        W::MakeCentred(std::string(name) + ".label", panel, {0.5f, 1.0f}, {-150.0f, y}, {180.0f, 40.0f});
    label = W::AddText(*text, 30, Color::Hex(0xD8D0F0), TextAnchor::MiddleRight);
    GameObject* frame =
        W::MakeCentred(std::string(name) + ".bar", panel, {0.5f, 1.0f}, {90.0f, y}, {280.0f, 34.0f});
    return W::AddBar(*frame, color);
}

} // namespace

UnlockManager* UnlockView::Build(const std::shared_ptr<const GameSceneData>& data) {
    GameObject* canvasObject = GameObject::Create("UnlockCanvas");
    canvasObject->AddComponent<Engine::Canvas>()->SetSortingOrder(CanvasSortingOrder);
    return Build(canvasObject->transform(), data);
}

UnlockManager* UnlockView::Build(Engine::Transform& canvas,
                                 const std::shared_ptr<const GameSceneData>& data) {
    GameObject* root = GameObject::Create("Unlock", &canvas);
    root->SetActive(false); // the managers wake once everything is in place
    root->AddComponent<Engine::RectTransform>()->Stretch();

    const UIDialogFrame::Parts dialog = UIDialogFrame::Build(
        "unlock", root->transform(),
        {.panelSize = kPanelSize, .panelY = -20.0f, .titleSize = 48, .backdropAlpha = 0.7f});
    GameObject* hud = dialog.hud;
    GameObject* panel = dialog.panel;
    Engine::Text* titleText = dialog.title;

    // The glow shares the picture's centre and is 100 units larger, so it shows 50 units beyond
    // the picture on each side. It is created first to lie beneath it.
    GameObject* glow =
        W::MakeCentred("glow", panel->transform(), {0.5f, 1.0f}, {0.0f, -235.0f}, {380.0f, 380.0f});
    W::AddIcon(*glow, "fx_glow");
    GameObject* picture =
        W::MakeCentred("unlock.picture", panel->transform(), {0.5f, 1.0f}, {0.0f, -235.0f}, {280.0f, 280.0f});
    Engine::UIImage* icon = W::AddIcon(*picture, "car_01");
    // The level in the badge the car pictures carry.
    const CarArt::Badge badge = CarArt::BadgeArea(CarArt::kDefaultSize);
    // Converts the badge's art coordinates to the 280-unit picture. A badge centre a quarter of
    // the way across the art lands 0.25 * 280 = 70 units from the left edge.
    const float scale = 280.0f / static_cast<float>(CarArt::kDefaultSize);
    const float badgeSize = static_cast<float>(badge.radius) * 2.0f * scale;
    // Anchored to the picture's top-left corner. The art's y grows downwards and the widget's
    // upwards, so cy is negated. As a child of the picture, the number grows in with it.
    GameObject* level =
        W::MakeCentred("unlock.level", picture->transform(), {0.0f, 1.0f},
                       {static_cast<float>(badge.cx) * scale, -static_cast<float>(badge.cy) * scale},
                       {badgeSize, badgeSize});
    Engine::Text* levelText = W::AddText(*level, 40, kWhite, TextAnchor::MiddleCenter);

    GameObject* name =
        W::MakeCentred("unlock.name", panel->transform(), {0.5f, 1.0f}, {0.0f, -410.0f}, {520.0f, 72.0f});
    Engine::Text* nameText = W::AddText(*name, 44, Color::Hex(0xFFD23F), TextAnchor::MiddleCenter);
    W::Outline(*nameText, Color::Hex(0x1B2340), 3.0f);

    auto* ui = root->AddComponent<UIUnlockManager>();
    ui->_Hud = hud;
    ui->_ImageIcon = icon;
    ui->_TextName = nameText;
    ui->_TextLevel = levelText;
    ui->_LabelUnlocked = titleText;
    // AddBarLine returns the bar's fill and writes the label through its reference parameter, so
    // one call sets two fields.
    ui->_ImageSpeed =
        AddBarLine(panel->transform(), "unlock.speed", -480.0f, Color::Hex(0x42A5F5), ui->_LabelSpeed);
    ui->_ImageEarning =
        AddBarLine(panel->transform(), "unlock.earning", -540.0f, Color::Hex(0xFFB300), ui->_LabelEarning);

    // _ButtonShare is left null here, and UIUnlockManager::Awake skips a null button.
    ui->_ButtonClose = UIDialogFrame::AddClose("unlock", panel->transform());

    auto* unlock = root->AddComponent<UnlockManager>();
    unlock->_UiUnlockManager = ui;
    // These three are plain pointers into data, which must not be null. They stay valid because
    // _SceneData below holds a share in its ownership.
    unlock->_ItemNodeGroup = &data->Tables.Items;
    unlock->_ItemNodeImages = &data->DisplayImages;
    unlock->_ItemShopDetail = &data->Tables.ShopDetails;
    unlock->_SceneData = data;
    // The root goes on before the dialog is hidden: the components sit on the root, so they wake
    // and stay active while only the hud is off.
    root->SetActive(true);
    hud->SetActive(false);
    return unlock;
}
