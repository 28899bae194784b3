#pragma once
// Finding widgets by name, for scripted input, tests and tools: "tap the button called
// BtnShop". A name matches an object's name, or the end of its path from the canvas with '/'
// between names ("DialogShop/BtnClose"). Every enabled canvas is searched, inactive objects
// included (so a script can tell a hidden button from a missing one).
//
// When several objects match, the best one is returned: first one the pointer would reach at
// its centre, then one that is shown, then any; ties go to the later drawn (top-most).
#include "engine/core/Vector2.h"

#include <string_view>
#include <vector>

namespace Engine {

class Canvas;
class GameObject;
class Selectable;

struct UIWidgetInfo {
    GameObject* object = nullptr;     // nullptr: no such widget
    Selectable* selectable = nullptr; // the object's Selectable, if any
    Canvas* canvas = nullptr;
    Vector2 canvasCenter;      // centre of its rectangle, canvas pixels
    Vector2 screenCenter;      // the same point in screen pixels (for Input injection)
    bool shown = false;        // active, opacity above zero, not clipped away, on the canvas
    bool interactable = false; // a Selectable that is interactable (false for other widgets)
    bool reachable = false;    // a press at its centre would reach it (nothing covers it)
    explicit operator bool() const { return object != nullptr; }
};

class UIRegistry {
public:
    static UIWidgetInfo Find(std::string_view nameOrPath);
    static void FindAll(std::string_view nameOrPath, std::vector<UIWidgetInfo>& out);
    // Queues a press and a release at the widget's centre (Input injection: down in the next
    // frame, up in the one after). False, and nothing queued, unless it is shown and reachable.
    static bool Tap(std::string_view nameOrPath);
};

} // namespace Engine
