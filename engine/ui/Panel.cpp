/*
 * Sets a panel up as a translucent black cover or a sliced sprite and, on waking, stretches it
 * over its parent, adding a RectTransform if needed.
 */
#include "engine/ui/Panel.h"

#include "engine/ui/RectTransform.h"

namespace Engine {

Panel::Panel() {
    SetColor(Color(0.0f, 0.0f, 0.0f, 0.6f));
}

Panel::Panel(const Sprite* sprite) : UIImage(sprite, Type::Sliced) {}

void Panel::Awake() {
    if (!m_FillParent)
        return;
    RectTransform* rt = rectTransform();
    if (rt == nullptr)
        rt = gameObject()->AddComponent<RectTransform>();
    if (rt != nullptr)
        rt->Stretch();
}

} // namespace Engine
