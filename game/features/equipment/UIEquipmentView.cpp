/*
 * Builds two independent object trees from the shared scene data: one object carrying the
 * equipment manager, and one strip under the HUD canvas with a single badge as icon template. Each
 * object is switched off before its component is added and switched on once the fields are set, so
 * neither component wakes half wired. Both components point straight into the tables of the scene
 * data, so those tables must outlive them. The caller gets plain pointers to the two components.
 */
#include "game/features/equipment/UIEquipmentView.h"

#include "engine/graphics/Sprites.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "game/features/equipment/EquipmentManager.h"
#include "game/features/equipment/UIEquipmentManager.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UIFactory;
using Engine::UIPlace;

const Color kInk = Color::Hex(0x1B1E3C);

Engine::Text* BadgeText(const char* name, Engine::Transform& parent, const UIPlace& place, int size,
                        const Color& color) {
    Engine::Text* text = UIFactory::CreateText(name, parent, place, std::string(), size, color);
    text->SetFontStyle(Engine::FontStyle::Bold);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    // Half the nominal size goes in as the best-fit limit: 12 for the multiplier (size 24), 10 for
    // the seconds (size 20).
    text->SetBestFit(true, size / 2);
    text->SetOutline({kInk, 2.5f});
    text->SetRaycastTarget(false);
    return text;
}

// Holds a share of the scene data. The manager stores it next to its raw table pointer, so the
// equipment table lives at least as long as the manager keeps this holder.
struct EquipmentSceneData {
    std::shared_ptr<const GameSceneData> scene;
};

} // namespace

UIEquipmentView::Parts UIEquipmentView::Build(Engine::Transform& hudCanvas,
                                              const std::shared_ptr<const GameSceneData>& data) {
    Parts parts;
    auto keep = std::make_shared<EquipmentSceneData>();
    keep->scene = data;

    GameObject* managerObject = GameObject::Create("Equipment");
    managerObject->SetActive(false);
    parts.manager = managerObject->AddComponent<EquipmentManager>();
    parts.manager->_EquipmentData = &data->Tables.Equipment;
    parts.manager->_SceneData = keep;
    managerObject->SetActive(true);

    // Width is 3 * 78 = 234 canvas pixels, height 64 + 56 = 120; the 56 extra pixels leave room
    // for the two text lines under the disc.
    Engine::RectTransform* strip = UIFactory::CreateRect(
        "hud.equipment", hudCanvas,
        UIPlace::At({0.0f, 1.0f}, {20.0f, -206.0f}, {3.0f * BadgeDistance, BadgeSize + 56.0f}));
    GameObject* stripObject = strip->gameObject();
    stripObject->SetActive(false);

    // The badge template: a dark disc, the ability's icon, its multiplier under it, and for the
    // multiplied coins a glow behind and the seconds left at the bottom.
    Engine::RectTransform* badge = UIFactory::CreateRect(
        "badge", stripObject->transform(),
        UIPlace::At({0.0f, 1.0f}, {0.0f, 0.0f}, {BadgeSize + 10.0f, BadgeSize + 56.0f}));
    Engine::Transform& root = badge->gameObject()->transform();
    Engine::UIImage* glow =
        UIFactory::CreateImage("glow", root, UIPlace::At({0.5f, 1.0f}, {0.0f, 18.0f}, {104.0f, 104.0f}),
                               Engine::Sprites::Get("fx_glow"), Color(1.0f, 0.8f, 0.25f, 0.95f));
    glow->SetRaycastTarget(false);
    // Off in the template, because the glow belongs only to a running multiplied-coin period.
    glow->gameObject()->SetActive(false);
    Engine::UIImage* disc =
        UIFactory::CreateImage("disc", root, UIPlace::At({0.5f, 1.0f}, {0.0f, 0.0f}, {BadgeSize, BadgeSize}),
                               Engine::Sprites::Get("badge_disc"), Color::Hex(0x39407A));
    disc->SetRaycastTarget(false);
    // The icon is a child of the disc, not of the badge root, so a lookup by name from the badge
    // has to go down one more level. The inset of 6 leaves 64 - 12 = 52 pixels for the picture.
    Engine::UIImage* icon =
        UIFactory::CreateImage("icon", disc->gameObject()->transform(), UIPlace::Fill(6.0f),
                               Engine::Sprites::Get("icon_earn_coins"));
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);
    // The offset is -64 + 4 = -60, so the multiplier overlaps the disc's lower edge a little; the
    // seconds follow at -64 - 22 = -86.
    BadgeText("value", root, UIPlace::At({0.5f, 1.0f}, {0.0f, -BadgeSize + 4.0f}, {BadgeSize + 14.0f, 30.0f}),
              24, Color::Hex(0xFFD23F));
    BadgeText("time", root, UIPlace::At({0.5f, 1.0f}, {0.0f, -BadgeSize - 22.0f}, {BadgeSize + 14.0f, 26.0f}),
              20, Color::Hex(0xFFFFFF));

    auto* ui = stripObject->AddComponent<UIEquipmentManager>();
    ui->_EquipmentIconData = &data->Tables.EquipmentIcons;
    ui->_IconTemplate = badge->gameObject();
    ui->_Strip = &stripObject->transform();
    // Replaces the component's default of 76, keeping the icon spacing in step with the strip
    // width computed from the same constant.
    ui->_OffSetDistance = BadgeDistance;
    parts.strip = ui;
    stripObject->SetActive(true);
    return parts;
}
