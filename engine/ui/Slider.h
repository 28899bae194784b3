#pragma once
// A value between minValue and maxValue set by dragging along the widget: the fill rectangle
// stretches from the start to the value, the handle sits on it. Pressing anywhere on the slider
// jumps to that point and dragging follows the pointer (the slider keeps the drag even inside a
// scrolled list). wholeNumbers rounds the value. onValueChanged hears every change of value;
// SetValueWithoutNotify does not tell it.
//
// The track is the fill rectangle's parent (the "fill area") when there is a fill, else the
// slider's own rectangle; the fill and handle anchors are set from the value.
#include "engine/core/MulticastDelegate.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;
    Slider(const Slider& other);

    // Range and value.
    float minValue() const { return m_Min; }
    float maxValue() const { return m_Max; }
    void SetRange(float minValue, float maxValue);
    bool wholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool whole);
    float value() const { return m_Value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    // Parts.
    Direction direction() const { return m_Direction; }
    void SetDirection(Direction direction);
    RectTransform* fillRect() const { return m_Fill.Get(); }
    void SetFillRect(RectTransform* fill);
    RectTransform* handleRect() const { return m_Handle.Get(); }
    void SetHandleRect(RectTransform* handle);

    MulticastDelegate<void(float)> onValueChanged;

    // Pointer.
    void OnPointerDown(const PointerEvent& event) override;
    bool DragsFromPress() const override { return true; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override { (void)event; }

    void Awake() override;
    void OnCloned(const CloneMap& map) override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vector2 canvasPoint);
    bool horizontal() const {
        return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft;
    }
    bool reversed() const {
        return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom;
    }

    float m_Min = 0.0f;
    float m_Max = 1.0f;
    float m_Value = 0.0f;
    bool m_WholeNumbers = false;
    Direction m_Direction = Direction::LeftToRight;
    WeakRef<RectTransform> m_Fill;
    WeakRef<RectTransform> m_Handle;
};

} // namespace Engine
