#pragma once
// The one random source of the program. Tests and scripted runs seed it to replay a session.
#include <cstdint>
#include <random>

namespace Engine {

class Random {
public:
    static void Seed(std::uint32_t seed);
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float Value();
    static std::mt19937& Generator();
};

} // namespace Engine
