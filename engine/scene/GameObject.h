#pragma once
// A named node of a scene: a Transform, an own active flag, and a list of components. The scene
// owns its root objects and every object owns its children; user code holds plain pointers
// that stay valid until the end of the frame in which the object is destroyed (WeakRef when it
// must know later).
//
// Active state: activeSelf is the object's own flag; activeInHierarchy is true when it and all
// its ancestors are active. Only components of objects active in the hierarchy are awake,
// enabled and updated.
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Component;
class Scene;

class GameObject final : public Object {
public:
    // Creation: a new active object under parent, or a root of the active scene (of the scene
    // being built while a scene builder runs).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    // Name and place.
    const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    Transform& transform() { return m_Transform; }
    const Transform& transform() const { return m_Transform; }
    Scene* scene() const; // the scene of its root

    // Active state (see above).
    bool activeSelf() const { return m_ActiveSelf; }
    bool activeInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);
    bool IsPendingDestroy() const { return m_PendingDestroy; }

    // Components. AddComponent returns nullptr when the new component's own Awake destroyed it
    // (a Singleton duplicate) and it is already freed. Look-ups see components of objects marked for
    // destruction too (so OnDestroy can still reach its siblings); SceneManager's searches skip them.
    template <typename T, typename... Args> T* AddComponent(Args&&... args);
    template <typename T> T* GetComponent() const;
    // Depth first over itself and its descendants in sibling order; inactive objects are
    // skipped unless includeInactive.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const; // itself, then its ancestors
    template <typename T> void GetComponents(std::vector<T*>& out) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    int componentCount() const { return static_cast<int>(m_Components.size()); }
    Component* GetComponentAt(int index) const;

    // The first active object with that name in the loaded scenes (kept objects included).
    static GameObject* Find(std::string_view name);

private:
    friend class Object;
    friend class Transform;
    friend class SceneRuntime;
    explicit GameObject(std::string name);

    Component* AttachComponent(std::unique_ptr<Component> component, Component* (*copier)(const Component&),
                               std::uint8_t hooks);
    // The first component tagged with kind (ComponentKind), or nullptr.
    Component* FirstOfKind(std::uint8_t kind) const;
    template <typename T> static Component* CopyAs(const Component& original) {
        return new T(static_cast<const T&>(original));
    }

    std::string m_Name;
    Transform m_Transform;
    std::vector<std::unique_ptr<Component>> m_Components;
    Scene* m_Scene = nullptr; // set on roots only
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_PendingDestroy = false;
};

// Holds back Awake/OnEnable of everything added while it lives, then runs them in the order of
// addition, so that Awake can find objects made after it in the same batch. Scene builds and
// Instantiate use one; nest freely.
class DeferredAwakeScope {
public:
    DeferredAwakeScope();
    ~DeferredAwakeScope();
    DeferredAwakeScope(const DeferredAwakeScope&) = delete;
    DeferredAwakeScope& operator=(const DeferredAwakeScope&) = delete;
};

} // namespace Engine

#include "engine/scene/Component.h"

namespace Engine {

inline Component* GameObject::FirstOfKind(std::uint8_t kind) const {
    for (const auto& component : m_Components)
        if (component->HasKind(kind))
            return component.get();
    return nullptr;
}

template <typename T, typename... Args> T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    Component* (*copier)(const Component&) = nullptr;
    if constexpr (std::is_copy_constructible_v<T>)
        copier = &GameObject::CopyAs<T>;
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    return AttachComponent(std::move(component), copier, Component::HooksOf<T>()) ? raw : nullptr;
}

template <typename T> T* GameObject::GetComponent() const {
    if constexpr (ComponentKindOf<T>::value != 0)
        return static_cast<T*>(FirstOfKind(ComponentKindOf<T>::value));
    for (const auto& component : m_Components)
        if (auto* found = dynamic_cast<T*>(component.get()))
            return found;
    return nullptr;
}

template <typename T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_ActiveInHierarchy)
        return nullptr;
    if (T* own = GetComponent<T>())
        return own;
    for (int i = 0; i < m_Transform.childCount(); ++i)
        if (T* found = m_Transform.GetChild(i)->gameObject()->GetComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template <typename T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &m_Transform; t != nullptr; t = t->parent())
        if (T* found = t->gameObject()->GetComponent<T>())
            return found;
    return nullptr;
}

template <typename T> void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& component : m_Components)
        if (auto* found = dynamic_cast<T*>(component.get()))
            out.push_back(found);
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !m_ActiveInHierarchy)
        return;
    GetComponents<T>(out);
    for (int i = 0; i < m_Transform.childCount(); ++i)
        m_Transform.GetChild(i)->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
}

} // namespace Engine
