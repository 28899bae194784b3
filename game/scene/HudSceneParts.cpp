/*
 * Builds the head-up display on four canvases, main, top bar, dialogs and toasts, plus two texts
 * that stand in the world. Build makes the managers, and the helpers above it create widgets,
 * store pointers to them in the managers' fields and bind button clicks to UIGameManager. The
 * canvases holding UIGameManager and MessageManager stay inactive until their links are filled,
 * and the main one is switched on last, because its manager also needs links from the top bar and
 * the world texts. Canvas positions are fixed numbers here; the world texts' positions come from
 * the layout.
 */
#include "game/scene/HudSceneParts.h"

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
#include "game/services/ApplicationLanguage.h"
#include "game/services/MessageManager.h"
#include "game/features/bonus/UIBonusManager.h"
#include "game/hud/UIGameManager.h"
#include "game/hud/UILanguageFlag.h"
#include "game/hud/UILanguageManager.h"
#include "game/hud/UILanguageView.h"
#include "game/services/UILocalizedText.h"
#include "game/services/UIMessageManager.h"
#include "game/features/bonus/BonusManager.h"
#include "game/core/SpriteView.h"
#include "game/core/TextView.h"
#include "game/services/UIPlacedDialogFrame.h"
#include "game/services/UIPlacedWidgets.h"

#include <fmt/format.h>

#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::UIFactory;
using Engine::UIPlace;
using Engine::Vector2;
using P = UIPlacedWidgets;

// Colours of the HUD.
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kGold = Color::Hex(0xFFD23F);
const Color kInk = Color::Hex(0x1B1E3C);
const Color kShadow{0.0f, 0.0f, 0.0f, 0.45f};

// Drawing order of the world texts: over the track, its slots and the racers.
constexpr int kOrderWorldText = 85;

const Engine::Sprite* Sprite(const char* name) {
    return Engine::Sprites::Get(name);
}

// Bold text with the HUD's dark outline and drop shadow, shrinking to fit longer languages.
Engine::Text* Label(const char* name, Transform& parent, const UIPlace& place, int fontSize,
                    const Color& color = kWhite,
                    Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter) {
    return UIPlacedWidgets::Label(name, parent, place, fontSize, color, {.alignment = alignment});
}

// A button of the bottom bar: a coloured plate with an icon and a caption in the current
// language.
Engine::Button* BarButton(const char* name, Transform& parent, float centreX, const char* colour,
                          const char* icon, const std::string* caption) {
    // The colour word becomes part of the picture name: "orange" gives "button_orange_normal". A
    // new colour therefore needs a picture with a matching name.
    const std::string plate = fmt::format("button_{}_normal", colour);
    Engine::Button* button = UIFactory::CreateButton(
        name, parent, UIPlace::At({0.5f, 0.0f}, {centreX, 10.0f}, {108.0f, 92.0f}), Sprite(plate.c_str()));
    button->SetColors(kWhite, Color(0.82f, 0.82f, 0.82f, 1.0f), Color(0.6f, 0.6f, 0.6f, 1.0f));
    Transform& root = P::Of(button);
    // The icon hangs from the plate's top edge, raised by 10: on a plate 92 high it reaches from
    // 36 to 102, so it sticks out above. The caption below takes 3 to 37, which just meets it.
    P::Decoration("icon", root, UIPlace::At({0.5f, 1.0f}, {0.0f, 10.0f}, {66.0f, 66.0f}), icon);
    // Tall enough for the font's line height and a little wider than the plate: the caption
    // keeps its size in every language.
    Engine::Text* text = Label("caption", root, UIPlace::At({0.5f, 0.0f}, {0.0f, 3.0f}, {114.0f, 34.0f}), 20);
    // The caption is handed over by address, not as text, so the string must outlive the button.
    // The callers pass static members of ApplicationLanguage, which do.
    root.gameObject()->AddComponent<UILocalizedText>(text, caption);
    return button;
}

// A balance of the top bar: a dark pill with the currency's icon overhanging its left end, the
// number, and a green "+" that tells the pill opens a shop.
Engine::Button* BalancePill(const char* name, Transform& parent, float rightX, const char* icon,
                            Engine::Text*& number, GameObject*& iconObject) {
    // Pills hang from the bar's right end, so rightX is negative and marks the pill's right edge.
    // The number and the icon object go back through the reference parameters for the caller to
    // link.
    Engine::Button* pill = UIFactory::CreateButton(
        name, parent, UIPlace::At({1.0f, 1.0f}, {rightX, -50.0f}, {186.0f, 62.0f}), Sprite("bar_frame"));
    Transform& root = P::Of(pill);
    iconObject = P::Decoration("icon", root, UIPlace::At({0.0f, 0.5f}, {-18.0f, 0.0f}, {70.0f, 70.0f}), icon)
                     ->gameObject();
    // The number fills exactly the gap between its neighbours: the icon ends at -18 + 70 = 52, and
    // the plus starts at 186 - 8 - 40 = 138, which leaves 86. Changing one of these sizes means
    // changing the others.
    number = Label("text", root, UIPlace::At({0.0f, 0.5f}, {52.0f, 1.0f}, {86.0f, 46.0f}), 32, kWhite,
                   Engine::TextAnchor::MiddleLeft);
    // The plus gets no click handler of its own; the click belongs to the pill as a whole.
    Engine::UIImage* plus = P::Decoration(
        "plus", root, UIPlace::At({1.0f, 0.5f}, {-8.0f, 0.0f}, {40.0f, 40.0f}), "button_green_normal");
    // Without this the button picture would keep its own proportions instead of filling the 40 by
    // 40 square.
    plus->SetPreserveAspect(false);
    Engine::Text* sign = Label("sign", P::Of(plus), UIPlace::Fill(), 30);
    sign->SetText("+");
    return pill;
}

// A world position from the layout's hud values, or the default with the problem reported.
Engine::Vector3 WorldPosition(const Engine::SceneLayout& layout, const char* key, Engine::Vector3 fallback) {
    const nlohmann::json& values = layout.values();
    const auto hud = values.find("hud");
    // Reading a missing key with [] on a const json value is undefined, so the key is checked
    // before it is used below. A "hud" that is absent or is not an object is reported the same way
    // as a missing key.
    if (hud == values.end() || !hud->is_object() || !hud->contains(key)) {
        Engine::Debug::LogError(fmt::format("{}: values.hud.{}: missing", layout.fileLabel(), key));
        return fallback;
    }
    const nlohmann::json& value = (*hud)[key];
    // The loop stops at the first entry that is not a number, so get<float>() below never meets a
    // wrong type. An entry such as [0, "3"] is reported and the fallback is returned whole, not
    // mixed with the good number.
    bool good = value.is_array() && (value.size() == 2 || value.size() == 3);
    for (std::size_t i = 0; good && i < value.size(); ++i)
        good = value[i].is_number();
    if (!good) {
        Engine::Debug::LogError(
            fmt::format("{}: values.hud.{}: not an array of 2 or 3 numbers", layout.fileLabel(), key));
        return fallback;
    }
    // Depth is optional: [0, 3.62] gives z = 0, while [0, 3.62, -1] keeps -1.
    return {value[0].get<float>(), value[1].get<float>(), value.size() == 3 ? value[2].get<float>() : 0.0f};
}

// Makes a text as an object of its own, placed and sized in world units rather than on a canvas.
// Its object is active from the start, unlike the HUD canvas whose manager links to it.
TextView* WorldText(const char* name, Engine::Vector3 position, float size, const Color& color,
                    float outline) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition(position);
    TextView* text = object->AddComponent<TextView>(size, kOrderWorldText);
    text->SetFontStyle(Engine::FontStyle::Bold);
    text->SetColor(color);
    text->SetOutline({kInk, outline});
    text->SetShadow({kShadow, {0.0f, -3.0f}});
    return text;
}

// ---- Top bar: level or coins counter, diamonds, fuel ----------------------------------------------

void BuildTopBar(Transform& canvas, UIGameManager& hud) {
    // The bar is raised 28 units past the canvas top, so its lower edge lies 140 - 28 = 112 below
    // that top. The settings and language buttons start at 124, leaving a gap of 12; a taller bar
    // would need them moved too.
    Engine::UIImage* bar =
        UIFactory::CreateImage("hud.top", canvas, UIPlace::At({0.5f, 1.0f}, {0.0f, 28.0f}, {760.0f, 140.0f}),
                               Sprite("panel_dark"), Color(1.0f, 1.0f, 1.0f, 0.94f));
    Transform& top = P::Of(bar);

    // The level counter: the star with the level on it, the experience bar beside it.
    Engine::RectTransform* level =
        UIFactory::CreateRect("hud.level", top, UIPlace::At({0.0f, 0.0f}, {34.0f, 12.0f}, {280.0f, 88.0f}));
    Transform& levelRoot = level->gameObject()->transform();
    Engine::UIImage* star =
        P::Decoration("hud.level.star", levelRoot, UIPlace::At({0.0f, 0.5f}, {0.0f, 0.0f}, {88.0f, 88.0f}),
                      "icon_level_star");
    hud._TextLevel =
        Label("hud.level.text", P::Of(star), UIPlace::At({0.5f, 0.5f}, {0.0f, -4.0f}, {60.0f, 44.0f}), 32);
    Engine::UIImage* frame = P::Decoration(
        "hud.exp", levelRoot, UIPlace::At({0.0f, 0.5f}, {84.0f, -2.0f}, {178.0f, 38.0f}), "bar_frame");
    frame->SetPreserveAspect(false);
    Engine::UIImage* fill = UIFactory::CreateImage("hud.exp.fill", P::Of(frame), UIPlace::Fill(4.0f),
                                                   Sprite("bar_fill"), Color::Hex(0x7CF05A));
    // A filled image shows only part of its picture, given by an amount from 0 to 1: 0.25 shows
    // the leftmost quarter. It starts at 0, so the bar is empty until an amount is set.
    fill->SetType(Engine::UIImage::Type::Filled);
    fill->SetFillMethod(Engine::UIImage::FillMethod::Horizontal);
    fill->SetFillOrigin(Engine::UIImage::FillOrigin::Left);
    fill->SetFillAmount(0.0f);
    fill->SetRaycastTarget(false);
    hud._ImageLevelBar = fill;
    hud._TextExp = Label("hud.exp.text", P::Of(frame), UIPlace::Fill(2.0f), 22);
    // The link is to the group's root, so switching that one object hides the star, the level and
    // the experience bar together.
    hud._TransformHubLevel = level->gameObject();

    // The coins counter, in the same place, while a dialog is open.
    Engine::UIImage* coins = UIFactory::CreateImage(
        "hud.coins", top, UIPlace::At({0.0f, 0.0f}, {52.0f, 24.0f}, {236.0f, 62.0f}), Sprite("bar_frame"));
    coins->SetRaycastTarget(false);
    P::Decoration("icon", P::Of(coins), UIPlace::At({0.0f, 0.5f}, {-18.0f, 0.0f}, {70.0f, 70.0f}),
                  "icon_coin");
    hud._TextHubCoins =
        Label("hud.coins.text", P::Of(coins), UIPlace::At({0.0f, 0.5f}, {56.0f, 1.0f}, {170.0f, 46.0f}), 32,
              kGold, Engine::TextAnchor::MiddleLeft);
    hud._TransformHubCoin = coins->gameObject();
    // The coins counter overlaps the level counter, so only one of the two may show; the level
    // counter is the one that starts visible.
    coins->gameObject()->SetActive(false);

    GameObject* diamondIcon = nullptr;
    GameObject* cocaIcon = nullptr;
    Engine::Button* diamonds =
        BalancePill("diamonds", top, -230.0f, "icon_diamond", hud._TextDiamonds, diamondIcon);
    // The second pill spans -216 to -30 and its icon reaches out to -234, which is 4 units over
    // the diamonds pill ending at -230. That pill's plus ends at -238, so it stays uncovered.
    Engine::Button* coca = BalancePill("coca", top, -30.0f, "icon_coca", hud._TextCoca, cocaIcon);
    // These two links are to the icons inside the pills, while the level and coins links are to
    // whole counters. Hiding one of these objects would leave the pill and its number on screen.
    hud._TransformHubDiamonds = diamondIcon;
    hud._TransformHubCoca = cocaIcon;
    // The buttons lie on the top canvas but call the manager on the main one, so both canvases
    // must live together.
    diamonds->onClick += Engine::Delegate<void()>(&hud, &UIGameManager::OpenDiamondsShop);
    coca->onClick += Engine::Delegate<void()>(&hud, &UIGameManager::OpenTradeCoca);
}

// ---- Main HUD: bottom bar, settings and language --------------------------------------------------

// The bottom bar's plate: its bottom edge below the canvas, its top where BottomBarTop says.
// It stands on the banner's strip, which stays free along the bottom edge.
constexpr float kBottomBarY = HudSceneParts::BannerStripHeight - 28.0f;
// With the lower edge 28 units under the top of the strip, 142 - 28 = 114 units of the bar show
// above it. The button row is raised by the same 28 inside the bar, so it starts level with the
// top of the strip.
constexpr float kBottomBarHeight = 142.0f;

// Fills the main canvas and the manager's links to it. Call it while that canvas is inactive,
// since the manager must not wake before its links are set.
void BuildBottomBar(Transform& canvas, UIGameManager& hud) {
    // The banner's strip along the bottom edge stays free: the bar stands on it, and a plain slot
    // fills it while no banner is shown.
    const float strip = HudSceneParts::BannerStripHeight;
    // No sprite is given, so the slot is a plain rectangle of the ink colour. The bar made next
    // overlaps its upper 28 units, which leaves no gap between the two.
    Engine::UIImage* slot = UIFactory::CreateImage(
        "hud.bannerslot", canvas, UIPlace::At({0.5f, 0.0f}, {0.0f, 0.0f}, {720.0f, strip}), nullptr, kInk);
    slot->SetRaycastTarget(false);
    Engine::UIImage* bar = UIFactory::CreateImage(
        "hud.bottom", canvas, UIPlace::At({0.5f, 0.0f}, {0.0f, kBottomBarY}, {760.0f, kBottomBarHeight}),
        Sprite("panel_dark"), Color(1.0f, 1.0f, 1.0f, 0.94f));
    Transform& bottom = P::Of(bar);
    Transform& row = UIFactory::CreateRect("hud.buttons", bottom,
                                           UIPlace::At({0.5f, 0.0f}, {0.0f, 28.0f}, {720.0f, 112.0f}))
                         ->gameObject()
                         ->transform();

    // The centres are mirrored about the middle. Plates 108 wide at 172 and 290 leave 10 units
    // between them, and the inner ones end 118 from the middle, 20 units clear of the touch box,
    // which reaches 98. Wider plates need new centres.
    Engine::Button* shop =
        BarButton("shop", row, -290.0f, "orange", "icon_shop", &ApplicationLanguage::Text_label_shop);
    Engine::Button* speedUp =
        BarButton("speedup", row, -172.0f, "blue", "icon_speedup", &ApplicationLanguage::Text_label_speed_up);
    Engine::Button* wheel =
        BarButton("wheel", row, 172.0f, "purple", "icon_wheel", &ApplicationLanguage::Text_label_wheel_lucky);
    Engine::Button* missions = BarButton("missions", row, 290.0f, "blue", "icon_missions",
                                         &ApplicationLanguage::Text_label_normal_quest);
    shop->onClick += Engine::Delegate<void()>(&hud, &UIGameManager::OpenShop);
    speedUp->onClick += Engine::Delegate<void()>(&hud, &UIGameManager::OpenSpeedUp);
    wheel->onClick += Engine::Delegate<void()>(&hud, &UIGameManager::OpenWheelLucky);
    missions->onClick += Engine::Delegate<void()>(&hud, &UIGameManager::OpenMission);
    Engine::UIImage* badge =
        P::Decoration("hud.missions.badge", P::Of(missions),
                      UIPlace::At({1.0f, 1.0f}, {8.0f, 8.0f}, {34.0f, 34.0f}), "notification_dot");
    hud._FxMissionAura = badge->gameObject();
    // The dot starts hidden; it shows once something switches on the object linked as
    // _FxMissionAura.
    badge->gameObject()->SetActive(false);

    // The touch box: a grey plate that fills with green from the bottom as the reload runs down.
    Engine::Button* touchBox =
        UIFactory::CreateButton("touchbox", row, UIPlace::At({0.5f, 0.0f}, {0.0f, 4.0f}, {196.0f, 104.0f}),
                                Sprite("button_green_disabled"));
    Transform& box = P::Of(touchBox);
    // The green plate covers the grey one exactly, so the part not filled shows grey: an amount of
    // 0.5 gives a green lower half.
    Engine::UIImage* reload =
        UIFactory::CreateImage("hud.touchbox.fill", box, UIPlace::Fill(), Sprite("button_green_normal"));
    reload->SetType(Engine::UIImage::Type::Filled);
    reload->SetFillMethod(Engine::UIImage::FillMethod::Vertical);
    reload->SetFillOrigin(Engine::UIImage::FillOrigin::Bottom);
    // The overlay covers the whole button, so it is taken out of hit testing and the tap is left
    // to the button beneath.
    reload->SetRaycastTarget(false);
    hud._FxTouchBoxReady =
        P::Decoration("icon", box, UIPlace::At({0.5f, 0.5f}, {0.0f, 6.0f}, {96.0f, 96.0f}), "icon_box")
            ->gameObject();
    hud._ImageGetReward = reload;
    hud._TransformTouchBox = touchBox->gameObject();
    touchBox->onClick += Engine::Delegate<void()>(&hud, &UIGameManager::GetReward);

    // Settings and language, small, in the track's top corners.
    Engine::Button* settings = UIFactory::CreateButton(
        "settings", canvas, UIPlace::At({1.0f, 1.0f}, {-16.0f, -124.0f}, {72.0f, 68.0f}),
        Sprite("button_blue_normal"));
    P::Decoration("icon", P::Of(settings), UIPlace::Fill(10.0f), "icon_settings");
    settings->onClick += Engine::Delegate<void()>(&hud, &UIGameManager::OpenSettings);
    Engine::Button* language = UIFactory::CreateButton(
        "language", canvas, UIPlace::At({0.0f, 1.0f}, {16.0f, -124.0f}, {84.0f, 68.0f}),
        Sprite("button_blue_normal"));
    // The English flag is only the starting picture; the image is handed to UILanguageFlag on the
    // next line.
    Engine::UIImage* flag = P::Decoration("icon", P::Of(language), UIPlace::Fill(12.0f), "flag_en");
    language->gameObject()->AddComponent<UILanguageFlag>(flag);
    language->onClick += Engine::Delegate<void()>(&hud, &UIGameManager::OpenLanguage);
}

// ---- Toasts -------------------------------------------------------------------------------------

UIMessageManager* BuildToasts(Transform& canvas) {
    // The view sits on its own stretched object, while the message and notice panels are children
    // of the canvas beside it. Hiding a panel therefore does not switch off the view that has to
    // show it again.
    GameObject* views = GameObject::Create("hud.toasts", &canvas);
    views->AddComponent<Engine::RectTransform>()->Stretch();
    // The view's links are set after it is added, so the caller must keep the canvas inactive
    // until this function has returned.
    auto* view = views->AddComponent<UIMessageManager>();

    Engine::UIImage* message = UIFactory::CreateImage(
        "hud.message", canvas, UIPlace::Centre({560.0f, 92.0f}, {0.0f, -34.0f}), Sprite("toast"));
    // Toasts appear over other controls; with this off, a tap on one is not caught by its plate.
    message->SetRaycastTarget(false);
    view->_PanelMessage = message->gameObject();
    view->_TextMessage = Label("text", P::Of(message), UIPlace::Fill(22.0f), 32);

    // The notice spans 40 to 152 above the centre and the message -80 to 12, so both can show at
    // once, 28 units apart.
    Engine::UIImage* notice = UIFactory::CreateImage(
        "hud.notice", canvas, UIPlace::Centre({580.0f, 112.0f}, {0.0f, 96.0f}), Sprite("toast"));
    notice->SetRaycastTarget(false);
    view->_PanelNotice = notice->gameObject();
    view->_IconNotice = P::Decoration("icon", P::Of(notice),
                                      UIPlace::At({0.0f, 0.5f}, {18.0f, 0.0f}, {84.0f, 84.0f}), "icon_coin");
    // The icon ends at 18 + 84 = 102 and the text starts at 580 - 22 - 450 = 108, so a wider text
    // would run into the icon.
    view->_TextNotice =
        Label("text", P::Of(notice), UIPlace::At({1.0f, 0.5f}, {-22.0f, 0.0f}, {450.0f, 80.0f}), 32);
    return view;
}

// ---- Bonus panel --------------------------------------------------------------------------------

UIBonusManager* BuildBonusPanel(Transform& canvas) {
    // Builds the panel on an object of its own under the dialog canvas, so that this object alone
    // can be switched off while the manager is added and linked.
    GameObject* root = GameObject::Create("bonus", &canvas);
    root->AddComponent<Engine::RectTransform>()->Stretch();
    const UIPlacedDialogFrame::Parts dialog =
        UIPlacedDialogFrame::Build("bonus", root->transform(),
                                   {.panelSize = {560.0f, 600.0f},
                                    .panelOffset = {0.0f, 20.0f},
                                    .titleWidth = 400.0f,
                                    .backdrop = Color(0.0f, 0.0f, 0.0f, 0.6f)});
    GameObject* hudObject = dialog.hud;
    Transform& body = *dialog.body;
    Engine::Text* title = dialog.title;
    P::Decoration("bonus.glow", body, UIPlace::Centre({400.0f, 400.0f}, {0.0f, 36.0f}), "fx_glow",
                  Color(1.0f, 0.7f, 0.2f, 0.9f));
    Engine::UIImage* icon =
        P::Decoration("bonus.icon", body, UIPlace::Centre({230.0f, 230.0f}, {0.0f, 36.0f}), "icon_x5_coins");
    // The amount, at the foot of the picture.
    Engine::Text* amount =
        Label("bonus.amount", body, UIPlace::Centre({320.0f, 84.0f}, {0.0f, -96.0f}), 58, kGold);
    // The amount's box reaches 25 units over the picture, from -79 up to -54, and the glow lies
    // behind it. The stronger outline keeps the gold digits readable there.
    amount->SetOutline({kInk, 4.0f});

    Engine::Button* watch = P::PanelButton(
        "bonus.watch", body, UIPlace::At({0.5f, 0.0f}, {0.0f, 52.0f}, {360.0f, 108.0f}), "green");
    P::Decoration("icon", P::Of(watch), UIPlace::At({0.0f, 0.5f}, {26.0f, 4.0f}, {76.0f, 60.0f}), "icon_ad");
    // The label is left without text here and goes to the manager as _TextFree.
    Engine::Text* free =
        Label("label", P::Of(watch), UIPlace::At({1.0f, 0.5f}, {-24.0f, 4.0f}, {220.0f, 70.0f}), 42);

    Engine::Button* close = UIPlacedDialogFrame::AddClose("bonus", body);

    root->SetActive(false); // the panel wakes with every link in place
    auto* manager = root->AddComponent<UIBonusManager>();
    manager->_Hud = hudObject;
    manager->_ImageIcon = icon;
    manager->_TextAmount = amount;
    manager->_TextFree = free;
    manager->_TextTitle = title;
    manager->_ButtonWatch = watch;
    manager->_ButtonClose = close;
    root->SetActive(true);
    // Init comes after every link is set and the panel is switched on; moved further up, it would
    // run with null links.
    manager->Init();
    return manager;
}

// Goes through the scene's root objects in order and returns the first manager found, or null when
// there is none, which Build checks for.
BonusManager* FindBonusManager(const Engine::Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects())
        if (BonusManager* bonus = root->GetComponentInChildren<BonusManager>(true))
            return bonus;
    return nullptr;
}

} // namespace

// Height of the bar's upper edge above the canvas bottom, in canvas units: the strip's height +
// 114, so a strip of 100 would give 214. Code that lines up with the bar should ask here, because
// the value follows both constants.
float HudSceneParts::BottomBarTop() {
    return kBottomBarY + kBottomBarHeight;
}

// Creates the whole HUD and returns pointers to the pieces other code needs. The scene is used
// only to find the BonusManager, so that one must already exist for its panel to be linked. The
// layout supplies the two world positions.
HudSceneParts::Parts HudSceneParts::Build(Engine::Scene& scene, const Engine::SceneLayout& layout) {
    Parts parts;

    // The main HUD canvas holds the HUD manager, so it wakes with its links set.
    Engine::Canvas* main = UIFactory::CreateCanvas("HUD", BottomBarOrder);
    GameObject* mainObject = main->gameObject();
    mainObject->SetActive(false);
    auto* hud = mainObject->AddComponent<UIGameManager>();
    parts.hud = hud;

    hud->_TextCoins =
        WorldText("HudCoins", WorldPosition(layout, "coinsPosition", {0.0f, 3.62f, 0.0f}), 0.5f, kGold, 5.0f);
    // Read once and used for both the text and its plate, so the two cannot drift apart and a bad
    // value is reported a single time.
    const Engine::Vector3 ratePosition = WorldPosition(layout, "ratePosition", {0.0f, 3.2f, 0.0f});
    hud->_TextProfitPerSec = WorldText("HudProfitPerSec", ratePosition, 0.24f, kWhite, 4.0f);
    // A dark plate keeps the rate readable over the infield's trees.
    GameObject* plate = GameObject::Create("HudProfitPlate");
    plate->transform().SetPosition(ratePosition);
    // One step below the world texts, 84 against 85, so the plate is drawn behind the rate and not
    // over it.
    auto* plateSprite = plate->AddComponent<SpriteView>("bar_frame", kOrderWorldText - 1);
    plateSprite->SetSize({1.9f, 0.38f});
    plateSprite->SetColor(Color(1.0f, 1.0f, 1.0f, 0.8f));

    BuildBottomBar(mainObject->transform(), *hud);
    Engine::Canvas* top = UIFactory::CreateCanvas("HUD-Top", TopBarOrder);
    // The top bar has its own canvas but fills links of the manager on the main one, so it has to
    // be built before the main canvas is switched on.
    BuildTopBar(top->gameObject()->transform(), *hud);

    Engine::Canvas* dialogs = UIFactory::CreateCanvas("HUD-Dialogs", DialogOrder);
    parts.dialogCanvas = dialogs;
    // The panel wakes and runs its Init inside this call, while the HUD manager and the message
    // manager made here are still asleep, so it cannot rely on either of them.
    parts.bonusPanel = BuildBonusPanel(dialogs->gameObject()->transform());
    parts.language = UILanguageView::Build(dialogs->gameObject()->transform());

    Engine::Canvas* toasts = UIFactory::CreateCanvas("HUD-Toasts", ToastOrder);
    GameObject* toastObject = toasts->gameObject();
    toastObject->SetActive(false);
    auto* messages = toastObject->AddComponent<MessageManager>();
    messages->_UiMessageManager = BuildToasts(toastObject->transform());
    parts.messages = messages;
    // The toasts wake before the main canvas, so the message manager is ready by the time the HUD
    // manager wakes.
    toastObject->SetActive(true);

    // Links the panel only when a manager exists and has none yet, so a link set earlier is kept.
    // Without a manager the panel is still built and returned in parts.
    if (BonusManager* bonus = FindBonusManager(scene); bonus != nullptr && bonus->_UiBonusManager == nullptr)
        bonus->_UiBonusManager = parts.bonusPanel;

    // Must stay last: it wakes the HUD manager, which by now has its links to the world texts, the
    // bottom bar and the top bar.
    mainObject->SetActive(true);
    return parts;
}
