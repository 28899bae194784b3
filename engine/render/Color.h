#pragma once
// A colour with straight (non-premultiplied) alpha, every channel in [0, 1]. Recipes build their
// palettes from these; the canvas premultiplies when it hands a colour to the rasteriser.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    // Construction
    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}
    // 0xRRGGBB as written in a design palette.
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
        return Color(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                     static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
                     alpha);
    }
    // Hue in turns (0..1, wraps), saturation and value in [0, 1].
    static Color Hsv(float hue, float saturation, float value, float alpha = 1.0f) {
        float h = hue - std::floor(hue);
        float s = std::clamp(saturation, 0.0f, 1.0f);
        float v = std::clamp(value, 0.0f, 1.0f);
        float c = v * s;
        float hp = h * 6.0f;
        float x = c * (1.0f - std::fabs(std::fmod(hp, 2.0f) - 1.0f));
        float m = v - c;
        float rr = 0, gg = 0, bb = 0;
        switch (static_cast<int>(hp) % 6) {
        case 0:
            rr = c, gg = x;
            break;
        case 1:
            rr = x, gg = c;
            break;
        case 2:
            gg = c, bb = x;
            break;
        case 3:
            gg = x, bb = c;
            break;
        case 4:
            rr = x, bb = c;
            break;
        default:
            rr = c, bb = x;
            break;
        }
        return Color(rr + m, gg + m, bb + m, alpha);
    }

    // Derived colours
    constexpr Color WithAlpha(float alpha) const { return Color(r, g, b, alpha); }
    // Linear blend towards other; t = 0 keeps this colour, t = 1 gives other.
    constexpr Color Mix(const Color& other, float t) const {
        return Color(r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t,
                     a + (other.a - a) * t);
    }
    constexpr Color Lighter(float t) const { return Mix(Color(1, 1, 1, a), t); }
    constexpr Color Darker(float t) const { return Mix(Color(0, 0, 0, a), t); }
};

} // namespace Engine
