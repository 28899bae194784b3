#pragma once
// The parking board around the cars: the empty cell (a parking bay), the racing marker shown in a
// cell whose car is out on the track, the glowing outline of a merge target, the slot indicators
// beside the race line (lit = a racer uses the place) and the scene's background. Cell-sized
// pictures are square and share the board's corner radius, so outline and cell line up when
// drawn at the same size and place.
#include "engine/render/Image.h"

class BoardArt {
public:
    static constexpr int kCellSize = 176;
    static constexpr int kSlotSize = 56;

    // Cell pictures (size × size)
    static Engine::Image Cell(int size = kCellSize);
    static Engine::Image RacingMarker(int size = kCellSize);
    static Engine::Image MergeOutline(int size = kCellSize);

    // Race-line slot indicators (size × size)
    static Engine::Image Slot(bool lit, int size = kSlotSize);

    // Full-screen backdrop behind board and HUD.
    static Engine::Image Background(int width = 720, int height = 1280);
};
