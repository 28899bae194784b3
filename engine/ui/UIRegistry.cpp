/*
 * Searches the hierarchies below the root canvases by name or path suffix and reports where each
 * match lies and whether a pointer can get to it. FindAll walks each canvas depth first and fills
 * one record per match, using UILayout for geometry and an EventSystem raycast for reachability.
 * Find ranks those records and keeps one, and Tap turns that one's screen centre into injected
 * pointer input. Nothing is cached, so each call reflects the current state of the scene.
 */
#include "engine/ui/UIRegistry.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UILayout.h"

#include <string>

namespace Engine {

namespace {

// Whether the object's path from below the canvas ends with the given '/'-separated names.
bool PathMatches(const GameObject& object, const GameObject& canvasObject, std::string_view path) {
    // Names are compared from the last one back while climbing one parent per name.
    // "DialogShop/BtnClose" needs an object BtnClose whose direct parent is DialogShop.
    const GameObject* current = &object;
    while (true) {
        const std::size_t slash = path.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        // Reaching the canvas with names left over is a mismatch, so the canvas's own name cannot
        // be part of a path.
        if (current == nullptr || current == &canvasObject || current->name() != last)
            return false;
        if (slash == std::string_view::npos)
            return true;
        path = path.substr(0, slash);
        const Transform* parent = current->transform().parent();
        current = parent != nullptr ? parent->gameObject() : nullptr;
    }
}

void Describe(GameObject& object, Canvas& canvas, UIWidgetInfo& info) {
    info = UIWidgetInfo{};
    info.object = &object;
    info.canvas = &canvas;
    info.selectable = object.GetComponent<Selectable>();
    UINode node;
    // When no layout can be resolved, the centres stay at their defaults and all three flags stay
    // false.
    if (!UILayout::Resolve(object, node))
        return;
    info.canvasCenter = node.toCanvas.Apply(node.rect.center());
    info.screenCenter = canvas.CanvasToScreenPoint(info.canvasCenter);
    const Rect bounds = UILayout::CanvasBounds(node);
    const bool onCanvas = bounds.Overlaps(canvas.rect()) && !bounds.empty();
    // Clipping is judged at the centre only, the point Tap would press: a widget whose centre is
    // scrolled out of its mask counts as not shown even if an edge is visible.
    const bool unclipped = !node.clipped || node.clip.Contains(info.canvasCenter);
    // Resolve also places inactive objects, so activity has to be checked separately.
    info.shown = object.activeInHierarchy() && node.alpha > 0.0f && onCanvas && unclipped;
    info.interactable = info.selectable != nullptr && info.selectable->IsInteractable();
    if (info.shown) {
        EventSystem::Hit hit;
        // The hit may be a descendant, such as a label on a button, so the climb from the hit
        // object accepts the widget itself or any ancestor of what was hit.
        if (EventSystem::Current().Raycast(info.screenCenter, hit))
            for (const Transform* t = &hit.object->transform(); t != nullptr; t = t->parent())
                if (t->gameObject() == &object) {
                    info.reachable = true;
                    break;
                }
    }
}

void Collect(GameObject& object, const GameObject& canvasObject, Canvas& canvas, std::string_view path,
             std::vector<UIWidgetInfo>& out) {
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject* child = t.GetChild(i)->gameObject();
        // An object awaiting destruction is left out together with everything below it.
        if (child->IsPendingDestroy())
            continue;
        if (PathMatches(*child, canvasObject, path)) {
            out.emplace_back();
            // The new record is filled in place before the recursion, which may grow the vector
            // and move its elements.
            Describe(*child, canvas, out.back());
        }
        Collect(*child, canvasObject, canvas, path, out);
    }
}

int Rank(const UIWidgetInfo& info) {
    return info.reachable ? 2 : info.shown ? 1 : 0;
}

} // namespace

void UIRegistry::FindAll(std::string_view nameOrPath, std::vector<UIWidgetInfo>& out) {
    out.clear();
    if (nameOrPath.empty())
        return;
    std::vector<Canvas*> canvases;
    Canvas::GetRootCanvases(canvases);
    for (Canvas* canvas : canvases)
        Collect(*canvas->gameObject(), *canvas->gameObject(), *canvas, nameOrPath, out);
}

UIWidgetInfo UIRegistry::Find(std::string_view nameOrPath) {
    std::vector<UIWidgetInfo> all;
    FindAll(nameOrPath, all);
    UIWidgetInfo best;
    // Using >= lets a later match of equal rank win: ranks 1, 2, 2, 0 select the third record.
    for (const UIWidgetInfo& info : all)
        if (!best || Rank(info) >= Rank(best))
            best = info;
    return best;
}

bool UIRegistry::Tap(std::string_view nameOrPath) {
    const UIWidgetInfo info = Find(nameOrPath);
    // The interactable flag is not consulted, so a reachable widget that is disabled still gets
    // the press.
    if (!info || !info.shown || !info.reachable)
        return false;
    Input::InjectPress(info.screenCenter);
    Input::InjectRelease(info.screenCenter);
    return true;
}

} // namespace Engine
