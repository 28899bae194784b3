// The shop as the player sees it: the game scene drawn by the software renderer (SDL's offscreen
// driver, no window), with every generated picture registered as the game does, read back and
// checked where the look carries meaning: a button that buys is green, one that cannot (a short
// balance, a locked level) grey, and a discount shows its red banner. MR_SHOP_SCREENSHOT=file
// keeps the picture to look at, MR_SHOP_LANGUAGE=code shows it in another language.
#include "tests/game/features/shop/ShopSceneFixture.h"

#include "engine/graphics/Sprites.h"
#include "engine/graphics/TextRasterizer.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "game/services/art/GameArt.h"
#include "game/core/EquipmentManagerExtension.h"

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

int Channel(std::uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xFF);
}

class ShopScreenTest : public ShopSceneFixture {
protected:
    void SetUp() override {
        ShopSceneFixture::SetUp();
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Engine::Sprites::Clear();
        GameArt::RegisterSprites();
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

TEST_F(ShopScreenTest, ButtonsAndBannersShowWhatCanBeBought) {
    // Level 1 for coins, 2 and 3 for diamonds (BuyFromLevel 1 of level 3), 4 and up locked; the
    // diamonds pay for level 2 only; equipment takes a tenth off the coin prices.
    SetUnlocked(3);
    SetBalances(5000.0, 0, 14);
    SaveItems({{0, 0, 1}, {1, 0, 2}, {2, 1, 3}});
    EquipmentManagerExtension::Installed equipment = EquipmentManagerExtension::Install(
        EquipmentManagerExtension::PercentQuery([](EquipmentEnums::AbilityId id) {
            return id == EquipmentEnums::AbilityId::DiscountBuy ? 0.1f : 0.0f;
        }));
    if (const char* language = std::getenv("MR_SHOP_LANGUAGE"))
        PlayerData::DefaultLanguage = language;
    LoadShopScene();
    OpenShop();
    Step(30);
    equipment.Reset();
    ASSERT_TRUE(Row(1)->_TransformBanner->activeSelf()) << "the discount banner is up";
    ASSERT_TRUE(Row(3)->IsForSale()) << "level 3 is for sale";
    ASSERT_FALSE(Row(3)->_BuyButton->interactable()) << "but the diamonds do not cover it";

    Engine::Image shot;
    ASSERT_TRUE(window->ReadPixels(shot)) << "the frame should be read back";
    if (const char* keep = std::getenv("MR_SHOP_SCREENSHOT")) {
        EXPECT_TRUE(window->Screenshot(keep)) << "the picture should be kept in " << keep;
    }

    struct Look {
        std::int32_t level;
        bool green;
    };
    for (const Look& look : {Look{1, true}, Look{2, true}, Look{3, false}, Look{4, false}}) {
        SCOPED_TRACE("level " + std::to_string(look.level));
        // Left of the price, inside the button's body.
        const std::uint32_t p = PixelAt(shot, BuyName(look.level), -62.0f, 26.0f);
        const int r = Channel(p, 16), g = Channel(p, 8), b = Channel(p, 0);
        if (look.green) {
            EXPECT_GT(g, r + 40) << "a button that buys is green";
            EXPECT_GT(g, b + 40) << "a button that buys is green";
        } else {
            EXPECT_LT(std::abs(g - r), 24) << "a button that cannot buy is grey";
            EXPECT_LT(std::abs(g - b), 24) << "a button that cannot buy is grey";
        }
    }
    const std::uint32_t banner = PixelAt(shot, "banner", -40.0f, 0.0f);
    EXPECT_GT(Channel(banner, 16), Channel(banner, 8) + 60) << "the discount banner is red";
}

} // namespace
