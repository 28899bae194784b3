#pragma once
// Names one started sequence on its scheduler. A handle outlives what it names: once the
// sequence has ended or was stopped, the handle is stale and every operation on it is a no-op
// (slots are reused under a new generation, so a stale handle never reaches a newer sequence).
// A default handle names nothing.
#include <cstdint>

namespace Engine {

struct SequenceHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0: names nothing

    bool IsNull() const { return generation == 0; }
    explicit operator bool() const { return generation != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

} // namespace Engine
