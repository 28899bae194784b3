/*
 * Draws the loaded scenes through SDL2 and feeds window, mouse and keyboard events to the engine.
 * Opening sets up window, renderer and texture device in that order, and the destructor takes them
 * down in reverse. Rendering, reading pixels and taking screenshots share one drawing routine,
 * which refreshes the viewport, composes the draw list and replays its batches, uploading textures
 * as they are met. The viewport ties output to input: it sizes the composed frame and also
 * converts mouse positions, so it must be current before either is used. Pausing, text input and
 * the screen saver each keep the last state applied, so SDL and the loop are called on changes
 * only.
 */
#include "engine/sdl/SdlRenderBackend.h"

#include "engine/app/EngineLoop.h"
#include "engine/audio/AudioBackend.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/log/Debug.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIInput.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace Engine {

namespace {

// An SDL stream that appends to a byte vector (SDL has fixed-size memory streams only).
SDL_RWops* OpenMemorySink(std::vector<unsigned char>& bytes) {
    // The stream keeps a bare pointer to the vector, so the vector must outlive it. Vector and
    // position live in the two user pointers of the stream, because the callbacks are captureless
    // lambdas that can reach nothing else.
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr)
        return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    stream->hidden.unknown.data2 = nullptr; // the write position, as an integer
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1)->size());
    };
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        auto* data = static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1);
        const auto here = static_cast<Sint64>(reinterpret_cast<std::uintptr_t>(self->hidden.unknown.data2));
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? here
                                                    : static_cast<Sint64>(data->size());
        // The target may lie past the end; only a negative one is refused. Nothing grows here: the
        // next write fills the gap with zeros through resize.
        const Sint64 target = base + offset;
        if (target < 0)
            return -1;
        self->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<std::uintptr_t>(target));
        return target;
    };
    // Reports zero objects read: the sink is for writing only.
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* from, size_t size, size_t count) -> size_t {
        auto* data = static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1);
        const auto here = reinterpret_cast<std::uintptr_t>(self->hidden.unknown.data2);
        const std::size_t bytes = size * count;
        // Grows only by what reaches past the end, so seeking back and writing overwrites in
        // place. With 10 bytes held and the position at 8, writing 4 gives a size of 12.
        if (data->size() < here + bytes)
            data->resize(here + bytes);
        std::memcpy(data->data() + here, from, bytes);
        self->hidden.unknown.data2 = reinterpret_cast<void*>(here + bytes);
        // SDL expects the number of objects written, not bytes.
        return count;
    };
    // Frees the stream alone; the vector and its bytes stay with the caller.
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

// DrawFrame hands the vertex array to SDL by reinterpret_cast, without converting it. A change to
// either layout must therefore stop the build here instead of garbling the picture.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex), "DrawVertex must match SDL_Vertex");
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color), "colour offset");
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord), "texture coordinate offset");

// Clamps before scaling, so values outside 0 to 1 cannot wrap around in the byte; 0.5 gives 127.5,
// which rounds to 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The current driver is null until the video subsystem is up, so this gives a useful answer only
// after SDL_InitSubSystem.
bool SoftwareDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Straight RGBA bytes of a premultiplied image, with the colour of every transparent pixel
// taken from a visible neighbour: linear filtering then blends edges towards the edge's own
// colour instead of towards black.
void StraightWithBleed(const Image& image, std::vector<std::uint8_t>& out) {
    // Two passes: the first undoes the premultiplication, the second fills in the colour of
    // transparent pixels. The second needs the first to be complete, since it also copies from
    // neighbours to the right and below.
    const int w = image.Width();
    const int h = image.Height();
    out.resize(static_cast<std::size_t>(w) * h * 4);
    const std::uint32_t* src = image.Pixels().data();
    for (int i = 0; i < w * h; ++i) {
        const std::uint32_t p = src[i];
        const std::uint32_t a = p >> 24;
        std::uint8_t* d = &out[static_cast<std::size_t>(i) * 4];
        // Zero alpha has no colour to recover and would divide by zero below.
        if (a == 0) {
            d[0] = d[1] = d[2] = d[3] = 0;
            continue;
        }
        // Divides by alpha with rounding to nearest: red 64 at alpha 128 gives (64 * 255 + 64) /
        // 128 = 128. The cap at 255 catches a channel larger than its alpha, which would otherwise
        // wrap in the byte.
        d[0] =
            static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (((p >> 16) & 0xFF) * 255 + a / 2) / a));
        d[1] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (((p >> 8) & 0xFF) * 255 + a / 2) / a));
        d[2] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, ((p & 0xFF) * 255 + a / 2) / a));
        d[3] = static_cast<std::uint8_t>(a);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* d = &out[(static_cast<std::size_t>(y) * w + x) * 4];
            // Visibility is tested on the source, not on the output, so a pixel that has just been
            // filled never serves as a neighbour. The bleed is thus one pixel wide and does not
            // spread along the scan direction.
            if (src[static_cast<std::size_t>(y) * w + x] >> 24 != 0)
                continue;
            const int nx[4] = {x - 1, x + 1, x, x};
            const int ny[4] = {y, y, y - 1, y + 1};
            // The first visible neighbour wins, in the order left, right, above, below. Diagonals
            // are not looked at; a pixel with no visible neighbour stays black.
            for (int k = 0; k < 4; ++k) {
                if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h)
                    continue;
                const std::size_t n = static_cast<std::size_t>(ny[k]) * w + nx[k];
                if (src[n] >> 24 == 0)
                    continue;
                const std::uint8_t* s = &out[n * 4];
                // Alpha is left at 0: the pixel stays invisible and only lends its colour to
                // filtering.
                d[0] = s[0], d[1] = s[1], d[2] = s[2];
                break;
            }
        }
}

} // namespace

// A failed Open leaves window and renderer null, so the destructor that runs here does not shut
// the video subsystem down a second time.
std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Create(const SdlWindowOptions& options,
                                                           std::string* error) {
    std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend());
    if (!backend->Open(options, error))
        return nullptr;
    return backend;
}

bool SdlRenderBackend::Open(const SdlWindowOptions& options, std::string* error) {
    m_Options = options;
    auto fail = [error](const std::string& what) {
        if (error != nullptr)
            *error = what + ": " + SDL_GetError();
        return false;
    };
    // SDL reads this hint when a texture is created, so it has to be set before the first upload;
    // "1" asks for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // The driver is picked during initialisation, so the hint must come first. An explicit
    // SDL_VIDEODRIVER keeps priority.
    if (options.offscreenWithoutDisplay && std::getenv("DISPLAY") == nullptr &&
        std::getenv("WAYLAND_DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail("video");
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    m_Window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, options.width), std::max(1, options.height), flags);
    if (m_Window == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail("window");
    }
    // Asked only now because the driver in use is known only after initialisation.
    m_Software = options.softwareRenderer || SoftwareDriver();
    // A software renderer draws into the window's own surface; without this SDL may present
    // that surface through an OpenGL texture (Mesa's JIT on a headless machine).
    if (m_Software)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!m_Software)
        m_Renderer = SDL_CreateRenderer(
            m_Window, -1, SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    // Reached with no renderer in two cases: software was chosen above, or the accelerated one
    // could not be made.
    if (m_Renderer == nullptr) {
        m_Software = true;
        m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (m_Renderer == nullptr) {
        // The message is built before the clean-up calls, which could replace SDL's error text.
        const bool failed = fail("renderer");
        SDL_DestroyWindow(m_Window);
        m_Window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return failed;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_Renderer, &info) == 0) {
        m_RendererName = info.name != nullptr ? info.name : "";
        // The renderer's own flags count too, since DrawFrame relies on m_Software to decide
        // whether vertices are snapped.
        m_Software = m_Software || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    // Batches without a texture take their blend mode from the renderer, so translucent plain
    // shapes depend on this.
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    // Desktop SDL opens text input at start; the UI opens it when a field is selected.
    SDL_StopTextInput();
    // Registered only once nothing can fail any more, so a back end that did not open is never the
    // texture device.
    Texture::SetDevice(this);
    // Gives Screen a resolution before the first frame or pointer event needs it.
    UpdateViewport();
    return true;
}

SdlRenderBackend::~SdlRenderBackend() {
    // Detaches first, so that textures released later do not call into a destroyed object. The
    // comparison leaves the registration alone if another device has taken over.
    if (Texture::device() == this)
        Texture::SetDevice(nullptr);
    // Textures go before the renderer: SDL_DestroyRenderer frees the textures that belong to it,
    // which would leave these pointers dangling.
    for (auto& entry : m_Textures)
        SDL_DestroyTexture(entry.second.texture);
    m_Textures.clear();
    if (m_Renderer != nullptr)
        SDL_DestroyRenderer(m_Renderer);
    if (m_Window != nullptr)
        SDL_DestroyWindow(m_Window);
    // Balances the SDL_InitSubSystem of a successful Open.
    if (m_Window != nullptr || m_Renderer != nullptr)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Rect SdlRenderBackend::viewport() const {
    return {static_cast<float>(m_ViewX), static_cast<float>(m_ViewY), static_cast<float>(m_ViewW),
            static_cast<float>(m_ViewH)};
}

void SdlRenderBackend::UpdateViewport() {
    int ow = 0;
    int oh = 0;
    // Without a usable output size the previous viewport stays in force, so its width and height
    // never drop to zero.
    if (SDL_GetRendererOutputSize(m_Renderer, &ow, &oh) != 0 || ow <= 0 || oh <= 0)
        return;
    // The largest rectangle of the canvas's aspect that fits, centred.
    const double aspect = static_cast<double>(m_Options.canvasWidth) / m_Options.canvasHeight;
    // Tries the full width first and falls back to the full height if that is too tall. For a 720
    // by 1280 canvas in a 1280 by 1280 output, full width would need a height of 2276, so the
    // height becomes 1280, the width 720 and the left bar 280.
    int w = ow;
    int h = static_cast<int>(std::lround(w / aspect));
    if (h > oh) {
        h = oh;
        w = static_cast<int>(std::lround(h * aspect));
    }
    m_ViewW = std::max(1, w);
    m_ViewH = std::max(1, h);
    m_ViewX = (ow - m_ViewW) / 2;
    m_ViewY = (oh - m_ViewH) / 2;
    Screen::SetResolution(m_ViewW, m_ViewH);
}

// Mouse events come in window points, while the viewport is in output pixels, which differ on
// high-density displays. For a 540 by 960 window with a 1080 by 1920 output and no bars, (100,
// 200) becomes pixel (200, 400) and then (200, 1520) with y up. Points over the bars are not
// clamped and fall outside the screen's range.
Vector2 SdlRenderBackend::ToScreen(int windowX, int windowY) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(m_Window, &ww, &wh);
    SDL_GetRendererOutputSize(m_Renderer, &ow, &oh);
    const float px =
        static_cast<float>(windowX) * static_cast<float>(ow) / static_cast<float>(std::max(1, ww));
    const float py =
        static_cast<float>(windowY) * static_cast<float>(oh) / static_cast<float>(std::max(1, wh));
    return {px - static_cast<float>(m_ViewX),
            static_cast<float>(m_ViewH) - (py - static_cast<float>(m_ViewY))};
}

// Returns the SDL copy of a texture, creating or refreshing it when the cached version differs.
// Null means an empty texture or a failed creation, and the caller has to skip the batch.
SDL_Texture* SdlRenderBackend::TextureFor(const Texture& texture) {
    if (texture.empty())
        return nullptr;
    Uploaded& entry = m_Textures[texture.id()];
    if (entry.texture != nullptr && entry.version == texture.version())
        return entry.texture;
    // An SDL texture cannot change size, so a new size needs a new one; with the same size the
    // existing one is overwritten.
    if (entry.texture != nullptr && (entry.width != texture.width() || entry.height != texture.height())) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    if (entry.texture == nullptr) {
        entry.texture = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          texture.width(), texture.height());
        if (entry.texture == nullptr) {
            // Drops the half-made entry, so each entry that stays in the map owns a texture, and
            // creation is tried again at the next draw. The reference into the map is invalid from
            // here on.
            m_Textures.erase(texture.id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        // Must agree with the mode just set, because DrawFrame calls SDL only when this flag
        // changes.
        entry.blending = true;
        entry.width = texture.width();
        entry.height = texture.height();
    }
    // Worked out once per upload, so DrawFrame can choose the blend mode without scanning pixels
    // each frame.
    entry.opaque = std::all_of(texture.image().Pixels().begin(), texture.image().Pixels().end(),
                               [](std::uint32_t p) { return (p >> 24) == 0xFF; });
    StraightWithBleed(texture.image(), m_Scratch);
    // The last argument is the length of a row in bytes. SDL_PIXELFORMAT_RGBA32 means the byte
    // order R, G, B, A on any machine, which is the order StraightWithBleed writes.
    SDL_UpdateTexture(entry.texture, nullptr, m_Scratch.data(), texture.width() * 4);
    entry.version = texture.version();
    ++m_Uploads;
    return entry.texture;
}

void SdlRenderBackend::OnTextureReleased(std::uint64_t textureId) {
    auto found = m_Textures.find(textureId);
    // A texture that was never drawn has no entry, so an unknown id is normal.
    if (found == m_Textures.end())
        return;
    SDL_DestroyTexture(found->second.texture);
    m_Textures.erase(found);
}

// Builds the complete picture but does not present it; Render and ReadPixels each decide what
// happens to it.
void SdlRenderBackend::DrawFrame() {
    UpdateViewport();
    SDL_RenderSetViewport(m_Renderer, nullptr);
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    const Color& bars = m_Options.barColor;
    SDL_SetRenderDrawColor(m_Renderer, Byte(bars.r), Byte(bars.g), Byte(bars.b), 255);
    // SDL_RenderClear ignores the viewport and fills the whole output. It therefore paints the
    // bars, and the canvas area needs the separate fill below.
    SDL_RenderClear(m_Renderer);
    const SDL_Rect view{m_ViewX, m_ViewY, m_ViewW, m_ViewH};
    SDL_RenderSetViewport(m_Renderer, &view);
    const Color& clear = m_Options.clearColor;
    SDL_SetRenderDrawColor(m_Renderer, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
    // Coordinates are relative to the viewport once it is set, hence the origin 0, 0; the composed
    // vertices rely on the same offset.
    const SDL_Rect whole{0, 0, m_ViewW, m_ViewH};
    SDL_RenderFillRect(m_Renderer, &whole);

    m_Composer.Compose(m_List, m_ViewW, m_ViewH);
    const std::vector<DrawVertex>* replay = &m_List.vertices();
    if (m_Software) {
        // The software renderer draws a rectangular quad as a blit whose position and size are
        // each truncated to whole pixels, so two images meeting at a fractional edge (the pieces
        // of a nine-sliced bar) left a column or row of what lies below between them. Rounded
        // corners are whole pixels already: shared edges stay shared and nothing is truncated.
        m_Snapped.assign(m_List.vertices().begin(), m_List.vertices().end());
        for (DrawVertex& vertex : m_Snapped) {
            vertex.x = std::round(vertex.x);
            vertex.y = std::round(vertex.y);
        }
        replay = &m_Snapped;
    }
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(replay->data());
    const int vertexCount = static_cast<int>(replay->size());
    const int* indices = m_List.indices().data();
    // Holds the clip last applied, so neighbouring batches that share one skip the call. A
    // negative index means no clipping.
    int clip = -2;
    for (const DrawBatch& batch : m_List.batches()) {
        if (batch.indexCount <= 0)
            continue;
        if (batch.clip != clip) {
            clip = batch.clip;
            if (clip < 0) {
                SDL_RenderSetClipRect(m_Renderer, nullptr);
            } else {
                const Rect& r = m_List.clips()[static_cast<std::size_t>(clip)];
                // Rounds outwards so partly covered pixels are kept: an x range of 10.4 to 20.2
                // becomes start 10 and width 11. The lower limit of 0 stops an inverted rectangle
                // from giving a negative size.
                const int x0 = static_cast<int>(std::floor(r.xMin()));
                const int y0 = static_cast<int>(std::floor(r.yMin()));
                const SDL_Rect rect{x0, y0, std::max(0, static_cast<int>(std::ceil(r.xMax())) - x0),
                                    std::max(0, static_cast<int>(std::ceil(r.yMax())) - y0)};
                SDL_RenderSetClipRect(m_Renderer, &rect);
            }
        }
        SDL_Texture* texture = batch.texture != nullptr ? TextureFor(*batch.texture) : nullptr;
        // Passing null on to SDL would draw the batch as plain coloured shapes, so it is left out
        // instead.
        if (batch.texture != nullptr && texture == nullptr)
            continue;
        if (texture != nullptr) {
            // An opaque picture drawn at full opacity replaces what is below: no blending needed,
            // which the software renderer does many times faster (the backdrop, the track).
            Uploaded& entry = m_Textures[batch.texture->id()];
            bool blend = !entry.opaque;
            // A single vertex with alpha below 255 is enough to need blending, and the scan stops
            // there. It is skipped entirely for textures that are not opaque. Reading the
            // unsnapped vertices is fine, as snapping changes positions only.
            for (int i = 0; i < batch.indexCount && !blend; ++i)
                blend = m_List.vertices()[static_cast<std::size_t>(indices[batch.firstIndex + i])].a != 255;
            if (blend != entry.blending) {
                SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                entry.blending = blend;
            }
        }
        // The indices count from the start of the frame's vertex array, so each batch gets the
        // whole array and only the index pointer moves.
        SDL_RenderGeometry(m_Renderer, texture, vertices, vertexCount, indices + batch.firstIndex,
                           batch.indexCount);
    }
    SDL_RenderSetClipRect(m_Renderer, nullptr);
}

void SdlRenderBackend::Render() {
    // Neither draws nor counts a frame while minimised.
    if (m_Minimised)
        return;
    DrawFrame();
    SDL_RenderPresent(m_Renderer);
    ++m_Frames;
}

bool SdlRenderBackend::ReadPixels(Image& out) {
    // Draws afresh because the back buffer's content is undefined after a present. It also runs
    // while minimised, and it settles the viewport size that the image below is made with.
    DrawFrame();
    Image image(m_ViewW, m_ViewH);
    // With the viewport set, the read covers the viewport.
    if (SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, image.Pixels().data(),
                             m_ViewW * 4) != 0) {
        Debug::LogWarning(std::string("screenshot: cannot read pixels: ") + SDL_GetError());
        return false;
    }
    for (std::uint32_t& p : image.Pixels())
        p |= 0xFF000000u; // what was drawn is opaque
    // Assigned only after success, so the caller's image is unchanged when reading fails.
    out = std::move(image);
    return true;
}

bool SdlRenderBackend::Screenshot(const std::string& path) {
    Image image;
    if (!ReadPixels(image))
        return false;
    // The surface borrows the pixels of image instead of copying them, so image has to live until
    // the surface is freed.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(image.Pixels().data(), image.Width(), image.Height(), 32,
                                           image.Width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr)
        return false;
    // The picture is made in memory and written with checked writes: the image library's file
    // writer does not report a failed write or close (a full disk, /dev/full).
    std::vector<unsigned char> png;
    SDL_RWops* sink = OpenMemorySink(png);
    // The final 1 makes the library close the stream, so the sink must not be closed again here.
    const bool encoded = sink != nullptr && IMG_SavePNG_RW(surface, sink, 1) == 0;
    SDL_FreeSurface(surface);
    if (!encoded) {
        Debug::LogWarning("screenshot: cannot make the picture for " + path + ": " + IMG_GetError());
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool saved = file != nullptr;
    if (file != nullptr) {
        saved = std::fwrite(png.data(), 1, png.size(), file) == png.size();
        // The call stands to the left of && so that it runs even after a failed write. The same
        // order in the next line makes sure the file is closed on every path.
        saved = std::fflush(file) == 0 && saved;
        saved = std::fclose(file) == 0 && saved;
    }
    if (!saved)
        Debug::LogWarning("screenshot: cannot write " + path + ": " + std::strerror(errno));
    return saved;
}

// One flag, not a counter: minimising followed by hiding pauses once, and a single resume undoes
// both.
void SdlRenderBackend::SetBackground(EngineLoop& loop, bool background) {
    if (background == m_Background)
        return;
    m_Background = background;
    loop.SetPaused(background);
    AudioBackend::Current().SetPaused(background);
}

void SdlRenderBackend::PumpEvents(EngineLoop& loop) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        HandleEvent(event, loop);
    // Runs after the queue is empty, so text input is switched at most once per pump.
    SyncTextInput();
    // Compared with the value last applied, so SDL is told only when the game changes its setting.
    if (Screen::sleepTimeout() != m_SleepSetting) {
        m_SleepSetting = Screen::sleepTimeout();
        if (m_SleepSetting == Screen::NeverSleep)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
}

void SdlRenderBackend::HandleEvent(const SDL_Event& event, EngineLoop& loop) {
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        loop.RequestQuit();
        return;
    case SDL_APP_WILLENTERBACKGROUND:
        SetBackground(loop, true);
        return;
    case SDL_APP_DIDENTERFOREGROUND:
        SetBackground(loop, false);
        return;
    case SDL_WINDOWEVENT:
        // Events of other windows in the process must not pause or close the game.
        if (event.window.windowID != SDL_GetWindowID(m_Window))
            return;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            loop.RequestQuit();
            return;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // Only a minimised window stops rendering. A hidden one still draws, although both
            // pause the loop.
            m_Minimised = event.window.event == SDL_WINDOWEVENT_MINIMIZED;
            SetBackground(loop, true);
            return;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            m_Minimised = false;
            SetBackground(loop, false);
            return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (m_Options.pauseOnFocusLoss)
                SetBackground(loop, true);
            return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Focus alone must not resume a game whose window is still minimised.
            if (m_Options.pauseOnFocusLoss && !m_Minimised)
                SetBackground(loop, false);
            return;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Done at once, so pointer events later in the same queue are converted with the new
            // viewport.
            UpdateViewport();
            return;
        default:
            return;
        }
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            m_LastPointer = ToScreen(event.button.x, event.button.y);
            m_PointerDown = true;
            Input::InjectPress(m_LastPointer);
        }
        return;
    case SDL_MOUSEBUTTONUP:
        // A release counts only after a press seen here, so presses and releases reach Input in
        // pairs.
        if (event.button.button == SDL_BUTTON_LEFT && m_PointerDown) {
            m_LastPointer = ToScreen(event.button.x, event.button.y);
            m_PointerDown = false;
            Input::InjectRelease(m_LastPointer);
        }
        return;
    case SDL_MOUSEMOTION:
        // Stored even with no button down, because wheel events are sent with this position; Input
        // hears of moves only during a press.
        m_LastPointer = ToScreen(event.motion.x, event.motion.y);
        if (m_PointerDown)
            Input::InjectMove(m_LastPointer);
        return;
    case SDL_MOUSEWHEEL: {
        // With reversed scrolling SDL delivers negated values and marks them as flipped; the
        // factor turns them back, so -1 flipped becomes 1.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        UIInput::InjectScroll({event.wheel.preciseX * flip, event.wheel.preciseY * flip}, m_LastPointer);
        return;
    }
    case SDL_TEXTINPUT:
        UIInput::InjectText(event.text.text);
        return;
    case SDL_KEYDOWN:
        // Only editing and control keys are handled; typed characters arrive as SDL_TEXTINPUT.
        // Repeats are not filtered out, so holding Backspace keeps deleting.
        switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
            UIInput::InjectKey(UIKey::Backspace);
            return;
        case SDLK_DELETE:
            UIInput::InjectKey(UIKey::Delete);
            return;
        case SDLK_LEFT:
            UIInput::InjectKey(UIKey::Left);
            return;
        case SDLK_RIGHT:
            UIInput::InjectKey(UIKey::Right);
            return;
        case SDLK_HOME:
            UIInput::InjectKey(UIKey::Home);
            return;
        case SDLK_END:
            UIInput::InjectKey(UIKey::End);
            return;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            UIInput::InjectKey(UIKey::Enter);
            return;
        case SDLK_ESCAPE:
            UIInput::InjectKey(UIKey::Escape);
            return;
        default:
            return;
        }
    default:
        return;
    }
}

// m_TextInput starts false, which matches the SDL_StopTextInput in Open; without that call the
// first comparison would miss that input was already on.
void SdlRenderBackend::SyncTextInput() {
    const bool wanted = EventSystem::Current().wantsTextInput();
    if (wanted == m_TextInput)
        return;
    m_TextInput = wanted;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

} // namespace Engine
