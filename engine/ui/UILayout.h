#pragma once
// Engine side of the UI: the geometry and state of every widget of a canvas for one moment,
// computed from the RectTransforms, Transforms, canvas groups and masks. The composer draws from
// it and the event system hits against it; RectTransform's canvas queries and UIRegistry resolve
// single objects with the same rules, so what is hit is what is drawn.
//
// A node's local frame has its origin at the pivot; toCanvas maps it to canvas space. Nodes are
// in drawing order (depth first, sibling order), active objects only.
#include "engine/graphics/Affine2D.h"
#include "engine/graphics/Rect.h"

#include <vector>

namespace Engine {

class Canvas;
class GameObject;
class RectTransform;

struct UINode {
    GameObject* object = nullptr;
    RectTransform* rectTransform = nullptr; // nullptr: fills its parent
    Affine2D toCanvas;
    Rect rect;                // local rectangle, pivot at (0, 0)
    float alpha = 1.0f;       // product of the canvas groups above and on it
    bool interactable = true; // every group above and on it allows interaction
    bool blocksRaycasts = true;
    bool clipped = false; // clip applies (a RectMask above it)
    Rect clip;            // canvas space
    int parent = -1;      // index in the node list, -1 for the canvas itself
};

class UILayout {
public:
    // The canvas and its active hierarchy, in drawing order, into nodes (reused storage).
    static void Build(Canvas& canvas, std::vector<UINode>& nodes);
    // One object, active or not: false when it has no canvas above it (or is one).
    static bool Resolve(const GameObject& object, UINode& out);
    // The canvas an object belongs to (its nearest canvas ancestor-or-self), or nullptr.
    static Canvas* CanvasOf(const GameObject& object);
    // Whether the canvas groups above object (and on it) allow interaction.
    static bool GroupsAllowInteraction(const GameObject& object);

    // Bounding box of a node's rectangle in canvas space.
    static Rect CanvasBounds(const UINode& node);
    // Canvas point -> the node's local frame.
    static Vector2 ToLocal(const UINode& node, Vector2 canvasPoint);
    // Whether a canvas point falls inside the node's rectangle and clip.
    static bool Contains(const UINode& node, Vector2 canvasPoint);

private:
    static UINode RootNode(Canvas& canvas);
    static void Place(const UINode& parent, int parentIndex, GameObject& child, UINode& out);
    static void BuildChildren(std::vector<UINode>& nodes, int parentIndex);
};

} // namespace Engine
