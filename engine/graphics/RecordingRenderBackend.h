#pragma once
// A headless back end that still composes every frame: the loaded scenes become a DrawList as
// they would for the window, only nothing is shown. Tests and headless checks read the last
// frame to see what would be drawn, in which order, and how much text was rasterised;
// NullRenderBackend skips composing altogether and is the cheaper choice for plain headless runs.
#include "engine/app/RenderBackend.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/FrameComposer.h"

namespace Engine {

class RecordingRenderBackend final : public IRenderBackend {
public:
    // The target size; 0 uses the Screen's size at each frame.
    explicit RecordingRenderBackend(int targetWidth = 0, int targetHeight = 0)
        : m_Width(targetWidth), m_Height(targetHeight) {}

    void Render() override;

    const DrawList& lastFrame() const { return m_List; }
    const FrameComposer& composer() const { return m_Composer; }
    int renderedFrames() const { return m_Frames; }

private:
    int m_Width;
    int m_Height;
    FrameComposer m_Composer;
    DrawList m_List;
    int m_Frames = 0;
};

} // namespace Engine
