#pragma once
// The race circuit seen from above, for the top part of the 720 × 1280 portrait screen: a
// stadium-shaped oval (two straights joined by half circles) of asphalt with red-and-white kerbs,
// lawn, infield trees, the race line's pad and a grandstand. The start and finish markers are separate
// sprites so the scene can place and animate them; they are drawn upright for a straight running left-right.
//
// CentreLine gives the racing line of the same geometry, so waypoints and picture agree.
#include "engine/render/Image.h"
#include "engine/render/VectorCanvas.h"

#include <vector>

class TrackArt {
public:
    static constexpr int kWidth = 720;
    static constexpr int kHeight = 560;
    // The race line's pad at the centre of the infield, pixels of the kWidth x kHeight picture
    // (100 to the world unit).
    static constexpr double kLinePadWidth = 390.0;
    static constexpr double kLinePadHeight = 52.0;

    // Geometry of the oval in a width × height picture, pixels.
    struct Layout {
        double cx = 0, cy = 0;   // centre of the oval
        double halfStraight = 0; // half length of each straight
        double radius = 0;       // radius of the racing line in the bends
        double halfBand = 0;     // half width of the asphalt band
    };
    static Layout LayoutFor(int width, int height);
    // count points evenly spaced along the racing line, clockwise on screen, starting at the
    // middle of the bottom straight (where the start marker stands).
    static std::vector<Engine::Point> CentreLine(int width, int height, int count);

    // Pictures
    static Engine::Image Track(int width = kWidth, int height = kHeight);
    static Engine::Image StartMarker(int width = 40, int height = 96);
    static Engine::Image FinishMarker(int width = 40, int height = 96);
};
