/*
 * Gives scene objects their registry entry, forwards destroy and keep requests to SceneRuntime,
 * and copies whole hierarchies. A copy runs in two passes: CopyNode first duplicates each node and
 * records original-to-copy pairs in a CopyMap, then InstantiateInto hands that map to OnCloned on
 * the new components. Waking is held back by a batch scope until both passes are over, so Awake
 * sees finished references.
 */
#include "engine/scene/Object.h"

#include "engine/core/TypeName.h"
#include "engine/log/Debug.h"
#include "engine/log/Exception.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRegistry.h"
#include "engine/scene/SceneRuntime.h"

#include <unordered_map>

namespace Engine {

namespace {

class CopyMap final : public CloneMap {
public:
    std::unordered_map<const Object*, Object*> entries;
    GameObject* root = nullptr;

    // A pointer with no entry lies outside the copied hierarchy and comes back unchanged, so
    // shared references still name the original. The downcast holds because CopyNode pairs a game
    // object only with a game object.
    GameObject* Map(GameObject* original) const override {
        const auto it = entries.find(original);
        return it == entries.end() ? original : static_cast<GameObject*>(it->second);
    }
    Component* Map(Component* original) const override {
        const auto it = entries.find(original);
        return it == entries.end() ? original : static_cast<Component*>(it->second);
    }
};

GameObject* CopyNode(const GameObject& original, Transform* parent, CopyMap& map,
                     std::vector<Component*>& copies) {
    GameObject* copy = GameObject::Create(original.name(), parent);
    // Only the first call finds root empty. It is recorded before anything below can throw, so
    // InstantiateInto can reach a partial copy.
    if (map.root == nullptr)
        map.root = copy;
    // Set before any component is attached, so an inactive original gives an inactive copy
    // whose components wait for activation.
    copy->SetActive(original.activeSelf());
    Transform& t = copy->transform();
    t.SetLocalPosition(original.transform().localPosition());
    t.SetLocalScale(original.transform().localScale());
    t.SetLocalAngle(original.transform().localAngle());
    map.entries.emplace(&original, copy);
    for (int i = 0; i < original.componentCount(); ++i) {
        Component* component = original.GetComponentAt(i);
        // A component marked for destruction gets no copy and no map entry; CounterpartAfterCopy
        // relies on that to return nullptr for it.
        if (component->IsPendingDestroy())
            continue;
        std::unique_ptr<Component> clone = component->Clone();
        if (!clone)
            throw InvalidOperationException(
                ShortTypeName(typeid(*component)) +
                " cannot be copied: give it a copy constructor or override Clone");
        Component* attached = SceneRuntime::Get().AttachCopy(copy, std::move(clone));
        map.entries.emplace(component, attached);
        copies.push_back(attached);
    }
    for (int i = 0; i < original.transform().childCount(); ++i)
        CopyNode(*original.transform().GetChild(i)->gameObject(), &copy->transform(), map, copies);
    return copy;
}

} // namespace

Object::Object() : m_InstanceId(ObjectRegistry::Add(this)) {}

Object::Object(const Object&) : m_InstanceId(ObjectRegistry::Add(this)) {}

Object::~Object() {
    ObjectRegistry::Remove(m_InstanceId);
}

void Object::Destroy(GameObject* object) {
    SceneRuntime::Get().RequestDestroy(object);
}

void Object::Destroy(Component* component) {
    SceneRuntime::Get().RequestDestroy(component);
}

void Object::DontDestroyOnLoad(GameObject* object) {
    SceneRuntime::Get().Keep(object);
}

GameObject* Object::Instantiate(const GameObject& original, Transform* parent) {
    CopyMap map;
    return InstantiateInto(original, parent, map);
}

GameObject* Object::InstantiateInto(const GameObject& original, Transform* parent, CloneMap& cloneMap) {
    CopyMap& map = static_cast<CopyMap&>(cloneMap);
    SceneRuntime::Scope scope;
    std::vector<Component*> copies;
    DeferredAwakeScope batch;
    try {
        CopyNode(original, parent, map, copies);
    } catch (...) {
        // Free the partial copy without waking any of it.
        if (map.root != nullptr) {
            // EndAwakeBatch skips components whose object is inactive, so this keeps the queued
            // ones asleep while the exception unwinds.
            map.root->SetActive(false);
            Destroy(map.root);
        }
        throw;
    }
    // References into the copied hierarchy are redirected before anything wakes.
    for (Component* copy : copies) {
        // A failing OnCloned is logged and leaves its copy in place; the other copies still get
        // their turn.
        try {
            copy->OnCloned(map);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
    return map.root;
}

Component* Object::CounterpartAfterCopy(const Component& original, Transform* parent) {
    GameObject* source = original.gameObject();
    if (source == nullptr)
        return nullptr;
    CopyMap map;
    InstantiateInto(*source, parent, map);
    Component* key = const_cast<Component*>(&original);
    // Map returns its argument when there is no entry, hence the comparison with key below. The
    // copy of the hierarchy exists either way.
    Component* counterpart = map.Map(key);
    return counterpart == key ? nullptr : counterpart;
}

} // namespace Engine
