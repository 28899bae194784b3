/*
 * Builds the settings panel's widgets in code and hands them to the component that works them.
 * Build makes a canvas, and its overload hangs an inactive root under it, adds the dialog frame,
 * then lays out the rows from top to bottom with the local helpers. The widget pointers go into
 * UISettingManager, and SettingManager is pointed at that. The root is activated only after this,
 * because the manager wires its buttons as it wakes. No label made here is given its wording; that
 * is left to the manager.
 */
#include "game/features/settings/UISettingView.h"

#include "engine/graphics/Sprites.h"
#include "engine/graphics/TextStyle.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "game/features/settings/SettingManager.h"
#include "game/features/settings/UISettingManager.h"
#include "game/hud/UILanguageView.h"
#include "game/services/UIDialogFrame.h"
#include "game/services/UIWidgets.h"

#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::TextAnchor;
using Engine::Vector2;
using W = UIWidgets;

// Layout in canvas pixels (the canvas is 720 x 1280).
constexpr Vector2 kPanelSize{640.0f, 940.0f};
// With y pointing up, the 940 high panel runs from 430 above the canvas's centre to 510 below it.
// That leaves 210 pixels free at the top and 130 at the bottom.
constexpr float kPanelY = -40.0f;   // centre below the canvas's centre
constexpr float kRowLeft = 56.0f;   // icons and labels from the panel's left edge
constexpr float kRowRight = -56.0f; // switches and buttons from its right edge
// The icon rows are 110 apart, so 72 high icons leave 38 pixels between them. The two link buttons
// further down are 88 apart and 76 high, which leaves 12. Moving one row means checking its
// neighbours, since nothing lays them out automatically.
constexpr float kSoundY = -150.0f;  // row centres from the panel's top
constexpr float kMusicY = -260.0f;
constexpr float kLanguageY = -370.0f;
constexpr float kPrivacyY = -464.0f;
constexpr float kAgreementY = -552.0f;
constexpr Vector2 kLinkSize{552.0f, 76.0f};
constexpr float kBindingY = -600.0f; // top of the binding area
constexpr Vector2 kIconSize{72.0f, 72.0f};
constexpr Vector2 kTrackSize{136.0f, 72.0f};
constexpr Vector2 kKnobSize{64.0f, 64.0f};

constexpr Color kWhite = Color::Hex(0xFFFFFF);
constexpr Color kOutline = Color::Hex(0x22305A);

// A label of a row: white with the game's outline, left aligned.
Engine::Text* RowLabel(const char* name, Engine::Transform& panel, float y, float width = 300.0f) {
    // The position given is the label's centre, so half the width is added to keep the left edge
    // fixed. At width 300 the centre is 56 + 96 + 150 = 302 and the left edge 152, which is 24
    // past the icon's right edge at 128. A narrower label still starts at 152.
    GameObject* object =
        W::MakeCentred(name, panel, {0.0f, 1.0f}, {kRowLeft + 96.0f + width / 2.0f, y}, {width, 60.0f});
    Engine::Text* text = W::AddText(*object, 40, kWhite, TextAnchor::MiddleLeft);
    text->SetOutline({kOutline, 2.5f});
    return text;
}

// A text on a button, filling it less a margin.
Engine::Text* ButtonLabel(Engine::Button& button, int fontSize) {
    // The label is a child of the button's own object, so it moves and hides with it.
    GameObject* object =
        W::MakeFilling("label", button.gameObject()->transform(), 14.0f, 10.0f, 14.0f, 14.0f);
    Engine::Text* text = W::AddText(*object, fontSize, kWhite, TextAnchor::MiddleCenter);
    text->SetOutline({kOutline, 2.0f});
    return text;
}

// A switch row: icon, label, and the track (the button) with its knob.
struct Switch {
    Engine::Button* button = nullptr;
    Engine::RectTransform* track = nullptr;
    Engine::UIImage* image = nullptr;
    Engine::Transform* knob = nullptr;
    Engine::Text* label = nullptr;
};

// Returns the pieces separately because the manager needs each one: the button for presses, the
// track for its width, the image to swap pictures, the knob to slide and the label for its
// wording.
Switch MakeSwitch(const char* name, const char* labelName, const char* icon, Engine::Transform& panel,
                  float y) {
    Switch row;
    GameObject* iconObject = W::MakeCentred(std::string(name) + ".icon", panel, {0.0f, 1.0f},
                                            {kRowLeft + kIconSize.x / 2.0f, y}, kIconSize);
    W::AddIcon(*iconObject, icon);
    row.label = RowLabel(labelName, panel, y);
    // Anchored to the panel's right edge, with the centre at -56 - 68 = -124, so the track ends 56
    // pixels inside the panel. The button goes on the track itself, so the whole track takes the
    // press.
    GameObject* track =
        W::MakeCentred(name, panel, {1.0f, 1.0f}, {kRowRight - kTrackSize.x / 2.0f, y}, kTrackSize);
    row.image = W::AddImage(*track, "switch_track_on", Engine::UIImage::Type::Simple);
    row.button = track->AddComponent<Engine::Button>();
    row.track = track->GetComponent<Engine::RectTransform>();
    // The knob starts in the middle of the track, which is neither on nor off; opening the panel
    // moves it to an end. With these sizes the right end is 136 / 2 - 64 / 2 = 36 from the centre.
    // The track's centred anchor lets that offset be used directly as local x.
    GameObject* knob = W::MakeCentred("knob", track->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, kKnobSize);
    W::AddIcon(*knob, "switch_knob");
    row.knob = &knob->transform();
    return row;
}

} // namespace

SettingManager* UISettingView::Build() {
    // The canvas object has no parent and stays active; hiding the panel happens further down, on
    // the dialog's hud.
    GameObject* canvasObject = GameObject::Create("SettingsCanvas");
    canvasObject->AddComponent<Engine::Canvas>()->SetSortingOrder(CanvasSortingOrder);
    return Build(canvasObject->transform());
}

SettingManager* UISettingView::Build(Engine::Transform& canvas) {
    GameObject* root = GameObject::Create("Settings", &canvas);
    root->SetActive(false); // the managers wake once everything is in place
    root->AddComponent<Engine::RectTransform>()->Stretch();

    // The frame returns the hud, which is the part shown and hidden, and the panel, which parents
    // every row below. Row positions are therefore measured from the panel's edges and not from
    // the canvas.
    const UIDialogFrame::Parts dialog =
        UIDialogFrame::Build("settings", root->transform(), {.panelSize = kPanelSize, .panelY = kPanelY});
    GameObject* hud = dialog.hud;
    Engine::Transform& panel = dialog.panel->transform();
    Engine::Text* titleText = dialog.title;
    Engine::Button* closeButton = UIDialogFrame::AddClose("settings", panel);

    const Switch sound =
        MakeSwitch("settings.sound", "settings.sound.label", "icon_sound_on", panel, kSoundY);
    const Switch music =
        MakeSwitch("settings.music", "settings.music.label", "icon_music_on", panel, kMusicY);

    // Language: the label, and a button with the current language's flag.
    GameObject* globe = W::MakeCentred("settings.language.icon", panel, {0.0f, 1.0f},
                                       {kRowLeft + kIconSize.x / 2.0f, kLanguageY}, kIconSize);
    W::AddIcon(*globe, "icon_settings");
    Engine::Text* languageLabel = RowLabel("settings.language.label", panel, kLanguageY, 260.0f);
    GameObject* language = W::MakeCentred("settings.language", panel, {1.0f, 1.0f},
                                          {kRowRight - 90.0f, kLanguageY}, {180.0f, 84.0f});
    Engine::Button* languageButton = W::AddButton(*language, "blue");
    GameObject* flag =
        W::MakeCentred("flag", language->transform(), {0.5f, 0.5f}, {0.0f, 3.0f}, {96.0f, 64.0f});
    // This flag is just a starting picture. The image is passed on as _IconLanguage so that it can
    // follow the chosen language.
    Engine::UIImage* flagImage = W::AddIcon(*flag, "flag_en");

    // Privacy policy and user agreement, one under the other.
    GameObject* privacy =
        W::MakeCentred("settings.privacy", panel, {0.5f, 1.0f}, {0.0f, kPrivacyY}, kLinkSize);
    Engine::Button* privacyButton = W::AddButton(*privacy, "purple");
    Engine::Text* privacyText = ButtonLabel(*privacyButton, 30);
    GameObject* agreement =
        W::MakeCentred("settings.agreement", panel, {0.5f, 1.0f}, {0.0f, kAgreementY}, kLinkSize);
    Engine::Button* agreementButton = W::AddButton(*agreement, "purple");
    Engine::Text* agreementText = ButtonLabel(*agreementButton, 30);

    // The binding area: a light card with the label, the field, the bind button, the result.
    GameObject* binding =
        W::MakeCentred("settings.binding", panel, {0.5f, 1.0f}, {0.0f, kBindingY - 140.0f}, {572.0f, 270.0f});
    // The card's centre lies at -600 - 140 = -740, and with a height of 270 it covers -605 to -875
    // in the panel. It starts 15 below the agreement button and ends 65 above the panel's bottom
    // edge.
    W::AddImage(*binding, "panel_light");
    GameObject* accountLabelObject = W::MakeCentred("settings.account.label", binding->transform(),
                                                    {0.5f, 1.0f}, {0.0f, -52.0f}, {500.0f, 48.0f});
    Engine::Text* accountLabel =
        W::AddText(*accountLabelObject, 34, Color::Hex(0x3A2A6B), TextAnchor::MiddleLeft);
    Engine::InputField* field = Engine::UIFactory::CreateInputField(
        "settings.account", binding->transform(),
        Engine::UIPlace::At({0.0f, 1.0f}, {30.0f, -88.0f}, {268.0f, 80.0f}),
        Engine::Sprites::Get("text_field"), std::string(), 32);
    field->SetCharacterLimit(64);
    // The cast gives null if the field's placeholder is not a Text, and _PlaceholderAccount then
    // holds null.
    auto* placeholder = dynamic_cast<Engine::Text*>(field->placeholder());
    GameObject* bind = W::MakeCentred("settings.bind", binding->transform(), {1.0f, 1.0f},
                                      {-30.0f - 114.0f, -128.0f}, {228.0f, 84.0f});
    // The 114 in the position above is half the button's width of 228, so its right edge stays 30
    // inside the card. Change both together.
    Engine::Button* bindButton = W::AddButton(*bind, "green");
    Engine::Text* bindText = ButtonLabel(*bindButton, 36);
    GameObject* result =
        W::MakeCentred("settings.result", binding->transform(), {0.5f, 0.0f}, {0.0f, 46.0f}, {520.0f, 50.0f});
    Engine::Text* resultText =
        W::AddText(*result, 32, UISettingManager::ColorFailure, TextAnchor::MiddleCenter);
    // The result is drawn in red or magenta on a light card, so it gets a pale outline instead of
    // the dark one used on the rows.
    resultText->SetOutline({Color(1.0f, 1.0f, 1.0f, 0.9f), 2.0f});
    // Hidden until there is a binding result to show, so the red set above is only a starting
    // colour.
    result->SetActive(false);

    // Added while the root is still inactive, so the fields below can be filled before it wakes. A
    // button assigned after waking would not be wired.
    auto* ui = root->AddComponent<UISettingManager>();
    ui->_TransformSettingHud = hud;
    ui->BindButton = bindButton;
    // Everything for binding hangs under this one object, so the whole area can be shown or hidden
    // at once.
    ui->BindContainer = binding;
    ui->InputAccount = field;
    ui->ErrorTip = resultText;
    ui->_TransformSound = sound.knob;
    ui->_TransformMusic = music.knob;
    ui->_TransformPanelSound = sound.track;
    ui->_TransformPanelMusic = music.track;
    ui->_ImagePanelSound = sound.image;
    ui->_ImagePanelMusic = music.image;
    // The on picture must be the one MakeSwitch gives the track, or the look would change the
    // first time the switch is refreshed.
    ui->_SpriteActivePanel = Engine::Sprites::Get("switch_track_on");
    ui->_SpriteDeActivePanel = Engine::Sprites::Get("switch_track_off");
    ui->_LabelSettings = titleText;
    ui->_LabelLanguage = languageLabel;
    ui->_LabelMusic = music.label;
    ui->_LabelSound = sound.label;
    ui->_LanguageIcon = UILanguageView::FlagsFromSprites();
    ui->_IconLanguage = flagImage;
    ui->_ButtonSound = sound.button;
    ui->_ButtonMusic = music.button;
    ui->_ButtonLanguage = languageButton;
    ui->_ButtonClose = closeButton;
    ui->_ButtonPrivacy = privacyButton;
    ui->_ButtonAgreement = agreementButton;
    ui->_LabelPrivacy = privacyText;
    ui->_LabelAgreement = agreementText;
    ui->_LabelAccount = accountLabel;
    ui->_LabelBind = bindText;
    ui->_PlaceholderAccount = placeholder;

    auto* settings = root->AddComponent<SettingManager>();
    // The controller reaches the widgets only through this pointer, so it too is set before the
    // root is activated.
    settings->_UiSettingManager = ui;
    root->SetActive(true);
    // Hides the hud and leaves the root active, so both managers stay on an active object while
    // the panel is closed and can open it later.
    hud->SetActive(false);
    return settings;
}
