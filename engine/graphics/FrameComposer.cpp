/*
 * Builds a frame back to front, so later pieces cover earlier ones. Compose resets the draw list,
 * adds the sorted world renderers, then adds each root canvas on top. World renderers draw through
 * a WorldView, while UI graphics receive a matrix that takes them straight to target pixels.
 */
#include "engine/graphics/FrameComposer.h"

#include "engine/graphics/Renderer.h"
#include "engine/graphics/WorldView.h"
#include "engine/input/Camera.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UILayout.h"

#include <algorithm>

namespace Engine {

void FrameComposer::Compose(DrawList& list, int targetWidth, int targetHeight) {
    list.Begin(targetWidth, targetHeight);
    ComposeWorld(list, targetWidth, targetHeight);
    Canvas::GetRootCanvases(m_Canvases);
    for (Canvas* canvas : m_Canvases)
        ComposeCanvas(list, *canvas, targetWidth, targetHeight);
}

void FrameComposer::ComposeWorld(DrawList& list, int targetWidth, int targetHeight) {
    // Cleared before the camera check, so worldRendererCount reads 0 when there is no main camera.
    m_World.clear();
    Camera* camera = Camera::main();
    if (camera == nullptr)
        return;
    int sequence = 0;
    SceneRuntime::Get().Walk(false, [this, &sequence](GameObject& object) {
        for (int i = 0; i < object.componentCount(); ++i) {
            Component* component = object.GetComponentAt(i);
            // The kind check is what makes the static_cast below valid.
            if (!component->HasKind(kRendererKind))
                continue;
            auto* renderer = static_cast<Renderer*>(component);
            if (renderer->enabled() && !renderer->IsPendingDestroy())
                m_World.push_back({renderer, renderer->sortingLayer(), renderer->sortingOrder(),
                                   object.transform().position().z, sequence++});
        }
        return true;
    });
    // Lower layer, then lower order, draws first; among equals the larger z goes first and ends up
    // underneath. The walk sequence settles the remaining ties, because std::sort is not stable
    // and equal entries could otherwise swap between frames.
    std::sort(m_World.begin(), m_World.end(), [](const Entry& a, const Entry& b) {
        if (a.layer != b.layer)
            return a.layer < b.layer;
        if (a.order != b.order)
            return a.order < b.order;
        if (a.z != b.z)
            return a.z > b.z;
        return a.sequence < b.sequence;
    });
    const WorldView view = WorldView::Of(*camera, targetWidth, targetHeight);
    WorldDrawContext context{view, list};
    for (const Entry& entry : m_World)
        entry.renderer->Draw(context);
}

void FrameComposer::ComposeCanvas(DrawList& list, Canvas& canvas, int targetWidth, int targetHeight) {
    std::vector<UINode>& nodes = canvas.nodes();
    UILayout::Build(canvas, nodes);
    const float s = canvas.scaleFactor();
    const Rect onScreen = canvas.screenRect();
    // Ratio of target to screen pixels per axis; both are 1 when the sizes match.
    const float kx = static_cast<float>(targetWidth) / static_cast<float>(Screen::width());
    const float ky = static_cast<float>(targetHeight) / static_cast<float>(Screen::height());
    // Canvas (y up) -> target (y down).
    const Affine2D canvasToTarget{
        s * kx, 0.0f, 0.0f, -s * ky, onScreen.x * kx, static_cast<float>(targetHeight) - onScreen.y * ky};
    const float rasterScale = s * ky;
    bool clipping = false;
    Rect currentClip;
    for (const UINode& node : nodes) {
        // Skipped before the clip logic, so an invisible node causes no clip change.
        if (node.alpha <= 0.0f || node.object == nullptr)
            continue;
        // Masks are pre-intersected per node: switch the clip only when it changes.
        if (node.clipped != clipping || (node.clipped && !(node.clip == currentClip))) {
            // The old clip goes before the new one is pushed. Left in place, it would be
            // intersected with the new one and cut nodes belonging to a different mask.
            if (clipping)
                list.PopClip();
            clipping = node.clipped;
            currentClip = node.clip;
            if (clipping) {
                // The y flip swaps top and bottom, hence yMax with xMin. At scale 1 on a 600 pixel
                // high target, with the canvas at the screen origin, a clip from y 10 to 50
                // becomes 550 to 590.
                const Vector2 a = canvasToTarget.Apply(node.clip.xMin(), node.clip.yMax());
                const Vector2 b = canvasToTarget.Apply(node.clip.xMax(), node.clip.yMin());
                list.PushClip(Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                           std::max(a.y, b.y)));
            }
        }
        GameObject& object = *node.object;
        for (int i = 0; i < object.componentCount(); ++i) {
            Component* component = object.GetComponentAt(i);
            if (!component->HasKind(kGraphicKind))
                continue;
            auto* graphic = static_cast<Graphic*>(component);
            if (!graphic->enabled())
                continue;
            // The right-hand factor applies first: node to canvas, then canvas to target.
            UIDrawContext context{list, node, canvasToTarget * node.toCanvas, rasterScale};
            graphic->Populate(context);
        }
    }
    // Leaves the clip stack balanced for the next canvas, which starts unclipped.
    if (clipping)
        list.PopClip();
}

} // namespace Engine
