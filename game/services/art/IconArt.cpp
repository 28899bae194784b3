/*
 * Draws the HUD and dialog icons as vector shapes, one helper per more elaborate icon and ArtKit
 * calls for the plain coin, gem and star. Render scales the canvas to a unit square, picks the
 * helper by enum value and adds the shadow to the finished layer, so the helpers work purely in
 * fractions from 0 to 1 with y growing downwards. Within a helper, later shapes cover earlier
 * ones, and many joints are hidden that way. Thin parts such as handles are stroked twice along
 * one path, wide in ink and then narrower in colour, which leaves an ink edge.
 */
#include "game/services/art/IconArt.h"

#include "engine/render/VectorCanvas.h"
#include "game/services/art/ArtKit.h"

#include <cmath>

using Engine::BlendMode;
using Engine::Color;
using Engine::Paint;
using Engine::Point;
using Engine::VectorCanvas;

namespace {

constexpr double kO = 0.045; // outline width in icon units

// The body is painted first; the handle and the spout then overlap its top edge, so they look
// attached to it.
void Fuel(VectorCanvas& c) {
    // Jerrycan: body with a diagonal cut corner, handle and spout.
    const Color red = Color::Hex(0xF0453A);
    c.MoveTo(0.24, 0.3);
    c.LineTo(0.56, 0.3);
    c.LineTo(0.76, 0.44);
    c.LineTo(0.76, 0.86);
    c.LineTo(0.24, 0.86);
    c.ClosePath();
    c.FillPreserve(
        Paint::Linear(0.24, 0, 0.76, 0, {{0.0, red.Lighter(0.25f)}, {0.6, red}, {1.0, red.Darker(0.3f)}}));
    c.Stroke(ArtKit::Ink(), kO);
    c.RoundedRect(0.3, 0.17, 0.22, 0.15, 0.05);
    c.Stroke(ArtKit::Ink(), 0.1);
    // The path is laid out again for the second stroke because Stroke uses it up, unlike
    // FillPreserve. Ink of 0.1 under colour of 0.05 leaves 0.025 showing on each side.
    c.RoundedRect(0.3, 0.17, 0.22, 0.15, 0.05);
    c.Stroke(red.Darker(0.1f), 0.05);
    c.MoveTo(0.66, 0.36);
    c.LineTo(0.8, 0.16);
    c.Stroke(ArtKit::Ink(), 0.12);
    c.MoveTo(0.66, 0.36);
    c.LineTo(0.8, 0.16);
    c.Stroke(Color::Hex(0xFFD23F), 0.06);
    // Embossed X on the side.
    c.MoveTo(0.34, 0.46), c.LineTo(0.66, 0.78);
    c.MoveTo(0.66, 0.46), c.LineTo(0.34, 0.78);
    c.Stroke(red.Darker(0.3f), 0.06);
    // The same cross again, shifted by 0.01 up and to the left, thinner and lighter. The darker
    // one shows along the lower right like a shadow, which makes the cross look raised.
    c.MoveTo(0.33, 0.45), c.LineTo(0.65, 0.77);
    c.MoveTo(0.65, 0.45), c.LineTo(0.33, 0.77);
    c.Stroke(red.Lighter(0.35f), 0.025);
}

// Three notes, each 0.1 lower and 0.03 further right than the one before, so the last lies in
// front. It starts at 0.2, 0.5 and measures 0.66 by 0.38, which puts its middle at 0.53, 0.69,
// where the round emblem is drawn. A change to the steps or the note size has to move the emblem
// as well.
void Cash(VectorCanvas& c) {
    for (int i = 0; i < 3; ++i) {
        double y = 0.3 + i * 0.1, x = 0.14 + i * 0.03;
        c.RoundedRect(x, y, 0.66, 0.38, 0.04);
        c.FillPreserve(
            Paint::Linear(0, y, 0, y + 0.38, {{0.0, Color::Hex(0x8EE07A)}, {1.0, Color::Hex(0x3E9E48)}}));
        c.Stroke(ArtKit::Ink(), kO);
    }
    c.Circle(0.53, 0.69, 0.12);
    c.FillPreserve(Color::Hex(0xCFF5C4));
    c.Stroke(Color::Hex(0x2A7436), 0.025);
    c.MoveTo(0.57, 0.63);
    c.CurveTo(0.5, 0.6, 0.47, 0.67, 0.53, 0.69);
    c.CurveTo(0.6, 0.71, 0.56, 0.78, 0.49, 0.75);
    // The vertical bar joins the two curves in one path, so a single stroke draws the whole sign.
    c.MoveTo(0.53, 0.59), c.LineTo(0.53, 0.79);
    c.Stroke(Color::Hex(0x2A7436), 0.03);
}

void Box(VectorCanvas& c) {
    // The touch-box button: a crate with a lightning badge.
    const Color card = Color::Hex(0xD9A066);
    // The three faces share corners, with 0.5, 0.52 common to all of them. Moving a shared corner
    // in one array means moving it in the others, or a gap opens between the faces.
    Point top[] = {{0.16, 0.36}, {0.5, 0.2}, {0.84, 0.36}, {0.5, 0.52}};
    Point left[] = {{0.16, 0.36}, {0.5, 0.52}, {0.5, 0.9}, {0.16, 0.74}};
    Point right[] = {{0.5, 0.52}, {0.84, 0.36}, {0.84, 0.74}, {0.5, 0.9}};
    c.Polygon(left);
    c.Fill(card);
    c.Polygon(right);
    c.Fill(card.Darker(0.25f));
    c.Polygon(top);
    c.Fill(card.Lighter(0.3f));
    // The corners of the tape lie on the edges of the top face. For example, the edge from 0.16,
    // 0.36 to 0.5, 0.2 passes x = 0.3 at y = 0.294, close to the 0.295 used here.
    Point tape[] = {{0.3, 0.295}, {0.4, 0.248}, {0.74, 0.408}, {0.64, 0.455}};
    c.Polygon(tape);
    c.Fill(Color::Hex(0xF3E1B5));
    // The outlines follow after all fills and the tape, so no fill covers half of a line. The
    // arrays decay to pointers in this list and lose their length, hence the explicit 4, which
    // must match the number of corners.
    for (auto* p : {left, right, top}) {
        c.Polygon(std::span<const Point>(p, 4));
        c.Stroke(ArtKit::Ink(), kO);
    }
    c.Circle(0.72, 0.72, 0.17);
    c.FillPreserve(
        Paint::Linear(0, 0.55, 0, 0.89, {{0.0, Color::Hex(0x7EE3FF)}, {1.0, Color::Hex(0x2E8BF0)}}));
    c.Stroke(ArtKit::Ink(), kO * 0.8);
    Point bolt[] = {{0.74, 0.6}, {0.66, 0.74}, {0.72, 0.74}, {0.69, 0.85}, {0.79, 0.69}, {0.73, 0.69}};
    c.Polygon(bolt);
    c.Fill(Color::Hex(0xFFFFFF));
}

void Missions(VectorCanvas& c) {
    c.RoundedRect(0.2, 0.16, 0.6, 0.74, 0.07);
    c.FillPreserve(
        Paint::Linear(0, 0.16, 0, 0.9, {{0.0, Color::Hex(0xC98A4B)}, {1.0, Color::Hex(0x9C6330)}}));
    c.Stroke(ArtKit::Ink(), kO);
    c.RoundedRect(0.27, 0.25, 0.46, 0.58, 0.03);
    c.FillPreserve(Color::Hex(0xFFFDF5));
    c.Stroke(ArtKit::Ink(0.6f), kO * 0.5);
    // The clip is painted over both board and paper. It spans 0.1 to 0.22 and so straddles the
    // board's top edge at 0.16.
    c.RoundedRect(0.36, 0.1, 0.28, 0.12, 0.04);
    c.FillPreserve(Color::Hex(0xB9C7D9));
    c.Stroke(ArtKit::Ink(), kO * 0.8);
    for (int i = 0; i < 3; ++i) {
        // Rows at 0.38, 0.53 and 0.68. The lowest tick reaches 0.72, still on the paper, which
        // ends at 0.83; a fourth row at this spacing would not fit.
        double y = 0.38 + i * 0.15;
        c.MoveTo(0.32, y);
        c.LineTo(0.37, y + 0.04);
        c.LineTo(0.44, y - 0.04);
        c.Stroke(Color::Hex(0x2DBE60), 0.04);
        c.MoveTo(0.5, y);
        c.LineTo(0.66, y);
        c.Stroke(Color::Hex(0x8A94AD), 0.035);
    }
}

void Wheel(VectorCanvas& c) {
    const double cx = 0.5, cy = 0.52, r = 0.36;
    static const std::uint32_t kSectors[] = {0xFF5A5F, 0xFFD23F, 0x3FA7F5, 0x9BD33A, 0xB07CFF, 0xFF9F1C};
    for (int i = 0; i < 6; ++i) {
        // Sectors of 60 degrees, the first running from straight up at -90 to -30 degrees and the
        // rest following clockwise. The loop count, the angle and the length of kSectors belong
        // together.
        double a0 = -M_PI / 2 + i * M_PI / 3, a1 = a0 + M_PI / 3;
        c.MoveTo(cx, cy);
        c.Arc(cx, cy, r, a0, a1);
        c.ClosePath();
        c.Fill(Color::Hex(kSectors[i]));
    }
    // The rim is stroked after the sectors to cover their outer ends, with ink of 0.09 showing
    // 0.0225 on either side of the gold.
    c.Circle(cx, cy, r);
    c.Stroke(ArtKit::Ink(), 0.09);
    c.Circle(cx, cy, r);
    c.Stroke(Color::Hex(0xFFD23F), 0.045);
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        // Twelve dots, 30 degrees apart on the middle of the rim, gather in one path and are
        // filled together after the loop.
        c.Circle(cx + r * std::cos(a), cy + r * std::sin(a), 0.012);
    }
    c.Fill(Color::Hex(0xFFFFFF));
    c.Circle(cx, cy, 0.08);
    c.FillPreserve(Color::Hex(0xFFFFFF));
    c.Stroke(ArtKit::Ink(), kO * 0.8);
    // The pin's tip is at 0.23 while the rim's centre line tops out at 0.52 - 0.36 = 0.16, so the
    // pin reaches over the rim into the topmost sectors. It has to be drawn last.
    Point pin[] = {{0.43, 0.07}, {0.57, 0.07}, {0.5, 0.23}};
    c.Polygon(pin);
    c.FillPreserve(Color::Hex(0xF0453A));
    c.Stroke(ArtKit::Ink(), kO * 0.8);
}

void Shop(VectorCanvas& c) {
    // Storefront: striped awning over a counter.
    c.RoundedRect(0.18, 0.42, 0.64, 0.46, 0.04);
    c.FillPreserve(
        Paint::Linear(0, 0.42, 0, 0.88, {{0.0, Color::Hex(0xFFF6E5)}, {1.0, Color::Hex(0xE9D6B5)}}));
    c.Stroke(ArtKit::Ink(), kO);
    c.RoundedRect(0.28, 0.56, 0.2, 0.32, 0.02);
    c.FillPreserve(Color::Hex(0x3FA7F5));
    c.Stroke(ArtKit::Ink(), kO * 0.7);
    c.RoundedRect(0.54, 0.54, 0.2, 0.16, 0.02);
    c.FillPreserve(Color::Hex(0x9FD8FF));
    c.Stroke(ArtKit::Ink(), kO * 0.7);
    for (int i = 0; i < 5; ++i) {
        // Five stripes of 0.152 fill the 0.76 from 0.12 to 0.88. The upper ends are shifted 0.03
        // to the right, which slants the stripes, and the quadratic curve gives each a rounded
        // lower end.
        double x0 = 0.12 + i * 0.152, x1 = x0 + 0.152;
        c.MoveTo(x0 + 0.03, 0.18);
        c.LineTo(x1 + 0.03 - 0.06 * 0.0, 0.18);
        c.LineTo(x1, 0.4);
        c.QuadTo((x0 + x1) / 2, 0.5, x0, 0.4);
        c.ClosePath();
        // Even stripes are red, so with five of them both outer ones are red.
        c.Fill(i % 2 ? Color::Hex(0xFFFFFF) : Color::Hex(0xF0453A));
    }
    c.MoveTo(0.15, 0.18);
    c.LineTo(0.88, 0.18);
    c.LineTo(0.88, 0.4);
    // Runs from right to left because the path stands at the lower right corner: the first curve
    // goes from 0.88 to 0.728, and each further one starts where the last ended. The curves repeat
    // those of the stripes, so both loops must change together.
    for (int i = 4; i >= 0; --i) {
        double x0 = 0.12 + i * 0.152, x1 = x0 + 0.152;
        c.QuadTo((x0 + x1) / 2, 0.5, x0, 0.4);
    }
    c.ClosePath();
    c.Stroke(ArtKit::Ink(), kO);
}

void Speed(VectorCanvas& c) {
    // Lightning bolt with speed lines.
    for (int i = 0; i < 3; ++i) {
        double y = 0.4 + i * 0.13;
        c.MoveTo(0.1 + i * 0.03, y);
        c.LineTo(0.3 + i * 0.03, y);
    }
    c.Stroke(Color::Hex(0xFFFFFF, 0.9f), 0.05);
    Point bolt[] = {{0.6, 0.08},  {0.3, 0.52},  {0.5, 0.52}, {0.4, 0.92},
                    {0.76, 0.42}, {0.56, 0.42}, {0.68, 0.08}};
    c.Polygon(bolt);
    c.FillPreserve(Paint::Linear(
        0, 0.08, 0, 0.92,
        {{0.0, Color::Hex(0xFFF2A6)}, {0.5, Color::Hex(0xFFC93C)}, {1.0, Color::Hex(0xF08A00)}}));
    c.Stroke(ArtKit::Ink(), kO);
}

void Gear(VectorCanvas& c) {
    const double cx = 0.5, cy = 0.5;
    const int teeth = 8;
    // Sixteen steps of 22.5 degrees alternate between teeth at radius 0.4 and gaps at 0.31. A
    // tooth is cut short by 0.06 radians at both ends: the first runs from 0.06 to 0.333, and the
    // next gap starts at 0.393, so the flank between them slopes. Tops and gaps are straight lines
    // rather than arcs.
    for (int i = 0; i < teeth * 2; ++i) {
        double a0 = i * M_PI / teeth, a1 = (i + 1) * M_PI / teeth;
        double r = i % 2 == 0 ? 0.4 : 0.31;
        double inset = i % 2 == 0 ? 0.06 : 0.0;
        Point p0 = {cx + r * std::cos(a0 + inset), cy + r * std::sin(a0 + inset)};
        if (i == 0) {
            c.MoveTo(p0.x, p0.y);
        } else {
            c.LineTo(p0.x, p0.y);
        }
        c.LineTo(cx + r * std::cos(a1 - inset), cy + r * std::sin(a1 - inset));
    }
    // Joins the end of the last gap to the start of the first tooth, giving that tooth its second
    // flank.
    c.ClosePath();
    c.FillPreserve(Paint::Linear(0, 0.1, 0, 0.9, {{0.0, Color::Hex(0xD5DDEA)}, {1.0, Color::Hex(0x7D8AA6)}}));
    c.Stroke(ArtKit::Ink(), kO);
    c.Circle(cx, cy, 0.13);
    // The hub is an opaque dark disc, not a hole, so the background does not show through it.
    c.FillPreserve(Color::Hex(0x4A5680));
    c.Stroke(ArtKit::Ink(), kO);
}

// The shackle is drawn first and its legs run down to 0.48, so that the body, starting at 0.44,
// hides their open ends.
void Lock(VectorCanvas& c) {
    c.MoveTo(0.32, 0.48);
    c.LineTo(0.32, 0.34);
    // From pi to two pi the arc passes over the top. With centre 0.5 and radius 0.18 it begins and
    // ends at x = 0.32 and 0.68, exactly above the two legs.
    c.Arc(0.5, 0.34, 0.18, M_PI, 2 * M_PI);
    c.LineTo(0.68, 0.48);
    c.Stroke(ArtKit::Ink(), 0.14);
    c.MoveTo(0.32, 0.48);
    c.LineTo(0.32, 0.34);
    c.Arc(0.5, 0.34, 0.18, M_PI, 2 * M_PI);
    c.LineTo(0.68, 0.48);
    c.Stroke(Color::Hex(0xB9C7D9), 0.07);
    c.RoundedRect(0.2, 0.44, 0.6, 0.46, 0.08);
    c.FillPreserve(
        Paint::Linear(0, 0.44, 0, 0.9, {{0.0, Color::Hex(0xFFD86B)}, {1.0, Color::Hex(0xE59B12)}}));
    c.Stroke(ArtKit::Ink(), kO);
    c.Circle(0.5, 0.62, 0.06);
    c.Fill(ArtKit::Ink());
    // The slot starts at 0.63, inside the circle that reaches down to 0.68, so the two merge into
    // one keyhole.
    c.RoundedRect(0.475, 0.63, 0.05, 0.14, 0.02);
    c.Fill(ArtKit::Ink());
}

void Ad(VectorCanvas& c) {
    c.RoundedRect(0.12, 0.24, 0.76, 0.54, 0.1);
    c.FillPreserve(
        Paint::Linear(0, 0.24, 0, 0.78, {{0.0, Color::Hex(0xC38BFF)}, {1.0, Color::Hex(0x7B3FE4)}}));
    c.Stroke(ArtKit::Ink(), kO);
    Point play[] = {{0.42, 0.36}, {0.64, 0.51}, {0.42, 0.66}};
    c.Polygon(play);
    c.FillPreserve(Color::Hex(0xFFFFFF));
    // A stroke in the fill's own colour makes the triangle 0.02 larger on every side.
    c.Stroke(Color::Hex(0xFFFFFF), 0.04);
}

void Close(VectorCanvas& c) {
    c.Circle(0.5, 0.5, 0.38);
    c.FillPreserve(
        Paint::Linear(0, 0.12, 0, 0.88, {{0.0, Color::Hex(0xFF7A70)}, {1.0, Color::Hex(0xD6281E)}}));
    c.Stroke(ArtKit::Ink(), kO);
    c.MoveTo(0.36, 0.36), c.LineTo(0.64, 0.64);
    // The second MoveTo begins a new line without joining it to the first, so both bars of the
    // cross are drawn by one stroke of even colour.
    c.MoveTo(0.64, 0.36), c.LineTo(0.36, 0.64);
    c.Stroke(Color::Hex(0xFFFFFF), 0.09);
}

// The body is the same in both states; the flag decides whether sound waves or a red cross fill
// the space to its right.
void Speaker(VectorCanvas& c, bool on) {
    Point body[] = {{0.16, 0.4}, {0.3, 0.4}, {0.5, 0.22}, {0.5, 0.78}, {0.3, 0.6}, {0.16, 0.6}};
    c.Polygon(body);
    c.FillPreserve(
        Paint::Linear(0, 0.22, 0, 0.78, {{0.0, Color::Hex(0x7EE3FF)}, {1.0, Color::Hex(0x2E8BF0)}}));
    c.Stroke(ArtKit::Ink(), kO);
    if (on) {
        // Angles are in radians around the direction to the right, so 0.8 either way opens the
        // wave by about 46 degrees up and down. This wave is stroked before the next arc begins,
        // which keeps the two as separate paths.
        c.Arc(0.5, 0.5, 0.14, -0.8, 0.8);
        c.Stroke(ArtKit::Ink(), 0.06);
        c.Arc(0.5, 0.5, 0.27, -0.85, 0.85);
        c.Stroke(ArtKit::Ink(), 0.06);
    } else {
        c.MoveTo(0.62, 0.38), c.LineTo(0.84, 0.62);
        c.MoveTo(0.84, 0.38), c.LineTo(0.62, 0.62);
        c.Stroke(Color::Hex(0xE8464B), 0.08);
    }
}

void Note(VectorCanvas& c, bool on) {
    c.MoveTo(0.38, 0.7);
    c.LineTo(0.38, 0.22);
    c.LineTo(0.76, 0.14);
    c.LineTo(0.76, 0.62);
    c.Stroke(ArtKit::Ink(), 0.07);
    // Thickens the line between the stems into a beam 0.12 deep, slanted like the line itself.
    c.MoveTo(0.38, 0.22);
    c.LineTo(0.76, 0.14);
    c.LineTo(0.76, 0.26);
    c.LineTo(0.38, 0.34);
    c.ClosePath();
    c.Fill(ArtKit::Ink());
    // The heads follow the stems so that they cover the stems' lower ends.
    c.Ellipse(0.3, 0.72, 0.11, 0.085);
    c.Ellipse(0.68, 0.64, 0.11, 0.085);
    c.FillPreserve(Color::Hex(0xB07CFF));
    c.Stroke(ArtKit::Ink(), kO);
    if (!on) {
        // The slash crosses shapes of several colours, so a white line of 0.12 goes under the red
        // one of 0.07 and leaves 0.025 of white on each side to set it apart.
        c.MoveTo(0.14, 0.14), c.LineTo(0.86, 0.86);
        c.Stroke(Color::Hex(0xFFFFFF), 0.12);
        c.MoveTo(0.14, 0.14), c.LineTo(0.86, 0.86);
        c.Stroke(Color::Hex(0xE8464B), 0.07);
    }
}

// Here x, y is the middle of the arrowhead's base and s the height of the head; the shaft goes
// down another 0.8 of s. In Earn, with y = 0.32 and s = 0.17, the tip is at 0.15 and the foot at
// 0.456.
void UpArrow(VectorCanvas& c, double x, double y, double s) {
    Point arrow[] = {{x, y - s},
                     {x + s * 0.8, y},
                     {x + s * 0.35, y},
                     {x + s * 0.35, y + s * 0.8},
                     {x - s * 0.35, y + s * 0.8},
                     {x - s * 0.35, y},
                     {x - s * 0.8, y}};
    c.Polygon(arrow);
    c.FillPreserve(
        Paint::Linear(0, y - s, 0, y + s * 0.8, {{0.0, Color::Hex(0x8CFFAE)}, {1.0, Color::Hex(0x1FB556)}}));
    c.Stroke(ArtKit::Ink(), kO * 0.8);
}

void Earn(VectorCanvas& c) {
    for (int i = 0; i < 3; ++i) {
        // Stacks from the bottom up at 0.74, 0.62 and 0.5. Each coin is 0.2 high but only 0.12
        // above the last, so the upper one covers the back of the one below and leaves its front
        // edge visible.
        double y = 0.74 - i * 0.12;
        c.Ellipse(0.42, y, 0.26, 0.1);
        c.FillPreserve(Paint::Linear(0, y - 0.1, 0, y + 0.1,
                                     {{0.0, Color::Hex(0xFFE27A)}, {1.0, Color::Hex(0xE59B12)}}));
        c.Stroke(ArtKit::Ink(), kO * 0.8);
    }
    UpArrow(c, 0.74, 0.32, 0.17);
}

void Discount(VectorCanvas& c) {
    Point tag[] = {{0.14, 0.5}, {0.42, 0.16}, {0.86, 0.16}, {0.86, 0.84}, {0.42, 0.84}};
    c.Polygon(tag);
    c.FillPreserve(
        Paint::Linear(0, 0.16, 0, 0.84, {{0.0, Color::Hex(0xFF8FB3)}, {1.0, Color::Hex(0xE0286A)}}));
    c.Stroke(ArtKit::Ink(), kO);
    c.Circle(0.34, 0.5, 0.05);
    c.Fill(ArtKit::Ink());
    // Percent sign.
    c.Circle(0.55, 0.38, 0.055);
    c.Circle(0.73, 0.62, 0.055);
    c.Stroke(Color::Hex(0xFFFFFF), 0.035);
    // The slash and the two rings share the centre 0.64, 0.5, so the whole sign can be moved by
    // adding one offset to all their points.
    c.MoveTo(0.75, 0.34), c.LineTo(0.53, 0.66);
    c.Stroke(Color::Hex(0xFFFFFF), 0.045);
}

void MultiCoins(VectorCanvas& c) {
    // Coins under a stopwatch: a stronger reward for a limited time.
    ArtKit::Coin(c, 0.36, 0.6, 0.24);
    ArtKit::Coin(c, 0.5, 0.46, 0.24);
    const double cx = 0.72, cy = 0.7, r = 0.17;
    c.RoundedRect(cx - 0.04, cy - r - 0.07, 0.08, 0.06, 0.02);
    c.FillPreserve(Color::Hex(0xB9C7D9));
    c.Stroke(ArtKit::Ink(), kO * 0.6);
    c.Circle(cx, cy, r);
    c.FillPreserve(
        Paint::Linear(0, cy - r, 0, cy + r, {{0.0, Color::Hex(0xFFFFFF)}, {1.0, Color::Hex(0xD5DDEA)}}));
    c.Stroke(ArtKit::Ink(), kO * 0.8);
    c.MoveTo(cx, cy);
    // Starting the path at the centre turns the arc into a pie slice. It runs clockwise from
    // straight up to 60 degrees below the right, 150 degrees in all, and the hand drawn next lies
    // along its first edge.
    c.Arc(cx, cy, r * 0.75, -M_PI / 2, M_PI / 3);
    c.ClosePath();
    c.Fill(Color::Hex(0x3CCB62));
    c.MoveTo(cx, cy), c.LineTo(cx, cy - r * 0.7);
    c.Stroke(ArtKit::Ink(), 0.025);
}

void X5(VectorCanvas& c) {
    ArtKit::Coin(c, 0.42, 0.46, 0.32);
    // A burst behind the 5-times label, lower right (the digit is text, drawn by the caller).
    c.Star(0.74, 0.74, 0.2, 0.14, 10);
    c.FillPreserve(Color::Hex(0xF0453A));
    c.Stroke(ArtKit::Ink(), kO * 0.8);
}

void MergeArrows(VectorCanvas& c) {
    // Two arrows from the lower corners meet on a star: two of a kind become one better.
    const Color blue = Color::Hex(0x3FA7F5), orange = Color::Hex(0xFF9F1C);
    const std::pair<double, Color> arrows[] = {{1.0, blue}, {-1.0, orange}};
    // The side value mirrors one set of points about x = 0.5. With 1 the shaft rises from x0 =
    // 0.14 to x1 = 0.36, and with -1 from 0.86 to 0.64.
    for (const auto& [side, color] : arrows) {
        const double x0 = 0.5 - side * 0.36, x1 = 0.5 - side * 0.14;
        Point shaft[] = {
            {x0, 0.86}, {x0 + side * 0.08, 0.9}, {x1 + side * 0.04, 0.62}, {x1 - side * 0.04, 0.58}};
        c.Polygon(shaft);
        c.FillPreserve(color);
        c.Stroke(ArtKit::Ink(), kO * 0.8);
        Point head[] = {{x1 - side * 0.12, 0.56}, {x1 + side * 0.1, 0.44}, {x1 + side * 0.08, 0.68}};
        c.Polygon(head);
        c.FillPreserve(color.Lighter(0.15f));
        c.Stroke(ArtKit::Ink(), kO * 0.8);
    }
    // Painted last, so the star lies over the arrowheads where they meet it.
    ArtKit::GlossyStar(c, 0.5, 0.32, 0.24, Color::Hex(0xFFC93C), kO);
}

void Gift(VectorCanvas& c) {
    const Color red = Color::Hex(0xF0453A), gold = Color::Hex(0xFFD23F);
    c.RoundedRect(0.18, 0.46, 0.64, 0.42, 0.04);
    c.FillPreserve(Paint::Linear(0, 0.46, 0, 0.88, {{0.0, red.Lighter(0.2f)}, {1.0, red.Darker(0.25f)}}));
    c.Stroke(ArtKit::Ink(), kO);
    c.RoundedRect(0.12, 0.34, 0.76, 0.16, 0.04);
    c.FillPreserve(red.Lighter(0.3f));
    c.Stroke(ArtKit::Ink(), kO);
    // One upright band crosses lid and box, from 0.34 to 0.88, and therefore has to follow both of
    // them.
    c.Rect(0.44, 0.34, 0.12, 0.54);
    c.FillPreserve(gold);
    c.Stroke(ArtKit::Ink(), kO * 0.6);
    // The bow: two loops over the lid.
    for (double side : {-1.0, 1.0}) {
        c.MoveTo(0.5, 0.34);
        // Each loop leaves the middle of the lid, swings out to its side and lands 0.06 from the
        // middle; closing the path runs along the lid's top edge.
        c.CurveTo(0.5 + side * 0.08, 0.12, 0.5 + side * 0.3, 0.14, 0.5 + side * 0.06, 0.34);
        c.ClosePath();
        c.FillPreserve(gold);
        c.Stroke(ArtKit::Ink(), kO * 0.8);
    }
}

void Trophy(VectorCanvas& c) {
    const Color gold = Color::Hex(0xFFC93C);
    // Handles, then the cup over them.
    for (double side : {-1.0, 1.0}) {
        // The handles are full circles around 0.24 and 0.76. The cup, drawn later, hides their
        // inner parts, so they appear as open loops.
        c.Arc(0.5 + side * 0.26, 0.34, 0.1, 0.0, 2 * M_PI);
        c.Stroke(ArtKit::Ink(), 0.1);
        c.Arc(0.5 + side * 0.26, 0.34, 0.1, 0.0, 2 * M_PI);
        c.Stroke(gold.Darker(0.1f), 0.05);
    }
    c.MoveTo(0.26, 0.16);
    c.LineTo(0.74, 0.16);
    // The two curves mirror each other about x = 0.5 and meet at the foot of the cup, 0.5, 0.6,
    // where the stem begins.
    c.CurveTo(0.74, 0.5, 0.62, 0.6, 0.5, 0.6);
    c.CurveTo(0.38, 0.6, 0.26, 0.5, 0.26, 0.16);
    c.ClosePath();
    c.FillPreserve(Paint::Linear(0.26, 0, 0.74, 0,
                                 {{0.0, gold.Lighter(0.35f)}, {0.55, gold}, {1.0, gold.Darker(0.3f)}}));
    c.Stroke(ArtKit::Ink(), kO);
    c.Rect(0.45, 0.6, 0.1, 0.14);
    c.FillPreserve(gold.Darker(0.2f));
    c.Stroke(ArtKit::Ink(), kO * 0.7);
    c.RoundedRect(0.3, 0.74, 0.4, 0.14, 0.03);
    c.FillPreserve(Color::Hex(0x8A5A2B));
    c.Stroke(ArtKit::Ink(), kO);
    ArtKit::GlossyStar(c, 0.5, 0.34, 0.1, Color::Hex(0xFFF2A6), kO * 0.5);
}

void Clock(VectorCanvas& c) {
    c.RoundedRect(0.43, 0.08, 0.14, 0.1, 0.02);
    c.FillPreserve(Color::Hex(0xB9C7D9));
    c.Stroke(ArtKit::Ink(), kO * 0.8);
    c.Circle(0.5, 0.56, 0.36);
    c.FillPreserve(
        Paint::Linear(0, 0.2, 0, 0.92, {{0.0, Color::Hex(0x7EE3FF)}, {1.0, Color::Hex(0x2E8BF0)}}));
    c.Stroke(ArtKit::Ink(), kO);
    c.Circle(0.5, 0.56, 0.28);
    c.Fill(Color::Hex(0xFFFDF5));
    for (int i = 0; i < 12; ++i) {
        // Ticks every 30 degrees run from radius 0.23 to 0.26, inside the face of radius 0.28.
        const double a = i * M_PI / 6;
        c.MoveTo(0.5 + 0.23 * std::cos(a), 0.56 + 0.23 * std::sin(a));
        c.LineTo(0.5 + 0.26 * std::cos(a), 0.56 + 0.26 * std::sin(a));
    }
    c.Stroke(Color::Hex(0x8A94AD), 0.02);
    // Both hands start at the centre of the face: the long one is 0.2 and points straight up, the
    // short one about 0.15. The red pin is drawn after them to cover the joint.
    c.MoveTo(0.5, 0.56), c.LineTo(0.5, 0.36);
    c.MoveTo(0.5, 0.56), c.LineTo(0.64, 0.62);
    c.Stroke(ArtKit::Ink(), 0.045);
    c.Circle(0.5, 0.56, 0.03);
    c.Fill(Color::Hex(0xF0453A));
}

void Check(VectorCanvas& c) {
    c.Circle(0.5, 0.5, 0.38);
    c.FillPreserve(
        Paint::Linear(0, 0.12, 0, 0.88, {{0.0, Color::Hex(0x8EE07A)}, {1.0, Color::Hex(0x2DA14A)}}));
    c.Stroke(ArtKit::Ink(), kO);
    // One path through three points, so the corner of the tick is a proper line join rather than
    // two ends laid over each other.
    c.MoveTo(0.32, 0.52), c.LineTo(0.45, 0.65), c.LineTo(0.7, 0.38);
    c.Stroke(Color::Hex(0xFFFFFF), 0.09);
}

} // namespace

Engine::Image IconArt::Render(Icon icon, int size) {
    VectorCanvas c(size, size);
    c.BeginLayer();
    c.Save();
    c.Scale(size, size);
    // There is no default case, so compilers that check switches over enums can point out an icon
    // added without a drawing. A value that matches no case gives an empty, transparent picture.
    switch (icon) {
    case Icon::Coin:
        ArtKit::Coin(c, 0.5, 0.5, 0.4);
        break;
    case Icon::Diamond:
        ArtKit::Gem(c, 0.5, 0.52, 0.4, Color::Hex(0x3FD0FF));
        break;
    case Icon::Coca:
        Fuel(c);
        break;
    case Icon::Cash:
        Cash(c);
        break;
    case Icon::LevelStar:
        ArtKit::GlossyStar(c, 0.5, 0.53, 0.42, Color::Hex(0xFFC93C), kO);
        break;
    case Icon::BoxButton:
        Box(c);
        break;
    case Icon::Missions:
        Missions(c);
        break;
    case Icon::Wheel:
        Wheel(c);
        break;
    case Icon::Shop:
        Shop(c);
        break;
    case Icon::SpeedUp:
        Speed(c);
        break;
    case Icon::Settings:
        Gear(c);
        break;
    case Icon::Lock:
        Lock(c);
        break;
    case Icon::Ad:
        Ad(c);
        break;
    case Icon::Close:
        Close(c);
        break;
    case Icon::SoundOn:
        Speaker(c, true);
        break;
    case Icon::SoundOff:
        Speaker(c, false);
        break;
    case Icon::MusicOn:
        Note(c, true);
        break;
    case Icon::MusicOff:
        Note(c, false);
        break;
    case Icon::EarnCoins:
        Earn(c);
        break;
    case Icon::Discount:
        Discount(c);
        break;
    case Icon::MultiCoins:
        MultiCoins(c);
        break;
    case Icon::X5Coins:
        X5(c);
        break;
    case Icon::Merge:
        MergeArrows(c);
        break;
    case Icon::Gift:
        Gift(c);
        break;
    case Icon::Trophy:
        Trophy(c);
        break;
    case Icon::Clock:
        Clock(c);
        break;
    case Icon::Check:
        Check(c);
        break;
    }
    // Back to pixel units before the shadow is made, since its lengths are already multiplied by
    // size.
    c.Restore();
    c.EndLayerWithShadow({Color::Hex(0x0B1020, 0.35f), 0, size * 0.03, size * 0.04});
    return c.ToImage();
}
