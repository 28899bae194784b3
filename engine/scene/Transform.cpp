/*
 * Keeps the parent/child tree of transforms and converts between local and world space. Only local
 * position, angle and scale are read and written here; each world value is worked out on request
 * by recursing through the parents, so it follows a change to an ancestor at once. Reparenting
 * also moves objects in and out of the scene's root list and has SceneRuntime refresh the active
 * state.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Turns about the z axis and leaves z alone: (1, 0) by 90 degrees becomes (0, 1).
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0.0f)
        return v;
    const float c = std::cos(degrees * kDegToRad);
    const float s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// An axis scaled to zero cannot be inverted; giving 0 there keeps infinity and NaN out of the
// stored local values.
float SafeDivide(float value, float by) {
    return by == 0.0f ? 0.0f : value / by;
}

} // namespace

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_Parent)
        return true;
    // IsChildOf counts the transform itself, so this refuses self-parenting as well as cycles,
    // which would make the upward walks endless.
    if (parent != nullptr && parent->IsChildOf(*this))
        return false;
    // World values depend on the parent chain, so they must be read before m_Parent changes.
    const Vector3 worldPosition = position();
    const float worldAngle = angle();
    const Vector3 worldScale = lossyScale();
    SceneRuntime& runtime = SceneRuntime::Get();
    SceneRuntime::Scope scope;
    MarkHierarchyChanged();
    Scene* ownScene = m_GameObject->scene();
    if (m_Parent != nullptr) {
        auto& siblings = m_Parent->m_Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else {
        runtime.RemoveRoot(m_GameObject);
    }
    m_Parent = parent;
    if (parent != nullptr) {
        parent->m_Children.push_back(this);
        if (parent->gameObject()->IsPendingDestroy())
            runtime.RequestDestroy(m_GameObject); // goes down with its new parent
    } else {
        runtime.AddRoot(ownScene ? *ownScene : runtime.CreationTarget(), m_GameObject);
    }
    // Without this the local values stay and the object may jump in the world. A world scale of 6
    // under a parent scale of 2 is stored as 3.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetAngle(worldAngle);
        const Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
        m_LocalScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                        SafeDivide(worldScale.z, parentScale.z)};
    }
    runtime.RefreshHierarchyActive(m_GameObject);
    return true;
}

Transform* Transform::root() {
    Transform* top = this;
    while (top->m_Parent != nullptr)
        top = top->m_Parent;
    return top;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return m_Children[static_cast<std::size_t>(index)];
}

// Matches direct children, one path segment per level. Only the first child with a matching name
// is searched, so a later namesake is not tried when the rest of the path fails.
Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : m_Children)
        if (child->gameObject()->name() == head)
            return slash == std::string_view::npos ? child : child->Find(path.substr(slash + 1));
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->m_Parent)
        if (t == &ancestor)
            return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (m_Parent == nullptr) {
        const Scene* scene = m_GameObject->scene();
        if (scene == nullptr)
            return 0;
        const auto& roots = scene->GetRootGameObjects();
        return static_cast<int>(std::find(roots.begin(), roots.end(), m_GameObject) - roots.begin());
    }
    const auto& siblings = m_Parent->m_Children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (m_Parent == nullptr)
        return; // roots keep creation order
    auto& siblings = m_Parent->m_Children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C.
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}
void Transform::SetAsLastSibling() {
    // The count still includes this transform, so it is one too high; the clamp brings it to the
    // end.
    SetSiblingIndex(m_Parent ? m_Parent->childCount() : 0);
}

Vector3 Transform::position() const {
    return m_Parent ? m_Parent->TransformPoint(m_LocalPosition) : m_LocalPosition;
}

void Transform::SetPosition(Vector3 worldPosition) {
    m_LocalPosition = m_Parent ? m_Parent->InverseTransformPoint(worldPosition) : worldPosition;
}

// Angles add up without wrapping: 350 under 20 gives 370.
float Transform::angle() const {
    return m_Parent ? m_Parent->angle() + m_LocalAngle : m_LocalAngle;
}

void Transform::SetAngle(float degrees) {
    m_LocalAngle = m_Parent ? degrees - m_Parent->angle() : degrees;
}

// Multiplies axis by axis and ignores rotation between the levels.
Vector3 Transform::lossyScale() const {
    return m_Parent ? Vector3::Scale(m_Parent->lossyScale(), m_LocalScale) : m_LocalScale;
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
    // Scale, rotate, then move: with scale 2, angle 90 and position (5, 0), point (1, 0) becomes
    // (5, 2).
    Vector3 p = Rotate(Vector3::Scale(localPoint, m_LocalScale), m_LocalAngle) + m_LocalPosition;
    return m_Parent ? m_Parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    // Undoes TransformPoint in reverse, outermost ancestor first.
    const Vector3 inParent = m_Parent ? m_Parent->InverseTransformPoint(worldPoint) : worldPoint;
    const Vector3 unrotated = Rotate(inParent - m_LocalPosition, -m_LocalAngle);
    return {SafeDivide(unrotated.x, m_LocalScale.x), SafeDivide(unrotated.y, m_LocalScale.y),
            SafeDivide(unrotated.z, m_LocalScale.z)};
}

} // namespace Engine
