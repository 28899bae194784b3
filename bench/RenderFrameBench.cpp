// The cost of drawing a frame of the game's size: a backdrop and 60 world sprites through the
// camera, and a HUD canvas with panels, a progress bar, icons and 20 text labels that do not
// change. Measured on SDL's software renderer (the offscreen video driver, a hidden window of
// 540 x 960) so the figures do not depend on a GPU: the whole frame (compose, draw, present),
// the composing alone, and a frame in which one label changes every frame.
//
// Counters per frame: text rasterisations (a steady HUD must give 0), texture uploads, C++
// allocations (operator new) and every C heap call (SDL's renderer included), so a steady frame
// that allocates shows up above 0.
#include "engine/app/EngineLoop.h"
#include "bench/support/AllocationCounter.h"
#include "engine/app/FrameSystem.h"
#include "engine/graphics/FrameComposer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/Sprites.h"
#include "engine/graphics/TextRasterizer.h"
#include "engine/input/Camera.h"
#include "engine/input/Screen.h"
#include "engine/render/VectorCanvas.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

namespace {

using namespace Engine;

// A round-cornered picture with a soft edge, like the generated cars and icons.
Image Picture(int width, int height, Color color) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The pixel centre is mapped to -1..1, so the shape is symmetric: at width 120, x = 0
            // gives about -0.992 and x = 119 gives about +0.992.
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(width) * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(height) * 2.0f - 1.0f;
            // The sum of fourth powers traces a square with rounded corners: near 0 in the middle,
            // about 0.97 halfway along an edge, close to 2 in a corner, which therefore comes out
            // fully transparent.
            const float d = dx * dx * dx * dx + dy * dy * dy * dy;
            // Opaque below 0.8, then a linear fade that reaches 0 at 1.0: d = 0.9 gives an alpha
            // of about 0.5, stored as 127.
            const float a = d < 0.8f ? 1.0f : (d < 1.0f ? (1.0f - d) / 0.2f : 0.0f);
            // Colour is multiplied by alpha before packing (premultiplied), so a channel in 0..1
            // never ends up larger than the pixel's alpha byte.
            const auto byte = [a](float c) { return static_cast<std::uint32_t>(c * a * 255.0f); };
            image.Pixels()[static_cast<std::size_t>(y) * width + x] =
                (static_cast<std::uint32_t>(a * 255.0f) << 24) | (byte(color.r) << 16) |
                (byte(color.g) << 8) | byte(color.b);
        }
    return image;
}

// The RectTransform is added and placed before the object is returned, so callers can chain the
// visible component straight onto a widget that already has its place under the parent.
GameObject* Widget(const char* name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* object = GameObject::Create(name, &parent);
    object->AddComponent<RectTransform>()->Place(anchor, position, size);
    return object;
}

// The scene: 60 cars on a 6 x 10 board, and a HUD of 20 labels.
std::vector<Text*> BuildScene() {
    // The benchmarks share one process and its static scene and sprite registry. Both are emptied
    // first, so a scene never piles up on the one an earlier benchmark built.
    SceneManager::Reset();
    Sprites::Clear();
    GameObject::Create("Camera")->AddComponent<Camera>(6.4f);
    // The backdrop covers the whole picture, like the generated one.
    Image field(720, 1280);
    // Squares of 40 pixels in two opaque greens. Adding 0x0a to each colour byte turns 0xFF305a3c
    // into 0xFF3a6446 with no carry from one channel into the next.
    for (int y = 0; y < 1280; ++y)
        for (int x = 0; x < 720; ++x)
            field.Pixels()[static_cast<std::size_t>(y) * 720 + x] =
                0xFF305a3cu + static_cast<std::uint32_t>((x / 40 + y / 40) % 2) * 0x000a0a0au;
    Sprite* backdrop = Sprites::Register("background", std::move(field));
    GameObject::Create("Background")->AddComponent<SpriteRenderer>(backdrop)->SetSortingLayer(-1);
    for (int i = 0; i < 60; ++i) {
        // Only 20 names exist for 60 cars: i = 0, 20 and 40 each register "car_0" with an
        // identical picture, since the hue depends on i % 20 as well.
        Sprite* car =
            Sprites::Register("car_" + std::to_string(i % 20),
                              Picture(120, 90, Color::Hsv(static_cast<float>(i % 20) / 20.0f, 0.7f, 0.9f)));
        GameObject* object = GameObject::Create("Car");
        // The column is i % 6 and the row i / 6, divided as integers before the cast. Car 59 is
        // column 5, row 9, at x = 2.5, y = 4.1.
        object->transform().SetPosition(
            {-2.5f + static_cast<float>(i % 6), -4.0f + static_cast<float>(i / 6) * 0.9f, 0.0f});
        auto* renderer = object->AddComponent<SpriteRenderer>(car);
        // The six cars of a row share one sorting order, so orders run from 0 to 9.
        renderer->SetSortingOrder(i / 6);
    }

    GameObject* canvasObject = GameObject::Create("Hud");
    canvasObject->AddComponent<Canvas>();
    Transform& canvas = canvasObject->transform();
    Sprite* panel =
        Sprites::Register("panel", Picture(96, 96, Color(1, 1, 1)), {100.0f, {0.5f, 0.5f}, {30, 30, 30, 30}});
    Sprite* icon = Sprites::Register("icon", Picture(64, 64, Color(1.0f, 0.8f, 0.2f)));
    auto* top = Widget("TopBar", canvas, {0.5f, 1.0f}, {0, 0}, {720, 160})
                    ->AddComponent<UIImage>(panel, UIImage::Type::Sliced);
    top->SetColor(Color(0.1f, 0.1f, 0.2f, 0.8f));
    auto* bar = Widget("Exp", canvas, {0.5f, 1.0f}, {0, -170}, {500, 32})
                    ->AddComponent<UIImage>(panel, UIImage::Type::Filled);
    bar->SetFillAmount(0.62f);
    std::vector<Text*> labels;
    // Latin, Chinese and Cyrillic strings, so the labels need glyphs from several scripts. Each
    // string is used by five labels.
    const char* texts[4] = {"12.5K", "合并赛车", "Гонка", "Level 12"};
    for (int i = 0; i < 20; ++i) {
        // Four columns at x = -270, -90, 90 and 270. With the extra -250 below, the five rows lie
        // at y = -290 down to -650, each icon 60 to the left of its label.
        const float x = static_cast<float>(i % 4) * 180.0f - 270.0f;
        const float y = -40.0f - static_cast<float>(i / 4) * 90.0f;
        Widget("Icon", canvas, {0.5f, 1.0f}, {x - 60.0f, y - 250.0f}, {48, 48})->AddComponent<UIImage>(icon);
        GameObject* label = Widget("Label", canvas, {0.5f, 1.0f}, {x, y - 250.0f}, {170, 60});
        Text* text = label->AddComponent<Text>(texts[i % 4], 30);
        text->SetOutline({Color(0, 0, 0, 1), 2.0f});
        labels.push_back(text);
    }
    return labels;
}

// The loop owns the backend, and the raw pointer only borrows it, so it must not be used after
// loop.reset(). An empty loop means that no window could be opened.
struct Window {
    std::unique_ptr<EngineLoop> loop;
    SdlRenderBackend* backend = nullptr;
};

// The driver variable has to be set before the backend is created. The final 1 makes it replace a
// value inherited from the environment.
Window OpenWindow() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Time::UseVirtualClock(true);
    SdlWindowOptions options;
    options.hidden = true;
    // With vsync on, presenting could wait for the display refresh, and the time would show that
    // wait instead of the drawing.
    options.vsync = false;
    std::string error;
    auto backend = SdlRenderBackend::Create(options, &error);
    Window window;
    if (!backend)
        return window;
    // The pointer is taken before the move below, which leaves the local unique_ptr empty.
    window.backend = backend.get();
    window.loop = std::make_unique<EngineLoop>(std::move(backend));
    return window;
}

// Takes totals over the whole timed loop and divides them by the iterations: 300 rasterisations in
// 300 frames report 1.
void Report(benchmark::State& state, std::uint64_t rasterisations, long allocations, int uploads,
            long long mallocs) {
    const double frames = static_cast<double>(state.iterations());
    state.counters["rasterisations/frame"] = static_cast<double>(rasterisations) / frames;
    state.counters["allocations/frame"] = static_cast<double>(allocations) / frames;
    state.counters["mallocs/frame"] = static_cast<double>(mallocs) / frames; // C libraries included
    // A negative count means the benchmark has no backend to ask, so the counter is left out
    // instead of showing a misleading 0.
    if (uploads >= 0)
        state.counters["uploads/frame"] = static_cast<double>(uploads) / frames;
}

void BM_RenderFrame_Software(benchmark::State& state) {
    Window window = OpenWindow();
    if (!window.loop) {
        state.SkipWithError("no SDL window (offscreen driver)");
        return;
    }
    BuildScene();
    for (int i = 0; i < 3; ++i) // warm-up: textures uploaded, text rasterised once
        window.loop->Step(1.0f / 60.0f);
    // These counters are running totals, so they are read after the warm-up, and only their growth
    // during the timed loop is reported.
    const std::uint64_t rasterised = TextRasterizer::rasterizationCount();
    const int uploads = window.backend->textureUploads();
    const long allocations = BenchSupport::AllocationCount();
    const long long mallocs = BenchSupport::MallocCount();
    for (auto _ : state)
        window.loop->Step(1.0f / 60.0f);
    // The differences are computed as arguments, before Report starts adding counters, whose own
    // allocations would otherwise be counted as the frame's.
    Report(state, TextRasterizer::rasterizationCount() - rasterised,
           BenchSupport::AllocationCount() - allocations, window.backend->textureUploads() - uploads,
           BenchSupport::MallocCount() - mallocs);
    state.SetLabel(window.backend->rendererName() + " renderer");
    // The frame figures come from the backend, so they are read before the loop that owns it is
    // destroyed.
    state.counters["quads"] = window.backend->lastFrame().drawnCount();
    state.counters["batches"] = static_cast<double>(window.backend->lastFrame().batches().size());
    window.loop.reset();
    SceneManager::Reset();
    // BuildScene resets the scene and the sprites but not the frame systems, so they are cleared
    // here for the next benchmark.
    FrameSystems::Clear();
}
BENCHMARK(BM_RenderFrame_Software)->Unit(benchmark::kMicrosecond);

void BM_ComposeFrame(benchmark::State& state) {
    // No window is opened here, so the screen size is set by hand to match the size given to
    // Compose.
    Screen::SetResolution(540, 960);
    BuildScene();
    FrameComposer composer;
    DrawList list;
    // The first composition pays one-off costs, such as rasterising the labels, outside the
    // measurement.
    composer.Compose(list, 540, 960);
    const std::uint64_t rasterised = TextRasterizer::rasterizationCount();
    const long allocations = BenchSupport::AllocationCount();
    const long long mallocs = BenchSupport::MallocCount();
    for (auto _ : state) {
        composer.Compose(list, 540, 960);
        // Marks the result as used, so the compiler cannot drop the work that produced it.
        benchmark::DoNotOptimize(list.vertices().data());
    }
    Report(state, TextRasterizer::rasterizationCount() - rasterised,
           BenchSupport::AllocationCount() - allocations, -1, BenchSupport::MallocCount() - mallocs);
    SceneManager::Reset();
}
BENCHMARK(BM_ComposeFrame)->Unit(benchmark::kMicrosecond);

void BM_RenderFrame_OneLabelChanging(benchmark::State& state) {
    Window window = OpenWindow();
    if (!window.loop) {
        state.SkipWithError("no SDL window (offscreen driver)");
        return;
    }
    // The pointers refer to components of the scene and are used only until the reset at the end.
    std::vector<Text*> labels = BuildScene();
    for (int i = 0; i < 3; ++i)
        window.loop->Step(1.0f / 60.0f);
    const std::uint64_t rasterised = TextRasterizer::rasterizationCount();
    const int uploads = window.backend->textureUploads();
    const long allocations = BenchSupport::AllocationCount();
    const long long mallocs = BenchSupport::MallocCount();
    int coins = 12500;
    std::string text;
    for (auto _ : state) {
        // Incremented first, so the opening text is "12501" and no two frames in a row show the
        // same string.
        text = std::to_string(++coins);
        // Set before the step, so the same iteration pays for rasterising and drawing the new
        // text.
        labels[0]->SetText(text);
        window.loop->Step(1.0f / 60.0f);
    }
    Report(state, TextRasterizer::rasterizationCount() - rasterised,
           BenchSupport::AllocationCount() - allocations, window.backend->textureUploads() - uploads,
           BenchSupport::MallocCount() - mallocs);
    window.loop.reset();
    SceneManager::Reset();
    FrameSystems::Clear();
}
BENCHMARK(BM_RenderFrame_OneLabelChanging)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
