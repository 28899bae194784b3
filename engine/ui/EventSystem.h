#pragma once
// Delivers the primary pointer and the keyboard to the UI, once per frame in the EarlyUpdate
// phase (order 300: after Input::Update and the event pumps, before the components' Update), so
// that a board component's Update can ask IsPointerOverUI() for the same frame.
//
// Hit testing: the canvases are tried top-most first (last drawn first), and in each the widgets
// in reverse drawing order; the first Graphic with raycastTarget whose rectangle holds the
// pointer (inside every mask above it) under canvas groups that block raycasts is the hit. The
// press handler and drag handler are then found upwards from it (see PointerEvent.h).
//
// A press: down on the handler; while held, enter/exit as the pointer leaves and comes back;
// once the pointer moved farther than dragThreshold (canvas pixels) from where it went down, a
// drag begins on the drag handler and the press can no longer click; at release, up, then click
// when released over the same handler without a drag, then the drag's end. Widgets that go away
// during a press are dropped safely (weak references).
//
// Focus: a press selects the pressed widget if it takes text (InputField) and deselects the
// previous one otherwise; typed text and keys go to the selected widget (wantsTextInput tells the
// window back end to open the platform's text input).
//
// The program needs no instance of its own: Current() makes a default one on first use (every
// Canvas asks for it) that registers itself again if the frame systems were cleared.
#include "engine/app/FrameSystem.h"
#include "engine/core/Vector2.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UIInput.h"

#include <vector>

namespace Engine {

class Canvas;
class Component;
class GameObject;

class EventSystem final : public IFrameSystem {
public:
    static constexpr int kOrder = 300;

    struct Hit {
        GameObject* object = nullptr; // the widget hit
        Canvas* canvas = nullptr;
        Vector2 canvasPoint;
    };

    static EventSystem& Current();

    // Whether the primary pointer is over a UI widget this frame (pressed, held or released);
    // false while nothing touches the screen.
    static bool IsPointerOverUI();

    // Hit test at a screen point with the UI as it is now.
    bool Raycast(Vector2 screenPoint, Hit& out);

    // Pointer state of this frame.
    GameObject* pointerHit() const { return m_FrameHit.Get(); }
    GameObject* pressedObject() const;
    bool isDragging() const { return m_Dragging; }
    float dragThreshold() const { return m_DragThreshold; }
    void SetDragThreshold(float canvasPixels) {
        m_DragThreshold = canvasPixels >= 0.0f ? canvasPixels : 0.0f;
    }

    // Keyboard focus.
    GameObject* selected() const { return m_Selected.Get(); }
    void SetSelected(GameObject* object);
    bool wantsTextInput() const;

    // Switch for the whole UI (off: presses and keys are ignored, a press in progress ends).
    bool inputEnabled() const { return m_InputEnabled; }
    void SetInputEnabled(bool enabled);

    // Forgets the press, the focus and queued keys (tests, scene changes).
    void Reset();

    void Tick(float scaledDt, float unscaledDt) override;

private:
    EventSystem() = default;
    void PrepareLayouts();
    void ProcessPointer();
    void ProcessKeys();
    void CancelPress();
    PointerEvent MakeEvent(Vector2 screenPoint);
    static Component* FindHandler(GameObject* from, int kind);

    WeakRef<GameObject> m_FrameHit;
    bool m_OverUI = false;

    // The press in progress.
    bool m_Pressing = false;
    WeakRef<Component> m_PressHandler; // a component with IPointerPressHandler
    WeakRef<Component> m_DragHandler;  // a component with IDragHandler
    WeakRef<Canvas> m_PressCanvas;
    Vector2 m_PressPosition; // canvas pixels
    Vector2 m_LastPosition;
    bool m_EligibleForClick = false;
    bool m_Dragging = false;
    bool m_Inside = false;

    WeakRef<GameObject> m_Selected;
    bool m_InputEnabled = true;
    float m_DragThreshold = 10.0f;
    std::vector<Canvas*> m_Canvases;
    int m_LayoutFrame = -1; // frame whose layouts m_Canvases holds
    bool m_InTick = false;
    std::vector<UIInput::Event> m_Keys;
};

} // namespace Engine
