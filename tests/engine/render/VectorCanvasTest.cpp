/*
 * Draws small pictures with VectorCanvas and checks the pixels that ToImage returns. A test builds
 * a path, fills it, optionally inside a layer that is blurred or given a shadow when it ends, and
 * then reads the result; layers have to be closed before that. Shapes whose edges lie on pixel
 * borders are compared exactly. Curves, gradients and blurs are compared by tolerance or by order
 * of brightness, since their exact values depend on the rasteriser.
 */
#include "engine/render/VectorCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using Engine::BlendMode;
using Engine::Color;
using Engine::Image;
using Engine::Paint;
using Engine::VectorCanvas;

namespace {

// Adds up alpha as a fraction, so an opaque pixel counts 1 and one at 0x80 about 0.5. The sum is
// the covered area in pixels, which can be compared with a shape's geometry or with the same shape
// blurred.
double AlphaMass(const Image& img) {
    double sum = 0;
    for (std::uint32_t p : img.Pixels()) {
        sum += (p >> 24) / 255.0;
    }
    return sum;
}

// Shift 16 reads red, 8 green, 0 blue. The value is premultiplied, so it equals the plain colour
// just where the pixel is opaque.
int Channel(std::uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xFF);
}

} // namespace

TEST(VectorCanvasTest, StartsTransparentAndRejectsEmptySize) {
    VectorCanvas c(8, 8);
    EXPECT_EQ(AlphaMass(c.ToImage()), 0.0) << "a new canvas is transparent";
    EXPECT_THROW(VectorCanvas(0, 4), std::invalid_argument) << "a canvas needs at least one pixel";
}

TEST(VectorCanvasTest, FilledRectangleCoversExactlyItsPixels) {
    VectorCanvas c(10, 10);
    c.Rect(2, 3, 4, 5);
    c.Fill(Color(1, 0, 0));
    Image img = c.ToImage();
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            // The right and bottom edges are exclusive: 2 + 4 = 6 and 3 + 5 = 8. Whole-number
            // edges leave no partly covered pixels, which is why exact values can be expected.
            bool inside = x >= 2 && x < 6 && y >= 3 && y < 8;
            EXPECT_EQ(img.At(x, y), inside ? 0xFFFF0000u : 0u) << "pixel (" << x << "," << y << ")";
        }
    }
}

TEST(VectorCanvasTest, CircleCoverageMatchesItsArea) {
    VectorCanvas c(100, 100);
    c.Circle(50, 50, 30);
    c.Fill(Color(1, 1, 1));
    // The disc's area is about 2827 pixels, so the one percent tolerance allows an error of about
    // 28.
    EXPECT_NEAR(AlphaMass(c.ToImage()), M_PI * 30 * 30, M_PI * 30 * 30 * 0.01)
        << "anti-aliased coverage adds up to the disc's area";
}

TEST(VectorCanvasTest, LinearGradientRunsFromFirstToLastStop) {
    VectorCanvas c(100, 4);
    c.Rect(0, 0, 100, 4);
    // The gradient spans x = 0 to 100 and pixels are sampled near their centres. Pixel 50 lies at
    // 50.5, where red is about 0.495 * 255 = 126, hence a tolerance instead of an exact 127.
    c.Fill(Paint::Linear(0, 0, 100, 0, {{0.0, Color(1, 0, 0)}, {1.0, Color(0, 0, 1)}}));
    Image img = c.ToImage();
    EXPECT_GT(Channel(img.At(0, 1), 16), 240) << "red at the start";
    EXPECT_LT(Channel(img.At(0, 1), 0), 15);
    EXPECT_GT(Channel(img.At(99, 1), 0), 240) << "blue at the end";
    EXPECT_NEAR(Channel(img.At(50, 1), 16), 127, 6) << "half way in the middle";
}

TEST(VectorCanvasTest, RadialGradientIsBrightestAtItsCentre) {
    VectorCanvas c(64, 64);
    c.Rect(0, 0, 64, 64);
    // The samples below lie at distance 0, half the radius and almost the full radius. The colours
    // are greys, so one channel is enough to compare brightness.
    c.Fill(Paint::Radial(32, 32, 32, {{0.0, Color(1, 1, 1)}, {1.0, Color(0, 0, 0)}}));
    Image img = c.ToImage();
    EXPECT_GT(Channel(img.At(32, 32), 8), Channel(img.At(48, 32), 8)) << "brighter at the centre";
    EXPECT_GT(Channel(img.At(48, 32), 8), Channel(img.At(63, 32), 8)) << "darker towards the rim";
}

TEST(VectorCanvasTest, ClipLimitsPainting) {
    VectorCanvas c(20, 20);
    c.Save();
    c.Rect(0, 0, 10, 20);
    c.Clip();
    // PaintAll has no shape of its own, so the clip alone keeps the colour to x < 10.
    c.PaintAll(Color(0, 1, 0));
    c.Restore();
    Image img = c.ToImage();
    EXPECT_EQ(img.AlphaAt(5, 10), 255) << "inside the clip is painted";
    EXPECT_EQ(img.AlphaAt(15, 10), 0) << "outside the clip is untouched";
}

TEST(VectorCanvasTest, TransformMovesDrawing) {
    VectorCanvas c(20, 20);
    // The later Scale acts on the coordinates first: x becomes 10 + 2 * x, and 0..2 lands on
    // 10..14. In the opposite order the corner would be at 2 * (0 + 10) = 20, outside the canvas.
    c.Translate(10, 10);
    c.Scale(2, 2);
    c.Rect(0, 0, 2, 2);
    c.Fill(Color(1, 1, 1));
    Image img = c.ToImage();
    EXPECT_EQ(img.AlphaAt(12, 12), 255) << "the unit square lands at (10..14)";
    EXPECT_EQ(img.AlphaAt(9, 9), 0);
    EXPECT_EQ(img.AlphaAt(14, 14), 0);
}

TEST(VectorCanvasTest, ShadowFallsAtItsOffset) {
    VectorCanvas c(60, 60);
    c.BeginLayer();
    c.Rect(10, 10, 20, 20);
    c.Fill(Color(1, 1, 1));
    // The square at 10..30 casts its shadow at 25..45. (20, 20) is therefore in the square alone,
    // (40, 40) in the shadow alone and (5, 50) in neither. Full shadow alpha would be 0.8 * 255 =
    // 204, so the limit of 150 leaves room for softening.
    c.EndLayerWithShadow({Color(0, 0, 0, 0.8f), 15, 15, 2});
    Image img = c.ToImage();
    EXPECT_EQ(img.At(20, 20), 0xFFFFFFFFu) << "the layer itself is drawn over its shadow";
    std::uint32_t shade = img.At(40, 40);
    EXPECT_GT(shade >> 24, 150u) << "the shadow covers the offset area";
    EXPECT_LT(Channel(shade, 16), 10) << "in the shadow's colour";
    EXPECT_EQ(img.AlphaAt(5, 50), 0) << "nothing far away";
}

TEST(VectorCanvasTest, LayerBlurSpreadsButKeepsTheAmount) {
    // Both canvases take the same route through a layer and differ just in the blur value. The
    // square keeps 30 pixels of space on every side, so hardly any blurred coverage is cut off at
    // the border and the two sums can be compared.
    VectorCanvas sharp(80, 80), soft(80, 80);
    for (VectorCanvas* c : {&sharp, &soft}) {
        c->BeginLayer();
        c->Rect(30, 30, 20, 20);
        c->Fill(Color(1, 1, 1));
        c->EndLayer({1.0, c == &soft ? 8.0 : 0.0, BlendMode::Over});
    }
    Image a = sharp.ToImage(), b = soft.ToImage();
    EXPECT_EQ(a.AlphaAt(27, 40), 0) << "no blur: nothing outside the square";
    EXPECT_GT(b.AlphaAt(27, 40), 20) << "blur: coverage leaks past the edge";
    EXPECT_LT(b.AlphaAt(40, 40), 255) << "a blur this wide softens even the middle";
    EXPECT_NEAR(AlphaMass(b), AlphaMass(a), AlphaMass(a) * 0.03)
        << "blurring moves coverage, it does not add any";
}

TEST(VectorCanvasTest, WideBlurAtHalfResolutionStaysSmooth) {
    VectorCanvas c(200, 200);
    c.BeginLayer();
    c.Circle(100, 100, 30);
    c.Fill(Color(1, 1, 1));
    c.EndLayer({1.0, 30.0, BlendMode::Over});
    Image img = c.ToImage();
    // One above the highest alpha, so the first sample passes whatever it is.
    int previous = 256;
    for (int x = 100; x < 200; x += 5) {
        int a = img.AlphaAt(x, 100);
        // The extra 1 allows for rounding between neighbouring samples; a larger rise would show
        // as a ring in the glow.
        EXPECT_LE(a, previous + 1) << "coverage falls off monotonically from the centre at x=" << x;
        previous = a;
    }
    // The disc ends at x = 130, so this pixel is 10 outside it and gets its alpha from the blur.
    EXPECT_GT(img.AlphaAt(140, 100), 0) << "the glow reaches past the disc";
}

TEST(VectorCanvasTest, EraseAndAddBlendModes) {
    VectorCanvas c(10, 10);
    c.PaintAll(Color(0.5f, 0, 0));
    c.Rect(0, 0, 5, 10);
    // Fill uses up the path, so the next Rect starts a new one. If the left rectangle stayed in
    // the path, the Add fill would paint it again and its alpha would not be 0.
    c.Fill(Color(1, 1, 1), BlendMode::Erase);
    c.Rect(5, 0, 5, 10);
    c.Fill(Color(0.5f, 0, 0), BlendMode::Add);
    Image img = c.ToImage();
    EXPECT_EQ(img.AlphaAt(2, 5), 0) << "erase clears";
    // Half red on half red makes 0.5 + 0.5 = 1, near 255; drawing over instead of adding would
    // leave about 128.
    EXPECT_GT(Channel(img.At(7, 5), 16), 250) << "add sums the reds";
}

TEST(VectorCanvasTest, DrawImageCopiesAtOffsetAndScale) {
    VectorCanvas src(4, 4);
    src.PaintAll(Color(0, 0, 1));
    Image tile = src.ToImage();
    VectorCanvas c(20, 20);
    // Four pixels at scale 2 cover 8, from 8 up to but not including 16.
    c.DrawImage(tile, 8, 8, 2.0);
    Image img = c.ToImage();
    EXPECT_EQ(img.At(10, 10), 0xFF0000FFu) << "inside the scaled copy";
    EXPECT_EQ(img.AlphaAt(4, 4), 0) << "outside it";
    EXPECT_EQ(img.AlphaAt(17, 17), 0) << "the copy is 8 pixels wide";
}

TEST(VectorCanvasTest, LayerMisuseIsAProgrammingError) {
    VectorCanvas c(4, 4);
    EXPECT_THROW(c.EndLayer(), std::logic_error) << "ending a layer never begun";
    c.BeginLayer();
    // A depth of 1 also shows that the refused EndLayer did not lower the count to -1.
    EXPECT_EQ(c.LayerDepth(), 1);
    EXPECT_THROW((void)c.ToImage(), std::logic_error) << "reading the picture with a layer open";
    c.EndLayer();
    // The refused read left the canvas usable: closing the layer is enough to make ToImage work.
    EXPECT_NO_THROW((void)c.ToImage());
}

TEST(VectorCanvasTest, SameDrawingGivesSamePixels) {
    // Makes a new canvas on every call, so no state carries over from one drawing to the next. It
    // combines a layer, a gradient, a stroke and a shadow to cover several drawing steps at once.
    auto draw = [] {
        VectorCanvas c(64, 64);
        c.BeginLayer();
        c.Star(32, 32, 28, 12, 5, 0.3);
        // Keeps the star's path so that Stroke can outline the same shape; a plain Fill would
        // leave it nothing to draw.
        c.FillPreserve(
            Paint::Linear(0, 0, 64, 64, {{0.0, Color::Hex(0xFFD23F)}, {1.0, Color::Hex(0xE8582C)}}));
        c.Stroke(Color(0, 0, 0), 2);
        c.EndLayerWithShadow({Color(0, 0, 0, 0.4f), 2, 3, 4});
        return c.ToImage();
    };
    // Compares two drawings of the same run and no stored hash, so a deliberate change in
    // rendering does not break this test.
    EXPECT_EQ(draw().Hash(), draw().Hash()) << "drawing is deterministic";
}
