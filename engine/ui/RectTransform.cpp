/*
 * Turns anchored layout values into rectangles and back. Anchors, pivot and size delta are stored
 * here, while the position lives in the x and y of the object's Transform. The result queries
 * resolve the layout afresh through UILayout and have a fallback for objects it cannot resolve.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UILayout.h"

namespace Engine {

Vector2 RectTransform::anchoredPosition() const {
    if (gameObject() == nullptr)
        return {};
    const Vector3 p = transform()->localPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    if (gameObject() == nullptr)
        return;
    const Vector3 p = transform()->localPosition();
    // Local z is carried over, since an anchored position covers only x and y.
    transform()->SetLocalPosition(Vector3(position.x, position.y, p.z));
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
    m_AnchorMin = m_AnchorMax = m_Pivot = anchor;
    m_SizeDelta = size;
    SetAnchoredPosition(position);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    m_AnchorMin = {0.0f, 0.0f};
    m_AnchorMax = {1.0f, 1.0f};
    // The anchor box is the whole parent, so the margins count as negative size: in a parent 400
    // wide, left 10 and right 30 give -40, a width of 360, with the pivot 10 left of the centre.
    m_SizeDelta = {-(left + right), -(bottom + top)};
    // With the pivot in the middle the offset is half the difference of the opposite margins.
    m_Pivot = {0.5f, 0.5f};
    SetAnchoredPosition({0.5f * (left - right), 0.5f * (bottom - top)});
}

void RectTransform::SetSize(Vector2 size) {
    // On a stretched axis m_SizeDelta is relative to the parent's size, so writing a plain size
    // there would be wrong.
    if (m_AnchorMin.x == m_AnchorMax.x)
        m_SizeDelta.x = size.x;
    if (m_AnchorMin.y == m_AnchorMax.y)
        m_SizeDelta.y = size.y;
}

Rect RectTransform::rect() const {
    UINode node;
    if (gameObject() != nullptr && UILayout::Resolve(*gameObject(), node))
        return node.rect;
    // Not under a canvas: the size is what the anchors alone cannot give.
    return Rect(-m_Pivot.x * m_SizeDelta.x, -m_Pivot.y * m_SizeDelta.y, m_SizeDelta.x, m_SizeDelta.y);
}

bool RectTransform::GetCanvasCorners(Vector2 (&corners)[4]) const {
    UINode node;
    if (gameObject() == nullptr || !UILayout::Resolve(*gameObject(), node)) {
        for (Vector2& c : corners)
            c = {};
        return false;
    }
    const Rect& r = node.rect;
    corners[0] = node.toCanvas.Apply(r.xMin(), r.yMin());
    corners[1] = node.toCanvas.Apply(r.xMin(), r.yMax());
    corners[2] = node.toCanvas.Apply(r.xMax(), r.yMax());
    corners[3] = node.toCanvas.Apply(r.xMax(), r.yMin());
    return true;
}

Vector2 RectTransform::canvasCenter() const {
    UINode node;
    if (gameObject() == nullptr || !UILayout::Resolve(*gameObject(), node))
        return {};
    return node.toCanvas.Apply(node.rect.center());
}

Rect RectTransform::canvasBounds() const {
    UINode node;
    if (gameObject() == nullptr || !UILayout::Resolve(*gameObject(), node))
        return {};
    return UILayout::CanvasBounds(node);
}

} // namespace Engine
