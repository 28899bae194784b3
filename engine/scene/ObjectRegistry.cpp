#include "engine/scene/ObjectRegistry.h"

namespace Engine {

int ObjectRegistry::Add(Object* object) {
    const std::uint32_t id = ++s_NextId;
    const std::size_t page = id >> kPageBits;
    if (page >= s_Pages.size())
        s_Pages.resize(page + 1);
    // The page before is complete now: free it if its objects are all gone already.
    if ((id & kPageMask) == 0 && page > 0 && s_Pages[page - 1] && s_Pages[page - 1]->live == 0)
        s_Pages[page - 1].reset();
    if (!s_Pages[page])
        s_Pages[page] = std::make_unique<Page>();
    s_Pages[page]->objects[id & kPageMask] = object;
    ++s_Pages[page]->live;
    ++s_Live;
    return static_cast<int>(id);
}

void ObjectRegistry::Remove(int instanceId) {
    const auto id = static_cast<std::uint32_t>(instanceId);
    const std::size_t page = id >> kPageBits;
    if (instanceId <= 0 || page >= s_Pages.size() || !s_Pages[page])
        return;
    Page& slots = *s_Pages[page];
    if (slots.objects[id & kPageMask] == nullptr)
        return;
    slots.objects[id & kPageMask] = nullptr;
    --slots.live;
    --s_Live;
    // Freed only when no later id can land in it any more.
    const bool fullyIssued = (s_NextId >> kPageBits) > page;
    if (slots.live == 0 && fullyIssued)
        s_Pages[page].reset();
}

std::size_t ObjectRegistry::LiveCount() {
    return s_Live;
}

} // namespace Engine
