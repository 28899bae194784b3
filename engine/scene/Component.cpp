/*
 * Handles a component's state on its own and when attached: without an owner it just stores its
 * enabled flag, with one SceneRuntime carries out the change.
 */
#include "engine/scene/Component.h"

#include "engine/scene/SceneRuntime.h"

namespace Engine {

Component::Component() = default;

// The owner, lifecycle flags and list slots keep their defaults, so a copy starts unattached and
// not yet awake.
Component::Component(const Component& other)
    : Object(other), m_Copier(other.m_Copier), m_Enabled(other.m_Enabled), m_Hooks(other.m_Hooks),
      m_Kinds(other.m_Kinds) {}

Component::~Component() = default;

Transform* Component::transform() const {
    return m_GameObject ? &m_GameObject->transform() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (m_GameObject == nullptr) {
        m_Enabled = enabled;
        return;
    }
    SceneRuntime::Get().SetEnabled(this, enabled);
}

// Tests the sent OnEnable, not m_Enabled, so it stays false while Awake is still held back.
bool Component::isActiveAndEnabled() const {
    return m_EnableSent && !IsPendingDestroy();
}

bool Component::IsPendingDestroy() const {
    return m_PendingDestroy || (m_GameObject != nullptr && m_GameObject->IsPendingDestroy());
}

std::unique_ptr<Component> Component::Clone() const {
    if (m_Copier == nullptr)
        return nullptr;
    return std::unique_ptr<Component>(m_Copier(*this));
}

// A Transform is a member of its GameObject, so mapping the owner is enough to find its
// counterpart.
Transform* CloneMap::Map(Transform* original) const {
    if (original == nullptr)
        return nullptr;
    GameObject* mapped = Map(original->gameObject());
    return mapped ? &mapped->transform() : nullptr;
}

} // namespace Engine
