#pragma once
// Turns the loaded scenes into one frame's DrawList: first the world through the main camera
// (every enabled Renderer of an active object, in the order Renderer.h defines), then every root
// Canvas in ascending sortingOrder, each in hierarchy order with its masks as clip rectangles.
// Without a main camera the world is skipped; without canvases there is no UI.
//
// The target is the screen (Screen::width x height) stretched onto targetWidth x
// targetHeight pixels; the window back end passes the screen's own size.
//
// Memory: the composer's lists are kept between frames, so a steady frame allocates nothing
// (text is rasterised only when it changes, see TextCache).
#include "engine/graphics/DrawList.h"

#include <vector>

namespace Engine {

class Canvas;
class Renderer;

class FrameComposer {
public:
    void Compose(DrawList& list, int targetWidth, int targetHeight);

    // What the last Compose drew (tests, measurements).
    int worldRendererCount() const { return static_cast<int>(m_World.size()); }
    int canvasCount() const { return static_cast<int>(m_Canvases.size()); }

private:
    struct Entry {
        Renderer* renderer;
        int layer;
        int order;
        float z;
        int sequence;
    };

    void ComposeWorld(DrawList& list, int targetWidth, int targetHeight);
    void ComposeCanvas(DrawList& list, Canvas& canvas, int targetWidth, int targetHeight);

    std::vector<Entry> m_World;
    std::vector<Canvas*> m_Canvases;
};

} // namespace Engine
