/*
 * Draws the race circuit and its start and finish markers, and computes the waypoints that cars
 * can follow. The picture and the waypoints take their geometry from the same layout function, so
 * a change there moves both together. The circuit is painted from back to front: lawn and
 * grandstand, then kerbs and asphalt as full ovals, then the infield over their middle, and
 * finally markings, trees and the pad. Reordering these steps would hide some of them.
 */
#include "game/services/art/TrackArt.h"

#include "game/services/art/ArtKit.h"

#include <algorithm>
#include <cmath>

using Engine::BlendMode;
using Engine::Color;
using Engine::Paint;
using Engine::Point;
using Engine::VectorCanvas;

TrackArt::Layout TrackArt::LayoutFor(int width, int height) {
    Layout l;
    // For 720 x 560 the margin is 39.2, the outer edge of the asphalt lies 240.8 from the axis,
    // the half band is 38.08, the radius 202.72 and the half straight 80.
    const double margin = std::min(width, height) * 0.07;
    l.cx = width / 2.0;
    l.cy = height / 2.0 + height * 0.03; // room for the grandstand above
    l.halfBand = height * 0.068;
    const double outer = height / 2.0 - margin;
    l.radius = outer - l.halfBand;
    // The radius depends on the height, and the width only adds length to the straights. When the
    // width is no greater than the height this clamps to 0 and the oval becomes a circle.
    l.halfStraight = std::max(0.0, width / 2.0 - margin - outer);
    return l;
}

namespace {

// Stadium outline at distance r from the straights' axis.
void Stadium(VectorCanvas& c, const TrackArt::Layout& l, double r) {
    c.MoveTo(l.cx - l.halfStraight, l.cy - r);
    c.LineTo(l.cx + l.halfStraight, l.cy - r);
    c.Arc(l.cx + l.halfStraight, l.cy, r, -M_PI / 2, M_PI / 2);
    c.LineTo(l.cx - l.halfStraight, l.cy + r);
    c.Arc(l.cx - l.halfStraight, l.cy, r, M_PI / 2, 3 * M_PI / 2);
    c.ClosePath();
}

// The shadow goes down first, offset to the lower right, opposite the highlight at the upper left.
// FillPreserve keeps the crown's path so that the outline can reuse it.
void Tree(VectorCanvas& c, double x, double y, double r) {
    c.Circle(x + r * 0.25, y + r * 0.3, r);
    c.Fill(Color(0, 0, 0, 0.22f));
    c.Circle(x, y, r);
    c.FillPreserve(Paint::Radial(
        x - r * 0.35, y - r * 0.4, r * 0.1, x, y, r,
        {{0.0, Color::Hex(0x8EE07A)}, {0.6, Color::Hex(0x3E9E48)}, {1.0, Color::Hex(0x2A7436)}}));
    c.Stroke(Color::Hex(0x1E5528), r * 0.12);
}

} // namespace

// Walks the outline by arc length, so spacing is even across straights and bends. The start point
// is not repeated at the end, and a count of zero or less gives an empty list.
std::vector<Point> TrackArt::CentreLine(int width, int height, int count) {
    std::vector<Point> pts;
    if (count <= 0) {
        return pts;
    }
    const Layout l = LayoutFor(width, height);
    const double straight = 2 * l.halfStraight, bend = M_PI * l.radius;
    const double total = 2 * straight + 2 * bend;
    for (int i = 0; i < count; ++i) {
        // Clockwise on screen from the middle of the bottom straight: leftwards along the bottom,
        // up the left bend, rightwards along the top, down the right bend.
        double d = std::fmod(total * i / count + l.halfStraight, total);
        Point p;
        if (d < straight) {
            p = {l.cx + l.halfStraight - d, l.cy + l.radius};
        } else if ((d -= straight) < bend) {
            double a = M_PI / 2 + d / l.radius;
            p = {l.cx - l.halfStraight + l.radius * std::cos(a), l.cy + l.radius * std::sin(a)};
        } else if ((d -= bend) < straight) {
            p = {l.cx - l.halfStraight + d, l.cy - l.radius};
        } else {
            d -= straight;
            double a = -M_PI / 2 + d / l.radius;
            p = {l.cx + l.halfStraight + l.radius * std::cos(a), l.cy + l.radius * std::sin(a)};
        }
        pts.push_back(p);
    }
    return pts;
}

Engine::Image TrackArt::Track(int width, int height) {
    VectorCanvas c(width, height);
    const Layout l = LayoutFor(width, height);
    const double w = width, h = height, hb = l.halfBand;
    // Lawn with mown stripes.
    c.Rect(0, 0, w, h);
    c.Fill(Paint::Linear(0, 0, 0, h, {{0.0, Color::Hex(0x58C26E)}, {1.0, Color::Hex(0x3E9E57)}}));
    for (int i = 0; i < 16; i += 2) {
        c.Rect(i * w / 16, 0, w / 16, h);
    }
    c.Fill(Color::Hex(0xFFFFFF, 0.05f));
    // Grandstand along the top edge with a crowd of dots.
    const double gy = h * 0.012, gh = h * 0.075, gx0 = l.cx - l.halfStraight - l.radius * 0.35,
                 gx1 = l.cx + l.halfStraight + l.radius * 0.35;
    c.BeginLayer();
    c.RoundedRect(gx0, gy, gx1 - gx0, gh, gh * 0.2);
    c.FillPreserve(
        Paint::Linear(0, gy, 0, gy + gh, {{0.0, Color::Hex(0x8D99B8)}, {1.0, Color::Hex(0x5B6687)}}));
    c.Stroke(ArtKit::Ink(), h * 0.006);
    static const std::uint32_t kCrowd[] = {0xFF5A5F, 0xFFD23F, 0x3FA7F5, 0xFFFFFF, 0x9BD33A, 0xF78FB3};
    // One path per shirt colour: a few hundred fans cost six fills.
    for (int colour = 0; colour < 6; ++colour) {
        // The count restarts for each colour and advances for skipped fans too, so every pass
        // numbers the fans alike and each fan matches exactly one colour. Neighbours in a row
        // differ, because a step of 5 modulo 6 never repeats at once.
        int k = 0;
        for (double y = gy + gh * 0.25; y < gy + gh * 0.9; y += gh * 0.25) {
            for (double x = gx0 + gh * 0.2; x < gx1 - gh * 0.1; x += gh * 0.18, ++k) {
                if ((k * 5 + static_cast<int>(y)) % 6 == colour) {
                    c.Circle(x + ((k * 7) % 3) * 0.8, y, gh * 0.065);
                }
            }
        }
        c.Fill(Color::Hex(kCrowd[colour]));
    }
    c.RoundedRect(gx0, gy, gx1 - gx0, gh * 0.18, gh * 0.1);
    c.Fill(Color::Hex(0xE8464B));
    c.EndLayerWithShadow({Color(0, 0, 0, 0.3f), 0, h * 0.008, h * 0.012});
    // Run-off shadow, kerbs, asphalt.
    c.BeginLayer();
    Stadium(c, l, l.radius + hb + h * 0.018);
    c.Fill(Color::Hex(0xE9EEF5));
    Stadium(c, l, l.radius + hb + h * 0.018);
    const double dash[] = {h * 0.03, h * 0.03};
    c.SetDash(dash);
    // The gaps are as long as the stroke is wide, so round caps, adding half a width at both ends
    // of a dash, would close them. The setting stays off through the inner kerb and is turned back
    // on before the lane line.
    c.SetRoundStroke(false);
    c.Stroke(Color::Hex(0xE8464B), h * 0.03);
    c.SetDash({});
    // This fill covers the middle of the kerb's white oval, leaving only a rim outside the
    // asphalt.
    Stadium(c, l, l.radius + hb);
    c.Fill(Paint::Linear(0, l.cy - l.radius - hb, 0, l.cy + l.radius + hb,
                         {{0.0, Color::Hex(0x4A5068)}, {1.0, Color::Hex(0x3B4056)}}));
    c.EndLayerWithShadow({Color(0, 0, 0, 0.35f), 0, h * 0.01, h * 0.02});
    // Infield: lawn, inner kerb.
    Stadium(c, l, l.radius - hb);
    c.Fill(Color::Hex(0xE9EEF5));
    Stadium(c, l, l.radius - hb);
    c.SetDash(dash);
    c.Stroke(Color::Hex(0xE8464B), h * 0.026);
    c.SetDash({});
    // The lawn starts 0.013 of the height inside the kerb line, exactly half the width of the
    // dashed stroke, so it meets the stroke's inner edge without covering it.
    Stadium(c, l, l.radius - hb - h * 0.013);
    c.Fill(Paint::Linear(0, l.cy - l.radius, 0, l.cy + l.radius,
                         {{0.0, Color::Hex(0x62CC78)}, {1.0, Color::Hex(0x48AE60)}}));
    // Infield stripes following the oval.
    for (int i = 1; i <= 3; ++i) {
        Stadium(c, l, (l.radius - hb - h * 0.013) * (1.0 - 0.22 * i));
        c.Stroke(Color::Hex(0xFFFFFF, 0.07f), h * 0.025);
    }
    c.SetRoundStroke(true);
    // Lane line and tyre marks on the asphalt.
    Stadium(c, l, l.radius);
    const double laneDash[] = {h * 0.04, h * 0.035};
    c.SetDash(laneDash);
    c.Stroke(Color::Hex(0xFFFFFF, 0.55f), h * 0.008);
    c.SetDash({});
    for (double off : {-hb * 0.45, hb * 0.5}) {
        Stadium(c, l, l.radius + off);
        c.Stroke(Color(0, 0, 0, 0.08f), h * 0.012);
    }
    // Asphalt grain: deterministic speckles.
    std::uint32_t seed = 12345u;
    c.Save();
    Stadium(c, l, l.radius + hb);
    // The clip is the whole outer oval, so speckles also fall on the infield. Restore must follow
    // before the trees, since some stand outside the oval.
    c.Clip();
    for (int i = 0; i < 900; ++i) {
        seed = seed * 1664525u + 1013904223u;
        double x = (seed >> 8) % 10000 / 10000.0 * w;
        seed = seed * 1664525u + 1013904223u;
        double y = (seed >> 8) % 10000 / 10000.0 * h;
        c.Rect(x, y, 1.5, 1.5);
    }
    c.Fill(Color::Hex(0xFFFFFF, 0.06f));
    c.Restore();
    // Infield trees and a centre emblem pad.
    const double tr = h * 0.035;
    for (int side = -1; side <= 1; side += 2) {
        Tree(c, l.cx + side * (l.halfStraight + l.radius * 0.45), l.cy - l.radius * 0.2, tr);
        Tree(c, l.cx + side * (l.halfStraight + l.radius * 0.3), l.cy + l.radius * 0.28, tr * 0.85);
        Tree(c, l.cx + side * (l.halfStraight * 0.4), l.cy - l.radius * 0.3, tr * 0.75);
        // Corner trees outside the circuit.
        Tree(c, l.cx + side * (w * 0.47), h * 0.93, tr * 0.9);
        Tree(c, l.cx + side * (w * 0.46), h * 0.16, tr * 0.8);
    }
    // The race line's pad: the slot row of the largest line and its count sit on it (the line
    // stands left of the centre, as its count runs on to the right).
    c.BeginLayer();
    // The pad's constants are pixels of the default picture, so they are rescaled for other sizes,
    // width and height separately.
    const double pw = w * kLinePadWidth / kWidth;
    const double ph = h * kLinePadHeight / kHeight;
    c.RoundedRect(l.cx - pw / 2.0, l.cy - ph / 2.0, pw, ph, ph / 2.0);
    c.FillPreserve(Color::Hex(0x2F7F45, 0.55f));
    c.Stroke(Color::Hex(0xFFFFFF, 0.35f), h * 0.006);
    c.EndLayer();
    return c.ToImage();
}

Engine::Image TrackArt::StartMarker(int width, int height) {
    // A white start line with forward chevrons, for a straight running right to left.
    VectorCanvas c(width, height);
    const double w = width, h = height;
    c.BeginLayer();
    c.RoundedRect(w * 0.55, 0, w * 0.3, h, w * 0.1);
    c.Fill(Color::Hex(0xFFFFFF));
    // Three separate open strokes with tips to the left, at 0.2, 0.5 and 0.8 of the height.
    for (int i = 0; i < 3; ++i) {
        double y = h * (0.2 + 0.3 * i);
        c.MoveTo(w * 0.42, y - h * 0.09);
        c.LineTo(w * 0.12, y);
        c.LineTo(w * 0.42, y + h * 0.09);
    }
    c.Stroke(Color::Hex(0xFFD23F), w * 0.14);
    c.EndLayerWithShadow({Color(0, 0, 0, 0.3f), 0, h * 0.01, h * 0.02});
    return c.ToImage();
}

Engine::Image TrackArt::FinishMarker(int width, int height) {
    VectorCanvas c(width, height);
    const double m = std::min(width, height) * 0.1;
    const double w = width - 2 * m, h = height - 2 * m;
    // Picks the row count that makes the cells nearly square. At 40 x 96 the flag is 32 x 88, and
    // 3 * 88 / 32 = 8.25 gives 8 rows of 11 pixels beside columns of about 10.7.
    const int columns = 3, rows = std::max(4, static_cast<int>(std::round(columns * h / w)));
    c.BeginLayer();
    // Shifting down by less than the margin leaves more room below, where the shadow falls.
    c.Translate(m, m * 0.6);
    c.RoundedRect(0, 0, w, h, w * 0.12);
    c.Save();
    c.Clip();
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            // The extra half pixel overlaps the next cell and hides antialiasing seams. The clip
            // trims what would pass the rounded edge.
            c.Rect(w * i / columns, h * j / rows, w / columns + 0.5, h / rows + 0.5);
            c.Fill((i + j) % 2 ? Color::Hex(0x1B2340) : Color::Hex(0xFFFFFF));
        }
    }
    c.Restore();
    // The border is drawn after the clip is lifted, because half of its stroke lies outside the
    // flag's edge.
    c.RoundedRect(0, 0, w, h, w * 0.12);
    c.Stroke(ArtKit::Ink(), w * 0.07);
    c.EndLayerWithShadow({Color(0, 0, 0, 0.3f), 0, m * 0.4, m * 0.5});
    return c.ToImage();
}
