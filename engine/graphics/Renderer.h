#pragma once
// The base of everything drawn in the world (sprites, world text, particles). The frame composer
// draws every enabled renderer of an active object through the main camera, before any UI,
// ordered by
//   1. sortingLayer   ascending (layers are plain numbers; the game names its own)
//   2. sortingOrder   ascending within a layer
//   3. world z        descending (farther first: the camera looks along +z)
//   4. hierarchy      depth-first sibling order of the loaded scenes (active scene first)
// so that equal keys keep the order objects have in the scene.
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

class DrawList;
class WorldView;
class Transform;

struct WorldDrawContext {
    const WorldView& view;
    DrawList& list;
};

class Renderer : public Component {
public:
    // Drawing order (see above).
    int sortingLayer() const { return m_SortingLayer; }
    void SetSortingLayer(int layer) { m_SortingLayer = layer; }
    int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    // Composer side: adds this renderer's geometry.
    virtual void Draw(WorldDrawContext& context) = 0;

protected:
    Renderer() { TagKind(kRendererKind); }
    Renderer(const Renderer&) = default;

    // The object's local frame in the world: its origin and where local (1, 0) and (0, 1) go.
    struct Frame {
        Vector3 origin;
        Vector3 axisX;
        Vector3 axisY;
        Vector3 At(float x, float y) const { return origin + axisX * x + axisY * y; }
    };
    static Frame FrameOf(const Transform& transform);

private:
    int m_SortingLayer = 0;
    int m_SortingOrder = 0;
};

} // namespace Engine
