#pragma once
// The base of every UI widget that draws (images, text): a colour, whether the pointer can hit
// it, and the drawing hook the composer calls in hierarchy order. The final colour is the
// widget's colour times the tint of its interaction state (set by a Selectable that targets it)
// with the opacity of the canvas groups above it; colour and fade tweens act on the widget's own
// colour, so a tween and a pressed look never fight.
//
// Hit testing: a widget with raycastTarget set is hit by the pointer inside its rectangle (and
// inside any mask above it), whatever its opacity: an invisible full-screen image still blocks
// the board, as a modal cover must.
#include "engine/anim/IColorTarget.h"
#include "engine/graphics/Affine2D.h"
#include "engine/graphics/DrawList.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

class RectTransform;
struct UINode;

struct UIDrawContext {
    DrawList& list;
    const UINode& node;
    Affine2D toTarget; // node's local frame -> target pixels
    float rasterScale; // target pixels per canvas pixel (text rasterises at this scale)
};

class Graphic : public Component, public IColorTarget {
public:
    // Look.
    const Color& color() const { return m_Color; }
    void SetColor(const Color& color) { m_Color = color; }
    const Color& stateTint() const { return m_StateTint; }
    void SetStateTint(const Color& tint) { m_StateTint = tint; }

    // Pointer.
    bool raycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool target) { m_RaycastTarget = target; }
    // Whether a point of the widget's local frame hits it (default: inside its rectangle).
    virtual bool HitTest(Vector2 localPoint, const Rect& localRect) const {
        return localRect.Contains(localPoint);
    }

    // The RectTransform of its object, or nullptr.
    RectTransform* rectTransform() const;

    // IColorTarget.
    Color GetTweenColor() const override { return m_Color; }
    void SetTweenColor(const Color& color) override { m_Color = color; }

    // Composer side.
    virtual void Populate(UIDrawContext& context) = 0;

protected:
    Graphic() { TagKind(kGraphicKind); }
    Graphic(const Graphic&) = default;
    // The colour to draw with: own colour x state tint, alpha x canvas groups.
    Color32 DrawColor(const UIDrawContext& context) const;
    Color DrawColorF(const UIDrawContext& context) const;

private:
    Color m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    Color m_StateTint{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_RaycastTarget = true;
};

} // namespace Engine
