#include "engine/app/FrameSystem.h"

#include "engine/log/Debug.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

struct Entry {
    IFrameSystem* system;
    FramePhase phase;
    int order;
    long sequence; // registration order among equal order values
};

struct Registry {
    std::vector<Entry> entries; // sorted by (phase, order, sequence); system nullptr = removed
    long nextSequence = 0;
    int ticking = 0;
    bool hasHoles = false;
};

Registry& Get() {
    static Registry registry;
    return registry;
}

void Compact(Registry& r) {
    if (r.ticking > 0 || !r.hasHoles)
        return;
    r.entries.erase(std::remove_if(r.entries.begin(), r.entries.end(),
                                   [](const Entry& e) { return e.system == nullptr; }),
                    r.entries.end());
    r.hasHoles = false;
}

} // namespace

void FrameSystems::Register(IFrameSystem& system, FramePhase phase, int order) {
    Registry& r = Get();
    Unregister(system);
    const Entry entry{&system, phase, order, r.nextSequence++};
    const auto at =
        std::upper_bound(r.entries.begin(), r.entries.end(), entry, [](const Entry& a, const Entry& b) {
            if (a.phase != b.phase)
                return a.phase < b.phase;
            if (a.order != b.order)
                return a.order < b.order;
            return a.sequence < b.sequence;
        });
    // Inserting while a phase ticks would shift the loop's index: the loop re-finds its place
    // by sequence (see TickPhase), and a newcomer's sequence is above every running one.
    r.entries.insert(at, entry);
}

void FrameSystems::Unregister(IFrameSystem& system) {
    Registry& r = Get();
    for (auto& entry : r.entries)
        if (entry.system == &system) {
            entry.system = nullptr;
            r.hasHoles = true;
        }
    Compact(r);
}

bool FrameSystems::IsRegistered(const IFrameSystem& system) {
    for (const auto& entry : Get().entries)
        if (entry.system == &system)
            return true;
    return false;
}

void FrameSystems::TickPhase(FramePhase phase, float scaledDt, float unscaledDt) {
    Registry& r = Get();
    ++r.ticking;
    const long newest = r.nextSequence; // systems registered from now on wait for the next frame
    // Walk by (order, sequence) of the last one run, so insertions during a tick do not skip or
    // repeat anyone.
    bool first = true;
    int lastOrder = 0;
    long lastSequence = 0;
    for (;;) {
        IFrameSystem* next = nullptr;
        for (const auto& entry : r.entries) {
            if (entry.phase != phase || entry.system == nullptr || entry.sequence >= newest)
                continue;
            if (!first &&
                (entry.order < lastOrder || (entry.order == lastOrder && entry.sequence <= lastSequence)))
                continue;
            next = entry.system;
            lastOrder = entry.order;
            lastSequence = entry.sequence;
            break;
        }
        if (next == nullptr)
            break;
        first = false;
        try {
            next->Tick(scaledDt, unscaledDt);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
    --r.ticking;
    Compact(r);
}

void FrameSystems::Clear() {
    Registry& r = Get();
    if (r.ticking > 0) {
        for (auto& entry : r.entries)
            entry.system = nullptr;
        r.hasHoles = true;
        return;
    }
    r.entries.clear();
    r.hasHoles = false;
}

} // namespace Engine
