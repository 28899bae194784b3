/*
 * Fits a logical surface into the screen, converts points between the two, and keeps the list of
 * enabled canvases. Both conversions use the same scale and centred rectangle, so one undoes the
 * other while the screen keeps its size. OnEnable and OnDisable maintain the shared list, from
 * which GetRootCanvases picks the roots and sorts them into drawing order.
 */
#include "engine/ui/Canvas.h"

#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UILayout.h"

#include <algorithm>

namespace Engine {

namespace {

struct Registry {
    std::vector<Canvas*> enabled;
    long nextSequence = 0;
};

Registry& Canvases() {
    static Registry registry;
    return registry;
}

// The smaller ratio wins, so the surface fits on both axes and the other axis is left with bars.
float FitScale(Vector2 reference) {
    const float sx = static_cast<float>(Screen::width()) / reference.x;
    const float sy = static_cast<float>(Screen::height()) / reference.y;
    return std::min(sx, sy);
}

} // namespace

// The enable number and the built nodes are not copied: the nodes describe the original's widgets,
// and the number is given by OnEnable.
Canvas::Canvas(const Canvas& other)
    : Component(other), m_Reference(other.m_Reference), m_SortingOrder(other.m_SortingOrder) {}

// A size with a zero or negative side is ignored, because FitScale divides by both sides.
void Canvas::SetReferenceResolution(Vector2 size) {
    if (size.x > 0.0f && size.y > 0.0f)
        m_Reference = size;
}

float Canvas::scaleFactor() const {
    return FitScale(m_Reference);
}

float Canvas::canvasScaleFactor() {
    return FitScale({kReferenceWidth, kReferenceHeight});
}

// On a 1080 x 2400 screen a 720 x 1280 canvas scales by min(1.5, 1.875) = 1.5 to 1080 x 1920,
// which leaves 240 pixels below and above, so the result is {0, 240, 1080, 1920}.
Rect Canvas::screenRect() const {
    const float s = scaleFactor();
    const float w = m_Reference.x * s;
    const float h = m_Reference.y * s;
    return {0.5f * (static_cast<float>(Screen::width()) - w),
            0.5f * (static_cast<float>(Screen::height()) - h), w, h};
}

Vector2 Canvas::ScreenToCanvasPoint(Vector2 screenPoint) const {
    const Rect r = screenRect();
    const float s = scaleFactor();
    return {(screenPoint.x - r.x) / s, (screenPoint.y - r.y) / s};
}

Vector2 Canvas::CanvasToScreenPoint(Vector2 canvasPoint) const {
    const Rect r = screenRect();
    const float s = scaleFactor();
    return {r.x + canvasPoint.x * s, r.y + canvasPoint.y * s};
}

bool Canvas::isRootCanvas() const {
    if (gameObject() == nullptr)
        return false;
    for (const Transform* t = transform()->parent(); t != nullptr; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>() != nullptr)
            return false;
    return true;
}

void Canvas::GetRootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* canvas : Canvases().enabled)
        if (canvas->isRootCanvas() && !canvas->IsPendingDestroy())
            out.push_back(canvas);
    // Insertion sort: stable, in place, and the list is short.
    for (std::size_t i = 1; i < out.size(); ++i) {
        // With orders 0, 5, 2 the moving canvas is the 2: the 5 shifts right, the 0 stops the
        // walk, and the result is 0, 2, 5.
        Canvas* moving = out[i];
        std::size_t j = i;
        for (; j > 0; --j) {
            const Canvas* before = out[j - 1];
            if (before->m_SortingOrder < moving->m_SortingOrder ||
                (before->m_SortingOrder == moving->m_SortingOrder &&
                 before->m_EnableSequence < moving->m_EnableSequence))
                break;
            out[j] = out[j - 1];
        }
        out[j] = moving;
    }
}

void Canvas::OnEnable() {
    Registry& r = Canvases();
    // Each enabling takes a new number, so a canvas switched off and on again is drawn above the
    // others of equal sorting order.
    m_EnableSequence = r.nextSequence++;
    r.enabled.push_back(this);
    // The pointer reaches widgets through the event system; make sure it runs.
    EventSystem::Current();
}

void Canvas::OnDisable() {
    auto& list = Canvases().enabled;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

} // namespace Engine
