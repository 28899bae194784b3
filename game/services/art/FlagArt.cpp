/*
 * Draws small flag icons in code, one picture per language code. Render insets a rounded card,
 * clips to it and lets one painter fill the card from its own (0, 0) corner. Shading, gloss and an
 * ink outline then go over whichever flag was painted. The painters need that clip, because some
 * of their shapes run past the card's edge.
 */
#include "game/services/art/FlagArt.h"

#include "engine/render/VectorCanvas.h"
#include "game/services/art/ArtKit.h"

#include <cmath>

using Engine::Color;
using Engine::Paint;
using Engine::VectorCanvas;

namespace {

void Stripes(VectorCanvas& c, double w, double h, bool vertical, std::uint32_t a, std::uint32_t b,
             std::uint32_t d) {
    // Each band is half a pixel too long, so the next one overlaps it and no seam shows; the last
    // band's excess falls to the caller's clip.
    const std::uint32_t colors[] = {a, b, d};
    for (int i = 0; i < 3; ++i) {
        if (vertical) {
            c.Rect(w * i / 3, 0, w / 3 + 0.5, h);
        } else {
            c.Rect(0, h * i / 3, w, h / 3 + 0.5);
        }
        c.Fill(Color::Hex(colors[i]));
    }
}

void China(VectorCanvas& c, double w, double h) {
    c.Rect(0, 0, w, h);
    c.Fill(Color::Hex(0xDE2910));
    const Color gold = Color::Hex(0xFFDE00);
    // Positions use a 30 × 20 grid that stretches with the card, but star radii use v alone, so
    // stars stay regular at any aspect ratio.
    const double u = w / 30.0, v = h / 20.0;
    c.Star(5 * u, 5 * v, 3 * v, 3 * v * 0.382, 5);
    c.Fill(gold);
    const double small[4][2] = {{10, 2}, {12, 4}, {12, 7}, {10, 9}};
    for (const auto& p : small) {
        // Each small star points at the big one.
        double a = std::atan2(5 - p[1], 5 - p[0]) + M_PI / 2;
        c.Star(p[0] * u, p[1] * v, 1 * v, 0.382 * v, 5, a);
        c.Fill(gold);
    }
}

void Britain(VectorCanvas& c, double w, double h) {
    c.Save();
    c.Scale(w / 60.0, h / 30.0);
    c.Rect(0, 0, 60, 30);
    c.Fill(Color::Hex(0x012169));
    c.SetRoundStroke(false);
    c.MoveTo(0, 0), c.LineTo(60, 30);
    c.MoveTo(60, 0), c.LineTo(0, 30);
    c.Stroke(Color::Hex(0xFFFFFF), 6);
    // Red saltire, counterchanged: each arm sits on the clockwise side of the white one.
    c.Save();
    // Four triangles meeting at the centre, each with half a diagonal as one side. They hide one
    // half of the red stroke's width, so 2 of its 4 units show.
    c.MoveTo(0, 0), c.LineTo(30, 15), c.LineTo(30, 0), c.LineTo(60, 0), c.LineTo(30, 15), c.LineTo(60, 15);
    c.LineTo(60, 30), c.LineTo(30, 15), c.LineTo(30, 30), c.LineTo(0, 30), c.LineTo(30, 15), c.LineTo(0, 15);
    c.ClosePath();
    c.Clip();
    c.MoveTo(0, 0), c.LineTo(60, 30);
    c.MoveTo(60, 0), c.LineTo(0, 30);
    c.Stroke(Color::Hex(0xC8102E), 4);
    // Drops the triangle clip, which would otherwise cut the upright cross.
    c.Restore();
    c.MoveTo(30, 0), c.LineTo(30, 30);
    c.MoveTo(0, 15), c.LineTo(60, 15);
    c.Stroke(Color::Hex(0xFFFFFF), 10);
    c.MoveTo(30, 0), c.LineTo(30, 30);
    c.MoveTo(0, 15), c.LineTo(60, 15);
    c.Stroke(Color::Hex(0xC8102E), 6);
    c.SetRoundStroke(true);
    c.Restore();
}

} // namespace

// A code added here also needs a branch in Render, or it gets the plain fallback card.
const std::vector<std::string>& FlagArt::Codes() {
    static const std::vector<std::string> kCodes = {"zh-CHS", "en", "fr", "de", "ru"};
    return kCodes;
}

Engine::Image FlagArt::Render(std::string_view code, int width, int height) {
    VectorCanvas c(width, height);
    const double w = width, h = height;
    const double m = std::min(w, h) * 0.08, r = std::min(w, h) * 0.14;
    // The extra 4% leaves room below for the shadow: at 150 × 100, m is 8 and the card is 134 ×
    // 80, with 12 pixels under it.
    const double fw = w - 2 * m, fh = h - 2 * m - std::min(w, h) * 0.04;
    c.BeginLayer();
    c.Save();
    c.Translate(m, m);
    c.RoundedRect(0, 0, fw, fh, r);
    c.Clip();
    if (code == "zh-CHS") {
        China(c, fw, fh);
    } else if (code == "en") {
        Britain(c, fw, fh);
    } else if (code == "fr") {
        Stripes(c, fw, fh, true, 0x0055A4, 0xFFFFFF, 0xEF4135);
    } else if (code == "de") {
        Stripes(c, fw, fh, false, 0x000000, 0xDD0000, 0xFFCE00);
    } else if (code == "ru") {
        Stripes(c, fw, fh, false, 0xFFFFFF, 0x0039A6, 0xD52B1E);
    } else {
        c.Rect(0, 0, fw, fh);
        c.Fill(Color::Hex(0xB9C2D3));
    }
    // Soft cloth shading and a gloss band.
    c.Rect(0, 0, fw, fh);
    c.Fill(Paint::Linear(0, 0, fw, 0,
                         {{0.0, Color(1, 1, 1, 0.12f)},
                          {0.35, Color(0, 0, 0, 0.06f)},
                          {0.7, Color(1, 1, 1, 0.1f)},
                          {1.0, Color(0, 0, 0, 0.12f)}}));
    c.Rect(0, 0, fw, fh * 0.42);
    c.Fill(Paint::Linear(0, 0, 0, fh * 0.42, {{0.0, Color(1, 1, 1, 0.35f)}, {1.0, Color(1, 1, 1, 0.05f)}}));
    // Ends the clip before the outline, whose outer half would be cut off; the shift by m ends
    // too, so the card is placed at (m, m).
    c.Restore();
    c.RoundedRect(m, m, fw, fh, r);
    c.Stroke(ArtKit::Ink(), std::min(w, h) * 0.05);
    c.EndLayerWithShadow({Color(0, 0, 0, 0.35f), 0, h * 0.04, h * 0.06});
    return c.ToImage();
}
