/*
 * Computes the colour a widget is drawn with, as floats and as a Color32, and looks up the
 * RectTransform beside it.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace Engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Color Graphic::DrawColorF(const UIDrawContext& context) const {
    // Only alpha takes the node's opacity: 0.8 own, 0.5 tint and 0.5 node alpha give 0.2.
    return Color(m_Color.r * m_StateTint.r, m_Color.g * m_StateTint.g, m_Color.b * m_StateTint.b,
                 m_Color.a * m_StateTint.a * context.node.alpha);
}

Color32 Graphic::DrawColor(const UIDrawContext& context) const {
    return Color32::From(DrawColorF(context));
}

} // namespace Engine
