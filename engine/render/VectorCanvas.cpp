/*
 * Turns path, paint and layer calls into cairo operations on a stack of equally sized ARGB32
 * surfaces. Drawing goes through Cr(), the context of the top layer, so the same call lands on a
 * different surface once a layer is begun. Ending a layer pops it, optionally blurs it or derives
 * a shadow from its alpha, and composites it onto the one below. Blurring works directly on the
 * surface memory, which is why flush and mark-dirty calls surround the raw access. ToImage copies
 * the pixels out once only the base layer is left.
 */
#include "engine/render/VectorCanvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace Engine {

namespace {

// Erase maps to DEST_OUT, which ignores the paint's colour and keeps (1 - alpha) of what is there:
// paint of alpha 0.25 leaves three quarters. Over shares the final return with values outside the
// enum.
cairo_operator_t ToOperator(BlendMode blend) {
    switch (blend) {
    case BlendMode::Add:
        return CAIRO_OPERATOR_ADD;
    case BlendMode::Screen:
        return CAIRO_OPERATOR_SCREEN;
    case BlendMode::Multiply:
        return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::Erase:
        return CAIRO_OPERATOR_DEST_OUT;
    case BlendMode::Atop:
        return CAIRO_OPERATOR_ATOP;
    case BlendMode::Over:
        break;
    }
    return CAIRO_OPERATOR_OVER;
}

// One horizontal box pass of half-width r over every row (transparent outside the picture),
// summing the four premultiplied channels at once. Division by the window is a fixed-point
// multiply: the blur runs on every shadow and glow, so it is the hot loop of art generation.
void BoxPassRows(const std::uint32_t* src, std::uint32_t* dst, int w, int h, int stride, int r) {
    // The window spans r pixels to each side plus the centre. src and dst must not overlap,
    // because the running sums later subtract input pixels that lie behind the one being written.
    const std::uint64_t window = static_cast<std::uint64_t>(2 * r + 1);
    // 1 / window in 32.32 fixed point, rounded down; adding half before the shift rounds to
    // nearest. For r = 1 the window is 3, and a full sum of 765 still comes back as 255 despite
    // the truncated scale.
    const std::uint64_t scale = (std::uint64_t{1} << 32) / window;
    const std::uint64_t half = std::uint64_t{1} << 31;
    auto avg = [scale, half](std::uint32_t sum) {
        return static_cast<std::uint32_t>((sum * scale + half) >> 32);
    };
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* in = src + static_cast<std::ptrdiff_t>(y) * stride;
        std::uint32_t* out = dst + static_cast<std::ptrdiff_t>(y) * stride;
        std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        // Preloads pixels 0 to r - 1 only, since the main loop adds pixel x + r before it writes
        // x. With r = 1 a row of 0, 255, 0 therefore becomes 85, 85, 85. The divisor stays the
        // full window at the borders, so edges fade as if transparent pixels lay outside.
        for (int x = 0; x < std::min(r, w); ++x) {
            std::uint32_t p = in[x];
            s0 += p & 0xFF, s1 += (p >> 8) & 0xFF, s2 += (p >> 16) & 0xFF, s3 += p >> 24;
        }
        for (int x = 0; x < w; ++x) {
            int add = x + r;
            if (add < w) {
                std::uint32_t p = in[add];
                s0 += p & 0xFF, s1 += (p >> 8) & 0xFF, s2 += (p >> 16) & 0xFF, s3 += p >> 24;
            }
            int sub = x - r - 1;
            if (sub >= 0) {
                std::uint32_t p = in[sub];
                s0 -= p & 0xFF, s1 -= (p >> 8) & 0xFF, s2 -= (p >> 16) & 0xFF, s3 -= p >> 24;
            }
            out[x] = std::min<std::uint32_t>(255, avg(s3)) << 24 |
                     std::min<std::uint32_t>(255, avg(s2)) << 16 |
                     std::min<std::uint32_t>(255, avg(s1)) << 8 | std::min<std::uint32_t>(255, avg(s0));
        }
    }
}

// Transposes a w × h block (stride sw) into an h × w block (stride sh) so that column passes can
// reuse the row pass with cache-friendly reads.
void Transpose(const std::uint32_t* src, std::uint32_t* dst, int w, int h, int sw, int sh) {
    // Both strides count pixels, not bytes, and the two blocks must be distinct. sh has to be at
    // least h, because a destination row holds one source column.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            dst[static_cast<std::ptrdiff_t>(x) * sh + y] = src[static_cast<std::ptrdiff_t>(y) * sw + x];
        }
    }
}

} // namespace

VectorCanvas::VectorCanvas(int width, int height) : _Width(width), _Height(height) {
    if (width < 1 || height < 1) {
        throw std::invalid_argument("VectorCanvas: size must be at least 1 x 1");
    }
    Layer base;
    base.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    base.cr = cairo_create(base.surface);
    // cairo_create passes a failed surface's error on to the context, so this one check covers
    // both objects. The cleanup has to be done here because the destructor does not run when a
    // constructor throws.
    if (cairo_status(base.cr) != CAIRO_STATUS_SUCCESS) {
        DestroyLayer(base);
        throw std::runtime_error("VectorCanvas: cannot create a drawing surface");
    }
    cairo_set_line_cap(base.cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(base.cr, CAIRO_LINE_JOIN_ROUND);
    _Layers.push_back(base);
}

VectorCanvas::~VectorCanvas() {
    for (Layer& layer : _Layers) {
        DestroyLayer(layer);
    }
}

void VectorCanvas::NewPath() {
    cairo_new_path(Cr());
}
void VectorCanvas::MoveTo(double x, double y) {
    cairo_move_to(Cr(), x, y);
}
void VectorCanvas::LineTo(double x, double y) {
    cairo_line_to(Cr(), x, y);
}

void VectorCanvas::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    cairo_curve_to(Cr(), x1, y1, x2, y2, x3, y3);
}

// Without a current point the start falls back to the control point, where the curve then begins.
// From (0, 0) with control (3, 3) to (6, 0), the cubic controls are (2, 2) and (4, 2).
void VectorCanvas::QuadTo(double cx, double cy, double x, double y) {
    double x0 = cx, y0 = cy;
    if (cairo_has_current_point(Cr())) {
        cairo_get_current_point(Cr(), &x0, &y0);
    }
    // A quadratic Bézier is the cubic whose controls sit two thirds of the way to the quad control.
    cairo_curve_to(Cr(), x0 + 2.0 / 3.0 * (cx - x0), y0 + 2.0 / 3.0 * (cy - y0), x + 2.0 / 3.0 * (cx - x),
                   y + 2.0 / 3.0 * (cy - y), x, y);
}

void VectorCanvas::Arc(double cx, double cy, double radius, double a0, double a1) {
    cairo_arc(Cr(), cx, cy, radius, a0, a1);
}

void VectorCanvas::ArcNegative(double cx, double cy, double radius, double a0, double a1) {
    cairo_arc_negative(Cr(), cx, cy, radius, a0, a1);
}

void VectorCanvas::ClosePath() {
    cairo_close_path(Cr());
}
void VectorCanvas::Rect(double x, double y, double w, double h) {
    cairo_rectangle(Cr(), x, y, w, h);
}

void VectorCanvas::RoundedRect(double x, double y, double w, double h, double radius) {
    // A 100 x 20 rectangle with radius 50 gets r = 10, which turns its short sides into half
    // circles. A radius of zero or less yields a plain rectangle.
    double r = std::clamp(radius, 0.0, std::min(w, h) / 2.0);
    if (r <= 0.0) {
        cairo_rectangle(Cr(), x, y, w, h);
        return;
    }
    cairo_t* cr = Cr();
    // Starts a separate subpath so that the first arc isn't joined to an earlier current point.
    // The straight edges are never drawn explicitly: cairo_arc adds a line from the end of the
    // previous arc to the start of the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void VectorCanvas::Circle(double cx, double cy, double radius) {
    cairo_new_sub_path(Cr());
    cairo_arc(Cr(), cx, cy, radius, 0, 2 * M_PI);
    cairo_close_path(Cr());
}

void VectorCanvas::Ellipse(double cx, double cy, double rx, double ry) {
    // A zero scale would make the matrix singular and put the cairo context into a lasting error
    // state, so such ellipses add nothing to the path.
    if (rx <= 0.0 || ry <= 0.0) {
        return;
    }
    cairo_t* cr = Cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Restoring before any stroke also keeps the line width even, as the pen would otherwise be
    // stretched by rx and ry.
    cairo_restore(cr); // the path keeps its device coordinates; only the scale is undone
}

void VectorCanvas::Polygon(std::span<const Point> points) {
    if (points.empty()) {
        return;
    }
    cairo_move_to(Cr(), points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) {
        cairo_line_to(Cr(), points[i].x, points[i].y);
    }
    cairo_close_path(Cr());
}

void VectorCanvas::Star(double cx, double cy, double outerRadius, double innerRadius, int points,
                        double rotation) {
    if (points < 2) {
        return;
    }
    // Even vertices lie on the outer radius and odd ones on the inner, spaced pi / points apart:
    // five points give ten vertices at 36 degree steps. Using sin for x and -cos for y puts angle
    // 0 at the top and turns clockwise.
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? outerRadius : innerRadius;
        double a = rotation + M_PI * i / points;
        double x = cx + r * std::sin(a), y = cy - r * std::cos(a);
        if (i == 0) {
            cairo_move_to(Cr(), x, y);
        } else {
            cairo_line_to(Cr(), x, y);
        }
    }
    cairo_close_path(Cr());
}

void VectorCanvas::SmoothClosed(std::span<const Point> points, double tension) {
    const std::size_t n = points.size();
    if (n < 3) {
        Polygon(points);
        return;
    }
    // Converts the tangent between a point's neighbours into a Bézier control offset; tension 0.5
    // gives the factor 1/6, and 0 gives straight edges. In the square (0, 0), (6, 0), (6, 6), (0,
    // 6) the first segment gets the controls (1, -1) and (5, -1), so it bulges outwards.
    const double k = tension / 3.0;
    cairo_move_to(Cr(), points[0].x, points[0].y);
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n before subtracting keeps the unsigned index from wrapping at i = 0, where the
        // previous point is the last one.
        const Point& p0 = points[(i + n - 1) % n];
        const Point& p1 = points[i];
        const Point& p2 = points[(i + 1) % n];
        const Point& p3 = points[(i + 2) % n];
        cairo_curve_to(Cr(), p1.x + (p2.x - p0.x) * k, p1.y + (p2.y - p0.y) * k, p2.x - (p3.x - p1.x) * k,
                       p2.y - (p3.y - p1.y) * k, p2.x, p2.y);
    }
    cairo_close_path(Cr());
}

// Must run after the transform is set up, because cairo fixes a pattern to the matrix in force
// when it becomes the source. Later transform changes don't move the gradient.
void VectorCanvas::ApplyPaint(const Paint& paint) {
    cairo_t* cr = Cr();
    if (paint.GetKind() == Paint::Kind::Solid) {
        const Color& c = paint.GetColor();
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
        return;
    }
    const double* g = paint.Geometry();
    cairo_pattern_t* pattern = paint.GetKind() == Paint::Kind::Linear
                                   ? cairo_pattern_create_linear(g[0], g[1], g[2], g[3])
                                   : cairo_pattern_create_radial(g[0], g[1], g[2], g[3], g[4], g[5]);
    for (const GradientStop& stop : paint.Stops()) {
        cairo_pattern_add_color_stop_rgba(pattern, stop.offset, stop.color.r, stop.color.g, stop.color.b,
                                          stop.color.a);
    }
    cairo_set_source(cr, pattern);
    // The context holds its own reference by now, so this only drops ours.
    cairo_pattern_destroy(pattern);
}

void VectorCanvas::ApplyBlend(BlendMode blend) {
    cairo_set_operator(Cr(), ToOperator(blend));
}

void VectorCanvas::Fill(const Paint& paint, BlendMode blend) {
    FillPreserve(paint, blend);
    cairo_new_path(Cr());
}

// Keeps the path so that it can be stroked or filled again; Fill is this call plus dropping the
// path.
void VectorCanvas::FillPreserve(const Paint& paint, BlendMode blend) {
    ApplyPaint(paint);
    ApplyBlend(blend);
    cairo_fill_preserve(Cr());
    // Back to OVER, because DrawImage and EndLayerWithShadow set no operator and rely on finding
    // this one.
    cairo_set_operator(Cr(), CAIRO_OPERATOR_OVER);
}

void VectorCanvas::Stroke(const Paint& paint, double width, BlendMode blend) {
    StrokePreserve(paint, width, blend);
    cairo_new_path(Cr());
}

void VectorCanvas::StrokePreserve(const Paint& paint, double width, BlendMode blend) {
    ApplyPaint(paint);
    ApplyBlend(blend);
    // cairo measures the width in user space when the stroke is made, so a scale of 2 doubles it
    // on the surface.
    cairo_set_line_width(Cr(), width);
    cairo_stroke_preserve(Cr());
    cairo_set_operator(Cr(), CAIRO_OPERATOR_OVER);
}

void VectorCanvas::PaintAll(const Paint& paint, BlendMode blend) {
    ApplyPaint(paint);
    ApplyBlend(blend);
    cairo_paint(Cr());
    cairo_set_operator(Cr(), CAIRO_OPERATOR_OVER);
}

void VectorCanvas::SetDash(std::span<const double> pattern, double offset) {
    cairo_set_dash(Cr(), pattern.data(), static_cast<int>(pattern.size()), offset);
}

void VectorCanvas::SetRoundStroke(bool round) {
    cairo_set_line_cap(Cr(), round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(Cr(), round ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
}

void VectorCanvas::DrawImage(const Image& image, double x, double y, double scale, double opacity) {
    if (image.Empty()) {
        return;
    }
    // cairo only reads a source surface, so borrowing the const pixels is safe.
    cairo_surface_t* source = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.Pixels().data())),
        CAIRO_FORMAT_ARGB32, image.Width(), image.Height(), image.Width() * 4);
    cairo_t* cr = Cr();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, source, 0, 0);
    // The filter belongs to the source pattern, which is created anew by the line above, so it has
    // to be set after it on each call.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, opacity);
    // Also puts the previous source back, so the context doesn't hold on to a surface whose memory
    // belongs to the caller's image.
    cairo_restore(cr);
    cairo_surface_destroy(source);
}

void VectorCanvas::Clear() {
    cairo_t* cr = Cr();
    // The save and restore pair keeps the CLEAR operator from leaking into later drawing.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_restore(cr);
}

void VectorCanvas::Save() {
    cairo_save(Cr());
}
void VectorCanvas::Restore() {
    cairo_restore(Cr());
}
void VectorCanvas::Translate(double dx, double dy) {
    cairo_translate(Cr(), dx, dy);
}
void VectorCanvas::Rotate(double radians) {
    cairo_rotate(Cr(), radians);
}
void VectorCanvas::Scale(double sx, double sy) {
    cairo_scale(Cr(), sx, sy);
}
void VectorCanvas::Clip() {
    // Intersects the path with the current clip and consumes it. A clip can only shrink this way;
    // getting back to a larger one takes a Restore of a state saved earlier.
    cairo_clip(Cr());
}

// Runs before the new layer is pushed, so Cr() is still the context being covered. The layer has
// the full canvas size, which lets it be composited at (0, 0) without an offset. Matrix, caps,
// joins and dashes are copied, but the clip is left to the moment of compositing and the path
// isn't carried over.
VectorCanvas::Layer VectorCanvas::MakeLayer() const {
    Layer layer;
    layer.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _Width, _Height);
    layer.cr = cairo_create(layer.surface);
    cairo_t* from = Cr();
    cairo_matrix_t m;
    cairo_get_matrix(from, &m);
    cairo_set_matrix(layer.cr, &m);
    cairo_set_line_cap(layer.cr, cairo_get_line_cap(from));
    cairo_set_line_join(layer.cr, cairo_get_line_join(from));
    int dashes = cairo_get_dash_count(from);
    if (dashes > 0) {
        std::vector<double> pattern(static_cast<std::size_t>(dashes));
        double offset = 0.0;
        cairo_get_dash(from, pattern.data(), &offset);
        cairo_set_dash(layer.cr, pattern.data(), dashes, offset);
    }
    return layer;
}

void VectorCanvas::DestroyLayer(Layer& layer) {
    if (layer.cr) {
        cairo_destroy(layer.cr);
    }
    if (layer.surface) {
        cairo_surface_destroy(layer.surface);
    }
    // Nulls the handles, so destroying the same Layer object twice does no harm.
    layer = Layer{};
}

void VectorCanvas::BeginLayer() {
    _Layers.push_back(MakeLayer());
}

void VectorCanvas::EndLayer(const LayerEffect& effect) {
    if (_Layers.size() < 2) {
        throw std::logic_error("VectorCanvas: EndLayer without BeginLayer");
    }
    // Layer is a plain pair of handles, so popping frees nothing and ownership passes to this
    // local until DestroyLayer. The pop has to come before Cr() is used below, which must return
    // the receiving layer. State changes made inside the layer vanish with its context.
    Layer top = _Layers.back();
    _Layers.pop_back();
    // Completes pending drawing before BlurSurface touches the memory directly.
    cairo_surface_flush(top.surface);
    if (effect.blurRadius > 0.0) {
        BlurSurface(top.surface, effect.blurRadius);
    }
    // The clip of the layer below applies as the layer is composited; the transform does not,
    // because the layer already holds device pixels.
    cairo_t* cr = Cr();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, top.surface, 0, 0);
    cairo_set_operator(cr, ToOperator(effect.blend));
    cairo_paint_with_alpha(cr, effect.opacity);
    cairo_restore(cr);
    DestroyLayer(top);
}

void VectorCanvas::EndLayerWithShadow(const Shadow& shadow, double opacity) {
    if (_Layers.size() < 2) {
        throw std::logic_error("VectorCanvas: EndLayerWithShadow without BeginLayer");
    }
    Layer top = _Layers.back();
    _Layers.pop_back();
    cairo_surface_flush(top.surface);

    // A separate surface is needed because the unblurred layer is still drawn over its own shadow.
    // Only the layer's alpha goes into it, not its colours.
    cairo_surface_t* shade = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _Width, _Height);
    {
        const int stride = cairo_image_surface_get_stride(top.surface) / 4;
        const auto* src = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(top.surface));
        auto* dst = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(shade));
        const int dstStride = cairo_image_surface_get_stride(shade) / 4;
        // Premultiplied shadow colour at full coverage, scaled per pixel by the layer's alpha.
        const double ca = std::clamp<double>(shadow.color.a, 0.0, 1.0);
        auto level = [ca](float c) {
            return static_cast<std::uint32_t>(std::lround(std::clamp<double>(c, 0.0, 1.0) * ca * 255.0));
        };
        // The default alpha 0.35 gives sa = 89, and a layer pixel of alpha 128 then gets (89 * 128
        // + 127) / 255 = 45. No colour level exceeds sa, and mul preserves that order, so the
        // result remains validly premultiplied.
        const std::uint32_t sa = static_cast<std::uint32_t>(std::lround(ca * 255.0));
        const std::uint32_t sr = level(shadow.color.r), sg = level(shadow.color.g),
                            sb = level(shadow.color.b);
        for (int y = 0; y < _Height; ++y) {
            const std::uint32_t* in = src + static_cast<std::ptrdiff_t>(y) * stride;
            std::uint32_t* out = dst + static_cast<std::ptrdiff_t>(y) * dstStride;
            for (int x = 0; x < _Width; ++x) {
                std::uint32_t a = in[x] >> 24;
                if (a == 0) {
                    out[x] = 0;
                    continue;
                }
                auto mul = [a](std::uint32_t v) { return (v * a + 127) / 255; };
                out[x] = mul(sa) << 24 | mul(sr) << 16 | mul(sg) << 8 | mul(sb);
            }
        }
        // The pixels were written behind cairo's back, and it has to be told before the surface is
        // used as a source.
        cairo_surface_mark_dirty(shade);
    }
    if (shadow.blurRadius > 0.0) {
        BlurSurface(shade, shadow.blurRadius);
    }
    cairo_t* cr = Cr();
    cairo_save(cr);
    // With the identity matrix dx and dy count device pixels, and neither surface is transformed a
    // second time. The shadow goes first so that the layer covers it; opacity scales each of the
    // two separately.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, shade, shadow.dx, shadow.dy);
    cairo_paint_with_alpha(cr, opacity);
    cairo_set_source_surface(cr, top.surface, 0, 0);
    cairo_paint_with_alpha(cr, opacity);
    cairo_restore(cr);
    cairo_surface_destroy(shade);
    DestroyLayer(top);
}

void VectorCanvas::BlurSurface(cairo_surface_t* surface, double radius) {
    // Three box passes approximate a Gaussian of sigma = radius / 2 (the usual box sizes for
    // three passes); each pass is linear in the pixel count whatever the radius.
    const int fullW = cairo_image_surface_get_width(surface);
    const int fullH = cairo_image_surface_get_height(surface);
    // The size condition also ends the recursion for small surfaces, which go through the direct
    // path whatever the radius.
    if (radius >= 12.0 && fullW >= 32 && fullH >= 32) {
        // A wide blur loses nothing when done at half resolution and scaled back up with bilinear
        // filtering, at a quarter of the cost.
        const int hw = (fullW + 1) / 2, hh = (fullH + 1) / 2;
        cairo_surface_t* small = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, hw, hh);
        cairo_t* down = cairo_create(small);
        cairo_scale(down, 0.5, 0.5);
        cairo_set_source_surface(down, surface, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(down), CAIRO_FILTER_GOOD);
        cairo_paint(down);
        cairo_destroy(down);
        cairo_surface_flush(small);
        // Half the pixels means half the radius. A radius of 24 arrives as 12 and is halved once
        // more if the small surface is still at least 32 pixels on each side.
        BlurSurface(small, radius / 2.0);
        cairo_t* up = cairo_create(surface);
        // SOURCE replaces the sharp original; OVER would leave it showing through the blurred
        // copy.
        cairo_set_operator(up, CAIRO_OPERATOR_SOURCE);
        cairo_scale(up, 2.0, 2.0);
        cairo_set_source_surface(up, small, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(up), CAIRO_FILTER_BILINEAR);
        cairo_paint(up);
        cairo_destroy(up);
        cairo_surface_destroy(small);
        cairo_surface_flush(surface);
        return;
    }
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    const double sigma = radius / 2.0;
    const int passes = 3;
    // Picks odd window widths wl and wu = wl + 2, with m passes using the narrower one, so that
    // their combined variance comes close to sigma squared. Radius 4 gives sigma 2 and an ideal
    // width of 4.12, hence wl = 3, wu = 5, m = 2 and half-widths 1, 1, 2 with a spread of 4.
    double ideal = std::sqrt(12.0 * sigma * sigma / passes + 1.0);
    int wl = static_cast<int>(std::floor(ideal));
    if (wl % 2 == 0) {
        --wl;
    }
    const int wu = wl + 2;
    const double mIdeal =
        (12.0 * sigma * sigma - passes * wl * wl - 4.0 * passes * wl - 3.0 * passes) / (-4.0 * wl - 4.0);
    const int m = static_cast<int>(std::lround(mIdeal));
    int radii[passes];
    int spread = 0;
    for (int i = 0; i < passes; ++i) {
        radii[i] = ((i < m ? wl : wu) - 1) / 2;
        spread += std::max(0, radii[i]);
    }
    // Very small radii end here and change nothing: radius 1 yields three windows of a single
    // pixel.
    if (spread == 0) {
        return;
    }
    // Only the covered area, grown by how far the passes spread it, can change: a glow of a small
    // shape on a large layer costs no more than the shape.
    int x0 = fullW, y0 = fullH, x1 = -1, y1 = -1;
    for (int y = 0; y < fullH; ++y) {
        const std::uint32_t* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < fullW; ++x) {
            if (row[x] != 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) {
        return;
    }
    // Growing by the spread leaves room for the blur to run out, so treating pixels outside the
    // block as transparent is exact except where the surface itself ends.
    x0 = std::max(0, x0 - spread), y0 = std::max(0, y0 - spread);
    x1 = std::min(fullW - 1, x1 + spread), y1 = std::min(fullH - 1, y1 + spread);
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;

    std::vector<std::uint32_t> a(static_cast<std::size_t>(w) * h), b(a.size());
    for (int y = 0; y < h; ++y) {
        std::memcpy(&a[static_cast<std::size_t>(y) * w],
                    data + static_cast<std::ptrdiff_t>(y + y0) * stride + x0,
                    static_cast<std::size_t>(w) * 4);
    }
    for (int i = 0; i < passes; ++i) {
        const int r = radii[i];
        if (r < 1) {
            continue;
        }
        // Rows are blurred from a into b, turned into a, blurred again as columns and turned back.
        // The strides follow the orientation: w while upright, h while transposed. Each round ends
        // with the upright result in a, so a skipped pass leaves valid data for the copy back.
        BoxPassRows(a.data(), b.data(), w, h, w, r);
        Transpose(b.data(), a.data(), w, h, w, h);
        BoxPassRows(a.data(), b.data(), h, w, h, r);
        Transpose(b.data(), a.data(), h, w, h, w);
    }
    for (int y = 0; y < h; ++y) {
        std::memcpy(data + static_cast<std::ptrdiff_t>(y + y0) * stride + x0,
                    &a[static_cast<std::size_t>(y) * w], static_cast<std::size_t>(w) * 4);
    }
    cairo_surface_mark_dirty(surface);
}

Image VectorCanvas::ToImage() const {
    // With a layer open, its drawing would not have reached the base surface yet.
    if (_Layers.size() != 1) {
        throw std::logic_error("VectorCanvas: ToImage with a layer still open");
    }
    cairo_surface_t* surface = _Layers.front().surface;
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(_Width) * _Height);
    // Copies row by row because the surface's stride is cairo's choice, whereas Image wants its
    // rows packed.
    for (int y = 0; y < _Height; ++y) {
        std::memcpy(&pixels[static_cast<std::size_t>(y) * _Width],
                    data + static_cast<std::ptrdiff_t>(y) * stride, static_cast<std::size_t>(_Width) * 4);
    }
    return Image(_Width, _Height, std::move(pixels));
}

} // namespace Engine
