/*
 * Turns a canvas hierarchy into placed nodes, working from the root down because each node's
 * position, opacity and clip derive from its parent's finished node. Build does this for the whole
 * active tree, while Resolve rebuilds only the chain above one object; both go through RootNode
 * and Place, so they follow the same rules. CanvasBounds, ToLocal and Contains then answer
 * geometric questions from a finished node alone.
 */
#include "engine/ui/UILayout.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

namespace {

// Combines the inherited group state with the object's own enabled CanvasGroup. Opacity multiplies
// and the two flags are ANDed, so a child cannot switch back on what a parent switched off. With a
// parent alpha of 0.5 and a group alpha of 0.5 the node gets 0.25.
void ApplyGroup(const GameObject& object, UINode& node, float parentAlpha, bool parentInteractable,
                bool parentBlocks) {
    node.alpha = parentAlpha;
    node.interactable = parentInteractable;
    node.blocksRaycasts = parentBlocks;
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
        // Ignoring parents resets the inherited values first, and the group's own values still
        // apply afterwards: the example above then gives 0.5.
        if (group->ignoreParentGroups()) {
            node.alpha = 1.0f;
            node.interactable = true;
            node.blocksRaycasts = true;
        }
        node.alpha *= group->alpha();
        node.interactable = node.interactable && group->interactable();
        node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts();
    }
}

} // namespace

UINode UILayout::RootNode(Canvas& canvas) {
    UINode node;
    node.object = canvas.gameObject();
    const Vector2 size = canvas.referenceResolution();
    // The root's local origin is its centre, and the translation moves its lower corner to canvas
    // (0, 0). For 1920 x 1080, local (-960, -540) maps to (0, 0) and (960, 540) to (1920, 1080).
    node.rect = Rect(-0.5f * size.x, -0.5f * size.y, size.x, size.y);
    node.toCanvas = Affine2D::Translation(0.5f * size.x, 0.5f * size.y);
    ApplyGroup(*node.object, node, 1.0f, true, true);
    return node;
}

// Needs a finished parent node, and out must be a different object from parent because it is reset
// before parent is read.
void UILayout::Place(const UINode& parent, int parentIndex, GameObject& child, UINode& out) {
    out = UINode{};
    out.object = &child;
    out.parent = parentIndex;
    const Transform& t = child.transform();
    const Vector3 local = t.localPosition();
    const Vector2 pmin = parent.rect.min();
    const Vector2 psize = parent.rect.size();
    Vector2 position;
    if (RectTransform* rt = child.GetComponent<RectTransform>()) {
        out.rectTransform = rt;
        const Vector2 amin{pmin.x + rt->anchorMin().x * psize.x, pmin.y + rt->anchorMin().y * psize.y};
        const Vector2 amax{pmin.x + rt->anchorMax().x * psize.x, pmin.y + rt->anchorMax().y * psize.y};
        // The anchors span a box inside the parent and sizeDelta is added to that box. In an 800 x
        // 600 parent, anchors (0, 0) to (1, 1) with sizeDelta (-20, -20) give 780 x 580; when both
        // anchors coincide the box is zero and sizeDelta is the whole size.
        const Vector2 box = amax - amin;
        const Vector2 size = box + rt->sizeDelta();
        const Vector2 pivot = rt->pivot();
        // The pivot's resting place is the same fraction of the anchor box as the pivot is of the
        // widget; localPosition is an offset from there.
        position = Vector2(amin.x + box.x * pivot.x + local.x, amin.y + box.y * pivot.y + local.y);
        out.rect = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
    } else {
        // Without a RectTransform the child takes the parent's size, centred on the parent's
        // centre and shifted by its local position.
        position = parent.rect.center() + Vector2(local.x, local.y);
        out.rect = Rect(-0.5f * psize.x, -0.5f * psize.y, psize.x, psize.y);
    }
    const Vector3 scale = t.localScale();
    // The rectangle is already expressed around the pivot, so scale and rotation turn about the
    // pivot before the translation moves it into the parent's frame.
    out.toCanvas = parent.toCanvas * Affine2D::Translation(position.x, position.y) *
                   Affine2D::Rotation(t.localAngle()) * Affine2D::Scale(scale.x, scale.y);
    ApplyGroup(child, out, parent.alpha, parent.interactable, parent.blocksRaycasts);
    // The parent's clip, narrowed by a mask on the parent itself.
    out.clipped = parent.clipped;
    out.clip = parent.clip;
    // A mask clips the descendants of its object, not the object itself, which is why the parent
    // is tested here and not the child. The clip is the mask's axis-aligned bounding box, even if
    // the mask is rotated, and nested masks intersect.
    if (const RectMask* mask = parent.object->GetComponent<RectMask>(); mask && mask->enabled()) {
        const Rect bounds = CanvasBounds(parent);
        out.clip = parent.clipped ? Rect::Intersect(parent.clip, bounds) : bounds;
        out.clipped = true;
    }
}

void UILayout::Build(Canvas& canvas, std::vector<UINode>& nodes) {
    nodes.clear();
    if (canvas.gameObject() == nullptr)
        return;
    nodes.push_back(RootNode(canvas));
    BuildChildren(nodes, 0);
}

void UILayout::BuildChildren(std::vector<UINode>& nodes, int parentIndex) {
    GameObject* object = nodes[static_cast<std::size_t>(parentIndex)].object;
    const Transform& t = object->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject* child = t.GetChild(i)->gameObject();
        // Skipping a child skips its whole subtree, since the recursion starts only from nodes
        // that were added.
        if (!child->activeSelf() || child->IsPendingDestroy())
            continue;
        UINode node;
        // The parent is looked up by index on each pass because push_back, here or in the
        // recursion, may move the vector's storage and invalidate a held reference.
        Place(nodes[static_cast<std::size_t>(parentIndex)], parentIndex, *child, node);
        nodes.push_back(node);
        BuildChildren(nodes, static_cast<int>(nodes.size()) - 1);
    }
}

bool UILayout::Resolve(const GameObject& object, UINode& out) {
    // The chain from the object up to its canvas, then placed from the canvas down.
    constexpr int kMaxDepth = 64;
    GameObject* chain[kMaxDepth];
    int depth = 0;
    Canvas* canvas = nullptr;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        GameObject* current = t->gameObject();
        if (Canvas* found = current->GetComponent<Canvas>()) {
            canvas = found;
            // A canvas nested in another is laid out as part of the outer one.
            bool outer = false;
            for (const Transform* up = t->parent(); up != nullptr; up = up->parent())
                if (up->gameObject()->GetComponent<Canvas>() != nullptr) {
                    outer = true;
                    break;
                }
            if (!outer)
                break;
        }
        // The root canvas leaves the loop before being stored, so up to 64 objects below it fit; a
        // deeper chain fails instead of overrunning the array.
        if (depth == kMaxDepth)
            return false;
        chain[depth++] = current;
    }
    if (canvas == nullptr || canvas->gameObject() == &object)
        return false;
    UINode node = RootNode(*canvas);
    // The chain was gathered from the object upwards, so it is walked backwards to place parents
    // before children. There is no node list here, hence the parent index of -1.
    for (int i = depth - 1; i >= 0; --i) {
        UINode next;
        Place(node, -1, *chain[i], next);
        node = next;
    }
    out = node;
    return true;
}

Canvas* UILayout::CanvasOf(const GameObject& object) {
    Canvas* result = nullptr;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent())
        if (Canvas* found = t->gameObject()->GetComponent<Canvas>())
            result = found; // the outermost one
    return result;
}

// Follows the rule of ApplyGroup without computing a layout. Walking upwards, the first enabled
// group that forbids interaction decides, and a group ignoring its parents ends the walk only
// after its own flag has been checked.
bool UILayout::GroupsAllowInteraction(const GameObject& object) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        const CanvasGroup* group = t->gameObject()->GetComponent<CanvasGroup>();
        if (group == nullptr || !group->enabled())
            continue;
        if (!group->interactable())
            return false;
        if (group->ignoreParentGroups())
            return true;
    }
    return true;
}

// All four corners are mapped because rotation can make any of them the extreme one. A 2 x 2
// square turned by 45 degrees gets a box about 2.83 wide and high.
Rect UILayout::CanvasBounds(const UINode& node) {
    const Rect& r = node.rect;
    const Vector2 p[4] = {node.toCanvas.Apply(r.xMin(), r.yMin()), node.toCanvas.Apply(r.xMin(), r.yMax()),
                          node.toCanvas.Apply(r.xMax(), r.yMax()), node.toCanvas.Apply(r.xMax(), r.yMin())};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vector2& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

Vector2 UILayout::ToLocal(const UINode& node, Vector2 canvasPoint) {
    return node.toCanvas.Inverse().Apply(canvasPoint);
}

bool UILayout::Contains(const UINode& node, Vector2 canvasPoint) {
    if (node.clipped && !node.clip.Contains(canvasPoint))
        return false;
    // A zero scale on either axis collapses the rectangle and leaves the transform without an
    // inverse, so ToLocal must not be reached.
    if (node.toCanvas.Determinant() == 0.0f)
        return false;
    return node.rect.Contains(ToLocal(node, canvasPoint));
}

} // namespace Engine
