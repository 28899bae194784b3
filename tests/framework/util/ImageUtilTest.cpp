/*
 * Checks that restoring an image to its native size takes the size from the sprite and turns on
 * aspect preservation, and that an image without a sprite, or no image at all, is left alone.
 */
#include "framework/util/ImageUtil.h"

#include "tests/engine/ui/UIFixture.h"

namespace {

using Kestrel::Framework::Utility::ImageUtil;

class ImageUtilTest : public UIFixture {};

TEST_F(ImageUtilTest, RestoreNativeSizesTheRectangleToTheSpritesPixelsAndKeepsAspect) {
    Engine::Canvas* canvas = MakeCanvas();
    auto* image =
        MakeImage("Flag", canvas->transform(), {360, 640}, {10, 10})->GetComponent<Engine::UIImage>();
    // 64 by 40 differs from the starting 10 by 10 in both size and ratio, so neither doing nothing
    // nor scaling evenly would pass.
    image->SetSprite(Engine::Sprites::Register("flag_test", Engine::Image(64, 40)));
    ImageUtil::RestoreNative(image);
    EXPECT_EQ(image->rectTransform()->size(), (Engine::Vector2{64, 40})) << "the sprite's own pixel size";
    EXPECT_TRUE(image->preserveAspect()) << "aspect preservation turned on";
}

TEST_F(ImageUtilTest, RestoreNativeLeavesAnImageWithoutSpriteAlone) {
    Engine::Canvas* canvas = MakeCanvas();
    auto* image =
        MakeImage("Empty", canvas->transform(), {360, 640}, {10, 20})->GetComponent<Engine::UIImage>();
    ImageUtil::RestoreNative(image);
    // A null image must be tolerated; the call only has to return.
    ImageUtil::RestoreNative(nullptr);
    EXPECT_EQ(image->rectTransform()->size(), (Engine::Vector2{10, 20})) << "size unchanged without a sprite";
    EXPECT_FALSE(image->preserveAspect());
}

} // namespace
