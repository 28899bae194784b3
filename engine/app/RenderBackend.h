#pragma once
// The seam between the frame loop and the platform's window. EngineLoop calls PumpEvents at the
// start of every frame (the back end feeds Input's injection API, asks for pause or quit
// through EngineLoop) and Render at the end, after the frame's logic and destruction. The SDL
// back end draws the loaded scenes and presents; NullRenderBackend is the headless one.
//
// Screen coordinates handed to Input are pixels with the origin at the bottom-left corner and y
// up (a window back end flips its top-left y).
namespace Engine {

class EngineLoop;

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    // Platform events of this frame (input, focus, close button).
    virtual void PumpEvents(EngineLoop& loop) { (void)loop; }
    // Draws the frame.
    virtual void Render() = 0;
};

class NullRenderBackend final : public IRenderBackend {
public:
    void Render() override { ++m_Frames; }
    int renderedFrames() const { return m_Frames; }

private:
    int m_Frames = 0;
};

} // namespace Engine
