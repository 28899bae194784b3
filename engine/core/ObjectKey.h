#pragma once
// The key by which schedulers and tweens know an owner or a target: the address of the complete
// object, taken from any pointer to it. A component that is also a colour target gives the same
// key seen through either base, so "stop everything of this object" also finds what was started
// through one of its interfaces. Converts implicitly from any object pointer.
//
// For scene objects (anything with GetInstanceID()) the key also carries the instance id, so
// that the holder can tell, before touching the owner, whether it has been freed: instance ids
// are never reused. Keys compare by address only.
#include <concepts>
#include <cstddef>
#include <type_traits>

namespace Engine {

struct ObjectKey {
    const void* address = nullptr;
    int instanceId = 0; // 0: not a scene object (or none)

    constexpr ObjectKey() noexcept = default;
    constexpr ObjectKey(std::nullptr_t) noexcept {}
    template <typename T>
    ObjectKey(const T* object) noexcept : address(Resolve(object)), instanceId(IdOf(object)) {}

    explicit operator bool() const noexcept { return address != nullptr; }
    bool operator==(const ObjectKey& other) const noexcept { return address == other.address; }

private:
    template <typename T> static const void* Resolve(const T* object) noexcept {
        if constexpr (std::is_polymorphic_v<T>) {
            return object != nullptr ? dynamic_cast<const void*>(object) : nullptr;
        } else {
            return static_cast<const void*>(object);
        }
    }
    template <typename T> static int IdOf(const T* object) noexcept {
        if constexpr (requires(const T* o) {
                          { o->GetInstanceID() } -> std::convertible_to<int>;
                      }) {
            return object != nullptr ? object->GetInstanceID() : 0;
        } else {
            return 0;
        }
    }
};

} // namespace Engine
