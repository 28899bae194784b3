#pragma once
// Deterministic noise for percussion, whooshes and sparkle: a seeded xorshift source, so that the
// same seed always gives the same sound (tests compare renders sample for sample).
#include <cstdint>

namespace Engine {

class NoiseGenerator {
public:
    explicit NoiseGenerator(std::uint32_t seed = 1u);

    // Flat spectrum, -1..1.
    float White();
    // About -3 dB per octave: softer, rain-like.
    float Pink();
    // Uniform in [0, 1); for random timing and pitch choices inside a recipe.
    double Uniform();

private:
    std::uint32_t _State;
    float _B0 = 0, _B1 = 0, _B2 = 0, _B3 = 0, _B4 = 0, _B5 = 0, _B6 = 0;
};

} // namespace Engine
