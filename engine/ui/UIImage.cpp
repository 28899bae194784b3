/*
 * Turns a sprite, or a plain colour, into quads or triangles for the canvas's draw list. Populate
 * works out the colour, drops what would be invisible and picks a drawing method by type; a radial
 * fill is passed on from DrawFilled to DrawRadial. Geometry is worked out in the widget's local
 * frame, where y runs up, and goes through toTarget only when vertices are emitted. Texture v runs
 * down the picture, so each method flips it against y.
 */
#include "engine/ui/UIImage.h"

#include "engine/graphics/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// One quad of the local frame with texture coordinates (v = 0 is the picture's top row).
void Quad(UIDrawContext& context, const Texture* texture, const Rect& local, float u0, float v0, float u1,
          float v1, Color32 color) {
    // Corners and coordinates go in the same order: top left, top right, bottom right, bottom
    // left. Each corner is transformed by itself, so a rotated widget works too.
    const Affine2D& m = context.toTarget;
    const Vector2 corners[4] = {m.Apply(local.xMin(), local.yMax()), m.Apply(local.xMax(), local.yMax()),
                                m.Apply(local.xMax(), local.yMin()), m.Apply(local.xMin(), local.yMin())};
    const Vector2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    context.list.AddQuad(texture, corners, uvs, color);
}

// A null result stands for a plain coloured shape.
const Texture* TextureOf(const Sprite* sprite) {
    return sprite != nullptr && !sprite->texture().empty() ? &sprite->texture() : nullptr;
}

} // namespace

// The multiplier divides the size as it does the sliced borders: a 200 x 100 sprite at 2 becomes
// 100 x 50. Without a sprite the rectangle keeps its size.
void UIImage::SetNativeSize() {
    const Sprite* sprite = activeSprite();
    if (sprite == nullptr)
        return;
    if (RectTransform* rt = rectTransform())
        rt->SetSize({static_cast<float>(sprite->width()) / m_PixelsPerUnitMultiplier,
                     static_cast<float>(sprite->height()) / m_PixelsPerUnitMultiplier});
}

void UIImage::Populate(UIDrawContext& context) {
    const Color32 color = DrawColor(context);
    const Rect& rect = context.node.rect;
    // Leaving here for an empty rectangle also matters to DrawSimple, which divides by the height.
    if (color.a == 0 || rect.empty())
        return;
    switch (m_Type) {
    case Type::Sliced:
        // DrawSliced uses the sprite without a null check and relies on this test. Without a
        // sprite or border the image is drawn Simple.
        if (const Sprite* sprite = activeSprite(); sprite != nullptr && !sprite->border().IsZero()) {
            DrawSliced(context, rect, color);
            return;
        }
        DrawSimple(context, rect, color);
        return;
    case Type::Filled:
        DrawFilled(context, rect, color);
        return;
    default:
        DrawSimple(context, rect, color);
        return;
    }
}

void UIImage::DrawSimple(UIDrawContext& context, const Rect& rect, Color32 color) const {
    const Sprite* sprite = activeSprite();
    Rect target = rect;
    if (m_PreserveAspect && sprite != nullptr && sprite->width() > 0 && sprite->height() > 0) {
        const float aspect = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
        // A 200 x 100 sprite has aspect 2. In a 300 x 100 rectangle (ratio 3) the height limits
        // it: w is 200, with 50 free on each side. In a 100 x 100 one the width limits it: h is
        // 50, with 25 free above and below.
        if (rect.width / rect.height > aspect) {
            const float w = rect.height * aspect;
            target = Rect(rect.x + 0.5f * (rect.width - w), rect.y, w, rect.height);
        } else {
            const float h = rect.width / aspect;
            target = Rect(rect.x, rect.y + 0.5f * (rect.height - h), rect.width, h);
        }
    }
    Quad(context, TextureOf(sprite), target, 0.0f, 0.0f, 1.0f, 1.0f, color);
}

void UIImage::DrawSliced(UIDrawContext& context, const Rect& rect, Color32 color) const {
    const Sprite* sprite = activeSprite();
    const Texture* texture = TextureOf(sprite);
    const SpriteBorder& b = sprite->border();
    const float tw = static_cast<float>(sprite->width());
    const float th = static_cast<float>(sprite->height());
    // Borders in canvas pixels, shrunk together when the rectangle cannot hold them.
    float left = b.left / m_PixelsPerUnitMultiplier, right = b.right / m_PixelsPerUnitMultiplier;
    float bottom = b.bottom / m_PixelsPerUnitMultiplier, top = b.top / m_PixelsPerUnitMultiplier;
    if (left + right > rect.width && left + right > 0.0f) {
        // Two borders of 20 in a width of 30 give k = 0.75, so each becomes 15 and the middle
        // column has no width left. Width and height shrink independently.
        const float k = rect.width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0.0f) {
        const float k = rect.height / (bottom + top);
        bottom *= k, top *= k;
    }
    const float xs[4] = {rect.xMin(), rect.xMin() + left, rect.xMax() - right, rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + bottom, rect.yMax() - top, rect.yMax()};
    // Taken from the unshrunk borders, so a shrunk border still shows its whole part of the
    // picture. A left border of 16 in a sprite 64 wide ends at u = 0.25.
    const float us[4] = {0.0f, b.left / tw, 1.0f - b.right / tw, 1.0f};
    // v runs down the picture: the bottom edge of the rectangle is v = 1.
    const float vs[4] = {1.0f, 1.0f - b.bottom / th, b.top / th, 0.0f};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Row 0 is the bottom one. Quad wants the top v first, hence vs[row + 1] before
            // vs[row].
            const Rect cell = Rect::MinMax(xs[col], ys[row], xs[col + 1], ys[row + 1]);
            // Skips columns and rows without extent, such as the side of a missing border.
            if (cell.empty())
                continue;
            Quad(context, texture, cell, us[col], vs[row + 1], us[col + 1], vs[row], color);
        }
}

// Cuts the rectangle and the texture range by the same fraction, so the picture is uncovered and
// not squeezed. At 0.25 from the left, the quad is a quarter as wide and u runs from 0 to 0.25.
void UIImage::DrawFilled(UIDrawContext& context, const Rect& rect, Color32 color) const {
    if (m_FillAmount <= 0.0f)
        return;
    if (m_FillMethod == FillMethod::Radial360) {
        DrawRadial(context, rect, color);
        return;
    }
    const Texture* texture = TextureOf(activeSprite());
    const float f = m_FillAmount;
    Rect part = rect;
    float u0 = 0.0f, u1 = 1.0f, v0 = 0.0f, v1 = 1.0f;
    // An origin that does not suit the method counts as Left or Bottom, so a vertical fill with
    // the default origin Left rises from the bottom.
    if (m_FillMethod == FillMethod::Horizontal) {
        part.width = rect.width * f;
        if (m_FillOrigin == FillOrigin::Right) {
            part.x = rect.xMax() - part.width;
            u0 = 1.0f - f;
        } else {
            u1 = f;
        }
    } else {
        part.height = rect.height * f;
        if (m_FillOrigin == FillOrigin::Top) {
            part.y = rect.yMax() - part.height;
            v1 = f;
        } else {
            v0 = 1.0f - f;
        }
    }
    Quad(context, texture, part, u0, v0, u1, v1, color);
}

void UIImage::DrawRadial(UIDrawContext& context, const Rect& rect, Color32 color) const {
    const Texture* texture = TextureOf(activeSprite());
    const Vector2 c = rect.center();
    const float hw = 0.5f * rect.width;
    const float hh = 0.5f * rect.height;
    // Angles are in degrees, counterclockwise from the right, as y runs up; a clockwise sweep is
    // therefore negative.
    float start = 90.0f; // Top
    switch (m_FillOrigin) {
    case FillOrigin::Right:
        start = 0.0f;
        break;
    case FillOrigin::Bottom:
        start = 270.0f;
        break;
    case FillOrigin::Left:
        start = 180.0f;
        break;
    default:
        break;
    }
    const float sweep = m_FillAmount * 360.0f * (m_FillClockwise ? -1.0f : 1.0f);
    // The point of the rectangle's edge in a direction from the centre.
    auto edge = [&](float degrees) {
        const float r = degrees * kPi / 180.0f;
        const float dx = std::cos(r), dy = std::sin(r);
        // The distances along the ray to the vertical and the horizontal sides; the nearer one is
        // where it leaves the rectangle. The huge value stands in for a side that the ray runs
        // parallel to, and avoids dividing by almost zero.
        const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
        const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
        const float t = std::min(tx, ty);
        return Vector2(c.x + dx * t, c.y + dy * t);
    };
    // Fan: centre, the start edge point, every corner the sweep passes, the end edge point.
    Vector2 points[8];
    int count = 0;
    points[count++] = c;
    points[count++] = edge(start);
    // Top right, top left, bottom left, bottom right. They lie at 45 degrees from the axes only in
    // a square; at 200 x 100 the first is at about 26.6.
    const float cornerAngles[4] = {
        std::atan2(hh, hw) * 180.0f / kPi, 180.0f - std::atan2(hh, hw) * 180.0f / kPi,
        180.0f + std::atan2(hh, hw) * 180.0f / kPi, 360.0f - std::atan2(hh, hw) * 180.0f / kPi};
    const float direction = sweep < 0.0f ? -1.0f : 1.0f;
    const float span = std::fabs(sweep);
    // Corners ordered by how far along the sweep they come.
    float along[4];
    int order[4] = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i) {
        float d = (cornerAngles[i] - start) * direction;
        // fmod keeps the sign of its argument, so 720 is added first to make it positive.
        // Clockwise from the top of a square, the top right corner comes at 45 and the top left at
        // 315.
        d = std::fmod(d + 720.0f, 360.0f);
        along[i] = d;
    }
    std::sort(order, order + 4, [&](int a, int b) { return along[a] < along[b]; });
    for (int k = 0; k < 4; ++k)
        if (along[order[k]] > 0.0f && along[order[k]] < span)
            points[count++] = edge(cornerAngles[order[k]]);
    points[count++] = edge(start + sweep);

    // At most the centre, two edge points and four corners: 7 vertices and 5 triangles, or 15
    // indices, which fit these arrays.
    DrawVertex vertices[8];
    int indices[18];
    int indexCount = 0;
    for (int i = 0; i < count; ++i) {
        const Vector2 target = context.toTarget.Apply(points[i]);
        DrawVertex& v = vertices[i];
        v.x = target.x, v.y = target.y;
        v.r = color.r, v.g = color.g, v.b = color.b, v.a = color.a;
        // Texture coordinates follow from the position in the full rectangle, so the picture stays
        // still while the pie grows.
        v.u = rect.width > 0.0f ? (points[i].x - rect.xMin()) / rect.width : 0.0f;
        v.v = rect.height > 0.0f ? 1.0f - (points[i].y - rect.yMin()) / rect.height : 0.0f;
    }
    // Every triangle joins the centre to two neighbouring edge points; a quarter of a square has 4
    // points and so 2 triangles.
    for (int i = 1; i + 1 < count; ++i) {
        indices[indexCount++] = 0;
        indices[indexCount++] = i;
        indices[indexCount++] = i + 1;
    }
    context.list.AddTriangles(texture, vertices, count, indices, indexCount);
}

} // namespace Engine
