// The geometry of UI images: nine-slice borders keep their size, fills cut the picture, the
// radial fill sweeps from its origin, and aspect is kept when asked.
#include "tests/engine/ui/UIFixture.h"

#include "engine/graphics/FrameComposer.h"

#include <algorithm>

namespace {

using namespace Engine;

// Composes a frame holding one image and checks the vertices that land in the draw list. SetUp
// makes a 40 x 40 sprite with 10 px borders and shows it in a 200 x 100 rectangle. A test changes
// the image, calls Compose() and then reads the list, which describes the latest composed frame.
// Vertices are in screen pixels with y downwards, so canvas y becomes 1280 - y.
class UIImageTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas();
        sprite =
            Sprites::Register("panel", Image(40, 40), SpriteSettings{100.0f, {0.5f, 0.5f}, {10, 10, 10, 10}});
        image = MakeImage("Panel", canvas->transform(), {360, 640}, {200, 100})->GetComponent<UIImage>();
        image->SetSprite(sprite);
    }
    void Compose() { composer.Compose(list, 720, 1280); }
    // The start values are inverted so that the first vertex replaces them. With no vertices they
    // would come back as a meaningless rectangle, which is why the empty fill is checked by its
    // draw count.
    Rect Bounds() const {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const DrawVertex& v : list.vertices())
            x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
        return Rect::MinMax(x0, y0, x1, y1);
    }

    Canvas* canvas = nullptr;
    Sprite* sprite = nullptr;
    UIImage* image = nullptr;
    FrameComposer composer;
    DrawList list;
};

TEST_F(UIImageTest, SimpleImageCoversItsRectangle) {
    Compose();
    EXPECT_EQ(list.drawnCount(), 1);
    // The rectangle is centred on y = 640 and so looks the same after the flip; the vertical fill
    // is the case that shows the direction.
    EXPECT_EQ(Bounds(), Rect(260, 590, 200, 100)) << "canvas (260..460, 590..690) with y turned down";
}

TEST_F(UIImageTest, SlicedImageKeepsItsBorders) {
    image->SetType(UIImage::Type::Sliced);
    Compose();
    ASSERT_EQ(list.drawnCount(), 9) << "nine quads";
    // The top-left corner quad: 10 x 10 canvas pixels showing the picture's 10 x 10 corner.
    const DrawVertex* corner = nullptr;
    // A quad takes four vertices and begins with its top-left one. The pointer found here leads
    // into the list's own storage, so it is used before the next Compose().
    for (std::size_t i = 0; i + 3 < list.vertices().size(); i += 4)
        if (list.vertices()[i].x == 260.0f && list.vertices()[i].y == 590.0f)
            corner = &list.vertices()[i];
    ASSERT_NE(corner, nullptr);
    EXPECT_FLOAT_EQ(corner[1].x - corner[0].x, 10.0f) << "the border keeps its 10 px";
    EXPECT_FLOAT_EQ(corner[1].u, 0.25f) << "and shows the picture's 10 of 40 px";
    // The two borders need 20 px and get 10, yet the quads may not reach outside the rectangle.
    image->GetComponent<RectTransform>()->SetSizeDelta({10, 100});
    Compose();
    EXPECT_EQ(Bounds().width, 10.0f) << "a rectangle narrower than both borders shrinks them together";
}

TEST_F(UIImageTest, HorizontalAndVerticalFillsCutThePicture) {
    image->SetType(UIImage::Type::Filled);
    image->SetFillAmount(0.25f);
    Compose();
    EXPECT_EQ(Bounds(), Rect(260, 590, 50, 100)) << "a quarter from the left";
    // The texture is cut along with the shape: the right edge shows u = 0.25 instead of the whole
    // picture squeezed into 50 px.
    EXPECT_FLOAT_EQ(list.vertices()[1].u, 0.25f);
    image->SetFillOrigin(UIImage::FillOrigin::Right);
    Compose();
    EXPECT_EQ(Bounds(), Rect(410, 590, 50, 100)) << "a quarter from the right";
    image->SetFillMethod(UIImage::FillMethod::Vertical);
    image->SetFillOrigin(UIImage::FillOrigin::Bottom);
    Compose();
    // The bottom quarter is canvas y 590..615, which is 665..690 on the screen.
    EXPECT_EQ(Bounds(), Rect(260, 665, 200, 25)) << "a quarter from the bottom";
    image->SetFillAmount(0.0f);
    Compose();
    EXPECT_EQ(list.drawnCount(), 0) << "an empty fill draws nothing";
}

TEST_F(UIImageTest, RadialFillSweepsClockwiseFromTheTop) {
    image->SetType(UIImage::Type::Filled);
    image->SetFillMethod(UIImage::FillMethod::Radial360);
    image->SetFillOrigin(UIImage::FillOrigin::Top);
    image->SetFillAmount(0.25f);
    Compose();
    ASSERT_EQ(list.drawnCount(), 1);
    // The sweep turns about the centre (360, 640), so a quarter from the top covers x 360..460 and
    // screen y 590..640.
    EXPECT_EQ(Bounds(), Rect(360, 590, 100, 50))
        << "a quarter clockwise from the top is the top-right quarter";
    image->SetFillAmount(1.0f);
    Compose();
    EXPECT_EQ(Bounds(), Rect(260, 590, 200, 100)) << "a full sweep covers the rectangle";
    // The rim has six points (start, four corners, end), which makes five triangles of three
    // indices.
    EXPECT_EQ(list.indices().size(), 15u) << "centre fan over start, four corners and end";
}

TEST_F(UIImageTest, PreserveAspectFitsThePictureInside) {
    image->SetPreserveAspect(true);
    Compose();
    // 40 x 40 fits at the smaller of 200 / 40 = 5 and 100 / 40 = 2.5, giving 100 x 100; the spare
    // 100 px of width are halved, so x starts at 260 + 50.
    EXPECT_EQ(Bounds(), Rect(310, 590, 100, 100)) << "a square picture in a 200 x 100 rectangle";
}

} // namespace
