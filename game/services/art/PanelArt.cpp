/*
 * Draws the interface's frames, buttons, switches, bars, ribbon, wheel parts and badges, each
 * method returning a picture of the requested pixel size. Unlike a unit-square drawing, these work
 * in pixels and derive margins, radii and line widths from the height, the smaller side or the
 * size, so the proportions hold at other sizes. A method usually fills a shape with a gradient,
 * outlines it and lays highlights on top. Where a shadow is wanted, the shapes go into a layer
 * that is closed with it; the margins leave room for that shadow.
 */
#include "game/services/art/PanelArt.h"

#include "engine/render/VectorCanvas.h"
#include "game/services/art/ArtKit.h"

#include <algorithm>
#include <array>
#include <cmath>

using Engine::BlendMode;
using Engine::Color;
using Engine::Paint;
using Engine::Point;
using Engine::VectorCanvas;

namespace {

Color ButtonBase(PanelArt::ButtonColor color) {
    switch (color) {
    case PanelArt::ButtonColor::Green:
        return Color::Hex(0x3CCB62);
    case PanelArt::ButtonColor::Blue:
        return Color::Hex(0x2F8BF0);
    case PanelArt::ButtonColor::Orange:
        return Color::Hex(0xFF9A1F);
    case PanelArt::ButtonColor::Red:
        return Color::Hex(0xF0453A);
    case PanelArt::ButtonColor::Purple:
        return Color::Hex(0x9A5CF5);
    }
    // Reached just for a value outside the enum, which then gets the green of the first case.
    return Color::Hex(0x3CCB62);
}

} // namespace

Engine::Image PanelArt::Panel(PanelStyle style, int width, int height) {
    VectorCanvas c(width, height);
    const double w = width, h = height;
    // Measured on the smaller side, so long panels keep the same border as square ones. A panel of
    // 400 by 300 gets a margin of 12, a corner radius of 27 and a line width of 6.6.
    const double m = std::min(w, h) * 0.04, r = std::min(w, h) * 0.09, b = std::min(w, h) * 0.022;
    const bool light = style == PanelStyle::Light;
    const Color face0 = light ? Color::Hex(0xFFF8EC) : Color::Hex(0x3B4670);
    const Color face1 = light ? Color::Hex(0xF3E3C6) : Color::Hex(0x2A3356);
    const Color rim = light ? Color::Hex(0xF2B544) : Color::Hex(0x6C7BB0);
    c.BeginLayer();
    // Outer rim, then the face set into it.
    c.RoundedRect(m, m, w - 2 * m, h - 2 * m - b, r);
    c.FillPreserve(Paint::Linear(0, m, 0, h - m, {{0.0, rim.Lighter(0.3f)}, {1.0, rim.Darker(0.2f)}}));
    c.Stroke(ArtKit::Ink(), b);
    // The face is set in by 2.2 line widths and its radius shrinks along with it, so its corners
    // follow those of the rim. For the 400 by 300 panel that is an inset of 14.5 and a radius of
    // about 18.3.
    const double in = b * 2.2;
    c.RoundedRect(m + in, m + in, w - 2 * (m + in), h - 2 * (m + in) - b, r - in * 0.6);
    c.FillPreserve(Paint::Linear(0, m, 0, h - m, {{0.0, face0}, {1.0, face1}}));
    c.Stroke(rim.Darker(0.35f).WithAlpha(0.7f), b * 0.5);
    // Sheen across the top third.
    c.Save();
    // The face is traced again as a clip, which keeps the sheen inside its rounded corners. Save
    // and Restore confine the clip to this step.
    c.RoundedRect(m + in, m + in, w - 2 * (m + in), h - 2 * (m + in) - b, r - in * 0.6);
    c.Clip();
    // The band starts at the margin, not at the face, so its upper part is clipped away. At 400 by
    // 300 it is 32.4 high and ends at 44.4, while the face begins at 26.5.
    c.Rect(0, m, w, std::min(h * 0.12, r * 1.2));
    c.Fill(Paint::Linear(0, m, 0, m + std::min(h * 0.12, r * 1.2),
                         {{0.0, Color(1, 1, 1, light ? 0.5f : 0.15f)}, {1.0, Color(1, 1, 1, 0.0f)}}));
    c.Restore();
    c.EndLayerWithShadow({Color::Hex(0x0B1020, 0.45f), 0, b * 1.6, b * 2.5});
    return c.ToImage();
}

Engine::Image PanelArt::Button(ButtonColor color, ButtonState state, int width, int height) {
    VectorCanvas c(width, height);
    const double w = width, h = height;
    // All four come from the height, so widening a button leaves its corners and lines as they
    // are. At a height of 100 the margin is 6, the radius 30, the lip 10 and the outline 4.5.
    const double m = h * 0.06, r = h * 0.3, lip = h * 0.1, o = h * 0.045;
    Color base = ButtonBase(color);
    // Disabled replaces the requested colour altogether, so disabled buttons of all colours look
    // alike.
    if (state == ButtonState::Disabled) {
        base = Color::Hex(0x9AA3B5);
    }
    const bool pressed = state == ButtonState::Pressed;
    // At a height of 100 the face is 78 high and starts at 6, with the lip behind it from 16 to
    // 94. Pressed, the face starts at 13, so 3 of the 10 pixels of lip remain visible and the
    // outer size of the button does not change.
    const double top = m + (pressed ? lip * 0.7 : 0.0);
    const double faceH = h - 2 * m - lip;
    c.BeginLayer();
    // The darker lip under the face gives the button its depth; pressing sinks the face into it.
    c.RoundedRect(m, m + lip, w - 2 * m, faceH, r);
    c.FillPreserve(base.Darker(0.35f));
    c.Stroke(ArtKit::Ink(), o);
    c.RoundedRect(m, top, w - 2 * m, faceH, r);
    c.FillPreserve(Paint::Linear(
        0, top, 0, top + faceH,
        {{0.0, base.Lighter(pressed ? 0.1f : 0.28f)}, {0.55, base}, {1.0, base.Darker(0.08f)}}));
    c.Stroke(ArtKit::Ink(), o);
    // Glossy band on the upper half.
    c.RoundedRect(m + r * 0.45, top + faceH * 0.1, w - 2 * m - r * 0.9, faceH * 0.36, faceH * 0.18);
    c.Fill(Color(1, 1, 1, state == ButtonState::Disabled ? 0.18f : 0.32f));
    // A pressed button casts a fainter and closer shadow, as if it were nearer to the background.
    c.EndLayerWithShadow(
        {Color::Hex(0x0B1020, pressed ? 0.2f : 0.35f), 0, h * (pressed ? 0.02 : 0.04), h * 0.06});
    return c.ToImage();
}

Engine::Image PanelArt::Toggle(bool on, int width, int height) {
    VectorCanvas c(width, height);
    const double w = width, h = height, m = h * 0.08, o = h * 0.06;
    c.BeginLayer();
    c.RoundedRect(m, m, w - 2 * m, h - 2 * m, (h - 2 * m) / 2);
    c.FillPreserve(
        on ? Paint::Linear(0, m, 0, h - m, {{0.0, Color::Hex(0x2FA84F)}, {1.0, Color::Hex(0x5CE07E)}})
           : Paint::Linear(0, m, 0, h - m, {{0.0, Color::Hex(0x6B748C)}, {1.0, Color::Hex(0x9AA3B5)}}));
    c.Stroke(ArtKit::Ink(), o);
    const double kr = (h - 2 * m) * 0.42;
    // The knob's centre is half the track's height from the end, which is also the centre of the
    // rounded end. At 200 by 100 it lies at 150 when on and at 50 when off, with a knob radius of
    // about 35 in a track of half height 42.
    const double kx = on ? w - m - (h - 2 * m) / 2 : m + (h - 2 * m) / 2;
    c.Circle(kx, h / 2, kr);
    c.FillPreserve(Paint::Linear(0, h / 2 - kr, 0, h / 2 + kr,
                                 {{0.0, Color::Hex(0xFFFFFF)}, {1.0, Color::Hex(0xD5DDEA)}}));
    c.Stroke(ArtKit::Ink(), o * 0.8);
    c.EndLayerWithShadow({Color(0, 0, 0, 0.3f), 0, h * 0.04, h * 0.06});
    return c.ToImage();
}

// The track alone, without knob or shadow, whereas Toggle paints its knob into the picture. Here
// the knob is a picture of its own, so it can be moved along the track.
Engine::Image PanelArt::SwitchTrack(bool on, int width, int height) {
    VectorCanvas c(width, height);
    const double w = width, h = height, m = h * 0.1, o = h * 0.06;
    c.RoundedRect(m, m, w - 2 * m, h - 2 * m, (h - 2 * m) / 2);
    c.FillPreserve(
        on ? Paint::Linear(0, m, 0, h - m, {{0.0, Color::Hex(0x2FA84F)}, {1.0, Color::Hex(0x5CE07E)}})
           : Paint::Linear(0, m, 0, h - m, {{0.0, Color::Hex(0x6B748C)}, {1.0, Color::Hex(0x9AA3B5)}}));
    c.Stroke(ArtKit::Ink(), o);
    // The inner shadow along the top edge makes the track a groove the knob runs in.
    c.RoundedRect(m + o, m + o * 0.8, w - 2 * (m + o), (h - 2 * m) * 0.3, (h - 2 * m) * 0.15);
    c.Fill(Color(0, 0, 0, 0.16f));
    return c.ToImage();
}

Engine::Image PanelArt::SwitchKnob(int size) {
    VectorCanvas c(size, size);
    // Radius plus half the outline reaches 0.43 of the size from the centre, leaving 0.07 on each
    // side for the shadow, which is shifted by 0.04.
    const double s = size, r = s * 0.4, o = s * 0.06;
    c.BeginLayer();
    c.Circle(s / 2, s / 2, r);
    c.FillPreserve(Paint::Linear(0, s / 2 - r, 0, s / 2 + r,
                                 {{0.0, Color::Hex(0xFFFFFF)}, {1.0, Color::Hex(0xD5DDEA)}}));
    c.Stroke(ArtKit::Ink(), o);
    ArtKit::Shine(c, s / 2, s / 2, r * 0.8, r * 0.8, 0.5f);
    c.EndLayerWithShadow({Color(0, 0, 0, 0.3f), 0, s * 0.04, s * 0.06});
    return c.ToImage();
}

Engine::Image PanelArt::TextField(int width, int height) {
    VectorCanvas c(width, height);
    const double w = width, h = height, m = h * 0.06, o = h * 0.05, r = h * 0.24;
    c.RoundedRect(m, m, w - 2 * m, h - 2 * m, r);
    // The grey fades to white within the first 30 percent, so the field looks sunk in at its upper
    // edge and the text area stays plain.
    c.FillPreserve(Paint::Linear(0, m, 0, h - m, {{0.0, Color::Hex(0xE4E8F0)}, {0.3, Color::Hex(0xFFFFFF)}}));
    c.Stroke(ArtKit::Ink(0.85f), o);
    return c.ToImage();
}

Engine::Image PanelArt::BarFrame(int width, int height) {
    VectorCanvas c(width, height);
    const double w = width, h = height, m = h * 0.08, o = h * 0.08;
    c.RoundedRect(m, m, w - 2 * m, h - 2 * m, (h - 2 * m) / 2);
    c.FillPreserve(Paint::Linear(0, m, 0, h - m, {{0.0, Color::Hex(0x1E2545)}, {1.0, Color::Hex(0x39426A)}}));
    c.Stroke(ArtKit::Ink(), o);
    return c.ToImage();
}

Engine::Image PanelArt::BarFill(int width, int height) {
    // White-based so the caller can tint it; drawn to sit exactly inside BarFrame of the same size.
    VectorCanvas c(width, height);
    // The frame's outline ends 0.12 of the height from the edge, namely its margin of 0.08 plus
    // half its line of 0.08. Starting at 0.18 leaves a dark gap of 0.06 all round: at a height of
    // 50 the ink ends at 6 and the fill starts at 9. Changing the margin or line in BarFrame means
    // adjusting this.
    const double w = width, h = height, m = h * 0.18;
    c.RoundedRect(m, m, w - 2 * m, h - 2 * m, (h - 2 * m) / 2);
    c.Fill(Paint::Linear(
        0, m, 0, h - m,
        {{0.0, Color::Hex(0xFFFFFF)}, {0.5, Color::Hex(0xF2F5FA)}, {1.0, Color::Hex(0xC9D1DE)}}));
    c.RoundedRect(m + h * 0.12, m + h * 0.08, w - 2 * m - h * 0.24, (h - 2 * m) * 0.32, h * 0.08);
    c.Fill(Color(1, 1, 1, 0.8f));
    return c.ToImage();
}

Engine::Image PanelArt::Toast(int width, int height) {
    VectorCanvas c(width, height);
    const double w = width, h = height, m = h * 0.1;
    c.BeginLayer();
    c.RoundedRect(m, m, w - 2 * m, h - 2 * m, (h - 2 * m) / 2);
    // Slightly see-through, so the screen behind a toast still shines through faintly.
    c.FillPreserve(Color::Hex(0x1B2340, 0.88f));
    c.Stroke(Color::Hex(0xFFFFFF, 0.5f), h * 0.035);
    c.EndLayerWithShadow({Color(0, 0, 0, 0.35f), 0, h * 0.04, h * 0.08});
    return c.ToImage();
}

Engine::Image PanelArt::Ribbon(int width, int height) {
    VectorCanvas c(width, height);
    const double w = width, h = height, o = h * 0.04;
    const Color red = Color::Hex(0xF0453A);
    c.BeginLayer();
    // Draws the left tail for -1 and the right one for 1; side turns the offsets inwards from the
    // edge x. The left tail spans 0 to 0.16 of the width, and its outer end is notched to 0.06.
    for (int side = -1; side <= 1; side += 2) {
        double x = side < 0 ? 0.0 : w;
        Point tail[] = {{x, h * 0.3},
                        {x - side * w * 0.16, h * 0.3},
                        {x - side * w * 0.16, h * 0.86},
                        {x, h * 0.86},
                        {x + side * -w * 0.06, h * 0.58}};
        c.Polygon(tail);
        c.FillPreserve(red.Darker(0.3f));
        c.Stroke(ArtKit::Ink(), o);
    }
    // The band starts at 0.1 of the width and is painted after the tails, so it covers their inner
    // ends. Both long edges bow by the same amount, which keeps it 0.56 of the height thick
    // throughout.
    c.MoveTo(w * 0.1, h * 0.14);
    c.QuadTo(w * 0.5, h * 0.02, w * 0.9, h * 0.14);
    c.LineTo(w * 0.9, h * 0.7);
    c.QuadTo(w * 0.5, h * 0.58, w * 0.1, h * 0.7);
    c.ClosePath();
    c.FillPreserve(
        Paint::Linear(0, h * 0.05, 0, h * 0.7, {{0.0, red.Lighter(0.3f)}, {1.0, red.Darker(0.1f)}}));
    c.Stroke(ArtKit::Ink(), o);
    c.EndLayerWithShadow({Color(0, 0, 0, 0.35f), 0, h * 0.04, h * 0.06});
    return c.ToImage();
}

Engine::Image PanelArt::WheelDisc(int sectors, int size) {
    VectorCanvas c(size, size);
    const double s = size, cx = s / 2, cy = s / 2, r = s * 0.45;
    // At least two sectors, so that zero or a negative count cannot reach the divisions by n
    // below.
    const int n = std::max(2, sectors);
    static constexpr std::array<std::uint32_t, 6> kColors = {0xFF5A5F, 0xFFD23F, 0x3FA7F5,
                                                             0x9BD33A, 0xB07CFF, 0xFF9F1C};
    c.BeginLayer();
    c.Circle(cx, cy, r + s * 0.035);
    c.FillPreserve(
        Paint::Linear(0, cy - r, 0, cy + r, {{0.0, Color::Hex(0xFFE27A)}, {1.0, Color::Hex(0xE59B12)}}));
    c.Stroke(ArtKit::Ink(), s * 0.012);
    // Sector 0 is centred straight up; the others follow clockwise.
    for (int i = 0; i < n; ++i) {
        // The half-sector offset centres sector 0 on the top. With six sectors it runs from -120
        // to -60 degrees.
        double a0 = -M_PI / 2 + (i - 0.5) * 2 * M_PI / n, a1 = a0 + 2 * M_PI / n;
        // The six colours repeat around the wheel. When n leaves a remainder of 1, the last sector
        // would take the same colour as sector 0 beside it, so it takes the third instead: with
        // seven sectors, sector 6 sits between the sixth and the first colour.
        Color col = Color::Hex(kColors[(n % 6 == 1 && i == n - 1) ? 2 : i % kColors.size()]);
        c.MoveTo(cx, cy);
        c.Arc(cx, cy, r, a0, a1);
        c.ClosePath();
        c.FillPreserve(
            Paint::Radial(cx, cy, r, {{0.0, col.Lighter(0.45f)}, {0.7, col}, {1.0, col.Darker(0.15f)}}));
        c.Stroke(Color::Hex(0xFFFFFF, 0.9f), s * 0.008);
    }
    c.Circle(cx, cy, r);
    c.Stroke(ArtKit::Ink(), s * 0.012);
    for (int i = 0; i < n * 2; ++i) {
        // Two bulbs per sector: even ones sit at the middle of a sector, odd ones on a boundary.
        // The radius puts them halfway across the gold rim, which is 0.035 of the size wide.
        double a = -M_PI / 2 + i * M_PI / n;
        double lx = cx + (r + s * 0.018) * std::cos(a), ly = cy + (r + s * 0.018) * std::sin(a);
        c.Circle(lx, ly, s * 0.011);
        c.FillPreserve(Color::Hex(0xFFFBE0));
        c.Stroke(Color::Hex(0xB86E00), s * 0.003);
    }
    // The hub comes after the sectors and hides the point where their borders run together.
    c.Circle(cx, cy, s * 0.08);
    c.FillPreserve(Paint::Radial(cx - s * 0.02, cy - s * 0.02, s * 0.08,
                                 {{0.0, Color::Hex(0xFFFFFF)}, {1.0, Color::Hex(0xD5DDEA)}}));
    c.Stroke(ArtKit::Ink(), s * 0.01);
    c.EndLayerWithShadow({Color(0, 0, 0, 0.35f), 0, s * 0.015, s * 0.025});
    return c.ToImage();
}

Engine::Image PanelArt::WheelPointer(int size) {
    VectorCanvas c(size, size);
    const double s = size;
    c.BeginLayer();
    c.MoveTo(s * 0.5, s * 0.92);
    c.CurveTo(s * 0.3, s * 0.6, s * 0.16, s * 0.45, s * 0.16, s * 0.34);
    // The half circle passes over the top between 0.16 and 0.84 of the size, the very points where
    // the two curves meet it, so the outline has no step. The tip is at the bottom, at 0.92.
    c.Arc(s * 0.5, s * 0.34, s * 0.34, M_PI, 2 * M_PI);
    c.CurveTo(s * 0.84, s * 0.45, s * 0.7, s * 0.6, s * 0.5, s * 0.92);
    c.ClosePath();
    c.FillPreserve(Paint::Linear(0, 0, 0, s, {{0.0, Color::Hex(0xFF7A70)}, {1.0, Color::Hex(0xC81E14)}}));
    c.Stroke(ArtKit::Ink(), s * 0.05);
    c.Circle(s * 0.5, s * 0.34, s * 0.12);
    c.FillPreserve(Color::Hex(0xFFE27A));
    c.Stroke(ArtKit::Ink(), s * 0.04);
    c.EndLayerWithShadow({Color(0, 0, 0, 0.35f), 0, s * 0.03, s * 0.05});
    return c.ToImage();
}

Engine::Image PanelArt::NotificationDot(int size) {
    VectorCanvas c(size, size);
    const double s = size;
    c.Circle(s / 2, s / 2, s * 0.4);
    c.FillPreserve(
        Paint::Linear(0, s * 0.1, 0, s * 0.9, {{0.0, Color::Hex(0xFF7A70)}, {1.0, Color::Hex(0xD6281E)}}));
    // The wide white ring takes the place of the ink outline and reaches 0.445 of the size from
    // the centre, just inside the picture.
    c.Stroke(Color::Hex(0xFFFFFF), s * 0.09);
    ArtKit::Shine(c, s / 2, s / 2, s * 0.36, s * 0.36, 0.5f);
    return c.ToImage();
}

Engine::Image PanelArt::BadgeDisc(int size) {
    // White to light grey, so that a tint gives the colour of a level.
    VectorCanvas c(size, size);
    const double s = size;
    c.Circle(s / 2, s / 2, s * 0.44);
    c.FillPreserve(
        Paint::Linear(0, s * 0.06, 0, s * 0.94, {{0.0, Color::Hex(0xFFFFFF)}, {1.0, Color::Hex(0xB8BCC8)}}));
    c.Stroke(Color::Hex(0x3A2A6B), s * 0.05);
    // The inner disc's gradient runs the other way, from grey to white, which makes it look
    // pressed into the outer one.
    c.Circle(s / 2, s / 2, s * 0.34);
    c.FillPreserve(
        Paint::Linear(0, s * 0.16, 0, s * 0.84, {{0.0, Color::Hex(0xE9ECF2)}, {1.0, Color::Hex(0xFFFFFF)}}));
    c.Stroke(Color::Hex(0xFFFFFF, 0.9f), s * 0.03);
    ArtKit::Shine(c, s / 2, s / 2, s * 0.4, s * 0.4, 0.35f);
    return c.ToImage();
}
