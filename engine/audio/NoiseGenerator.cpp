/*
 * Draws every random value from one xorshift state, so mixing calls to Uniform, White and Pink
 * changes what each returns next.
 */
#include "engine/audio/NoiseGenerator.h"

namespace Engine {

// Zero is replaced because xorshift would stay at zero for ever.
NoiseGenerator::NoiseGenerator(std::uint32_t seed) : _State(seed ? seed : 0x9E3779B9u) {}

double NoiseGenerator::Uniform() {
    _State ^= _State << 13;
    _State ^= _State >> 17;
    _State ^= _State << 5;
    // Dividing by 2 to the 32nd keeps the result below 1.
    return static_cast<double>(_State) / 4294967296.0;
}

float NoiseGenerator::White() {
    return static_cast<float>(Uniform() * 2.0 - 1.0);
}

float NoiseGenerator::Pink() {
    // Paul Kellet's refined filter bank over white noise.
    float w = White();
    _B0 = 0.99886f * _B0 + w * 0.0555179f;
    _B1 = 0.99332f * _B1 + w * 0.0750759f;
    _B2 = 0.96900f * _B2 + w * 0.1538520f;
    _B3 = 0.86650f * _B3 + w * 0.3104856f;
    _B4 = 0.55000f * _B4 + w * 0.5329522f;
    _B5 = -0.7616f * _B5 - w * 0.0168980f;
    float pink = _B0 + _B1 + _B2 + _B3 + _B4 + _B5 + _B6 + w * 0.5362f;
    // Stored after the sum, so this term is heard one sample later.
    _B6 = w * 0.115926f;
    return pink * 0.11f;
}

} // namespace Engine
