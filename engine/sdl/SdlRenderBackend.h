#pragma once
// The window back end: an SDL2 window titled "Merge Rally" with an SDL_Renderer, the game's
// portrait canvas fitted inside it (bars where the window's aspect differs), the mouse as the
// primary pointer, the keyboard and text input for the UI, and the window's life mapped onto
// the engine loop.
//
// Drawing: each frame the composer turns the loaded scenes into a DrawList (world through the
// main camera, then the canvases) in the pixels of the viewport (the letterboxed area), which is
// replayed with one SDL_RenderGeometry call per batch. Textures are uploaded the first time a
// sprite or text is drawn and again only when its pixels change; straight alpha with the colour
// bled into transparent edges, so linear filtering leaves no dark fringes on any renderer.
//
// Screen: the viewport is the Screen (Screen::SetResolution follows the window's size), so
// Camera conversions, the canvas scale factor and pointer positions all refer to it. Window
// coordinates of the mouse are converted to screen pixels (origin bottom-left, y up).
//
// Events: the close button and the platform's quit ask the loop to quit (its shutdown commits
// the store); minimising or the app going to the background pauses the loop and the audio, and
// coming back resumes them; losing focus pauses only with pauseOnFocusLoss. The platform's text
// input is opened while the UI has a text field selected.
//
// Renderers: accelerated with vsync where there is one; the software renderer otherwise and
// always under SDL_VIDEODRIVER=offscreen or dummy, so headless machines can draw and take
// screenshots. Frame pacing is the loop's (RunRealtime sleeps to the target rate; vsync may
// block in present as well): there is no busy wait.
#include "engine/app/RenderBackend.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/FrameComposer.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/Texture.h"
#include "engine/render/Color.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace Engine {

struct SdlWindowOptions {
    std::string title = "Merge Rally";
    int width = 540; // window size in the desktop's points
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;           // no window on the desktop (tests, screenshots)
    bool softwareRenderer = false; // forced under the offscreen and dummy drivers
    // Without a display (no DISPLAY or WAYLAND_DISPLAY, no SDL_VIDEODRIVER chosen) use SDL's
    // offscreen driver instead of failing: screenshots of headless runs.
    bool offscreenWithoutDisplay = false;
    bool pauseOnFocusLoss = false;
    int canvasWidth = 720; // aspect of the letterboxed area
    int canvasHeight = 1280;
    Color clearColor{0.12f, 0.14f, 0.2f, 1.0f}; // behind the world
    Color barColor{0.0f, 0.0f, 0.0f, 1.0f};     // the letterbox bars
};

class SdlRenderBackend final : public IRenderBackend, public ITextureDevice {
public:
    // Opens the window; nullptr (with the reason in error) when SDL cannot make one.
    static std::unique_ptr<SdlRenderBackend> Create(const SdlWindowOptions& options = {},
                                                    std::string* error = nullptr);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    // IRenderBackend.
    void PumpEvents(EngineLoop& loop) override;
    void Render() override;

    // Draws the scenes as they are now and writes the viewport to a PNG file (not shown on
    // the window); false when drawing, reading or writing failed.
    bool Screenshot(const std::string& path);
    // The same picture into an Image (opaque pixels).
    bool ReadPixels(Image& out);

    // State.
    const DrawList& lastFrame() const { return m_List; }
    Rect viewport() const; // in output pixels of the window
    bool isSoftware() const { return m_Software; }
    const std::string& rendererName() const { return m_RendererName; }
    int renderedFrames() const { return m_Frames; }
    int textureCount() const { return static_cast<int>(m_Textures.size()); }
    int textureUploads() const { return m_Uploads; }
    void SetClearColor(const Color& color) { m_Options.clearColor = color; }

    // ITextureDevice.
    void OnTextureReleased(std::uint64_t textureId) override;

private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        std::uint32_t version = 0;
        int width = 0;
        int height = 0;
        bool opaque = false;  // every pixel fully covered
        bool blending = true; // the blend mode set on the texture
    };

    SdlRenderBackend() = default;
    bool Open(const SdlWindowOptions& options, std::string* error);
    void UpdateViewport();
    void DrawFrame();
    SDL_Texture* TextureFor(const Texture& texture);
    void HandleEvent(const SDL_Event& event, EngineLoop& loop);
    void SetBackground(EngineLoop& loop, bool background);
    Vector2 ToScreen(int windowX, int windowY) const;
    void SyncTextInput();

    SdlWindowOptions m_Options;
    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    bool m_Software = false;
    std::string m_RendererName;
    int m_ViewX = 0, m_ViewY = 0, m_ViewW = 1, m_ViewH = 1; // output pixels
    FrameComposer m_Composer;
    DrawList m_List;
    std::unordered_map<std::uint64_t, Uploaded> m_Textures;
    std::vector<std::uint8_t> m_Scratch; // upload conversion, reused
    std::vector<DrawVertex> m_Snapped;   // the frame's vertices on whole pixels (software renderer)
    int m_Frames = 0;
    int m_Uploads = 0;
    bool m_Minimised = false;
    bool m_Background = false; // paused by this back end
    bool m_PointerDown = false;
    Vector2 m_LastPointer;
    bool m_TextInput = false;
    int m_SleepSetting = -100;
};

} // namespace Engine
