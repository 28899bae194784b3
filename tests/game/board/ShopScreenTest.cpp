// The shop as the player sees it: the game scene drawn by the software renderer (SDL's offscreen
// driver, no window), with every generated picture registered as the game does, read back and
// checked where the look carries meaning: a row for sale has a green buy button, a locked row a
// grey one. MR_SHOP_SCREENSHOT=file keeps the picture to look at.
#include "ShopSceneFixture.h"

#include "engine/graphics/Sprites.h"
#include "engine/graphics/TextRasterizer.h"
#include "engine/render/Image.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "game/app/art/ArtCatalog.h"
#include "game/app/art/PanelArt.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

namespace {

// SDL's own services are shut down once all tests ran, so that the leak checker sees only what
// the tests left behind.
class ShopSdlEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        Engine::TextRasterizer::Shutdown();
        SDL_Quit();
    }
};
const ::testing::Environment* const g_ShopSdl = ::testing::AddGlobalTestEnvironment(new ShopSdlEnvironment);

// Panels, buttons, bars and toasts stretch by nine slices inside PanelArt::CornerInset.
bool IsSliced(const std::string& name) {
    for (const char* prefix : {"panel_", "button_", "bar_", "toast", "ribbon"})
        if (name.rfind(prefix, 0) == 0)
            return true;
    return false;
}

void RegisterArt() {
    const auto& entries = ArtCatalog::Entries();
    std::vector<Engine::Image> images = ArtCatalog::RenderAll();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Engine::SpriteSettings settings;
        if (IsSliced(entries[i].name)) {
            const float inset = static_cast<float>(PanelArt::CornerInset(entries[i].height));
            settings.border = {inset, inset, inset, inset};
        }
        Engine::Sprites::Register(entries[i].name, std::move(images[i]), settings);
    }
}

int Channel(std::uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xFF);
}

class ShopScreenTest : public ShopSceneFixture {
protected:
    void SetUp() override {
        ShopSceneFixture::SetUp();
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Engine::Sprites::Clear();
        RegisterArt();
        Engine::SdlWindowOptions options;
        options.width = 720;
        options.height = 1280;
        options.hidden = true;
        options.vsync = false;
        options.resizable = false;
        std::string error;
        auto backend = Engine::SdlRenderBackend::Create(options, &error);
        ASSERT_NE(backend, nullptr) << "the software renderer should open: " << error;
        window = backend.get();
        loop.reset();
        loop = std::make_unique<Engine::EngineLoop>(std::move(backend));
    }
    void TearDown() override {
        Engine::SceneManager::Reset();
        loop.reset();
        window = nullptr;
        ShopSceneFixture::TearDown();
        Engine::Sprites::Clear();
    }

    // The pixel under a widget's centre moved by (dx, dy) canvas pixels.
    std::uint32_t PixelAt(const Engine::Image& shot, const std::string& widget, float dx, float dy) const {
        const Engine::UIWidgetInfo info = Engine::UIRegistry::Find(widget);
        EXPECT_TRUE(info.shown) << widget << " is shown";
        const float scale = static_cast<float>(shot.Width()) / 720.0f;
        const int x = static_cast<int>(info.screenCenter.x + dx * scale);
        const int y = shot.Height() - 1 - static_cast<int>(info.screenCenter.y + dy * scale);
        return shot.Pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.Width()) +
                             static_cast<std::size_t>(x)];
    }

    Engine::SdlRenderBackend* window = nullptr;
};

TEST_F(ShopScreenTest, RowsForSaleShowGreenButtonsAndLockedRowsGreyOnes) {
    SetUnlocked(2); // level 1 for coins, 2 for diamonds (BuyFromLevel 1), 3 and up locked
    SetBalances(5000.0, 0, 40);
    SaveItems({{0, 0, 1}, {1, 0, 2}, {2, 1, 1}});
    LoadShopScene();
    OpenShop();
    Step(30);

    Engine::Image shot;
    ASSERT_TRUE(window->ReadPixels(shot)) << "the frame should be read back";
    if (const char* keep = std::getenv("MR_SHOP_SCREENSHOT")) {
        EXPECT_TRUE(window->Screenshot(keep)) << "the picture should be kept in " << keep;
    }

    // Left of the price, inside the button's body.
    const std::uint32_t forSale = PixelAt(shot, BuyName(1), -62.0f, 26.0f);
    EXPECT_GT(Channel(forSale, 8), Channel(forSale, 16) + 40)
        << "the level 1 button is green (more green than red)";
    EXPECT_GT(Channel(forSale, 8), Channel(forSale, 0) + 40)
        << "the level 1 button is green (more green than blue)";
    const std::uint32_t locked = PixelAt(shot, BuyName(3), -62.0f, 26.0f);
    EXPECT_LT(std::abs(Channel(locked, 8) - Channel(locked, 16)), 24) << "the level 3 button is grey";
    EXPECT_LT(std::abs(Channel(locked, 8) - Channel(locked, 0)), 24) << "the level 3 button is grey";
}

} // namespace
