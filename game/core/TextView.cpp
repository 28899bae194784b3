/*
 * Sizes board text in world units and skips updates that change nothing.
 */
#include "game/core/TextView.h"

#include <cmath>

TextView::TextView(float characterSize, int sortingOrder) {
    // Rounded to a whole font size, so characterSize() can differ slightly from the requested
    // height.
    SetFontSize(static_cast<int>(std::lround(characterSize * pixelsPerUnit())));
    SetFontStyle(Engine::FontStyle::Bold);
    SetSortingOrder(sortingOrder);
}

void TextView::SetText(std::string_view text) {
    if (text != this->text())
        TextMesh::SetText(std::string(text));
}
