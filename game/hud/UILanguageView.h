#pragma once
// The widgets of the language dialog, made in code: a dimmed full-screen cover that keeps
// touches off the board, a light panel with the title, a column of language buttons (flag and
// the language's own name) and a close button. Widget names are stable for scripted input:
// "language.<code>" for the languages, "language.close" for the close button, "language.title"
// for the label. Pictures come from the sprite registry (the generated "panel_light",
// "button_blue_*", "flag_<code>", "icon_close"); a missing picture draws as a plain colour.
#include "game/services/LanguageIcon.h"

namespace Engine {
class Transform;
}

class UILanguageManager;

class UILanguageView {
public:
    // Builds the dialog under a canvas (or a widget filling one), hidden, and returns its
    // manager, awake with its buttons made.
    static UILanguageManager* Build(Engine::Transform& canvas);
    // The flag of every language from the sprite registry ("flag_<code>").
    static LanguageIcon FlagsFromSprites();
};
