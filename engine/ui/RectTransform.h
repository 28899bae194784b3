#pragma once
// Where a widget sits in its parent's rectangle, in canvas pixels: the anchored layout of a UI
// element. Every GameObject keeps its own Transform; RectTransform adds the rectangle:
//
//   anchorMin, anchorMax  corners of the anchor box, as fractions of the parent's rectangle
//   sizeDelta             the rectangle's size minus the anchor box's size (the plain size when
//                         both anchors are equal)
//   pivot                 the point of the rectangle (fractions of its size) that the position
//                         and the Transform's scale and angle refer to
//   anchoredPosition      the pivot's offset from the anchor box's reference point; this is the
//                         Transform's local x and y, so position tweens of the Transform move UI
//                         elements as they move anything else
//
// The parent's rectangle is its RectTransform's, or (for a parent without one) the rectangle of
// its own parent, up to the canvas (720 x 1280). Local scale and angle of the Transform scale and
// turn the widget and its children about the pivot.
//
// The canvas-space queries walk up to the canvas each time, so they reflect every change made
// so far in the frame.
#include "engine/core/Vector2.h"
#include "engine/graphics/Rect.h"
#include "engine/scene/Component.h"

namespace Engine {

class RectTransform : public Component {
public:
    RectTransform() { TagKind(kRectTransformKind); }

    // Layout values.
    Vector2 anchorMin() const { return m_AnchorMin; }
    Vector2 anchorMax() const { return m_AnchorMax; }
    Vector2 pivot() const { return m_Pivot; }
    Vector2 sizeDelta() const { return m_SizeDelta; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(Vector2 anchor) { m_AnchorMin = anchor; }
    void SetAnchorMax(Vector2 anchor) { m_AnchorMax = anchor; }
    void SetAnchors(Vector2 min, Vector2 max) { m_AnchorMin = min, m_AnchorMax = max; }
    void SetPivot(Vector2 pivot) { m_Pivot = pivot; }
    void SetSizeDelta(Vector2 delta) { m_SizeDelta = delta; }
    void SetAnchoredPosition(Vector2 position);

    // Shortcuts.
    // Anchored at one point of the parent (anchor, also the pivot), at position from it, of size.
    void Place(Vector2 anchor, Vector2 position, Vector2 size);
    // Fills the parent, inset by the given margins.
    void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
    // Sets the size along the axes whose anchors are equal (the others keep their stretch).
    void SetSize(Vector2 size);

    // Results.
    Rect rect() const; // relative to the pivot, canvas pixels before scale
    Vector2 size() const { return rect().size(); }
    // Corners in canvas space: bottom-left, top-left, top-right, bottom-right. False (and the
    // corners of an empty rectangle) when the object is not under a canvas.
    bool GetCanvasCorners(Vector2 (&corners)[4]) const;
    Vector2 canvasCenter() const;
    Rect canvasBounds() const; // the corners' bounding box

private:
    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_SizeDelta{100.0f, 100.0f};
};
template <> struct ComponentKindOf<RectTransform> {
    static constexpr std::uint8_t value = kRectTransformKind;
};

} // namespace Engine
