/*
 * Creates objects and attaches components, leaving activation and lifecycle hooks to SceneRuntime.
 * A new object hangs either below a parent or in the root list of the scene being filled. Only
 * roots store their scene, so finding it means climbing the parents.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/SceneRuntime.h"

namespace Engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    SceneRuntime& runtime = SceneRuntime::Get();
    auto* object = new GameObject(std::move(name));
    if (parent != nullptr) {
        object->m_Transform.m_Parent = parent;
        parent->m_Children.push_back(&object->m_Transform);
        // The child takes over its parent's state: under an inactive parent it has activeSelf true
        // but activeInHierarchy false, and under one marked for destruction it is marked too.
        object->m_ActiveInHierarchy = parent->gameObject()->activeInHierarchy();
        object->m_PendingDestroy = parent->gameObject()->IsPendingDestroy();
    } else {
        runtime.AddRoot(runtime.CreationTarget(), object);
    }
    return object;
}

GameObject::GameObject(std::string name) : m_Name(std::move(name)), m_Transform(this) {}

GameObject::~GameObject() = default;

Scene* GameObject::scene() const {
    const Transform* top = &m_Transform;
    while (top->parent() != nullptr)
        top = top->parent();
    return top->gameObject()->m_Scene;
}

void GameObject::SetActive(bool active) {
    SceneRuntime::Get().SetActive(this, active);
}

Component* GameObject::GetComponentAt(int index) const {
    if (index < 0 || index >= componentCount())
        return nullptr;
    return m_Components[static_cast<std::size_t>(index)].get();
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* result = nullptr;
    SceneRuntime::Get().Walk(false, [&](GameObject& object) {
        if (object.name() == name)
            result = &object;
        // Turns false once a match is stored, so that a later object of the same name does not
        // replace it.
        return result == nullptr;
    });
    return result;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component,
                                       Component* (*copier)(const Component&), std::uint8_t hooks) {
    Component* raw = component.get();
    // Read now because raw may already be freed when the scope below closes.
    const int id = raw->GetInstanceID();
    {
        SceneRuntime::Scope scope; // a destruction asked for by Awake runs when it closes
        // Owner, hooks and copier must be in place before OnAttached, since Awake may run in it
        // and use them.
        raw->m_GameObject = this;
        raw->m_Hooks = hooks;
        // A null copier keeps the one the component already carries, as a clone does from its copy
        // constructor.
        if (copier != nullptr)
            raw->m_Copier = copier;
        m_Components.push_back(std::move(component));
        SceneRuntime::Get().OnAttached(raw);
    }
    // Looks up by id and compares pointers only; raw must not be dereferenced here.
    return SceneRuntime::Get().Find(id) == raw ? raw : nullptr;
}

DeferredAwakeScope::DeferredAwakeScope() {
    SceneRuntime::Get().BeginAwakeBatch();
}
// Being a destructor, it also runs on an early return or exception, so a begun batch is still
// ended.
DeferredAwakeScope::~DeferredAwakeScope() {
    SceneRuntime::Get().EndAwakeBatch();
}

} // namespace Engine
