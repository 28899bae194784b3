/*
 * Builds the whole login screen from code in one pass and hands back the controller that drives
 * it. The helpers in the unnamed namespace make the pictures, texts, buttons and links, and put a
 * flat colour where a sprite is not registered. Build creates the canvas inactive, adds the
 * panels, then attaches the controller, fills its pointers and subscribes its methods to the
 * buttons. Activating the canvas is the last step, because from then on the controller may run and
 * use those pointers.
 */
#include "login/LoginView.h"

#include "login/SceneLoader.h"

#include "engine/graphics/Sprites.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Sprites;
using Engine::UIFactory;
using Engine::UIPlace;
using Engine::Vector2;

// The game's palette (HUD navy, dialog ink, the light panel's cream).
const Color kNavy = Color::Hex(0x1E2A4A);
const Color kInk = Color::Hex(0x3A2A6B);
const Color kCream = Color::Hex(0xFFF6E0);
const Color kGold = Color::Hex(0xFFC93C);
const Color kGreen = Color::Hex(0x3CC45A);
const Color kBlue = Color::Hex(0x2F8BE8);
// As a tint, white leaves a sprite's own colours unchanged, so Picture and GameButton use it
// whenever the sprite was found.
const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

// The current language's text of a key (the start-up switches the service to the player's
// language before the login scene is built).
std::string Localized(std::string_view key) {
    // The text is fetched once, while Build runs. A language switched later does not reach a
    // screen that is already built.
    return Engine::LocalizationManager::GetText(key);
}

// A sprite's picture, or the colour alone where the sprite is not registered.
Engine::UIImage* Picture(const std::string& name, Engine::Transform& parent, const UIPlace& place,
                         const char* sprite, const Color& fallback, bool sliced = false) {
    const Engine::Sprite* picture = Sprites::Get(sprite);
    Engine::UIImage* image =
        UIFactory::CreateImage(name, parent, place, picture, picture ? kWhite : fallback);
    // A sliced sprite stretches to its rectangle with its borders intact, and any other sprite
    // keeps its proportions inside it. Without a sprite neither mode is set, so the fallback
    // colour fills the whole rectangle.
    if (picture != nullptr && sliced)
        image->SetType(Engine::UIImage::Type::Sliced);
    if (picture != nullptr && !sliced)
        image->SetPreserveAspect(true);
    return image;
}

// Makes a text that shrinks to fit its rectangle, which translations of different lengths need.
// The smallest size is half the nominal one: a 52 point label may go down to 26.
Engine::Text* Label(const std::string& name, Engine::Transform& parent, const UIPlace& place,
                    const std::string& text, int size, const Color& color, bool bold = true) {
    Engine::Text* label = UIFactory::CreateText(name, parent, place, text, size, color);
    if (bold)
        label->SetFontStyle(Engine::FontStyle::Bold);
    label->SetBestFit(true, size / 2);
    // A label often lies on top of a button; as a raycast target it could take the click meant for
    // the button.
    label->SetRaycastTarget(false);
    return label;
}

// Builds the sprite names from the colour word: "green" gives button_green_normal,
// button_green_pressed and button_green_disabled. The normal sprite alone decides between the
// picture and the fallback colour, so a new colour needs at least that one registered.
Engine::Button* GameButton(const std::string& name, Engine::Transform& parent, const UIPlace& place,
                           const char* colour, const Color& fallback, const std::string& text, int size) {
    const std::string normal = std::string("button_") + colour + "_normal";
    const Engine::Sprite* picture = Sprites::Get(normal);
    Engine::Button* button = UIFactory::CreateButton(name, parent, place, picture, nullptr);
    if (Engine::Graphic* face = button->targetGraphic()) {
        face->SetColor(picture ? kWhite : fallback);
        if (auto* image = dynamic_cast<Engine::UIImage*>(face); image && picture)
            image->SetType(Engine::UIImage::Type::Sliced);
    }
    if (picture != nullptr) {
        // The swap is set up only when the normal sprite exists; a flat coloured button has no
        // picture to swap from.
        button->SetTransition(Engine::Selectable::Transition::SpriteSwap);
        button->SetSprites(Sprites::Get(std::string("button_") + colour + "_pressed"),
                           Sprites::Get(std::string("button_") + colour + "_disabled"));
    }
    Engine::Text* label =
        Label("Label", button->gameObject()->transform(), UIPlace::Fill(10.0f), text, size, kWhite);
    label->SetOutline({Color(0.0f, 0.0f, 0.0f, 0.35f), 2.0f});
    return button;
}

// A text that acts as a link.
Engine::Button* LinkButton(const std::string& name, Engine::Transform& parent, const UIPlace& place,
                           const std::string& text) {
    Engine::Button* button = UIFactory::CreateButton(name, parent, place, nullptr, nullptr);
    // The face is made fully transparent rather than removed: only the gold label shows, while the
    // button keeps its target graphic.
    if (Engine::Graphic* face = button->targetGraphic())
        face->SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    Label("Label", button->gameObject()->transform(), UIPlace::Fill(), text, 26, kGold);
    return button;
}

} // namespace

SceneLoader* LoginView::Build() {
    Engine::Canvas* canvas = UIFactory::CreateCanvas("SceneLoader", SortingOrder);
    GameObject* root = canvas->gameObject();
    root->SetActive(false); // the controller wakes once its panels are in place
    Engine::Transform& screen = root->transform();

    // Backdrop, title and the hero car.
    Engine::UIImage* backdrop = Picture("login.backdrop", screen, UIPlace::Fill(), "background", kNavy);
    // Picture keeps the proportions of an unsliced sprite, which would leave bare strips on
    // screens of another shape, so the backdrop is set to stretch over the full screen instead.
    backdrop->SetPreserveAspect(false);
    UIFactory::CreateImage("login.shade", screen, UIPlace::Fill(), nullptr,
                           Color(0.05f, 0.07f, 0.16f, 0.45f));
    Picture("login.ribbon", screen, UIPlace::At({0.5f, 1.0f}, {0.0f, -250.0f}, {620.0f, 150.0f}), "ribbon",
            Color::Hex(0xD8433B), true);
    Engine::Text* title =
        Label("login.title", screen, UIPlace::At({0.5f, 1.0f}, {0.0f, -238.0f}, {520.0f, 110.0f}),
              "Merge Rally", 76, kWhite);
    title->SetOutline({kInk, 4.0f});
    title->SetShadow({Color(0.0f, 0.0f, 0.0f, 0.45f), {0.0f, -5.0f}});
    Label("login.subtitle", screen, UIPlace::At({0.5f, 1.0f}, {0.0f, -360.0f}, {560.0f, 56.0f}),
          Localized(LoginView::KeySubtitle), 32, kCream);
    Picture("login.car", screen, UIPlace::Centre({300.0f, 300.0f}, {0.0f, 10.0f}), "car_12", kGold);

    // The progress bar and the version line.
    const Engine::Sprite* frame = Sprites::Get("bar_frame");
    const Engine::Sprite* fill = Sprites::Get("bar_fill");
    Engine::Slider* bar = UIFactory::CreateSlider(
        "login.progress", screen, UIPlace::At({0.5f, 0.0f}, {0.0f, 150.0f}, {560.0f, 44.0f}), frame, fill);
    // The bar only displays progress; left interactable, the player could drag it to a false
    // value.
    bar->SetInteractable(false);
    if (frame == nullptr)
        if (auto* track = bar->GetComponent<Engine::UIImage>())
            track->SetColor(kNavy);
    Label("Caption", bar->gameObject()->transform(),
          UIPlace::At({0.5f, 1.0f}, {0.0f, 40.0f}, {560.0f, 40.0f}), Localized(LoginView::KeyLoading), 28,
          kCream);
    // The text starts empty and is handed to the controller below. It is anchored to the lower
    // right corner and aligned to the same side, so a longer string grows to the left, away from
    // the screen's edge.
    Engine::Text* version =
        Label("login.version", screen, UIPlace::At({1.0f, 0.0f}, {-24.0f, 24.0f}, {320.0f, 40.0f}), "", 24,
              kCream, false);
    version->SetAlignment(Engine::TextAnchor::LowerRight);

    // The login panel.
    Engine::RectTransform* loginPanel = UIFactory::CreateRect(
        "login.panel", screen, UIPlace::At({0.5f, 0.0f}, {0.0f, 330.0f}, {440.0f, 124.0f}));
    // The button fills its panel, so the size and position of the button are changed on the panel.
    // The panel sits at 330 from the bottom, above the agreement panel at 230 and the progress bar
    // at 150.
    Engine::Button* loginButton = GameButton("login", loginPanel->gameObject()->transform(), UIPlace::Fill(),
                                             "green", kGreen, Localized(LoginView::KeyStart), 52);

    // The agreement panel: the switch and the two links.
    Engine::RectTransform* checkPanel = UIFactory::CreateRect(
        "login.check", screen, UIPlace::At({0.5f, 0.0f}, {0.0f, 230.0f}, {660.0f, 64.0f}));
    Engine::Transform& check = checkPanel->gameObject()->transform();
    Engine::Toggle* toggle = UIFactory::CreateToggle(
        "login.toggle", check, UIPlace::At({0.0f, 0.5f}, {0.0f, 0.0f}, {96.0f, 52.0f}),
        Sprites::Get("toggle_off"), Sprites::Get("toggle_on"), false);
    if (Sprites::Get("toggle_off") == nullptr)
        if (auto* track = toggle->GetComponent<Engine::UIImage>())
            track->SetColor(Color::Hex(0x8A93A8));
    Label("login.check.text", check, UIPlace::At({0.0f, 0.5f}, {110.0f, 12.0f}, {540.0f, 32.0f}),
          Localized(LoginView::KeyAgreeTo), 24, kCream, false)
        ->SetAlignment(Engine::TextAnchor::MiddleLeft);
    // The lower row is laid out by hand from left to right: the first link starts at 110 and is
    // 230 wide, so the joining word starts at 340; that is 50 wide, so the second link starts at
    // 390 and ends at 640, inside the 660 wide panel. Changing one width means moving everything
    // to its right.
    Engine::Button* privacy =
        LinkButton("login.privacy", check, UIPlace::At({0.0f, 0.5f}, {110.0f, -18.0f}, {230.0f, 34.0f}),
                   Localized(LoginView::KeyPrivacyPolicy));
    Label("login.check.and", check, UIPlace::At({0.0f, 0.5f}, {340.0f, -18.0f}, {50.0f, 34.0f}),
          Localized(LoginView::KeyAnd), 24, kCream, false);
    Engine::Button* agreement =
        LinkButton("login.agreement", check, UIPlace::At({0.0f, 0.5f}, {390.0f, -18.0f}, {250.0f, 34.0f}),
                   Localized(LoginView::KeyUserAgreement));

    // The confirm dialog: a modal cover over everything else.
    Engine::Panel* confirm =
        UIFactory::CreatePanel("login.confirm", screen, nullptr, Color(0.0f, 0.0f, 0.0f, 0.6f));
    Engine::Transform& cover = confirm->gameObject()->transform();
    Engine::UIImage* card =
        Picture("login.confirm.panel", cover, UIPlace::Centre({600.0f, 560.0f}), "panel_light", kCream, true);
    Engine::Transform& body = card->gameObject()->transform();
    Label("login.confirm.title", body, UIPlace::At({0.5f, 1.0f}, {0.0f, -48.0f}, {500.0f, 72.0f}),
          Localized(LoginView::KeyConfirmTitle), 44, kInk);
    Engine::Text* message =
        Label("login.confirm.text", body, UIPlace::Centre({500.0f, 220.0f}, {0.0f, 30.0f}),
              Localized(LoginView::KeyConfirmText), 30, kInk, false);
    // Replaces the minimum of 15 that Label derived from size 30, so that long wording does not
    // shrink below 18.
    message->SetBestFit(true, 18);
    // The two buttons mirror each other around the card's centre line. With centres at -130 and
    // 130 and widths of 240, they span -250 to -10 and 10 to 250, which leaves a gap of 20 and
    // matches the 500 wide message above.
    Engine::Button* agree =
        GameButton("login.agree", body, UIPlace::At({0.5f, 0.0f}, {-130.0f, 56.0f}, {240.0f, 100.0f}),
                   "green", kGreen, Localized(LoginView::KeyAgree), 40);
    Engine::Button* cancel =
        GameButton("login.cancel", body, UIPlace::At({0.5f, 0.0f}, {130.0f, 56.0f}, {240.0f, 100.0f}), "blue",
                   kBlue, Localized(LoginView::KeyCancel), 40);

    // The permission notice, a strip along the top.
    Engine::UIImage* notice =
        Picture("login.permission", screen, UIPlace::At({0.5f, 1.0f}, {0.0f, -40.0f}, {660.0f, 120.0f}),
                "toast", Color(0.08f, 0.1f, 0.2f, 0.9f), true);
    Label("Text", notice->gameObject()->transform(), UIPlace::Fill(18.0f),
          Localized(LoginView::KeyPermission), 26, kWhite, false);

    // The controller is added to the canvas object itself while that is still inactive, so the
    // assignments and subscriptions below are finished before it wakes.
    auto* loader = root->AddComponent<SceneLoader>();
    loader->version = version;
    // For the panels the controller gets the game objects, not the components, so it can switch a
    // panel on or off with all its children. Build sets no visibility for single panels.
    loader->gameLogin = loginPanel->gameObject();
    loader->gameCheck = checkPanel->gameObject();
    loader->gameConfirm = confirm->gameObject();
    loader->gamePermissionTip = notice->gameObject();
    loader->toggle = toggle;
    loader->slider = bar;
    // The handlers hold the bare loader pointer. It lives on the root of the same canvas as the
    // buttons, so tearing down the canvas takes both away together.
    loginButton->onClick += {loader, &SceneLoader::Login};
    privacy->onClick += {loader, &SceneLoader::OnPrivacyPolicyClick};
    agreement->onClick += {loader, &SceneLoader::OnUserAgreementClick};
    agree->onClick += {loader, &SceneLoader::OnAgreePrivacyAndUser};
    cancel->onClick += {loader, &SceneLoader::OnCancle};
    root->SetActive(true);
    return loader;
}
