#pragma once
// One frame's drawing, in the order it is to be drawn, independent of any graphics library:
// textured or plain triangles in target pixels (origin top-left, y down), grouped in batches of
// one texture and one clip rectangle. The composer fills it; a back end replays the batches
// (the SDL one with one SDL_RenderGeometry call per batch); tests read it to check what would be
// drawn and in which order.
//
// Vertex colours are straight-alpha bytes that modulate the texture (white glyph masks take
// their colour from them). Texture coordinates are 0..1 over the whole texture.
//
// Memory: the buffers are kept between frames and only grow, so composing a steady frame
// allocates nothing. Geometry wholly outside the target or the current clip is dropped here.
#include "engine/core/Vector2.h"
#include "engine/graphics/Rect.h"
#include "engine/render/Color.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Texture;

// Same layout as SDL_Vertex, so a back end can hand the buffer over as it is.
struct DrawVertex {
    float x = 0.0f;
    float y = 0.0f;
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    float u = 0.0f;
    float v = 0.0f;
};

struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    static Color32 From(const Color& color);
    constexpr bool operator==(const Color32&) const = default;
};

struct DrawBatch {
    const Texture* texture = nullptr; // nullptr: plain colour
    int clip = -1;                    // index into clips(), -1: none
    int firstIndex = 0;
    int indexCount = 0;
};

class DrawList {
public:
    // Starts a frame for a target of that size.
    void Begin(int targetWidth, int targetHeight);
    int targetWidth() const { return m_TargetWidth; }
    int targetHeight() const { return m_TargetHeight; }

    // Clipping: nested clips intersect; geometry is cut to the innermost.
    void PushClip(const Rect& targetRect);
    void PopClip();
    // The current visible area (the target, or the innermost clip).
    const Rect& visibleArea() const { return m_Visible; }

    // Geometry. corners/uvs: four points around the quad (any winding).
    void AddQuad(const Texture* texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color32 color);
    void AddRect(const Texture* texture, const Rect& target, const Rect& uv, Color32 color);
    // Triangles of any shape: indices count from the first of the given vertices.
    void AddTriangles(const Texture* texture, const DrawVertex* vertices, int vertexCount, const int* indices,
                      int indexCount);

    // Result.
    const std::vector<DrawVertex>& vertices() const { return m_Vertices; }
    const std::vector<int>& indices() const { return m_Indices; }
    const std::vector<DrawBatch>& batches() const { return m_Batches; }
    const std::vector<Rect>& clips() const { return m_Clips; }
    // Pieces added (quads and triangle sets) and pieces dropped as invisible this frame.
    int drawnCount() const { return m_Drawn; }
    int culledCount() const { return m_Culled; }

private:
    void Open(const Texture* texture);
    bool Visible(float minX, float minY, float maxX, float maxY);

    int m_TargetWidth = 0;
    int m_TargetHeight = 0;
    std::vector<DrawVertex> m_Vertices;
    std::vector<int> m_Indices;
    std::vector<DrawBatch> m_Batches;
    std::vector<Rect> m_Clips;    // every clip rectangle used this frame
    std::vector<int> m_ClipStack; // indices into m_Clips
    Rect m_Visible;
    int m_Drawn = 0;
    int m_Culled = 0;
};

} // namespace Engine
