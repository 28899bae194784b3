/*
 * Turns the pointer state and the queued text, key and scroll events into calls on widget
 * components. Raycast finds the top-most widget in the canvas layouts, FindHandler climbs from it
 * to the nearest component that can take the event, and the press state carries that choice across
 * frames until release or CancelPress. Tick handles the pointer before the keys, so a press can
 * move the focus before the same frame's text is delivered. Handlers may change the UI while they
 * run, which is why the press and the focus are held in weak references and read again after
 * calls.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UILayout.h"

namespace Engine {

namespace {

enum HandlerKind { kPress = 0, kDrag = 1, kScroll = 2, kText = 3 };

bool Implements(Component* component, int kind) {
    switch (kind) {
    case kPress:
        return dynamic_cast<IPointerPressHandler*>(component) != nullptr;
    case kDrag:
        return dynamic_cast<IDragHandler*>(component) != nullptr;
    case kScroll:
        return dynamic_cast<IScrollHandler*>(component) != nullptr;
    default:
        return dynamic_cast<ITextInputHandler*>(component) != nullptr;
    }
}

// Only pointers are compared, so a null canvas is simply not found. A canvas that was disabled, is
// pending destruction or now lies inside another one fails too, since GetRootCanvases leaves it
// out.
bool CanvasAlive(Canvas* canvas, const std::vector<Canvas*>& live) {
    for (Canvas* c : live)
        if (c == canvas)
            return true;
    return false;
}

} // namespace

EventSystem& EventSystem::Current() {
    static EventSystem instance;
    // Comes back after FrameSystems::Clear (tests clear between cases).
    if (!FrameSystems::IsRegistered(instance))
        FrameSystems::Register(instance, FramePhase::EarlyUpdate, kOrder);
    return instance;
}

bool EventSystem::IsPointerOverUI() {
    return Current().m_OverUI;
}

// At each object the components are tried in order, and the first active one of the wanted kind
// ends the climb, so a press on a label inside a button reaches the button. An inactive handler is
// passed over and the search goes on upwards. A null start gives null.
Component* EventSystem::FindHandler(GameObject* from, int kind) {
    for (Transform* t = from != nullptr ? &from->transform() : nullptr; t != nullptr; t = t->parent()) {
        GameObject* object = t->gameObject();
        for (int i = 0; i < object->componentCount(); ++i) {
            Component* component = object->GetComponentAt(i);
            if (component->isActiveAndEnabled() && Implements(component, kind))
                return component;
        }
    }
    return nullptr;
}

// Builds the layouts once per frame number. Setting m_LayoutFrame to -1 matches no frame count and
// so forces a new build.
void EventSystem::PrepareLayouts() {
    if (m_LayoutFrame == Time::frameCount())
        return;
    Canvas::GetRootCanvases(m_Canvases);
    for (Canvas* canvas : m_Canvases)
        UILayout::Build(*canvas, canvas->nodes());
    m_LayoutFrame = Time::frameCount();
}

bool EventSystem::Raycast(Vector2 screenPoint, Hit& out) {
    // Within the tick the layouts are built once; asked from anywhere else they are built anew,
    // so code between frames sees what it just changed.
    if (!m_InTick)
        m_LayoutFrame = -1;
    PrepareLayouts();
    out = Hit{};
    for (auto c = m_Canvases.rbegin(); c != m_Canvases.rend(); ++c) {
        Canvas* canvas = *c;
        // The point is converted for each canvas, since each may have its own reference
        // resolution.
        const Vector2 point = canvas->ScreenToCanvasPoint(screenPoint);
        const std::vector<UINode>& nodes = canvas->nodes();
        for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
            if (!n->blocksRaycasts || n->object == nullptr)
                continue;
            bool hit = false;
            for (int i = 0; i < n->object->componentCount() && !hit; ++i) {
                auto* graphic = dynamic_cast<Graphic*>(n->object->GetComponentAt(i));
                if (graphic == nullptr || !graphic->enabled() || !graphic->raycastTarget())
                    continue;
                // The mask is tested in canvas coordinates, while HitTest below gets the point in
                // the widget's local ones.
                if (n->clipped && !n->clip.Contains(point))
                    continue;
                // A widget scaled to zero has no inverse transform, so the point cannot be carried
                // into its local space.
                if (n->toCanvas.Determinant() == 0.0f)
                    continue;
                hit = graphic->HitTest(UILayout::ToLocal(*n, point), n->rect);
            }
            if (hit) {
                out.object = n->object;
                out.canvas = canvas;
                out.canvasPoint = point;
                return true;
            }
        }
    }
    return false;
}

// Null during a press too, when the UI under it had no press handler or another widget's drag has
// taken over.
GameObject* EventSystem::pressedObject() const {
    Component* handler = m_PressHandler.Get();
    return m_Pressing && handler != nullptr ? handler->gameObject() : nullptr;
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* previous = m_Selected.Get();
    if (previous == object)
        return;
    // FindHandler may climb to an ancestor, so the owner checks below make sure that only the
    // object's own text component is told. It also skips inactive components, so a field that is
    // already disabled gets no OnDeselect.
    m_Selected = object;
    // Told after the change, so a listener that selects something else is not overridden.
    if (previous != nullptr)
        if (auto* handler = dynamic_cast<ITextInputHandler*>(FindHandler(previous, kText));
            handler != nullptr && dynamic_cast<Component*>(handler)->gameObject() == previous)
            handler->OnDeselect();
    if (object != nullptr && m_Selected.Get() == object)
        if (auto* handler = dynamic_cast<ITextInputHandler*>(FindHandler(object, kText));
            handler != nullptr && dynamic_cast<Component*>(handler)->gameObject() == object)
            handler->OnSelect();
}

bool EventSystem::wantsTextInput() const {
    GameObject* selected = m_Selected.Get();
    if (selected == nullptr || !selected->activeInHierarchy())
        return false;
    Component* handler = FindHandler(selected, kText);
    return handler != nullptr && handler->gameObject() == selected;
}

// Switching off ends an open press at once, without waiting for the next Tick. The selection
// stays.
void EventSystem::SetInputEnabled(bool enabled) {
    m_InputEnabled = enabled;
    if (!enabled)
        CancelPress();
}

// The state is dropped without telling the widgets: no OnPointerUp, OnEndDrag or OnDeselect is
// sent. The drag threshold keeps its value.
void EventSystem::Reset() {
    m_Pressing = false;
    m_Dragging = false;
    m_PressHandler = nullptr;
    m_DragHandler = nullptr;
    m_PressCanvas = nullptr;
    m_Selected = nullptr;
    m_FrameHit = nullptr;
    m_OverUI = false;
    m_InputEnabled = true;
    m_LayoutFrame = -1;
    m_Canvases.clear();
    UIInput::Reset();
}

void EventSystem::Tick(float scaledDt, float unscaledDt) {
    (void)scaledDt;
    (void)unscaledDt;
    m_FrameHit = nullptr;
    m_OverUI = false;
    m_LayoutFrame = -1;
    // While this is set, Raycast reuses the layouts already built in this tick. The guard below
    // clears it even when a listener throws.
    m_InTick = true;
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{m_InTick};
    ProcessPointer();
    // The pointer's listeners may have shown, hidden or moved widgets: the wheel hits the new UI.
    m_LayoutFrame = -1;
    ProcessKeys();
}

// The delta is measured from m_LastPosition, so callers must update that only after making the
// event: from (100, 200) to (104, 197) it is (4, -3). Without a canvas the position stays in
// screen pixels.
PointerEvent EventSystem::MakeEvent(Vector2 screenPoint) {
    PointerEvent event;
    Canvas* canvas = m_PressCanvas.Get();
    event.canvas = canvas;
    event.position = canvas != nullptr ? canvas->ScreenToCanvasPoint(screenPoint) : screenPoint;
    event.delta = event.position - m_LastPosition;
    event.pressPosition = m_PressPosition;
    event.dragging = m_Dragging;
    return event;
}

void EventSystem::CancelPress() {
    if (!m_Pressing)
        return;
    // Cleared before the handlers are told, so a handler that calls SetInputEnabled(false) comes
    // back here and returns at the first check. A cancelled press gets its up and its drag end,
    // but no click.
    m_Pressing = false;
    PointerEvent event;
    event.canvas = m_PressCanvas.Get();
    event.position = m_LastPosition;
    event.pressPosition = m_PressPosition;
    if (auto* press = dynamic_cast<IPointerPressHandler*>(m_PressHandler.Get()))
        press->OnPointerUp(event);
    if (m_Dragging)
        if (auto* drag = dynamic_cast<IDragHandler*>(m_DragHandler.Get()))
            drag->OnEndDrag(event);
    m_Dragging = false;
    m_PressHandler = nullptr;
    m_DragHandler = nullptr;
}

void EventSystem::ProcessPointer() {
    const bool down = Input::GetMouseButtonDown(0);
    const bool held = Input::GetMouseButton(0);
    const bool up = Input::GetMouseButtonUp(0);
    // An open press keeps the work going even with no button activity; it then runs through to the
    // release code below and is ended there.
    if (!down && !held && !up && !m_Pressing)
        return;
    const Vector3 mouse = Input::mousePosition();
    const Vector2 screen{mouse.x, mouse.y};
    Hit hit;
    // The hit test comes before the input switch is looked at, so IsPointerOverUI still answers
    // correctly while the UI ignores presses.
    m_OverUI = Raycast(screen, hit);
    m_FrameHit = hit.object;
    if (!m_InputEnabled) {
        CancelPress();
        return;
    }
    // A press whose canvas went away ends quietly.
    if (m_Pressing && !CanvasAlive(m_PressCanvas.Get(), m_Canvases))
        CancelPress();

    if (down) {
        CancelPress(); // a press whose release was never seen
        Component* press = m_OverUI ? FindHandler(hit.object, kPress) : nullptr;
        Component* drag = m_OverUI ? FindHandler(hit.object, kDrag) : nullptr;
        // Focus: a widget that takes text is selected by its press; any other press deselects.
        GameObject* pressedObject = press != nullptr ? press->gameObject() : nullptr;
        const auto* selectable = dynamic_cast<Selectable*>(press);
        // The text handler must sit on the pressed object itself, not on an ancestor, and a
        // Selectable that is not interactable does not take the focus.
        const bool takesText = press != nullptr && FindHandler(pressedObject, kText) != nullptr &&
                               FindHandler(pressedObject, kText)->gameObject() == pressedObject &&
                               (selectable == nullptr || selectable->IsInteractable());
        // The old field hears OnDeselect here, before the new widget's OnPointerDown, and also
        // when the press lands outside the UI.
        SetSelected(takesText ? pressedObject : nullptr);
        if (!m_OverUI)
            return; // the world's press
        m_Pressing = true;
        m_PressHandler = press;
        m_DragHandler = drag;
        m_PressCanvas = hit.canvas;
        // Both start at the same point, so the first event has a zero delta. The press is recorded
        // even when no handler was found.
        m_PressPosition = m_LastPosition = hit.canvasPoint;
        m_EligibleForClick = true;
        m_Dragging = false;
        m_Inside = true;
        PointerEvent event = MakeEvent(screen);
        if (auto* handler = dynamic_cast<IPointerPressHandler*>(press))
            handler->OnPointerDown(event);
        // Read again from the weak reference, since OnPointerDown may have removed the drag
        // handler.
        if (auto* dragHandler = dynamic_cast<IDragHandler*>(m_DragHandler.Get());
            dragHandler && dragHandler->DragsFromPress()) {
            m_Dragging = true;
            // A click stays possible only when one component takes both press and drag. Unlike a
            // drag begun by the threshold, this one leaves another widget's press handler in
            // place, to get its OnPointerUp at release.
            m_EligibleForClick = m_DragHandler.Get() == m_PressHandler.Get() && m_EligibleForClick;
            dragHandler->OnBeginDrag(MakeEvent(screen));
        }
        return;
    }
    if (!m_Pressing)
        return;

    const PointerEvent event = MakeEvent(screen);
    Component* pressComponent = m_PressHandler.Get();
    auto* press = dynamic_cast<IPointerPressHandler*>(pressComponent);
    // Inside means that the widget now under the pointer leads to the same handler. Moving from a
    // button's label to its background stays inside; a widget lying over the button counts as
    // outside.
    const bool inside =
        pressComponent != nullptr && m_OverUI && FindHandler(hit.object, kPress) == pressComponent;

    if (held && !up) {
        // Sent only on a change; m_Inside starts as true at the press.
        if (press != nullptr && inside != m_Inside)
            press->OnPointerInside(inside);
        m_Inside = inside;
        auto* drag = dynamic_cast<IDragHandler*>(m_DragHandler.Get());
        // The distance is taken from the press point, not the last one, and must exceed the
        // threshold. With the default 10, a move from (100, 100) to (106, 108) is exactly 10 and
        // starts nothing; (107, 108) starts the drag.
        if (drag != nullptr && !m_Dragging &&
            Vector2::Distance(event.position, m_PressPosition) > m_DragThreshold) {
            m_Dragging = true;
            PointerEvent begin = event;
            begin.dragging = true;
            // A drag taken by another widget ends the press: the button under it is released
            // without a click.
            if (m_DragHandler.Get() != pressComponent) {
                m_EligibleForClick = false;
                if (press != nullptr)
                    press->OnPointerUp(begin);
                // Dropping the handler keeps the release from sending it a second OnPointerUp.
                m_PressHandler = nullptr;
            }
            drag->OnBeginDrag(begin);
        }
        // In the frame where the drag begins, OnDrag follows OnBeginDrag at once with that frame's
        // delta. A resting pointer sends nothing.
        if (drag != nullptr && m_Dragging && !(event.delta == Vector2{}))
            drag->OnDrag(event);
        m_LastPosition = event.position;
        return;
    }

    // Release.
    m_Pressing = false;
    // m_Pressing is already false, so a handler that switches input off here does not make
    // CancelPress send another OnPointerUp.
    if (press != nullptr) {
        press->OnPointerUp(event);
        // The handler may have gone away in its own OnPointerUp.
        if (m_EligibleForClick && inside && m_PressHandler.Get() == pressComponent)
            press->OnPointerClick(event);
    }
    if (m_Dragging)
        if (auto* drag = dynamic_cast<IDragHandler*>(m_DragHandler.Get()))
            drag->OnEndDrag(event);
    m_Dragging = false;
    m_PressHandler = nullptr;
    m_DragHandler = nullptr;
}

void EventSystem::ProcessKeys() {
    if (!UIInput::HasQueuedEvents())
        return;
    // Drained before the switch is tested, so keys typed while input is off are not delivered once
    // it is on again.
    UIInput::Drain(m_Keys);
    if (!m_InputEnabled)
        return;
    for (const UIInput::Event& e : m_Keys) {
        if (e.kind == UIInput::Event::Kind::Scroll) {
            Hit hit;
            // Scrolling goes to the widget under the event's own position, whatever has the focus.
            if (Raycast(e.screenPosition, hit))
                if (auto* scroll = dynamic_cast<IScrollHandler*>(FindHandler(hit.object, kScroll)))
                    scroll->OnScroll(e.scroll);
            continue;
        }
        // Read anew for each event, because the handler of an earlier key may have moved the
        // focus; the rest of the queue then goes to the new widget.
        GameObject* selected = m_Selected.Get();
        if (selected == nullptr || !selected->activeInHierarchy())
            continue;
        auto* handler = dynamic_cast<ITextInputHandler*>(FindHandler(selected, kText));
        if (handler == nullptr)
            continue;
        if (e.kind == UIInput::Event::Kind::Text)
            handler->OnTextInput(e.text);
        else
            handler->OnKey(e.key);
    }
}

} // namespace Engine
