#pragma once
// Position, scale and angle of a GameObject, and its place in the hierarchy. Every GameObject
// owns exactly one Transform for its whole life (it is not a separate component).
//
// Local values are relative to the parent; world values compose the parents' values: a point is
// scaled by the local scale, turned by the angle (degrees, counter-clockwise about z), then
// moved by the local position, from the object up to the root. z never turns: world z = parent
// world z + parent scale z * local z. Children keep the order in which they were attached
// (sibling order), which is also the order of look-ups and of drawing among equal z.
//
// Re-parenting can change whether the object is active in the hierarchy; the engine then sends
// OnEnable/OnDisable as for SetActive.
#include "engine/core/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

class Transform {
public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return m_GameObject; }

    // Hierarchy.
    Transform* parent() const { return m_Parent; }
    // worldPositionStays keeps the world position, scale and angle; otherwise the local values
    // are kept. A parent of nullptr makes the object a root of its scene. Attaching to itself
    // or to one of its own descendants is refused (returns false).
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(m_Children.size()); }
    Transform* GetChild(int index) const; // nullptr when out of range
    // First direct child with that name; a path "a/b" walks down.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const; // true for itself too

    // Sibling order.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index); // clamped to the valid range
    void SetAsFirstSibling();
    void SetAsLastSibling();

    // Local values.
    Vector3 localPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vector3 position) { m_LocalPosition = position; }
    Vector3 localScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 scale) { m_LocalScale = scale; }
    float localAngle() const { return m_LocalAngle; } // degrees about z
    void SetLocalAngle(float degrees) { m_LocalAngle = degrees; }

    // World values.
    Vector3 position() const;
    void SetPosition(Vector3 position);
    float angle() const;
    void SetAngle(float degrees);
    Vector3 lossyScale() const; // product of the scales up to the root (angles ignored)

    // Point conversions between this object's local space and the world.
    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;

    // A counter that changes whenever something changes what lies above an object: a new parent,
    // or an opacity group added, removed, switched on or off, or changed in its switches. Caches
    // of ancestor look-ups (a widget's interactable state) compare it with the value they saw.
    static std::uint64_t hierarchyVersion() { return s_HierarchyVersion; }
    static void MarkHierarchyChanged() { ++s_HierarchyVersion; }

private:
    friend class GameObject;
    friend class SceneRuntime;
    explicit Transform(GameObject* owner) : m_GameObject(owner) {}

    GameObject* m_GameObject;
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
    Vector3 m_LocalPosition{};
    Vector3 m_LocalScale{1.0f, 1.0f, 1.0f};
    float m_LocalAngle = 0.0f;

    static inline std::uint64_t s_HierarchyVersion = 1;
};

} // namespace Engine
