#pragma once
// The three boxes that drop onto the board, drawn as icons in a three-quarter front view so that
// they read at a glance on the top-down board: the touch box (a taped cardboard crate with a
// question mark, from the HUD's box button), the reward box (a purple gift with a gold ribbon,
// from bonuses, missions and the wheel) and the shop box (a blue steel case with a gold cart
// emblem, bought in the shop). Transparent background, square picture.
#include "engine/render/Image.h"

class BoxArt {
public:
    enum class Kind { Random, Reward, Shop }; // same order as the box identifiers of the board

    static constexpr int kDefaultSize = 160;

    static Engine::Image Render(Kind kind, int size = kDefaultSize);
};
