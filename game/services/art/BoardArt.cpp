/*
 * Paints the board's cells, markers, slot lamps and backdrop as vector pictures and returns each
 * as an Image. Each function makes its own canvas, paints it from back to front and hands it out
 * through ToImage, so no call depends on another. Lengths are fractions of the picture size, which
 * keeps the proportions at other sizes. Soft shadows and glows come from layers that are blurred
 * when they close, or from ArtKit.
 */
#include "game/services/art/BoardArt.h"

#include "engine/render/VectorCanvas.h"
#include "game/services/art/ArtKit.h"

#include <cmath>

using Engine::BlendMode;
using Engine::Color;
using Engine::Paint;
using Engine::VectorCanvas;

namespace {

// At 176 px the margin is 7.04 px, the bay 161.92 px wide and the corner radius 28.16 px. Cell,
// RacingMarker and MergeOutline read both constants, so a change moves all three together.
constexpr double kInset = 0.04;  // margin of the bay inside its cell
constexpr double kRadius = 0.16; // corner radius of bays and outlines

} // namespace

Engine::Image BoardArt::Cell(int size) {
    VectorCanvas c(size, size);
    const double s = size, m = s * kInset, w = s - 2 * m, r = s * kRadius;
    // Sunken asphalt bay: a lighter lip at the bottom, the darker floor set into it.
    c.RoundedRect(m, m + s * 0.012, w, w, r);
    c.Fill(Color::Hex(0xFFFFFF, 0.18f));
    // Filled second, the floor hides the lip except for a strip of 0.012 of the size at the
    // bottom, about 2 px at 176.
    c.RoundedRect(m, m, w, w, r);
    c.FillPreserve(Paint::Linear(0, m, 0, m + w, {{0.0, Color::Hex(0x3A4566)}, {1.0, Color::Hex(0x4A5680)}}));
    c.Stroke(Color::Hex(0x232B45, 0.9f), s * 0.018);
    // Inner shadow along the top edge.
    c.Save();
    c.RoundedRect(m, m, w, w, r);
    c.Clip();
    c.BeginLayer();
    // The bar starts well outside the bay and ends 0.04 of the size below its top edge. Its other
    // blurred edges fall outside the clip, so just the soft lower edge shows.
    c.Rect(m - s * 0.2, m - s * 0.2, w + s * 0.4, s * 0.24);
    c.Fill(Color(0, 0, 0, 0.4f));
    c.EndLayer({1.0, s * 0.05, BlendMode::Over});
    c.Restore();
    // Painted bay marks: corner brackets and a faint P.
    const double a = m + s * 0.1, b = s - m - s * 0.1, l = s * 0.12;
    c.MoveTo(a, a + l), c.LineTo(a, a), c.LineTo(a + l, a);
    c.MoveTo(b - l, a), c.LineTo(b, a), c.LineTo(b, a + l);
    c.MoveTo(b, b - l), c.LineTo(b, b), c.LineTo(b - l, b);
    c.MoveTo(a + l, b), c.LineTo(a, b), c.LineTo(a, b - l);
    c.Stroke(Color::Hex(0xFFFFFF, 0.28f), s * 0.022);
    const double px = s * 0.44, py = s * 0.36, ph = s * 0.28;
    // One open path draws the letter: up the stem, along the top, round a half circle and back to
    // the middle of the stem. A single stroke keeps the faint white even where the parts meet.
    c.MoveTo(px, py + ph);
    c.LineTo(px, py);
    c.LineTo(px + ph * 0.3, py);
    c.Arc(px + ph * 0.3, py + ph * 0.25, ph * 0.25, -M_PI / 2, M_PI / 2);
    c.LineTo(px, py + ph * 0.5);
    c.Stroke(Color::Hex(0xFFFFFF, 0.1f), s * 0.035);
    return c.ToImage();
}

Engine::Image BoardArt::RacingMarker(int size) {
    // A chequered flag on a disc in the lower-left corner and a dimmed bay: the car is away racing.
    VectorCanvas c(size, size);
    const double s = size, m = s * kInset, w = s - 2 * m, r = s * kRadius;
    c.RoundedRect(m, m, w, w, r);
    c.Fill(Color::Hex(0x0B1020, 0.25f));
    const double cx = s * 0.5, cy = s * 0.5, rad = s * 0.2;
    // The layer opens after the dimming, so the shadow at the end falls from the disc and not from
    // the whole bay.
    c.BeginLayer();
    c.Circle(cx, cy, rad);
    c.FillPreserve(Paint::Linear(cx, cy - rad, cx, cy + rad,
                                 {{0.0, Color::Hex(0x44D17A)}, {1.0, Color::Hex(0x1E9E50)}}));
    c.Stroke(ArtKit::Ink(), s * 0.02);
    // Flag with a 4 × 3 chequer, waving.
    const double fx = cx - rad * 0.45, fy = cy - rad * 0.55, fw = rad * 1.05, fh = rad * 0.75;
    c.MoveTo(fx, fy - rad * 0.1);
    c.LineTo(fx, cy + rad * 0.7);
    c.Stroke(Color::Hex(0xFFFFFF), s * 0.022);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 3; ++j) {
            double x0 = fx + fw * i / 4, x1 = fx + fw * (i + 1) / 4;
            // The right wave of column i equals the left wave of column i + 1, so neighbouring
            // squares share their corners and the cloth has no gaps.
            double wave0 = std::sin(i * 1.3) * rad * 0.08, wave1 = std::sin((i + 1) * 1.3) * rad * 0.08;
            double y0 = fy + fh * j / 3, y1 = fy + fh * (j + 1) / 3;
            Engine::Point q[] = {{x0, y0 + wave0}, {x1, y0 + wave1}, {x1, y1 + wave1}, {x0, y1 + wave0}};
            c.Polygon(q);
            c.Fill((i + j) % 2 ? Color::Hex(0x1B2340) : Color::Hex(0xFFFFFF));
        }
    }
    ArtKit::Shine(c, cx, cy, rad, rad, 0.3f);
    c.EndLayerWithShadow({Color(0, 0, 0, 0.35f), 0, s * 0.015, s * 0.03});
    return c.ToImage();
}

Engine::Image BoardArt::MergeOutline(int size) {
    VectorCanvas c(size, size);
    const double s = size, m = s * kInset, w = s - 2 * m, r = s * kRadius;
    const Color glow = Color::Hex(0x7CFFB2);
    c.BeginLayer();
    c.RoundedRect(m + s * 0.01, m + s * 0.01, w - s * 0.02, w - s * 0.02, r);
    c.Stroke(glow, s * 0.05);
    c.EndLayer({0.9, s * 0.045, BlendMode::Add});
    // The same outline again, sharp and thin, over its blurred glow.
    c.RoundedRect(m + s * 0.01, m + s * 0.01, w - s * 0.02, w - s * 0.02, r);
    c.Stroke(Color::Hex(0xE9FFF2), s * 0.018);
    // Corner sparkles.
    ArtKit::Sparkle(c, m + s * 0.06, m + s * 0.06, s * 0.06, glow);
    ArtKit::Sparkle(c, s - m - s * 0.06, s - m - s * 0.06, s * 0.05, glow);
    return c.ToImage();
}

Engine::Image BoardArt::Slot(bool lit, int size) {
    VectorCanvas c(size, size);
    const double s = size, cx = s / 2, cy = s / 2, r = s * 0.3;
    if (lit) {
        ArtKit::Glow(c, cx, cy, r * 1.45, Color::Hex(0x6BFF9E, 0.85f), s * 0.08);
    }
    // Lit and unlit lamps share position, radius and outline, so swapping the pictures does not
    // make the lamp jump.
    c.BeginLayer();
    c.Circle(cx, cy, r);
    if (lit) {
        c.FillPreserve(Paint::Radial(
            cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r,
            {{0.0, Color::Hex(0xF2FFF6)}, {0.45, Color::Hex(0x5CF08E)}, {1.0, Color::Hex(0x17A34A)}}));
    } else {
        c.FillPreserve(Paint::Radial(
            cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r,
            {{0.0, Color::Hex(0x8892AC)}, {0.5, Color::Hex(0x545D78)}, {1.0, Color::Hex(0x353C52)}}));
    }
    c.Stroke(ArtKit::Ink(), s * 0.06);
    ArtKit::Shine(c, cx, cy, r, r, lit ? 0.6f : 0.3f);
    c.EndLayerWithShadow({Color(0, 0, 0, 0.35f), 0, s * 0.03, s * 0.05});
    return c.ToImage();
}

Engine::Image BoardArt::Background(int width, int height) {
    VectorCanvas c(width, height);
    const double w = width, h = height;
    c.Rect(0, 0, w, h);
    c.Fill(Paint::Linear(0, 0, 0, h,
                         {{0.0, Color::Hex(0x4FB36B)},
                          {0.42, Color::Hex(0x3F9C5C)},
                          {0.46, Color::Hex(0x6C7A9C)},
                          {1.0, Color::Hex(0x56627F)}}));
    // Diagonal lot markings on the lower, paved part.
    c.Save();
    c.Rect(0, h * 0.46, w, h * 0.54);
    c.Clip();
    // Each line runs 0.54 h across and 0.54 h down, so at 45 degrees. At 720 × 1280 that is 691
    // px, and the first line starts at -864 px, far enough left for the lower left corner to be
    // covered.
    for (int i = -10; i < 20; ++i) {
        double x = i * w * 0.12;
        c.MoveTo(x, h * 0.46);
        c.LineTo(x + h * 0.54, h);
    }
    c.Stroke(Color::Hex(0xFFFFFF, 0.035f), w * 0.03);
    c.Restore();
    // Mown stripes on the lawn above.
    c.Save();
    c.Rect(0, 0, w, h * 0.44);
    c.Clip();
    for (int i = 0; i < 12; i += 2) {
        c.Rect(i * w / 12, 0, w / 12, h * 0.44);
    }
    c.Fill(Color::Hex(0xFFFFFF, 0.05f));
    c.Restore();
    // Kerb between lawn and lot.
    c.Rect(0, h * 0.44, w, h * 0.02);
    c.Fill(Color::Hex(0xD8DEE9));
    // Every second of 24 blocks turns red, 30 px each at a width of 720; the pale base shows
    // between them.
    for (int i = 0; i < 24; i += 2) {
        c.Rect(i * w / 24, h * 0.44, w / 24, h * 0.02);
    }
    c.Fill(Color::Hex(0xE8464B));
    c.Rect(0, h * 0.46, w, h * 0.006);
    c.Fill(Color(0, 0, 0, 0.2f));
    return c.ToImage();
}
