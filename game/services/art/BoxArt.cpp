/*
 * Draws one of three boxes as a square icon with a drop shadow. Render opens a layer, scales the
 * canvas so that the picture is 1 × 1, and calls the function for the requested kind. Each of
 * these paints the same box through Faces and DrawFaces in its own colour and then adds its
 * decorations on top. The shine and the shadow come last and are common to the three kinds.
 */
#include "game/services/art/BoxArt.h"

#include "engine/render/VectorCanvas.h"
#include "game/services/art/ArtKit.h"

using Engine::Color;
using Engine::Paint;
using Engine::Point;
using Engine::VectorCanvas;

namespace {

// A box in three-quarter view inside the unit square: front face, top face, right side.
struct BoxFaces {
    // Front runs clockwise from its top left corner. Top starts at the front left and goes round
    // by the back edge, and side starts at the front top; DrawFaces relies on this for its
    // gradients.
    Point front[4], top[4], side[4];
};

BoxFaces Faces() {
    // The depth shifts a point by 0.14 to the right and 0.16 up, so the front corner (0.72, 0.36)
    // has its back corner at (0.86, 0.2). The decorations repeat these numbers as literals and
    // have to follow any change here.
    const double l = 0.14, r = 0.72, t = 0.36, b = 0.88, dx = 0.14, dy = 0.16;
    return {{{l, t}, {r, t}, {r, b}, {l, b}},
            {{l, t}, {l + dx, t - dy}, {r + dx, t - dy}, {r, t}},
            {{r, t}, {r + dx, t - dy}, {r + dx, b - dy}, {r, b}}};
}

void DrawFaces(VectorCanvas& c, const BoxFaces& f, const Color& base, double outline) {
    c.Polygon(f.side);
    c.Fill(base.Darker(0.3f));
    c.Polygon(f.top);
    c.Fill(
        Paint::Linear(0, f.top[1].y, 0, f.top[0].y, {{0.0, base.Lighter(0.4f)}, {1.0, base.Lighter(0.15f)}}));
    c.Polygon(f.front);
    c.Fill(Paint::Linear(0, f.front[0].y, 0, f.front[2].y,
                         {{0.0, base.Lighter(0.05f)}, {1.0, base.Darker(0.12f)}}));
    // Outlines wait until all three faces are filled, otherwise a later fill would cover half of
    // an earlier line. The list holds bare pointers, which no longer know their length, hence the
    // explicit 4.
    for (const auto* face : {f.front, f.top, f.side}) {
        c.Polygon(std::span<const Point>(face, 4));
        c.Stroke(ArtKit::Ink(), outline);
    }
}

void Random(VectorCanvas& c, double o) {
    BoxFaces f = Faces();
    const Color card = Color::Hex(0xD9A066);
    DrawFaces(c, f, card, o);
    // Packing tape over the lid and down the front.
    const double cx = (f.front[0].x + f.front[1].x) / 2;
    Point tapeTop[] = {
        {cx - 0.05, 0.36}, {cx - 0.05 + 0.14, 0.2}, {cx + 0.05 + 0.14, 0.2}, {cx + 0.05, 0.36}};
    c.Polygon(tapeTop);
    c.Fill(Color::Hex(0xF3E1B5));
    // From the lid edge at 0.36 the tape runs 0.52 down, to the bottom edge at 0.88.
    c.Rect(cx - 0.05, 0.36, 0.1, 0.52);
    c.Fill(Color::Hex(0xEBD29A));
    c.Polygon(tapeTop);
    c.Stroke(ArtKit::Ink(0.5f), o * 0.5);
    // Question mark label.
    c.Circle(cx, 0.62, 0.15);
    c.FillPreserve(Color::Hex(0xFFFFFF));
    c.Stroke(ArtKit::Ink(), o * 0.8);
    c.MoveTo(cx - 0.055, 0.585);
    c.CurveTo(cx - 0.055, 0.5, cx + 0.065, 0.5, cx + 0.06, 0.575);
    c.CurveTo(cx + 0.055, 0.625, cx, 0.62, cx, 0.675);
    c.Stroke(Color::Hex(0xE8582C), 0.04);
    c.Circle(cx, 0.725, 0.022);
    c.Fill(Color::Hex(0xE8582C));
}

void Reward(VectorCanvas& c, double o) {
    BoxFaces f = Faces();
    const Color wrap = Color::Hex(0x8E44EC), ribbon = Color::Hex(0xFFC93C);
    DrawFaces(c, f, wrap, o);
    // Polka dots on the paper.
    c.Save();
    c.Polygon(f.front);
    c.Clip();
    for (int i = 0; i < 9; ++i) {
        // Three columns by three rows, with the middle row moved 0.08 to the right. For i = 5 that
        // is column 2, row 1: x = 0.2 + 0.44 + 0.08 = 0.72, right on the box edge, which is why
        // the clip is needed.
        c.Circle(0.2 + (i % 3) * 0.22 + (i / 3 % 2) * 0.08, 0.46 + (i / 3) * 0.15, 0.025);
    }
    c.Fill(Color(1, 1, 1, 0.25f));
    c.Restore();
    const double cx = (f.front[0].x + f.front[1].x) / 2;
    Point bandTop[] = {
        {cx - 0.05, 0.36}, {cx - 0.05 + 0.14, 0.2}, {cx + 0.05 + 0.14, 0.2}, {cx + 0.05, 0.36}};
    c.Polygon(bandTop);
    c.FillPreserve(ribbon.Lighter(0.2f));
    c.Stroke(ArtKit::Ink(), o * 0.6);
    c.Rect(cx - 0.05, 0.36, 0.1, 0.52);
    c.FillPreserve(Paint::Linear(
        cx - 0.05, 0, cx + 0.05, 0,
        {{0.0, ribbon.Darker(0.1f)}, {0.5, ribbon.Lighter(0.3f)}, {1.0, ribbon.Darker(0.15f)}}));
    c.Stroke(ArtKit::Ink(), o * 0.6);
    Point bandSide[] = {{0.72, 0.62}, {0.86, 0.46}, {0.86, 0.56}, {0.72, 0.72}};
    c.Polygon(bandSide);
    c.FillPreserve(ribbon.Darker(0.25f));
    c.Stroke(ArtKit::Ink(), o * 0.6);
    // Bow on the lid.
    const double bx = cx + 0.07, by = 0.27;
    // Both loops are mirror images through the factor side. The knot is drawn after them and hides
    // the point where they meet.
    for (int side = -1; side <= 1; side += 2) {
        c.MoveTo(bx, by);
        c.CurveTo(bx + side * 0.05, by - 0.16, bx + side * 0.2, by - 0.12, bx + side * 0.16, by - 0.02);
        c.CurveTo(bx + side * 0.13, by + 0.04, bx + side * 0.05, by + 0.02, bx, by);
        c.ClosePath();
        c.FillPreserve(Paint::Linear(bx, by - 0.15, bx, by + 0.03,
                                     {{0.0, ribbon.Lighter(0.4f)}, {1.0, ribbon.Darker(0.15f)}}));
        c.Stroke(ArtKit::Ink(), o * 0.7);
    }
    c.Circle(bx, by, 0.04);
    c.FillPreserve(ribbon);
    c.Stroke(ArtKit::Ink(), o * 0.7);
}

void Shop(VectorCanvas& c, double o) {
    BoxFaces f = Faces();
    const Color steel = Color::Hex(0x3C8DEB);
    DrawFaces(c, f, steel, o);
    // Reinforced corners and a handle on the lid.
    for (double x : {0.14, 0.64}) {
        c.RoundedRect(x, 0.36, 0.08, 0.52, 0.01);
    }
    c.Fill(Color::Hex(0x1F5FB0));
    c.MoveTo(0.34, 0.3);
    c.QuadTo(0.5, 0.17, 0.66, 0.22);
    c.Stroke(ArtKit::Ink(), 0.055);
    // The handle's path is built twice: the wide ink stroke leaves a rim of 0.0125 on both sides
    // of the narrower light one.
    c.MoveTo(0.34, 0.3);
    c.QuadTo(0.5, 0.17, 0.66, 0.22);
    c.Stroke(Color::Hex(0xB9C7D9), 0.03);
    // Gold cart emblem.
    const double cx = 0.43, cy = 0.62;
    c.Circle(cx, cy, 0.16);
    c.FillPreserve(Paint::Linear(cx, cy - 0.16, cx, cy + 0.16,
                                 {{0.0, Color::Hex(0xFFE27A)}, {1.0, Color::Hex(0xE59B12)}}));
    c.Stroke(ArtKit::Ink(), o * 0.8);
    c.MoveTo(cx - 0.1, cy - 0.07);
    c.LineTo(cx - 0.065, cy - 0.07);
    c.LineTo(cx - 0.035, cy + 0.04);
    c.LineTo(cx + 0.075, cy + 0.04);
    c.LineTo(cx + 0.095, cy - 0.04);
    c.LineTo(cx - 0.055, cy - 0.04);
    c.Stroke(ArtKit::Ink(), 0.025);
    c.Circle(cx - 0.02, cy + 0.085, 0.018);
    c.Circle(cx + 0.06, cy + 0.085, 0.018);
    c.Fill(ArtKit::Ink());
}

} // namespace

Engine::Image BoxArt::Render(Kind kind, int size) {
    VectorCanvas c(size, size);
    c.BeginLayer();
    c.Save();
    c.Scale(size, size);
    const double outline = 0.022;
    switch (kind) {
    case Kind::Random:
        Random(c, outline);
        break;
    case Kind::Reward:
        Reward(c, outline);
        break;
    case Kind::Shop:
        Shop(c, outline);
        break;
    }
    ArtKit::Shine(c, 0.43, 0.5, 0.3, 0.3, 0.18f);
    c.Restore();
    // Shadow offset and blur are in pixels, 3.2, 5.6 and 6.4 at a size of 160, so the unit scale
    // is undone first.
    c.EndLayerWithShadow({Color::Hex(0x0B1020, 0.4f), size * 0.02, size * 0.035, size * 0.04});
    return c.ToImage();
}
