#pragma once
// A line of world-space text shown by the board (the slot count next to the race line, the
// payout rising from the finish), sized by the height of its letters in world units. Setting
// the text it already shows changes nothing, so the rasterised picture is kept; a short text
// is stored without allocation.
#include "engine/graphics/TextMesh.h"

#include <string>
#include <string_view>

class TextView : public Engine::TextMesh {
public:
    TextView() = default;
    explicit TextView(float characterSize, int sortingOrder = 0);
    TextView(const TextView&) = default;

    void SetText(std::string_view text);
    // Letter height in world units (the font size over the pixels per unit).
    float characterSize() const { return static_cast<float>(fontSize()) / pixelsPerUnit(); }
};
