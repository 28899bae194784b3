#pragma once
// The base of everything that lives in a scene: game objects and their components. Each object
// gets an instance id when it is made, unique for the whole run and never reused, so a stale id
// can be told from a live one (see WeakRef).
//
// Destruction is deferred: Destroy only marks the object; the engine runs OnDisable/OnDestroy
// and frees it at the end of the frame (or at once when called outside a frame step, see
// EngineLoop). A marked object stays valid memory until then, so code that destroys itself or
// others in the middle of Update is safe.
#include "engine/scene/ObjectRegistry.h"

#include <string>

namespace Engine {

class Component;
class GameObject;
class Transform;
class CloneMap;

class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    // Identity.
    int GetInstanceID() const { return m_InstanceId; }
    // The live object with that id, or nullptr once it was freed (or never existed).
    static Object* FindObjectFromInstanceID(int instanceId) { return ObjectRegistry::Find(instanceId); }

    // Destruction (deferred to the end of the frame; children and components go with it).
    static void Destroy(GameObject* object);
    static void Destroy(Component* component); // removes one component from its object
    // Keeps the object's whole hierarchy (its root) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    // Copies: a new object with copies of every component and child, under parent (nullptr: a
    // root of the active scene). Local position, scale and angle are kept relative to the new
    // parent. Throws Engine::InvalidOperationException when a component cannot be copied.
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    // The same, returning the copy's counterpart of a component of the original hierarchy.
    template <typename T> static T* Instantiate(const T& originalComponent, Transform* parent = nullptr);

protected:
    Object();
    Object(const Object& other); // a copy is a new object with a new id

private:
    static Component* CounterpartAfterCopy(const Component& original, Transform* parent);
    static GameObject* InstantiateInto(const GameObject& original, Transform* parent, CloneMap& map);

    int m_InstanceId;
};

template <typename T> T* Object::Instantiate(const T& originalComponent, Transform* parent) {
    return static_cast<T*>(CounterpartAfterCopy(originalComponent, parent));
}

} // namespace Engine
