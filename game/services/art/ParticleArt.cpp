/*
 * Draws one effect sprite per call from vector shapes and returns it as an image. The side length
 * is settled first, from the caller or the default table, and the positions, radii, line widths
 * and blurs are then fractions of it, so a sprite keeps its proportions at other sizes. No state
 * is kept between calls.
 */
#include "game/services/art/ParticleArt.h"

#include "engine/render/VectorCanvas.h"
#include "game/services/art/ArtKit.h"

#include <cmath>

using Engine::BlendMode;
using Engine::Color;
using Engine::Paint;
using Engine::VectorCanvas;

int ParticleArt::DefaultSize(Particle particle) {
    switch (particle) {
    case Particle::Spark:
        return 48;
    case Particle::Star:
        return 56;
    case Particle::Coin:
        return 56;
    case Particle::Confetti:
        return 28;
    case Particle::Ring:
        return 160;
    case Particle::Smoke:
        return 96;
    case Particle::Glow:
        return 96;
    case Particle::Firework:
        return 256;
    case Particle::Trail:
        return 40;
    }
    // Reached only by a value outside the enum. The switch has no default label, so compilers can
    // warn when a new particle is missing from it.
    return 64;
}

Engine::Image ParticleArt::Render(Particle particle, int size, int variant) {
    // Zero and negative sizes both select the default side.
    const int n = size > 0 ? size : DefaultSize(particle);
    VectorCanvas c(n, n);
    const double s = n, h = s / 2;
    switch (particle) {
    case Particle::Spark:
        ArtKit::Sparkle(c, h, h, h * 0.95, Color::Hex(0xFFE58A));
        break;
    case Particle::Star:
        c.BeginLayer();
        ArtKit::GlossyStar(c, h, h * 1.04, h * 0.85, Color::Hex(0xFFC93C), s * 0.05);
        c.EndLayerWithShadow({Color::Hex(0xFFF3B0, 0.8f), 0, 0, s * 0.08});
        break;
    case Particle::Coin:
        ArtKit::Coin(c, h, h, h * 0.88);
        break;
    case Particle::Confetti: {
        static const std::uint32_t kColors[kConfettiColors] = {0xFF5A5F, 0xFFD23F, 0x3FA7F5,
                                                               0x5CE07E, 0xB07CFF, 0xFF9F1C};
        // The double modulo keeps the index in range for negative variants: -1 % 6 is -1 in C++,
        // plus 6 is 5, so the last colour is taken.
        const Color col =
            Color::Hex(kColors[((variant % kConfettiColors) + kConfettiColors) % kConfettiColors]);
        c.Save();
        c.Translate(h, h);
        // The angle uses the raw variant, so 0 and 6 share a colour but lie at different angles.
        // The piece's half diagonal is about 0.43 of the side, so it stays inside the picture at
        // any angle.
        c.Rotate(0.35 + variant * 0.6);
        c.RoundedRect(-s * 0.38, -s * 0.2, s * 0.76, s * 0.4, s * 0.06);
        c.Fill(Paint::Linear(-s * 0.38, 0, s * 0.38, 0,
                             {{0.0, col.Lighter(0.35f)}, {0.5, col}, {1.0, col.Darker(0.25f)}}));
        c.Restore();
        break;
    }
    case Particle::Ring:
        c.BeginLayer();
        c.Circle(h, h, h * 0.78);
        c.Stroke(Color::Hex(0xFFFFFF), s * 0.07);
        c.EndLayer({0.8, s * 0.04, BlendMode::Over});
        c.Circle(h, h, h * 0.78);
        c.Stroke(Color::Hex(0xFFFFFF, 0.9f), s * 0.025);
        break;
    case Particle::Smoke:
        c.BeginLayer();
        for (int i = 0; i < 5; ++i) {
            double a = i * 2 * M_PI / 5;
            c.Circle(h + h * 0.28 * std::cos(a), h + h * 0.28 * std::sin(a), h * 0.42);
        }
        // The five circles form one path filled once, so the translucent white does not build up
        // where they overlap.
        c.Fill(Color::Hex(0xF2F5FA, 0.85f));
        c.EndLayer({1.0, s * 0.08, BlendMode::Over});
        break;
    case Particle::Glow:
        c.Circle(h, h, h);
        c.Fill(Paint::Radial(h, h, h,
                             {{0.0, Color(1, 1, 1, 1)},
                              {0.25, Color(1, 1, 1, 0.7f)},
                              {0.6, Color(1, 1, 1, 0.2f)},
                              {1.0, Color(1, 1, 1, 0)}}));
        break;
    case Particle::Firework: {
        static const std::uint32_t kColors[] = {0xFFD23F, 0xFF5A5F, 0x3FD0FF, 0x5CE07E, 0xB07CFF, 0xFF9F1C};
        c.BeginLayer();
        const int rays = 16;
        for (int i = 0; i < rays; ++i) {
            double a = i * 2 * M_PI / rays;
            // Long and short rays alternate. The dot beyond a long ray ends at 0.88 + 0.06 + 0.036
            // = 0.976 of the half side, just inside the picture.
            double r0 = h * 0.22, r1 = h * (i % 2 ? 0.72 : 0.88);
            c.MoveTo(h + r0 * std::cos(a), h + r0 * std::sin(a));
            c.LineTo(h + r1 * std::cos(a), h + r1 * std::sin(a));
            c.Stroke(Color::Hex(kColors[i % 6]), s * 0.022);
            c.Circle(h + (r1 + s * 0.03) * std::cos(a), h + (r1 + s * 0.03) * std::sin(a), s * 0.018);
            c.Fill(Color::Hex(kColors[i % 6]));
        }
        c.EndLayerWithShadow({Color::Hex(0xFFF3B0, 0.9f), 0, 0, s * 0.03});
        ArtKit::Sparkle(c, h, h, h * 0.35, Color::Hex(0xFFF3B0));
        break;
    }
    case Particle::Trail:
        c.Ellipse(h, h, h * 0.95, h * 0.5);
        c.Fill(Paint::Radial(
            h, h, h * 0.95,
            {{0.0, Color(1, 1, 1, 0.95f)}, {0.5, Color(1, 1, 1, 0.45f)}, {1.0, Color(1, 1, 1, 0)}}));
        break;
    }
    return c.ToImage();
}
