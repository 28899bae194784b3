/*
 * Draws the caret as a single quad. Populate asks the field whether the caret shows and how far
 * along the line it stands, places a bar in the node's local rectangle by the text's alignment,
 * and maps its corners to target pixels.
 */
#include "engine/ui/InputCaret.h"

#include "engine/graphics/TextStyle.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"

#include <cmath>

namespace Engine {

InputCaret::InputCaret(InputField* field) : m_Field(field) {
    // The caret lies over the text and must not take hits meant for the field.
    SetRaycastTarget(false);
}

void InputCaret::OnCloned(const CloneMap& map) {
    m_Field = map.MapComponent(m_Field.Get());
}

void InputCaret::Populate(UIDrawContext& context) {
    InputField* field = m_Field.Get();
    if (field == nullptr || !field->caretVisible())
        return;
    const Text* text = field->textComponent();
    if (text == nullptr)
        return;
    const Rect& rect = context.node.rect;
    const float fontSize = static_cast<float>(text->fontSize());
    // The caret sits where the one-line text block puts the character after it.
    const float lineWidth = field->displayWidth();
    const float ax = AnchorX(text->alignment());
    const float ay = AnchorY(text->alignment());
    const float x = rect.xMin() + ax * (rect.width - lineWidth) + field->caretOffset();
    const float height = fontSize * 1.25f;
    const float y = rect.yMin() + ay * (rect.height - height);
    const float width = std::max(2.0f, fontSize / 14.0f);
    const Rect bar(x - 0.5f * width, y, width, height);
    const Affine2D& m = context.toTarget;
    const Vector2 corners[4] = {m.Apply(bar.xMin(), bar.yMax()), m.Apply(bar.xMax(), bar.yMax()),
                                m.Apply(bar.xMax(), bar.yMin()), m.Apply(bar.xMin(), bar.yMin())};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The field's caret colour replaces this widget's own colour and tint, so the node's opacity
    // is applied here.
    const Color c = field->caretColor();
    context.list.AddQuad(nullptr, corners, uvs, Color32::From(c.WithAlpha(c.a * context.node.alpha)));
}

} // namespace Engine
