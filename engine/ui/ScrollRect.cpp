/*
 * Scrolls a content rectangle inside a masked viewport by drag, wheel or a set position. Measure
 * brings both rectangles into the viewport's local frame, and CalculateOffset tells how far the
 * content must move to meet the edges again. During a drag OnDrag places the content and
 * LateUpdate derives a velocity from its movement; after release LateUpdate glides on with that
 * velocity or brings the content back. LateUpdate also compares positions between frames to tell
 * listeners, whichever path moved the content.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

float Axis(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void SetAxis(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

// Resistance of an elastic overshoot: the further past the edge, the less the content follows.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f)
        return 0.0f;
    // Keeps the sign and stays below viewSize in magnitude: an overshoot of 100 in a view of 500
    // gives 500 * (1 - 1 / 1.11), about 49.5.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

// Critically damped approach of current to target in about smoothTime seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps a smoothTime of 0 from dividing by zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays within 0 to 1 for x from 0 up, so a long frame does not make
    // the motion grow.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

} // namespace

// Takes references and settings only; velocity, drag state, previous position and listeners are
// not copied.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Component(other), m_Content(other.m_Content), m_Viewport(other.m_Viewport),
      m_Horizontal(other.m_Horizontal), m_Vertical(other.m_Vertical), m_Movement(other.m_Movement),
      m_Elasticity(other.m_Elasticity), m_Inertia(other.m_Inertia), m_Deceleration(other.m_Deceleration),
      m_Sensitivity(other.m_Sensitivity) {}

RectTransform* ScrollRect::viewport() const {
    // Without a set viewport, the object's own rectangle serves as the view.
    if (RectTransform* set = m_Viewport.Get())
        return set;
    return GetComponent<RectTransform>();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    m_Viewport = viewport;
    EnsureMask();
}

void ScrollRect::OnCloned(const CloneMap& map) {
    m_Content = map.MapComponent(m_Content.Get());
    m_Viewport = map.MapComponent(m_Viewport.Get());
}

void ScrollRect::Awake() {
    EnsureMask();
}

void ScrollRect::OnEnable() {
    m_Velocity = {};
    m_Dragging = false;
    // With no previous position, the next LateUpdate only records one, so enabling neither reports
    // a change nor yields a false velocity.
    m_HasPrevious = false;
}

void ScrollRect::EnsureMask() {
    RectTransform* view = viewport();
    if (view != nullptr && view->GetComponent<RectMask>() == nullptr)
        view->gameObject()->AddComponent<RectMask>();
}

ScrollRect::Bounds ScrollRect::Measure() const {
    Bounds b;
    RectTransform* view = viewport();
    RectTransform* content = m_Content.Get();
    UINode viewNode;
    UINode contentNode;
    // Callers must check valid before using the numbers. A viewport scaled to nothing has
    // determinant 0 and no inverse, so it counts as unmeasurable.
    if (view == nullptr || content == nullptr || !UILayout::Resolve(*view->gameObject(), viewNode) ||
        !UILayout::Resolve(*content->gameObject(), contentNode) || viewNode.toCanvas.Determinant() == 0.0f)
        return b;
    // Content frame to canvas, then canvas to viewport frame, so content and view are compared in
    // the same units.
    const Affine2D toView = viewNode.toCanvas.Inverse() * contentNode.toCanvas;
    const Rect& r = contentNode.rect;
    const Vector2 corners[4] = {toView.Apply(r.xMin(), r.yMin()), toView.Apply(r.xMin(), r.yMax()),
                                toView.Apply(r.xMax(), r.yMax()), toView.Apply(r.xMax(), r.yMin())};
    // All four corners count, because the content may be turned relative to the viewport.
    for (int axis = 0; axis < 2; ++axis) {
        float lo = Axis(corners[0], axis), hi = lo;
        for (const Vector2& c : corners)
            lo = std::min(lo, Axis(c, axis)), hi = std::max(hi, Axis(c, axis));
        b.contentMin[axis] = lo;
        b.contentMax[axis] = hi;
    }
    b.viewMin[0] = viewNode.rect.xMin(), b.viewMax[0] = viewNode.rect.xMax();
    b.viewMin[1] = viewNode.rect.yMin(), b.viewMax[1] = viewNode.rect.yMax();
    const Affine2D inverse = viewNode.toCanvas.Inverse();
    // Converts pointer positions, which come in canvas pixels: a viewport scaled by 2 gives 0.5
    // units per pixel.
    b.unitsPerCanvas[0] = inverse.ApplyVector({1.0f, 0.0f}).magnitude();
    b.unitsPerCanvas[1] = inverse.ApplyVector({0.0f, 1.0f}).magnitude();
    b.valid = true;
    return b;
}

// The shift that brings the content back to the edges, 0 when it covers the view. For a view from
// 0 to 100, content from 20 to 220 gives -20 and content from -150 to 50 gives 50.
float ScrollRect::CalculateOffset(const Bounds& b, int axis) {
    const float contentSize = b.contentMax[axis] - b.contentMin[axis];
    const float viewSize = b.viewMax[axis] - b.viewMin[axis];
    // Content that fits has nothing to scroll, so it is held at the top vertically and at the left
    // horizontally.
    if (contentSize <= viewSize)
        return axis == 1 ? b.viewMax[axis] - b.contentMax[axis] : b.viewMin[axis] - b.contentMin[axis];
    if (b.contentMin[axis] > b.viewMin[axis])
        return b.viewMin[axis] - b.contentMin[axis];
    if (b.contentMax[axis] < b.viewMax[axis])
        return b.viewMax[axis] - b.contentMax[axis];
    return 0.0f;
}

Vector2 ScrollRect::Overshoot() const {
    const Bounds b = Measure();
    if (!b.valid)
        return {};
    return {m_Horizontal ? CalculateOffset(b, 0) : 0.0f, m_Vertical ? CalculateOffset(b, 1) : 0.0f};
}

// Offsets measured in the viewport's frame are added unchanged, so the content's parent must share
// that frame's scale and angle.
void ScrollRect::MoveContent(Vector2 delta) {
    if (RectTransform* content = m_Content.Get())
        content->SetAnchoredPosition(content->anchoredPosition() + delta);
}

Vector2 ScrollRect::normalizedPosition() const {
    const Bounds b = Measure();
    Vector2 result;
    if (!b.valid)
        return result;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = (b.contentMax[axis] - b.contentMin[axis]) - (b.viewMax[axis] - b.viewMin[axis]);
        // 0 is the left or bottom end, 1 the right or top. View 0 to 100 and content -50 to 250
        // hide 200 and give 50 / 200 = 0.25. During an overshoot the value can leave 0 to 1.
        SetAxis(result, axis, hidden > 0.0f ? (b.viewMin[axis] - b.contentMin[axis]) / hidden : 0.0f);
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    const Bounds b = Measure();
    if (!b.valid)
        return;
    Vector2 delta;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = (b.contentMax[axis] - b.contentMin[axis]) - (b.viewMax[axis] - b.viewMin[axis]);
        if (hidden <= 0.0f)
            continue;
        // The reverse of normalizedPosition: with 200 hidden and the view starting at 0, 0.25 puts
        // the content's minimum at -50.
        const float wantedMin = b.viewMin[axis] - std::clamp(Axis(position, axis), 0.0f, 1.0f) * hidden;
        SetAxis(delta, axis, wantedMin - b.contentMin[axis]);
    }
    MoveContent(delta);
    // Otherwise a running glide would carry the content away from the position just set.
    m_Velocity = {};
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
    RectTransform* content = m_Content.Get();
    const Bounds b = Measure();
    if (content == nullptr || !b.valid)
        return;
    m_Dragging = true;
    m_Velocity = {};
    // From where the finger went down, so the content stays under it past the drag threshold.
    m_DragStartPointer = {event.pressPosition.x * b.unitsPerCanvas[0],
                          event.pressPosition.y * b.unitsPerCanvas[1]};
    // OnDrag works from these fixed starting points rather than from step to step, so edge
    // corrections do not add up over the drag.
    m_DragStartContent = content->anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    RectTransform* content = m_Content.Get();
    if (!m_Dragging || content == nullptr)
        return;
    Bounds b = Measure();
    if (!b.valid)
        return;
    const Vector2 pointer{event.position.x * b.unitsPerCanvas[0], event.position.y * b.unitsPerCanvas[1]};
    Vector2 wanted = m_DragStartContent + (pointer - m_DragStartPointer);
    const Vector2 current = content->anchoredPosition();
    if (!m_Horizontal)
        wanted.x = current.x;
    if (!m_Vertical)
        wanted.y = current.y;
    // Applied before measuring again, since the offset needed below is the one at the wanted
    // position.
    content->SetAnchoredPosition(wanted);
    if (m_Movement == MovementType::Unrestricted)
        return;
    b = Measure();
    Vector2 position = wanted;
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !m_Horizontal) || (axis == 1 && !m_Vertical))
            continue;
        const float offset = CalculateOffset(b, axis);
        if (offset == 0.0f)
            continue;
        const float viewSize = b.viewMax[axis] - b.viewMin[axis];
        // Clamped: back inside at once; elastic: only a part of the overshoot is followed.
        const float correction =
            m_Movement == MovementType::Clamped ? offset : offset - RubberDelta(offset, viewSize);
        // Elastic example: an offset of -100 in a view of 500 is corrected by about -50.5, leaving
        // some 49.5 of overshoot on screen.
        SetAxis(position, axis, Axis(position, axis) + correction);
    }
    content->SetAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEvent& event) {
    (void)event;
    // The velocity is kept, because LateUpdate uses it for the glide after release.
    m_Dragging = false;
}

void ScrollRect::OnScroll(Vector2 delta) {
    RectTransform* content = m_Content.Get();
    if (content == nullptr)
        return;
    // Wheel up shows what lies above: the content moves down.
    Vector2 move{m_Horizontal ? delta.x * m_Sensitivity : 0.0f, m_Vertical ? -delta.y * m_Sensitivity : 0.0f};
    if (m_Horizontal && !m_Vertical && delta.x == 0.0f)
        move.x = delta.y * m_Sensitivity; // a plain wheel scrolls a horizontal list
    MoveContent(move);
    if (m_Movement != MovementType::Unrestricted) {
        // Measured after the move, so a wheel step stops at the edge even with elastic movement.
        const Bounds b = Measure();
        if (b.valid)
            MoveContent(
                {m_Horizontal ? CalculateOffset(b, 0) : 0.0f, m_Vertical ? CalculateOffset(b, 1) : 0.0f});
    }
    m_Velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* content = m_Content.Get();
    if (content == nullptr)
        return;
    // Unscaled, so lists still glide and settle while game time is stopped.
    const float dt = Time::unscaledDeltaTime();
    Vector2 position = content->anchoredPosition();
    if (!m_Dragging && dt > 0.0f) {
        const Bounds b = Measure();
        if (b.valid) {
            for (int axis = 0; axis < 2; ++axis) {
                if ((axis == 0 && !m_Horizontal) || (axis == 1 && !m_Vertical)) {
                    SetAxis(m_Velocity, axis, 0.0f);
                    continue;
                }
                const float offset = CalculateOffset(b, axis);
                float speed = Axis(m_Velocity, axis);
                float p = Axis(position, axis);
                if (m_Movement == MovementType::Elastic && offset != 0.0f) {
                    // Starts from the current speed and updates it, so a fast release can run
                    // further past the edge before it returns.
                    p = SmoothDamp(p, p + offset, speed, m_Elasticity, dt);
                    if (std::fabs(speed) < 1.0f)
                        speed = 0.0f;
                } else if (m_Movement == MovementType::Clamped && offset != 0.0f) {
                    p += offset;
                    speed = 0.0f;
                } else if (m_Inertia) {
                    // m_Deceleration is the share of speed left after one second, whatever the
                    // frame rate: at 0.25, a speed of 1000 is 500 after half a second and 250
                    // after one.
                    speed *= std::pow(m_Deceleration, dt);
                    // The power never reaches 0 by itself, so a crawl below 1 unit per second is
                    // stopped here.
                    if (std::fabs(speed) < 1.0f)
                        speed = 0.0f;
                    p += speed * dt;
                } else {
                    speed = 0.0f;
                }
                SetAxis(position, axis, p);
                SetAxis(m_Velocity, axis, speed);
            }
            content->SetAnchoredPosition(position);
        }
    }
    if (m_Dragging && m_HasPrevious && dt > 0.0f) {
        const Vector2 measured = (position - m_PreviousPosition) / dt;
        // Blending evens out jerky movement: at dt 0.02 a frame contributes a fifth of the new
        // speed, from 0.1 up all of it. Holding the pointer still before release lets the speed
        // run down.
        m_Velocity = Vector2::Lerp(m_Velocity, measured, std::min(1.0f, dt * 10.0f));
    }
    if (!m_HasPrevious || !(position == m_PreviousPosition)) {
        if (m_HasPrevious)
            onValueChanged.Invoke(normalizedPosition());
        // Stores the position read before the listeners ran, so a move made by a listener shows up
        // as a change in the next LateUpdate.
        m_PreviousPosition = position;
        m_HasPrevious = true;
    }
}

} // namespace Engine
