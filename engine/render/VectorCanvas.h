#pragma once
// A drawing surface for generated art: paths, fills and strokes with solid or gradient paint,
// transforms, clipping, and layers that can be blurred, faded or given a drop shadow or glow.
// It is the only place of the program that talks to the vector rasteriser; recipes above the
// engine draw through it and take the result as an Image.
//
// Coordinates are pixels with the origin at the top-left corner, y pointing down. Path building
// and painting use the current transform (Save/Restore nest it with the clip). Shadow offsets and
// blur radii are in device pixels, whatever the transform. Drawing is deterministic: the same calls
// give the same pixels.
#include "engine/render/Color.h"
#include "engine/render/Image.h"
#include "engine/render/Paint.h"

#include <span>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace Engine {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

enum class BlendMode {
    Over,     // normal painting
    Add,      // light adds up (glows, sparks)
    Screen,   // brightens without blowing out as fast as Add
    Multiply, // darkens (shading over a base colour)
    Erase,    // clears what the paint covers, in proportion to its alpha
    Atop,     // paints only where the picture already has coverage (shading inside a shape)
};

// How a finished layer is composited back onto the layer below it.
struct LayerEffect {
    double opacity = 1.0;
    double blurRadius = 0.0; // blurs the layer itself (halos, soft light)
    BlendMode blend = BlendMode::Over;
};

// A blurred copy of the layer's coverage in one colour, drawn under the layer.
struct Shadow {
    Color color = Color(0, 0, 0, 0.35f);
    double dx = 0.0;
    double dy = 0.0;
    double blurRadius = 4.0;
};

class VectorCanvas {
public:
    // Construction: a fully transparent canvas; a size below 1 is a programming error.
    VectorCanvas(int width, int height);
    ~VectorCanvas();
    VectorCanvas(const VectorCanvas&) = delete;
    VectorCanvas& operator=(const VectorCanvas&) = delete;

    int Width() const { return _Width; }
    int Height() const { return _Height; }

    // Path building (the path is consumed by the next Fill, Stroke or Clip)
    void NewPath();
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
    void QuadTo(double cx, double cy, double x, double y);
    // Arc clockwise on screen (y down) from angle a0 to a1, radians.
    void Arc(double cx, double cy, double radius, double a0, double a1);
    void ArcNegative(double cx, double cy, double radius, double a0, double a1);
    void ClosePath();
    void Rect(double x, double y, double w, double h);
    // Corner radius clamped to half the shorter side.
    void RoundedRect(double x, double y, double w, double h, double radius);
    void Circle(double cx, double cy, double radius);
    void Ellipse(double cx, double cy, double rx, double ry);
    void Polygon(std::span<const Point> points);
    // Regular star with its first point at angle rotation (radians, 0 = up).
    void Star(double cx, double cy, double outerRadius, double innerRadius, int points,
              double rotation = 0.0);
    // Smooth closed curve through every point (Catmull-Rom; tension 0.5 is the classic spline,
    // smaller values hug the polygon).
    void SmoothClosed(std::span<const Point> points, double tension = 0.5);

    // Painting
    void Fill(const Paint& paint, BlendMode blend = BlendMode::Over);
    void FillPreserve(const Paint& paint, BlendMode blend = BlendMode::Over);
    void Stroke(const Paint& paint, double width, BlendMode blend = BlendMode::Over);
    void StrokePreserve(const Paint& paint, double width, BlendMode blend = BlendMode::Over);
    // Paints the whole clip area.
    void PaintAll(const Paint& paint, BlendMode blend = BlendMode::Over);
    // Dash pattern of later strokes in user units; an empty pattern strokes solid lines.
    void SetDash(std::span<const double> pattern, double offset = 0.0);
    // Stroke ends: round caps and joins by default; false gives butt caps and miter joins.
    void SetRoundStroke(bool round);
    // Draws image with its top-left corner at (x, y) scaled by scale, under the transform.
    void DrawImage(const Image& image, double x, double y, double scale = 1.0, double opacity = 1.0);
    // Makes the whole current layer transparent.
    void Clear();

    // State: transform, clip, dash and stroke style nest with Save/Restore
    void Save();
    void Restore();
    void Translate(double dx, double dy);
    void Rotate(double radians);
    void Scale(double sx, double sy);
    void Clip();

    // Layers: drawing goes to a fresh transparent layer until it is ended, the transform and clip
    // carry over. Layers nest.
    void BeginLayer();
    void EndLayer(const LayerEffect& effect = {});
    void EndLayerWithShadow(const Shadow& shadow, double opacity = 1.0);
    int LayerDepth() const { return static_cast<int>(_Layers.size()) - 1; }

    // Output: the finished picture; open layers are a programming error.
    Image ToImage() const;
    bool SavePng(const std::string& path) const { return ToImage().SavePng(path); }

private:
    struct Layer {
        cairo_surface_t* surface = nullptr;
        cairo_t* cr = nullptr;
    };
    void ApplyPaint(const Paint& paint);
    void ApplyBlend(BlendMode blend);
    cairo_t* Cr() const { return _Layers.back().cr; }
    Layer MakeLayer() const;
    static void DestroyLayer(Layer& layer);
    static void BlurSurface(cairo_surface_t* surface, double radius);

    int _Width = 0;
    int _Height = 0;
    std::vector<Layer> _Layers;
};

} // namespace Engine
