#pragma once
// The root of a UI: a logical portrait surface of 720 x 1280 canvas pixels (the reference
// resolution) that is fitted into the screen whole and centred, keeping its aspect, so any
// screen shows all of it (letterboxing where the aspects differ). Canvas space has its origin at
// the bottom-left corner and y up, like screen space.
//
// scaleFactor is screen pixels per canvas pixel: a rectangle of the canvas times scaleFactor is
// its size on the screen (the feed-ad panel height in pixels, for one). The static
// canvasScaleFactor gives the same for the default reference resolution without a canvas.
//
// Everything below the canvas's object is UI: widgets with RectTransforms laid out inside it,
// drawn after the world in hierarchy order (later siblings on top), and hit by the pointer
// top-most first (EventSystem). Several canvases draw in ascending sortingOrder (then the order
// they were enabled); a canvas below another canvas is part of that one. The canvas object's own
// Transform is not used: the canvas is always the screen.
#include "engine/core/Vector2.h"
#include "engine/graphics/Rect.h"
#include "engine/scene/Component.h"
#include "engine/ui/UILayout.h"

#include <vector>

namespace Engine {

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 720.0f;
    static constexpr float kReferenceHeight = 1280.0f;

    Canvas() { TagKind(kCanvasKind); }
    Canvas(const Canvas& other);

    // Logical size and order.
    Vector2 referenceResolution() const { return m_Reference; }
    void SetReferenceResolution(Vector2 size);
    Rect rect() const { return {0.0f, 0.0f, m_Reference.x, m_Reference.y}; }
    int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    // Fit on the screen (Screen::width/height).
    float scaleFactor() const;
    Rect screenRect() const; // where the canvas lies on the screen, screen pixels
    Vector2 ScreenToCanvasPoint(Vector2 screenPoint) const;
    Vector2 CanvasToScreenPoint(Vector2 canvasPoint) const;
    // Screen pixels per canvas pixel for the default 720 x 1280 reference.
    static float canvasScaleFactor();

    // Canvases that are enabled, roots only (not inside another canvas), in drawing order.
    static void GetRootCanvases(std::vector<Canvas*>& out);
    bool isRootCanvas() const;

    // The layout of this canvas as last built (engine side: composer, event system).
    std::vector<UINode>& nodes() { return m_Nodes; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 m_Reference{kReferenceWidth, kReferenceHeight};
    int m_SortingOrder = 0;
    long m_EnableSequence = 0;
    std::vector<UINode> m_Nodes;
};
template <> struct ComponentKindOf<Canvas> { static constexpr std::uint8_t value = kCanvasKind; };

} // namespace Engine
