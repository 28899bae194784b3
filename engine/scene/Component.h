#pragma once
// A piece of behaviour attached to a GameObject. The engine calls the lifecycle hooks below; a
// component overrides the ones it needs. The order is fixed:
//
//   Awake        once, when the component is added to an object that is active in the
//                hierarchy, else the first time the object becomes active. Inside a scene build
//                or an Instantiate, Awake waits until the whole batch of objects exists.
//   OnEnable     right after Awake, and whenever the component becomes active and enabled again.
//   Start        once, at the start of the update phase of the first frame in which the
//                component is active and enabled, before its first Update.
//   Update       every frame while active and enabled (in creation order of the components).
//   LateUpdate   every frame after all Updates and the frame systems.
//
// The frame visits only components whose type overrides Update or LateUpdate (AddComponent<T>
// tells from T; a type that hides its override from AddComponent, as a private member, counts as
// overriding), and keeps the ones waiting for Start apart, so idle components cost a frame
// nothing. An override never calls Component::Update or Component::LateUpdate.
//   OnDisable    when it stops being active and enabled (SetActive(false), SetEnabled(false),
//                destruction, scene unload).
//   OnDestroy    once, when it is freed, if Awake ran.
//   OnApplicationPause(bool) / OnApplicationQuit  to every awake component of an active object.
//
// An exception escaping a hook is logged (Debug::LogException) and the frame goes on.
//
// Copies (Object::Instantiate): a component added with AddComponent<T> is copied with T's copy
// constructor when T has one; a component that cannot be copied that way overrides Clone.
// OnCloned then lets the copy point its references at the copied hierarchy instead of the
// original's.
#include "engine/scene/Object.h"

#include <cstdint>
#include <memory>
#include <type_traits>

namespace Engine {

class CloneMap;

// Engine types that composing and the UI layout look for on every object each frame. Their
// constructors tag the component, so those look-ups test a bit instead of a dynamic_cast
// (GameObject::GetComponent<T> uses it for the exact types named by ComponentKindOf).
enum ComponentKind : std::uint8_t {
    kRendererKind = 1 << 0,
    kGraphicKind = 1 << 1,
    kRectTransformKind = 1 << 2,
    kCanvasGroupKind = 1 << 3,
    kRectMaskKind = 1 << 4,
    kCanvasKind = 1 << 5,
};
template <typename T> struct ComponentKindOf { static constexpr std::uint8_t value = 0; };

class Component : public Object {
public:
    ~Component() override;

    // Where it lives.
    GameObject* gameObject() const { return m_GameObject; }
    Transform* transform() const;

    // Enabled flag of this component (the object has its own active flag).
    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not marked for destruction.
    bool isActiveAndEnabled() const;
    bool IsPendingDestroy() const;

    // Look-ups on the own object (see GameObject).
    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;

    // Copying (see the header's prose).
    virtual std::unique_ptr<Component> Clone() const;
    virtual void OnCloned(const CloneMap& map) { (void)map; }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

    // Which per-frame hooks a type overrides (see the header's prose).
    enum Hook : std::uint8_t { kUpdateHook = 1, kLateUpdateHook = 2 };
    template <typename T> static constexpr std::uint8_t HooksOf();
    bool HasKind(std::uint8_t kind) const { return (m_Kinds & kind) != 0; }

protected:
    Component();
    Component(const Component& other); // copies the enabled flag, the copier, hooks and kinds

    // Engine-side hooks for base classes such as Singleton<T>: run before Awake (returning false
    // skips this component's Awake and OnEnable for good) and after OnDestroy.
    virtual bool OnBeforeAwake() { return true; }
    virtual void OnAfterDestroy() {}
    // Called by the constructors of the types of ComponentKind.
    void TagKind(std::uint8_t kind) { m_Kinds |= kind; }

private:
    friend class GameObject;
    friend class SceneRuntime;
    using Copier = Component* (*)(const Component&);

    GameObject* m_GameObject = nullptr;
    Copier m_Copier = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;       // Awake ran
    bool m_AwakeSkipped = false; // OnBeforeAwake refused; never runs hooks
    bool m_EnableSent = false;   // OnEnable ran without a matching OnDisable
    bool m_Started = false;
    bool m_PendingDestroy = false;
    bool m_DestroySent = false;
    std::uint8_t m_Hooks = kUpdateHook | kLateUpdateHook; // unknown type: both
    std::uint8_t m_Kinds = 0;
    // Indexes in the runtime's lists: every component, Update, LateUpdate, waiting for Start.
    int m_AllSlot = -1;
    int m_UpdateSlot = -1;
    int m_LateSlot = -1;
    int m_StartSlot = -1;
};

template <typename T> constexpr std::uint8_t Component::HooksOf() {
    std::uint8_t hooks = 0;
    if constexpr (requires { &T::Update; }) {
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
            hooks |= kUpdateHook;
    } else {
        hooks |= kUpdateHook;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            hooks |= kLateUpdateHook;
    } else {
        hooks |= kLateUpdateHook;
    }
    return hooks;
}

// Original-to-copy look-up handed to Component::OnCloned.
class CloneMap {
public:
    virtual ~CloneMap() = default;
    // The copy of an object of the copied hierarchy; anything else is returned unchanged.
    virtual GameObject* Map(GameObject* original) const = 0;
    virtual Component* Map(Component* original) const = 0;
    Transform* Map(Transform* original) const;
    template <typename T> T* MapComponent(T* original) const {
        return static_cast<T*>(Map(static_cast<Component*>(original)));
    }
};

} // namespace Engine

#include "engine/scene/GameObject.h"

namespace Engine {

template <typename T> T* Component::GetComponent() const {
    return m_GameObject ? m_GameObject->GetComponent<T>() : nullptr;
}
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_GameObject ? m_GameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <typename T> T* Component::GetComponentInParent() const {
    return m_GameObject ? m_GameObject->GetComponentInParent<T>() : nullptr;
}

} // namespace Engine
