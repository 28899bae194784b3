// The real window: an SDL window and renderer under the display the test runs on (CI wraps the
// binary in xvfb-run), drawing world sprites through the camera and Chinese, Cyrillic and Latin
// text on a canvas, read back through a screenshot; and mouse events of the window reaching a
// button through the engine's input and event system.
#include "engine/app/EngineLoop.h"
#include "engine/app/FrameSystem.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/Sprites.h"
#include "engine/graphics/TextRasterizer.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Image.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

namespace {

using namespace Engine;

Image Solid(int size, std::uint32_t argb) {
    Image image(size, size);
    for (auto& p : image.Pixels())
        p = argb;
    return image;
}

int Channel(std::uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xFF);
}

// Whether a pixel is close to an opaque colour given as 0xRRGGBB.
bool Near(std::uint32_t pixel, std::uint32_t rgb, int tolerance = 24) {
    return std::abs(Channel(pixel, 16) - Channel(rgb, 16)) <= tolerance &&
           std::abs(Channel(pixel, 8) - Channel(rgb, 8)) <= tolerance &&
           std::abs(Channel(pixel, 0) - Channel(rgb, 0)) <= tolerance;
}

// SDL's own services (the desktop bus, the video drivers) are shut down once all tests ran, so
// that the leak checker sees only what the tests themselves left behind.
class SdlEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The GL driver stays mapped after SDL lets it go, so what it keeps is reported (and
        // suppressed) by its library's name instead of an unknown module.
        dlopen("libGL.so.1", RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
        dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
        dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
    void TearDown() override {
        TextRasterizer::Shutdown();
        SDL_Quit();
    }
};
const ::testing::Environment* const g_Sdl = ::testing::AddGlobalTestEnvironment(new SdlEnvironment);

class WindowXvfbTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr)
            GTEST_SKIP() << "no display: run under xvfb-run or with SDL_VIDEODRIVER=offscreen";
        SceneManager::Reset();
        FrameSystems::Clear();
        Input::Reset();
        Screen::Reset();
        Sprites::Clear();
        Time::UseVirtualClock(true);
        Time::Reset();
        SdlWindowOptions options;
        options.width = 360;
        options.height = 640;
        options.vsync = false;
        options.softwareRenderer = Software();
        std::string error;
        auto backend = SdlRenderBackend::Create(options, &error);
        ASSERT_NE(backend, nullptr) << "the window should open: " << error;
        window = backend.get();
        loop = std::make_unique<EngineLoop>(std::move(backend));
    }
    void TearDown() override {
        loop.reset();
        SceneManager::Reset();
        FrameSystems::Clear();
        EventSystem::Current().Reset();
        Sprites::Clear();
        Screen::Reset();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            loop->Step(1.0f / 60.0f);
    }
    virtual bool Software() const { return false; }

    SdlRenderBackend* window = nullptr;
    std::unique_ptr<EngineLoop> loop;
};

// The same window on SDL's software renderer, which headless screenshots always use.
class SoftwareWindowXvfbTest : public WindowXvfbTest {
protected:
    bool Software() const override { return true; }
};

TEST_F(WindowXvfbTest, DrawsSpritesAndChineseTextIntoAScreenshot) {
    ASSERT_TRUE(TextRasterizer::IsFontAvailable(FontStyle::Normal)) << "the CJK font should be installed";
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->AddComponent<Camera>(5.0f);
    // Three squares of one world unit (100 px at 100 px per unit) left, centre and right.
    const std::uint32_t colours[3] = {0xFFE03030u, 0xFF30C040u, 0xFF3050E0u};
    for (int i = 0; i < 3; ++i) {
        Sprite* sprite = Sprites::Register("square_" + std::to_string(i), Solid(100, colours[i]));
        GameObject* object = GameObject::Create("Square" + std::to_string(i));
        object->transform().SetPosition({-1.5f + 1.5f * static_cast<float>(i), 2.0f, 0.0f});
        object->AddComponent<SpriteRenderer>(sprite);
    }
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    GameObject* label = GameObject::Create("Label", &canvasObject->transform());
    label->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.0f, -200.0f}, {640.0f, 120.0f});
    Text* text = label->AddComponent<Text>("合并赛车 Гонка Merge", 56);
    text->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    Step(3);

    const Rect view = window->viewport();
    EXPECT_EQ(Screen::width(), static_cast<int>(view.width)) << "the screen should follow the viewport";
    const std::string path =
        (std::filesystem::temp_directory_path() / ("mr-window-" + std::to_string(::getpid()) + ".png"))
            .string();
    ASSERT_TRUE(window->Screenshot(path)) << "the screenshot should be written";
    EXPECT_GT(std::filesystem::file_size(path), 1000u) << "the PNG should hold a real picture";
    std::filesystem::remove(path);
    // MR_WINDOW_SCREENSHOT=file keeps a copy to look at.
    if (const char* keep = std::getenv("MR_WINDOW_SCREENSHOT"))
        window->Screenshot(keep);

    Image shot;
    ASSERT_TRUE(window->ReadPixels(shot));
    ASSERT_EQ(shot.Width(), static_cast<int>(view.width));
    // Each square sits where the camera puts its world position.
    const float pixelsPerUnit = static_cast<float>(shot.Height()) / 10.0f;
    for (int i = 0; i < 3; ++i) {
        const int x = static_cast<int>(shot.Width() / 2.0f + (-1.5f + 1.5f * i) * pixelsPerUnit);
        const int y = static_cast<int>(shot.Height() / 2.0f - 2.0f * pixelsPerUnit);
        EXPECT_TRUE(Near(shot.At(x, y), colours[i] & 0xFFFFFF))
            << "square " << i << " should be drawn at (" << x << ", " << y << "), found 0x" << std::hex
            << shot.At(x, y);
    }
    // The text's rectangle holds glyph pixels: bright pixels on the dark background.
    const float scale = static_cast<float>(shot.Height()) / 1280.0f;
    const int left = static_cast<int>((360.0f - 320.0f) * scale);
    const int right = static_cast<int>((360.0f + 320.0f) * scale);
    const int top = static_cast<int>((640.0f + 200.0f - 60.0f) * scale);
    const int bottom = static_cast<int>((640.0f + 200.0f + 60.0f) * scale);
    int bright = 0;
    int total = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x, ++total)
            if (Channel(shot.At(x, y), 16) > 200 && Channel(shot.At(x, y), 8) > 200)
                ++bright;
    EXPECT_GT(bright, total / 50) << "the text rectangle should show glyphs";
    EXPECT_LT(bright, total / 2) << "glyphs, not a filled box";
    // Outside the squares and the text the background shows.
    EXPECT_TRUE(Near(shot.At(5, 5), 0x1F2433, 8)) << "the clear colour should fill the rest";
}

TEST_F(WindowXvfbTest, WindowMouseClickReachesAButton) {
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    GameObject* buttonObject = GameObject::Create("BtnPlay", &canvasObject->transform());
    buttonObject->AddComponent<RectTransform>()->Place({0.5f, 0.0f}, {0.0f, 200.0f}, {300.0f, 120.0f});
    buttonObject->AddComponent<UIImage>();
    Button* button = buttonObject->AddComponent<Button>();
    int clicks = 0;
    button->onClick += [&clicks] { ++clicks; };
    Step(1);

    // The button's centre in window coordinates (the window is 360 x 640, the canvas's aspect):
    // canvas (360, 200) with y turned down.
    const int x = 180;
    const int y = 640 - static_cast<int>(200.0f * 640.0f / 1280.0f);
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = SDL_PRESSED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
    Step(2);
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    SDL_PushEvent(&event);
    Step(2);
    EXPECT_EQ(clicks, 1) << "a left click on the button's window position should click it once";
}

TEST_F(WindowXvfbTest, WideWindowLetterboxesTheCanvasAndStillHitsTheButton) {
    SDL_Window* sdlWindow = SDL_GetWindowFromID(1);
    for (Uint32 id = 1; sdlWindow == nullptr && id < 16; ++id)
        sdlWindow = SDL_GetWindowFromID(id);
    ASSERT_NE(sdlWindow, nullptr);
    SDL_SetWindowSize(sdlWindow, 720, 640);
    for (int i = 0; i < 50 && window->viewport().x == 0.0f; ++i) {
        Step(1);
        SDL_Delay(10);
    }
    const Rect view = window->viewport();
    ASSERT_EQ(view, Rect(180, 0, 360, 640)) << "the canvas keeps its aspect, centred, bars left and right";
    EXPECT_EQ(Screen::width(), 360) << "the screen is the letterboxed area";

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    GameObject* buttonObject = GameObject::Create("BtnPlay", &canvasObject->transform());
    buttonObject->AddComponent<RectTransform>()->Place({0.5f, 0.0f}, {0.0f, 200.0f}, {300.0f, 120.0f});
    buttonObject->AddComponent<UIImage>();
    int clicks = 0;
    buttonObject->AddComponent<Button>()->onClick += [&clicks] { ++clicks; };
    Step(1);
    Image shot;
    ASSERT_TRUE(window->ReadPixels(shot));
    EXPECT_EQ(shot.Width(), 360) << "the screenshot is the canvas area only";

    // The button's centre: window x 180 + 180, y 640 - 100.
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = SDL_PRESSED;
    event.button.x = 360;
    event.button.y = 540;
    SDL_PushEvent(&event);
    Step(2);
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    SDL_PushEvent(&event);
    Step(2);
    EXPECT_EQ(clicks, 1) << "window coordinates are converted through the letterbox";
}

// Images that meet at a fractional pixel edge (nine-slice pieces, bars of tiles) must cover
// the edge: the software renderer draws rectangles with whole-pixel positions and sizes, so
// unsnapped edges left a one-pixel column or row of the background between them.
TEST_F(SoftwareWindowXvfbTest, ImagesMeetingAtFractionalEdgesLeaveNoSeam) {
    ASSERT_TRUE(window->isSoftware()) << "the software renderer should be in use";
    const std::uint32_t red = 0xFFE03030u;
    const Sprite* sprite = Sprites::Register("seam_tile", Solid(16, red));
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    // Canvas units are two screen pixels (1280 canvas rows on 640): a step of 75.125 units is
    // 37.5625 px, so the tiles' edges fall at many fractions of a pixel, while the binary
    // fractions keep each shared edge the same number for both tiles (as nine-slice pieces).
    struct Strip {
        const char* name;
        bool textured;
        float alpha;
        bool vertical;
        float across; // canvas position of the strip across its length
    };
    const Strip strips[] = {
        {"textured opaque row", true, 1.0f, false, 300.0f},
        {"textured translucent row", true, 0.94f, false, 600.0f},
        {"plain colour row", false, 1.0f, false, 900.0f},
        {"textured opaque column", true, 1.0f, true, 660.0f},
        {"plain colour column", false, 0.94f, true, 560.0f},
    };
    const int tiles = 8;
    const float start = 21.25f;
    const float step = 75.125f;
    const float thickness = 60.0f;
    for (const Strip& strip : strips)
        for (int i = 0; i < tiles; ++i) {
            GameObject* tile =
                GameObject::Create(std::string(strip.name) + std::to_string(i), &canvasObject->transform());
            auto* rect = tile->AddComponent<RectTransform>();
            rect->SetPivot({0.0f, 0.0f});
            const float along = start + step * static_cast<float>(i);
            if (strip.vertical)
                rect->Place({0.0f, 0.0f}, {strip.across, along}, {thickness, step});
            else
                rect->Place({0.0f, 0.0f}, {along, strip.across}, {step, thickness});
            auto* image =
                strip.textured ? tile->AddComponent<UIImage>(sprite) : tile->AddComponent<UIImage>();
            // The sprite is red itself; a plain image takes the colour from its tint.
            image->SetColor(strip.textured ? Color(1.0f, 1.0f, 1.0f, strip.alpha)
                                           : Color(0.878f, 0.188f, 0.188f, strip.alpha));
        }
    Step(2);
    Image shot;
    ASSERT_TRUE(window->ReadPixels(shot));
    ASSERT_EQ(shot.Height(), 640) << "the canvas should fill the 360 x 640 window";
    // Screen pixels: half the canvas units, y turned down. Scan the strip's middle line from
    // just inside its first tile to just inside its last.
    const int first = static_cast<int>(start / 2.0f) + 1;
    const int last = static_cast<int>((start + step * tiles) / 2.0f) - 1;
    for (const Strip& strip : strips) {
        const int middle = static_cast<int>((strip.across + thickness / 2.0f) / 2.0f);
        int gaps = 0;
        int firstGap = -1;
        for (int along = first; along <= last; ++along) {
            const std::uint32_t pixel = strip.vertical ? shot.At(middle, shot.Height() - 1 - along)
                                                       : shot.At(along, shot.Height() - 1 - middle);
            if (!Near(pixel, red & 0xFFFFFF, 32)) {
                ++gaps;
                if (firstGap < 0)
                    firstGap = along;
            }
        }
        EXPECT_EQ(gaps, 0) << strip.name << ": every pixel along the tiles should be the tiles' colour; "
                           << gaps << " were not, the first " << firstGap << " px from the "
                           << (strip.vertical ? "bottom" : "left");
    }
}

} // namespace
