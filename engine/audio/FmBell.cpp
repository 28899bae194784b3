#include "engine/audio/FmBell.h"

#include <algorithm>
#include <cmath>

namespace Engine {

FmBell::FmBell(double frequencyHz, const Settings& settings, int sampleRate)
    : _Frequency(frequencyHz), _Settings(settings), _SampleRate(sampleRate > 0 ? sampleRate : 44100) {}

float FmBell::Next() {
    const double t = _T;
    double index = _Settings.index * std::exp(-t / std::max(1e-4, _Settings.indexDecay));
    double amp = std::exp(-t / std::max(1e-4, _Settings.amplitudeDecay));
    if (t < _Settings.attack) {
        amp *= t / _Settings.attack;
    }
    double mod = std::sin(2.0 * M_PI * _ModulatorPhase) * index;
    double v = std::sin(2.0 * M_PI * _CarrierPhase + mod) * amp;
    _CarrierPhase += _Frequency / _SampleRate;
    _CarrierPhase -= std::floor(_CarrierPhase);
    _ModulatorPhase += _Frequency * _Settings.ratio / _SampleRate;
    _ModulatorPhase -= std::floor(_ModulatorPhase);
    _T += 1.0 / _SampleRate;
    return static_cast<float>(v);
}

} // namespace Engine
