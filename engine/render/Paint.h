#pragma once
// What a fill or stroke is painted with: a solid colour or a linear or radial gradient. Gradient
// coordinates are in the canvas' user space at the moment of painting, so a recipe may describe a
// gradient in the same local frame as the shape it paints.
#include "engine/render/Color.h"

#include <utility>
#include <vector>

namespace Engine {

struct GradientStop {
    double offset = 0.0; // 0..1 along the gradient
    Color color;
};

class Paint {
public:
    enum class Kind { Solid, Linear, Radial };

    // Construction
    Paint(const Color& color) : _Kind(Kind::Solid), _Color(color) {} // implicit: a colour is a paint
    static Paint Linear(double x0, double y0, double x1, double y1, std::vector<GradientStop> stops);
    // Radial from the inner circle (cx0, cy0, r0) to the outer one (cx1, cy1, r1).
    static Paint Radial(double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                        std::vector<GradientStop> stops);
    static Paint Radial(double cx, double cy, double radius, std::vector<GradientStop> stops) {
        return Radial(cx, cy, 0.0, cx, cy, radius, std::move(stops));
    }

    // Description
    Kind GetKind() const { return _Kind; }
    const Color& GetColor() const { return _Color; }
    const std::vector<GradientStop>& Stops() const { return _Stops; }
    // Linear: x0 y0 x1 y1; radial: cx0 cy0 r0 cx1 cy1 r1.
    const double* Geometry() const { return _Geometry; }

private:
    Paint() = default;
    Kind _Kind = Kind::Solid;
    Color _Color;
    std::vector<GradientStop> _Stops;
    double _Geometry[6] = {0, 0, 0, 0, 0, 0};
};

inline Paint Paint::Linear(double x0, double y0, double x1, double y1, std::vector<GradientStop> stops) {
    Paint p;
    p._Kind = Kind::Linear;
    p._Stops = std::move(stops);
    p._Geometry[0] = x0, p._Geometry[1] = y0, p._Geometry[2] = x1, p._Geometry[3] = y1;
    return p;
}

inline Paint Paint::Radial(double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                           std::vector<GradientStop> stops) {
    Paint p;
    p._Kind = Kind::Radial;
    p._Stops = std::move(stops);
    p._Geometry[0] = cx0, p._Geometry[1] = cy0, p._Geometry[2] = r0;
    p._Geometry[3] = cx1, p._Geometry[4] = cy1, p._Geometry[5] = r1;
    return p;
}

} // namespace Engine
