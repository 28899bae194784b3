#pragma once
// The widgets of the settings panel, made in code on a canvas of their own between the HUD's
// bars (as the shop's): a dimmed cover that keeps touches off the board, a dark panel with the
// title on a ribbon and the close button; the sound and music rows (icon, label, a switch made of
// a track and a sliding knob); the language row (label, and a button showing the current flag);
// the privacy policy and user agreement buttons; and the binding area (label, account field,
// bind button, and the result text under them).
//
// Names for scripted input: "settings.sound", "settings.music" (the switches' tracks),
// "settings.language", "settings.privacy", "settings.agreement", "settings.account" (the
// field), "settings.bind", "settings.close"; parts "settings.title", "settings.binding" (the
// area), "settings.result". Pictures come from the sprite registry (the generated panels,
// buttons, ribbon, "switch_track_on" / "switch_track_off", "switch_knob", "text_field", icons
// and flags); a missing picture draws as a plain colour.
namespace Engine {
class Transform;
}

class SettingManager;

class UISettingView {
public:
    // Canvas order: over the HUD's main canvas and under its top bar, like the shop.
    static constexpr int CanvasSortingOrder = 10;

    // Builds the panel in the scene being built, on its own canvas, hidden, and returns its
    // controller (awake once the scene's objects wake).
    static SettingManager* Build();
    // The same under a given canvas (or a widget filling one).
    static SettingManager* Build(Engine::Transform& canvas);
};
