#pragma once
// Engine-internal: the live scene objects by instance id. Ids are handed out in increasing order
// and never reused, so the registry is a table of pages of 512 slots indexed by id: a look-up is
// two loads, cheap enough for every tween, weak reference and cached widget to check every frame
// whether its object still lives. A page is freed once every id of it was handed out and every
// object of it freed, so the memory follows the live objects, not the ids ever issued.
//
// Main thread only, like the objects themselves.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Object;

class ObjectRegistry {
public:
    static int Add(Object* object); // the new object's instance id
    static void Remove(int instanceId);
    static Object* Find(int instanceId) {
        const auto id = static_cast<std::uint32_t>(instanceId);
        const std::size_t page = id >> kPageBits;
        if (instanceId <= 0 || page >= Pages().size())
            return nullptr;
        const Page* slots = Pages()[page].get();
        return slots != nullptr ? slots->objects[id & kPageMask] : nullptr;
    }
    static std::size_t LiveCount();

private:
    static constexpr int kPageBits = 9;
    static constexpr std::uint32_t kPageSize = 1u << kPageBits;
    static constexpr std::uint32_t kPageMask = kPageSize - 1;
    struct Page {
        Object* objects[kPageSize] = {};
        std::uint32_t live = 0;
    };
    static std::vector<std::unique_ptr<Page>>& Pages() { return s_Pages; }

    static inline std::vector<std::unique_ptr<Page>> s_Pages;
    static inline std::uint32_t s_NextId = 0;
    static inline std::size_t s_Live = 0;
};

} // namespace Engine
