#pragma once
// A non-owning reference to a scene object that knows when the object is gone: Get() returns
// nullptr once the object was freed, instead of a dangling pointer. Use it for anything that
// outlives a frame and points at objects it does not own (tween targets, cached look-ups).
// Between Destroy and the end of the frame the object is still returned (it is still valid);
// ask IsPendingDestroy on it when that matters.
#include "engine/scene/Object.h"

namespace Engine {

template <typename T> class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : m_Object(object), m_Base(object), m_Id(object ? object->GetInstanceID() : 0) {}

    // The object, or nullptr once it is gone.
    T* Get() const {
        if (m_Object == nullptr)
            return nullptr;
        // Compare with the base pointer taken while the object was alive: no cast of a freed one.
        return Object::FindObjectFromInstanceID(m_Id) == m_Base ? m_Object : nullptr;
    }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    int instanceId() const { return m_Id; }
    bool operator==(const WeakRef& other) const { return m_Id == other.m_Id; }

private:
    T* m_Object = nullptr;
    const Object* m_Base = nullptr;
    int m_Id = 0;
};

} // namespace Engine
