/*
 * Draws small ornaments on a VectorCanvas, with their measures taken as fractions of a given
 * centre and radius so that they scale together. The usual pattern is a path, a gradient fill and
 * then a stroke; FillPreserve keeps the path for that stroke, where Fill uses it up. Layers go
 * from back to front, and Coin and Gem end with Shine or Sparkle so that the highlight lies on
 * top. Here y grows downwards, so cy - r is the top.
 */
#include "game/services/art/ArtKit.h"

#include <cmath>

using Engine::BlendMode;
using Engine::Color;
using Engine::Paint;
using Engine::VectorCanvas;

void ArtKit::Sparkle(VectorCanvas& canvas, double cx, double cy, double radius, const Color& color) {
    // The soft halo comes first and the star is added over it. Its strength follows the colour's
    // alpha: 0.9 starts the halo at about 0.5.
    canvas.Circle(cx, cy, radius * 0.9);
    canvas.Fill(Paint::Radial(cx, cy, radius * 0.9,
                              {{0.0, color.WithAlpha(0.55f * color.a)}, {1.0, color.WithAlpha(0)}}),
                BlendMode::Add);
    // Concave four-point star: each side bows towards the centre.
    const double r = radius, w = radius * 0.16;
    // For radius 100 the side from the tip (0, -100) to the tip (100, 0) is pulled to the control
    // point (16, -16). A larger w makes a fatter star.
    canvas.MoveTo(cx, cy - r);
    canvas.QuadTo(cx + w, cy - w, cx + r, cy);
    canvas.QuadTo(cx + w, cy + w, cx, cy + r);
    canvas.QuadTo(cx - w, cy + w, cx - r, cy);
    canvas.QuadTo(cx - w, cy - w, cx, cy - r);
    canvas.ClosePath();
    canvas.Fill(Paint::Radial(cx, cy, r,
                              {{0.0, Color(1, 1, 1, color.a)}, {0.45, color}, {1.0, color.WithAlpha(0.2f)}}),
                BlendMode::Add);
}

void ArtKit::Glow(VectorCanvas& canvas, double cx, double cy, double radius, const Color& color,
                  double blurPixels) {
    // The layer confines the blur to this disc; what is already on the canvas stays sharp.
    canvas.BeginLayer();
    canvas.Circle(cx, cy, radius);
    canvas.Fill(Paint::Radial(
        cx, cy, radius, {{0.0, color}, {0.6, color.WithAlpha(color.a * 0.6f)}, {1.0, color.WithAlpha(0)}}));
    canvas.EndLayer({1.0, blurPixels, BlendMode::Over});
}

void ArtKit::Shine(VectorCanvas& canvas, double cx, double cy, double rx, double ry, float strength) {
    // Intersection of the body ellipse with an offset ellipse gives the crescent.
    canvas.Save();
    // The clip must stay between Save and Restore, or it would cut off whatever the caller draws
    // next. For radii of 100 the second ellipse runs from 87 above the centre to 23 below, but the
    // gradient has faded to nothing at the centre line.
    canvas.Ellipse(cx, cy, rx, ry);
    canvas.Clip();
    canvas.Ellipse(cx - rx * 0.18, cy - ry * 0.32, rx * 0.78, ry * 0.55);
    canvas.Fill(
        Paint::Linear(cx, cy - ry, cx, cy, {{0.0, Color(1, 1, 1, strength)}, {1.0, Color(1, 1, 1, 0.0f)}}));
    canvas.Restore();
}

void ArtKit::Coin(VectorCanvas& canvas, double cx, double cy, double r) {
    const Color rim = Color::Hex(0xE59B12), face = Color::Hex(0xFFD23F), deep = Color::Hex(0xB86E00);
    canvas.Circle(cx, cy, r);
    canvas.FillPreserve(
        Paint::Linear(cx, cy - r, cx, cy + r, {{0.0, Color::Hex(0xFFE27A)}, {0.5, rim}, {1.0, deep}}));
    canvas.Stroke(Ink(0.9f), r * 0.09);
    // The face leaves a rim of about a quarter of the radius: for r = 50 it is 38, and the star's
    // points reach 21.
    canvas.Circle(cx, cy, r * 0.76);
    canvas.FillPreserve(Paint::Radial(cx - r * 0.3, cy - r * 0.35, r * 0.05, cx, cy, r * 0.9,
                                      {{0.0, Color::Hex(0xFFF3B0)}, {0.55, face}, {1.0, rim}}));
    canvas.Stroke(deep.WithAlpha(0.8f), r * 0.05);
    canvas.Star(cx, cy + r * 0.03, r * 0.42, r * 0.19, 5);
    canvas.FillPreserve(
        Paint::Linear(cx, cy - r * 0.4, cx, cy + r * 0.4, {{0.0, Color::Hex(0xFFB800)}, {1.0, deep}}));
    canvas.Stroke(Color::Hex(0xFFF6C8, 0.7f), r * 0.035);
    // At 0.95 r the shine stays inside the ink line, whose inner edge is at 0.955 r.
    Shine(canvas, cx, cy, r * 0.95, r * 0.95, 0.45f);
}

void ArtKit::Gem(VectorCanvas& canvas, double cx, double cy, double r, const Color& color) {
    // For r = 100 these are 62 and 22 above the centre and 90 below it.
    const double top = cy - r * 0.62, girdle = cy - r * 0.22, bottom = cy + r * 0.9;
    const Engine::Point outline[] = {
        {cx - r * 0.55, top}, {cx + r * 0.55, top}, {cx + r, girdle}, {cx, bottom}, {cx - r, girdle}};
    canvas.Polygon(outline);
    canvas.Fill(
        Paint::Linear(cx, top, cx, bottom, {{0.0, color.Lighter(0.35f)}, {1.0, color.Darker(0.25f)}}));
    // Facets: lighter crown, split pavilion.
    const Engine::Point crown[] = {
        {cx - r * 0.55, top}, {cx + r * 0.55, top}, {cx + r * 0.32, girdle}, {cx - r * 0.32, girdle}};
    canvas.Polygon(crown);
    canvas.Fill(color.Lighter(0.55f));
    // The two side facets leave a middle triangle between them, where the first gradient still
    // shows.
    const Engine::Point leftFacet[] = {{cx - r, girdle}, {cx - r * 0.32, girdle}, {cx, bottom}};
    canvas.Polygon(leftFacet);
    canvas.Fill(color.Lighter(0.2f));
    const Engine::Point rightFacet[] = {{cx + r, girdle}, {cx + r * 0.32, girdle}, {cx, bottom}};
    canvas.Polygon(rightFacet);
    canvas.Fill(color.Darker(0.3f));
    // The outline is laid again because the facets replaced the path, and its ink must cover their
    // outer edges.
    canvas.Polygon(outline);
    canvas.Stroke(Ink(0.9f), r * 0.1);
    canvas.MoveTo(cx - r * 0.95, girdle);
    canvas.LineTo(cx + r * 0.95, girdle);
    canvas.Stroke(Color(1, 1, 1, 0.6f), r * 0.04);
    Sparkle(canvas, cx - r * 0.3, top + r * 0.12, r * 0.32, Color(1, 1, 1, 0.9f));
}

void ArtKit::GlossyStar(VectorCanvas& canvas, double cx, double cy, double r, const Color& color,
                        double outline) {
    canvas.Star(cx, cy, r, r * 0.48, 5);
    canvas.FillPreserve(Paint::Linear(
        cx, cy - r, cx, cy + r, {{0.0, color.Lighter(0.45f)}, {0.55, color}, {1.0, color.Darker(0.25f)}}));
    if (outline > 0) {
        canvas.Stroke(Ink(0.9f), outline);
    } else {
        // Without a stroke the kept path must be dropped, or the white fill below would cover the
        // large star as well as the small highlight.
        canvas.NewPath();
    }
    canvas.Star(cx - r * 0.05, cy - r * 0.12, r * 0.55, r * 0.22, 5);
    canvas.Fill(Color(1, 1, 1, 0.35f));
}

// Both ends share x = 0, so the colour varies with y alone and suits a shape at any x. From y0 =
// 10 to y1 = 50 the plain base lies at 30.
Paint ArtKit::VerticalSheen(const Color& base, double y0, double y1, float amount) {
    return Paint::Linear(0, y0, 0, y1,
                         {{0.0, base.Lighter(amount)}, {0.5, base}, {1.0, base.Darker(amount)}});
}
