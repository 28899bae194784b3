#pragma once
// Builds the usual widgets in one call each, for the screens the game makes in code: a canvas,
// images and panels, labels, buttons with a label, toggles, sliders, text fields and scrolled
// lists, each with its RectTransform placed and its parts wired together. Every part is a
// child object with a fixed name ("Label", "Mark", "Fill", "Handle", "Text", "Placeholder",
// "Viewport", "Content"), so screens and scripted input can find them (UIRegistry).
//
// Sprites may be nullptr (plain colour); a sprite with borders is drawn nine-sliced.
#include "engine/core/Vector2.h"
#include "engine/render/Color.h"

#include <string>

namespace Engine {

class Button;
class Canvas;
class InputField;
class Panel;
class RectTransform;
class ScrollRect;
class Slider;
class Sprite;
class Text;
class Toggle;
class Transform;
class UIImage;

// Where a widget goes in its parent: a point of the parent (anchor, which is also the widget's
// pivot), the offset from it, and the size; or the whole parent less an inset.
struct UIPlace {
    Vector2 anchor{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100.0f, 100.0f};
    bool fill = false;
    float inset = 0.0f;

    static UIPlace At(Vector2 anchor, Vector2 position, Vector2 size) {
        return {anchor, position, size, false, 0.0f};
    }
    static UIPlace Centre(Vector2 size, Vector2 offset = {}) {
        return {{0.5f, 0.5f}, offset, size, false, 0.0f};
    }
    static UIPlace Fill(float inset = 0.0f) { return {{0.5f, 0.5f}, {}, {}, true, inset}; }
};

class UIFactory {
public:
    static Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0);
    // An empty rectangle (a group to hang widgets on).
    static RectTransform* CreateRect(const std::string& name, Transform& parent, const UIPlace& place);
    static UIImage* CreateImage(const std::string& name, Transform& parent, const UIPlace& place,
                                const Sprite* sprite, const Color& color = Color(1, 1, 1, 1));
    // Fills the parent and catches the pointer (a dialog's backing or a modal cover).
    static Panel* CreatePanel(const std::string& name, Transform& parent, const Sprite* sprite,
                              const Color& color = Color(0, 0, 0, 0.6f));
    static Text* CreateText(const std::string& name, Transform& parent, const UIPlace& place,
                            const std::string& text, int fontSize, const Color& color = Color(1, 1, 1, 1));
    // A button with its picture and a centred "Label" child (nullptr label text: none).
    static Button* CreateButton(const std::string& name, Transform& parent, const UIPlace& place,
                                const Sprite* sprite, const char* label = nullptr, int fontSize = 36);
    // A switch: the track picture, and a "Mark" child shown while on.
    static Toggle* CreateToggle(const std::string& name, Transform& parent, const UIPlace& place,
                                const Sprite* track, const Sprite* mark, bool isOn = false);
    // A horizontal slider: track, "Fill" (in a "FillArea") and an optional "Handle".
    static Slider* CreateSlider(const std::string& name, Transform& parent, const UIPlace& place,
                                const Sprite* track, const Sprite* fill, const Sprite* handle = nullptr);
    // A one-line field: background, "Text" and a grey "Placeholder".
    static InputField* CreateInputField(const std::string& name, Transform& parent, const UIPlace& place,
                                        const Sprite* background, const std::string& placeholder,
                                        int fontSize = 32);
    // A list: the background is the viewport (it clips); "Content" hangs from its top edge,
    // as wide as the viewport and contentHeight tall.
    static ScrollRect* CreateScrollView(const std::string& name, Transform& parent, const UIPlace& place,
                                        const Sprite* background, float contentHeight);
};

} // namespace Engine
