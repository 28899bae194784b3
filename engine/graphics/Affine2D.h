#pragma once
// A 2D affine map p -> (a*x + c*y + tx, b*x + d*y + ty): translation, rotation, scale and the
// y flip between canvas or world space and a draw target, composed into one. A plain value.
#include "engine/core/Vector2.h"

#include <cmath>

namespace Engine {

struct Affine2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    // Construction
    static constexpr Affine2D Identity() { return {}; }
    static constexpr Affine2D Translation(float x, float y) { return {1.0f, 0.0f, 0.0f, 1.0f, x, y}; }
    static constexpr Affine2D Scale(float sx, float sy) { return {sx, 0.0f, 0.0f, sy, 0.0f, 0.0f}; }
    static Affine2D Rotation(float degrees) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0.0f, 0.0f};
    }
    // The map through three images: of the origin and of the unit axes.
    static constexpr Affine2D FromPoints(Vector2 origin, Vector2 unitX, Vector2 unitY) {
        return {unitX.x - origin.x, unitX.y - origin.y, unitY.x - origin.x,
                unitY.y - origin.y, origin.x,           origin.y};
    }

    // Use
    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vector2 Apply(float x, float y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // this after other: (this * other)(p) = this(other(p)).
    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    // The inverse; the identity for a map that collapses the plane.
    constexpr Affine2D Inverse() const {
        const float det = Determinant();
        if (det == 0.0f)
            return {};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // True when it neither turns nor shears (axes stay axes).
    constexpr bool IsAxisAligned() const { return b == 0.0f && c == 0.0f; }
};

} // namespace Engine
