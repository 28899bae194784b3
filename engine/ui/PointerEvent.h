#pragma once
// What the event system tells widgets about the primary pointer, and the interfaces through
// which it tells them. The event system finds the handler of a hit by walking up from the hit
// widget to the canvas: the first component with a press interface gets presses and clicks, the
// first with a drag interface gets drags (a button in a scrolled list: the button is pressed,
// the list is dragged). Positions are in canvas pixels of the canvas that was hit.
#include "engine/core/Vector2.h"

#include <string_view>

namespace Engine {

class Canvas;

struct PointerEvent {
    Vector2 position;      // where the pointer is now
    Vector2 delta;         // movement since the last event of this press
    Vector2 pressPosition; // where it went down
    Canvas* canvas = nullptr;
    bool dragging = false;
};

// Presses: down on the widget, up anywhere, click when released over the same widget without a
// drag in between. Enter/exit while held, for the pressed look.
class IPointerPressHandler {
public:
    virtual ~IPointerPressHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
    virtual void OnPointerInside(bool inside) { (void)inside; }
};

// Drags: begin once the pointer has moved past the drag threshold (at once for a handler that
// drags from the press, such as a slider), then every movement, then the end at release.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual bool DragsFromPress() const { return false; }
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
};

// The mouse wheel (or two-finger scroll) over a widget; delta in lines, positive up.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(Vector2 delta) = 0;
};

enum class UIKey { Backspace, Delete, Left, Right, Home, End, Enter, Escape };

// Keyboard focus: the selected widget receives typed text and editing keys.
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnKey(UIKey key) = 0;
};

} // namespace Engine
