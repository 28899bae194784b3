/*
 * Keeps a number inside a range and mirrors it in the anchors of a fill and a handle. Value
 * setters, range changes and pointer positions all end in Set, which limits and rounds the value,
 * updates the look and then notifies. SetFromPointer turns a canvas point into a fraction of the
 * track; UpdateVisuals goes the other way, from value to anchors, and both flip the fraction when
 * the direction is reversed.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Slider::Slider(const Slider& other)
    : Selectable(other), m_Min(other.m_Min), m_Max(other.m_Max), m_Value(other.m_Value),
      m_WholeNumbers(other.m_WholeNumbers), m_Direction(other.m_Direction), m_Fill(other.m_Fill),
      m_Handle(other.m_Handle) {}

void Slider::SetRange(float minValue, float maxValue) {
    m_Min = minValue;
    // std::clamp in Set needs ordered bounds, so SetRange(5, 2) becomes 5 to 5, where
    // normalizedValue returns 0 instead of dividing by zero.
    m_Max = std::max(minValue, maxValue);
    Set(m_Value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    m_WholeNumbers = whole;
    Set(m_Value, true);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::normalizedValue() const {
    return m_Max > m_Min ? (m_Value - m_Min) / (m_Max - m_Min) : 0.0f;
}

void Slider::SetNormalizedValue(float normalized) {
    Set(m_Min + std::clamp(normalized, 0.0f, 1.0f) * (m_Max - m_Min), true);
}

void Slider::SetDirection(Direction direction) {
    m_Direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
    m_Fill = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    m_Handle = handle;
    UpdateVisuals();
}

void Slider::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    m_Fill = map.MapComponent(m_Fill.Get());
    m_Handle = map.MapComponent(m_Handle.Get());
}

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Slider::Set(float value, bool notify) {
    // NaN and both infinities become m_Min; a NaN would otherwise pass through std::clamp and
    // count as a change on every call.
    float clamped = std::clamp(std::isfinite(value) ? value : m_Min, m_Min, m_Max);
    if (m_WholeNumbers)
        clamped = std::round(clamped);
    const bool changed = clamped != m_Value;
    m_Value = clamped;
    // Needed even when the value stays, since a new range moves the fraction: 5 sits at 0.5 in
    // 0..10 but at 0.25 in 0..20. Listeners run afterwards and find the new value and anchors in
    // place.
    UpdateVisuals();
    if (changed && notify)
        onValueChanged.Invoke(m_Value);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int axis = horizontal() ? 0 : 1;
    if (RectTransform* fill = m_Fill.Get()) {
        Vector2 amin{0.0f, 0.0f};
        Vector2 amax{1.0f, 1.0f};
        float& lo = axis == 0 ? amin.x : amin.y;
        float& hi = axis == 0 ? amax.x : amax.y;
        // With n = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
        if (reversed())
            lo = 1.0f - n;
        else
            hi = n;
        fill->SetAnchors(amin, amax);
    }
    if (RectTransform* handle = m_Handle.Get()) {
        Vector2 amin{0.0f, 0.0f};
        Vector2 amax{1.0f, 1.0f};
        const float at = reversed() ? 1.0f - n : n;
        (axis == 0 ? amin.x : amin.y) = at;
        (axis == 0 ? amax.x : amax.y) = at;
        handle->SetAnchors(amin, amax);
    }
}

void Slider::SetFromPointer(Vector2 canvasPoint) {
    // The track: the fill's parent, or the slider itself.
    const GameObject* track = gameObject();
    // The fill's own rectangle changes with the value, so its parent serves as the measure.
    if (RectTransform* fill = m_Fill.Get())
        if (Transform* parent = fill->transform()->parent())
            track = parent->gameObject();
    UINode node;
    if (!UILayout::Resolve(*track, node))
        return;
    const Vector2 local = UILayout::ToLocal(node, canvasPoint);
    const float length = horizontal() ? node.rect.width : node.rect.height;
    if (!(length > 0.0f))
        return;
    // With xMin -100, width 200 and local.x 50, n is 0.75, which a reversed slider turns into
    // 0.25.
    float n = horizontal() ? (local.x - node.rect.xMin()) / length : (local.y - node.rect.yMin()) / length;
    n = std::clamp(n, 0.0f, 1.0f);
    if (reversed())
        n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable())
        SetFromPointer(event.position);
}

void Slider::OnBeginDrag(const PointerEvent& event) {
    if (IsInteractable())
        SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (IsInteractable())
        SetFromPointer(event.position);
}

} // namespace Engine
