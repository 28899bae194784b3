/*
 * Draws the shop and tutorial pictures as vector shapes in a unit square, so one set of
 * coordinates serves any pixel size. Each public method hands a drawing lambda to Picture, which
 * sets up the scale, runs the lambda inside a layer and gives the finished layer its shadow.
 * Shapes are painted back to front, so the order of the calls decides what overlaps what.
 */
#include "game/services/art/GuideArt.h"

#include "engine/render/VectorCanvas.h"
#include "game/services/art/ArtKit.h"

#include <algorithm>
#include <cmath>

using Engine::Color;
using Engine::Paint;
using Engine::Point;
using Engine::VectorCanvas;

namespace {

constexpr double kO = 0.045; // outline width in picture units

template <class Draw> Engine::Image Picture(int size, Draw draw) {
    VectorCanvas c(size, size);
    c.BeginLayer();
    c.Save();
    // From here on 1.0 means the full side of the picture, line widths included. The Restore after
    // drawing brings back pixel units, which is why the shadow's lengths are multiplied by size:
    // 3.84 and 5.12 for a picture of 128.
    c.Scale(size, size);
    draw(c);
    c.Restore();
    c.EndLayerWithShadow({Color::Hex(0x0B1020, 0.35f), 0, size * 0.03, size * 0.04});
    return c.ToImage();
}

} // namespace

Engine::Image GuideArt::DiamondPack(int pack, int size) {
    // Out-of-range packs fall back to the nearest one: 0 draws pack 1 and 7 draws pack 3.
    pack = std::clamp(pack, 1, kPackCount);
    return Picture(size, [pack](VectorCanvas& c) {
        const Color blue = Color::Hex(0x3FD0FF);
        const Color pink = Color::Hex(0xFF6FD8);
        const Color green = Color::Hex(0x5CEB8A);
        if (pack == 1) {
            ArtKit::Gem(c, 0.36, 0.6, 0.22, blue);
            ArtKit::Gem(c, 0.62, 0.52, 0.26, blue);
        } else if (pack == 2) {
            ArtKit::Gem(c, 0.26, 0.64, 0.2, pink);
            ArtKit::Gem(c, 0.74, 0.64, 0.2, blue);
            // The middle gem comes last so that it overlaps the two beside it.
            ArtKit::Gem(c, 0.5, 0.5, 0.28, blue);
        } else {
            // A chest brimming with gems.
            c.RoundedRect(0.12, 0.5, 0.76, 0.38, 0.06);
            c.FillPreserve(
                Paint::Linear(0, 0.5, 0, 0.88, {{0.0, Color::Hex(0xC9873A)}, {1.0, Color::Hex(0x7A4A1C)}}));
            c.Stroke(ArtKit::Ink(), kO);
            c.Rect(0.12, 0.6, 0.76, 0.07);
            c.FillPreserve(Color::Hex(0xFFC93C));
            c.Stroke(ArtKit::Ink(), 0.025);
            ArtKit::Gem(c, 0.28, 0.42, 0.16, green);
            ArtKit::Gem(c, 0.72, 0.42, 0.16, pink);
            ArtKit::Gem(c, 0.5, 0.34, 0.22, blue);
            ArtKit::Sparkle(c, 0.8, 0.18, 0.08, Color::Hex(0xFFFFFF));
        }
        ArtKit::Sparkle(c, 0.22, 0.22, 0.07, Color::Hex(0xFFFFFF));
    });
}

Engine::Image GuideArt::NoAds(int size) {
    return Picture(size, [](VectorCanvas& c) {
        c.RoundedRect(0.14, 0.26, 0.72, 0.5, 0.1);
        c.FillPreserve(
            Paint::Linear(0, 0.26, 0, 0.76, {{0.0, Color::Hex(0xC38BFF)}, {1.0, Color::Hex(0x7B3FE4)}}));
        c.Stroke(ArtKit::Ink(), kO);
        const Point play[] = {{0.42, 0.38}, {0.62, 0.51}, {0.42, 0.64}};
        c.Polygon(play);
        c.Fill(Color::Hex(0xFFFFFF));
        // The red "no" ring across it.
        c.Circle(0.5, 0.51, 0.36);
        c.Stroke(ArtKit::Ink(), 0.13);
        // Ring and bar both get their ink before either gets its red, so no ink line cuts through
        // the red where they meet. The widths 0.13 and 0.08 leave 0.025 of ink on each side.
        c.MoveTo(0.25, 0.26), c.LineTo(0.75, 0.76);
        c.Stroke(ArtKit::Ink(), 0.13);
        c.Circle(0.5, 0.51, 0.36);
        c.Stroke(Color::Hex(0xF0453A), 0.08);
        c.MoveTo(0.25, 0.26), c.LineTo(0.75, 0.76);
        c.Stroke(Color::Hex(0xF0453A), 0.08);
    });
}

Engine::Image GuideArt::Hand(int size) {
    return Picture(size, [](VectorCanvas& c) {
        const Color skin = Color::Hex(0xFFD7B0);
        const Color shade = Color::Hex(0xE9A878);
        c.Save();
        // Puts the origin on the fingertip, so the rotation turns the hand about the tip and
        // leaves the tip in place. The numbers must stay equal to kHandTipX and kHandTipY.
        c.Translate(0.3, 0.1);
        c.Rotate(-0.35);
        // Index finger up to the tip at the origin, then the fist below it.
        c.RoundedRect(-0.07, 0.0, 0.14, 0.46, 0.07);
        c.FillPreserve(Paint::Linear(-0.07, 0, 0.07, 0, {{0.0, skin}, {1.0, shade}}));
        c.Stroke(ArtKit::Ink(), kO);
        for (int i = 0; i < 3; ++i) {
            // The fingers start at 0.05, 0.18 and 0.31; being 0.14 wide, neighbours overlap by
            // 0.01 and share an outline.
            const double x = 0.05 + i * 0.13;
            c.RoundedRect(x, 0.34 + i * 0.01, 0.14, 0.24, 0.07);
            c.FillPreserve(Paint::Linear(x, 0, x + 0.14, 0, {{0.0, skin}, {1.0, shade}}));
            c.Stroke(ArtKit::Ink(), kO);
        }
        // Painted after the fingers to hide their lower ends, which reach down to about 0.6 while
        // the fist begins at 0.44.
        c.RoundedRect(-0.08, 0.44, 0.54, 0.38, 0.14);
        c.FillPreserve(Paint::Linear(0, 0.44, 0, 0.82, {{0.0, skin}, {1.0, shade}}));
        c.Stroke(ArtKit::Ink(), kO);
        // Thumb over the fist, and the cuff.
        c.RoundedRect(-0.16, 0.46, 0.3, 0.13, 0.065);
        c.FillPreserve(skin);
        c.Stroke(ArtKit::Ink(), kO);
        c.RoundedRect(-0.04, 0.78, 0.46, 0.12, 0.03);
        c.FillPreserve(Color::Hex(0x42A5F5));
        c.Stroke(ArtKit::Ink(), kO);
        c.Restore();
    });
}
