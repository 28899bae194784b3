#pragma once
// A scrolled list: a content rectangle larger than its viewport, moved by dragging (or the mouse
// wheel) along the enabled axes. What lies outside the viewport is clipped (the viewport gets a
// RectMask when it has none). A drag that starts on a button inside the list scrolls and does
// not click it.
//
// Movement: Clamped stops the content at the viewport's edges; Elastic lets it be pulled past
// them with growing resistance and springs it back (elasticity seconds) on release; Unrestricted
// lets it go anywhere. With inertia the content glides on after a release, slowing by
// decelerationRate (fraction of speed left after one second). Content smaller than the viewport
// rests at its top (vertical) or left (horizontal) edge.
//
// normalizedPosition: 0..1 per axis, (0, 0) with the content's bottom-left at the viewport's
// bottom-left, (0, 1) at the top of a vertical list. Times are unscaled: lists scroll while the
// game is paused.
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class ScrollRect : public Component, public IDragHandler, public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    // Parts (viewport: the scroll rect's own rectangle when none is set).
    RectTransform* content() const { return m_Content.Get(); }
    void SetContent(RectTransform* content) { m_Content = content; }
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport);

    // Behaviour.
    bool horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool enabled) { m_Horizontal = enabled; }
    bool vertical() const { return m_Vertical; }
    void SetVertical(bool enabled) { m_Vertical = enabled; }
    MovementType movementType() const { return m_Movement; }
    void SetMovementType(MovementType type) { m_Movement = type; }
    float elasticity() const { return m_Elasticity; }
    void SetElasticity(float seconds) { m_Elasticity = seconds > 0.0f ? seconds : m_Elasticity; }
    bool inertia() const { return m_Inertia; }
    void SetInertia(bool inertia) { m_Inertia = inertia; }
    float decelerationRate() const { return m_Deceleration; }
    void SetDecelerationRate(float rate) {
        m_Deceleration = rate < 0.0f ? 0.0f : (rate > 1.0f ? 1.0f : rate);
    }
    float scrollSensitivity() const { return m_Sensitivity; } // canvas pixels per wheel line
    void SetScrollSensitivity(float pixels) { m_Sensitivity = pixels; }

    // State.
    Vector2 velocity() const { return m_Velocity; }
    void SetVelocity(Vector2 velocity) { m_Velocity = velocity; }
    void StopMovement() { m_Velocity = {}; }
    bool isDragging() const { return m_Dragging; }
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    // How far the content lies past the allowed range (0 when inside).
    Vector2 Overshoot() const;

    // Told with the normalized position whenever the content moves.
    MulticastDelegate<void(Vector2)> onValueChanged;

    // Pointer.
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(Vector2 delta) override;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnCloned(const CloneMap& map) override;

private:
    struct Bounds {
        float viewMin[2], viewMax[2];       // viewport rectangle in the viewport's frame
        float contentMin[2], contentMax[2]; // content rectangle in the same frame
        float unitsPerCanvas[2];            // viewport units per canvas pixel
        bool valid = false;
    };
    Bounds Measure() const;
    // Offset the content needs on an axis to come back inside its range.
    static float CalculateOffset(const Bounds& b, int axis);
    void MoveContent(Vector2 delta); // in the content's parent units
    void EnsureMask();

    WeakRef<RectTransform> m_Content;
    WeakRef<RectTransform> m_Viewport;
    bool m_Horizontal = false;
    bool m_Vertical = true;
    MovementType m_Movement = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_Deceleration = 0.135f;
    float m_Sensitivity = 40.0f;

    bool m_Dragging = false;
    Vector2 m_DragStartPointer; // viewport units
    Vector2 m_DragStartContent; // anchored position
    Vector2 m_Velocity;
    Vector2 m_PreviousPosition;
    bool m_HasPrevious = false;
};

} // namespace Engine
