/*
 * Collects a frame's triangles into shared vertex and index buffers, cut into batches. Begin
 * resets everything for a target size, and PushClip and PopClip then maintain m_Visible, the area
 * that later pieces are tested against. AddQuad and AddTriangles follow the same path: test the
 * bounds with Visible, let Open choose the batch, append the geometry, then extend that batch's
 * indexCount. Pieces are culled whole by bounding box; a partly visible one is stored uncut, and
 * its batch names the clip rectangle to apply.
 */
#include "engine/graphics/DrawList.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Clamping comes before the narrowing cast so that out-of-range channels saturate instead of
// wrapping: 1.2 gives 255, and 0.5 becomes 127.5, which rounds to 128.
std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}
} // namespace

Color32 Color32::From(const Color& color) {
    return {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
}

void DrawList::Begin(int targetWidth, int targetHeight) {
    m_TargetWidth = std::max(0, targetWidth);
    m_TargetHeight = std::max(0, targetHeight);
    m_Vertices.clear();
    m_Indices.clear();
    m_Batches.clear();
    m_Clips.clear();
    m_ClipStack.clear();
    m_Visible = Rect(0.0f, 0.0f, static_cast<float>(m_TargetWidth), static_cast<float>(m_TargetHeight));
    m_Drawn = 0;
    m_Culled = 0;
}

void DrawList::PushClip(const Rect& targetRect) {
    const Rect clip = Rect::Intersect(m_Visible, targetRect);
    m_Clips.push_back(clip);
    m_ClipStack.push_back(static_cast<int>(m_Clips.size()) - 1);
    m_Visible = clip;
}

void DrawList::PopClip() {
    if (m_ClipStack.empty())
        return;
    // Only the stack entry goes; the rectangle stays in m_Clips because batches already recorded
    // refer to it by index.
    m_ClipStack.pop_back();
    m_Visible = m_ClipStack.empty()
                    ? Rect(0.0f, 0.0f, static_cast<float>(m_TargetWidth), static_cast<float>(m_TargetHeight))
                    : m_Clips[static_cast<std::size_t>(m_ClipStack.back())];
}

// The comparisons are strict, so a piece that merely touches an edge of the area is culled. An
// empty area culls everything.
bool DrawList::Visible(float minX, float minY, float maxX, float maxY) {
    const bool visible = !m_Visible.empty() && maxX > m_Visible.xMin() && minX < m_Visible.xMax() &&
                         maxY > m_Visible.yMin() && minY < m_Visible.yMax();
    if (!visible)
        ++m_Culled;
    return visible;
}

// Extends the last batch only if both texture and clip index match, which preserves drawing order.
// Clips compare by index, so pushing an equal rectangle again still starts a new batch.
void DrawList::Open(const Texture* texture) {
    const int clip = m_ClipStack.empty() ? -1 : m_ClipStack.back();
    if (!m_Batches.empty()) {
        DrawBatch& last = m_Batches.back();
        if (last.texture == texture && last.clip == clip)
            return;
    }
    m_Batches.push_back({texture, clip, static_cast<int>(m_Indices.size()), 0});
}

void DrawList::AddQuad(const Texture* texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4],
                       Color32 color) {
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector2& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    // Alpha is tested first, so a fully transparent quad is dropped without adding to m_Culled.
    if (color.a == 0 || !Visible(minX, minY, maxX, maxY))
        return;
    Open(texture);
    // Must be read before the vertices go in: with 8 vertices stored, the quad's indices become 8,
    // 9, 10, 10, 11, 8.
    const int base = static_cast<int>(m_Vertices.size());
    for (int i = 0; i < 4; ++i)
        m_Vertices.push_back(
            {corners[i].x, corners[i].y, color.r, color.g, color.b, color.a, uvs[i].x, uvs[i].y});
    // Two triangles 0-1-2 and 2-3-0: the shape SDL's software renderer recognises as a rectangle.
    const int quad[6] = {base, base + 1, base + 2, base + 2, base + 3, base};
    m_Indices.insert(m_Indices.end(), quad, quad + 6);
    m_Batches.back().indexCount += 6;
    ++m_Drawn;
}

void DrawList::AddRect(const Texture* texture, const Rect& target, const Rect& uv, Color32 color) {
    const Vector2 corners[4] = {{target.xMin(), target.yMin()},
                                {target.xMax(), target.yMin()},
                                {target.xMax(), target.yMax()},
                                {target.xMin(), target.yMax()}};
    const Vector2 uvs[4] = {
        {uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}, {uv.xMin(), uv.yMax()}};
    AddQuad(texture, corners, uvs, color);
}

void DrawList::AddTriangles(const Texture* texture, const DrawVertex* vertices, int vertexCount,
                            const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0)
        return;
    float minX = vertices[0].x, maxX = vertices[0].x, minY = vertices[0].y, maxY = vertices[0].y;
    for (int i = 1; i < vertexCount; ++i) {
        minX = std::min(minX, vertices[i].x), maxX = std::max(maxX, vertices[i].x);
        minY = std::min(minY, vertices[i].y), maxY = std::max(maxY, vertices[i].y);
    }
    if (!Visible(minX, minY, maxX, maxY))
        return;
    Open(texture);
    const int base = static_cast<int>(m_Vertices.size());
    m_Vertices.insert(m_Vertices.end(), vertices, vertices + vertexCount);
    // Caller indices are relative to their own vertices, so they are shifted by base. Clamping
    // keeps a stray index inside this piece: with base 8 and 3 vertices, index 5 becomes 10.
    for (int i = 0; i < indexCount; ++i)
        m_Indices.push_back(base + std::clamp(indices[i], 0, vertexCount - 1));
    m_Batches.back().indexCount += indexCount;
    ++m_Drawn;
}

} // namespace Engine
