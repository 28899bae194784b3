/*
 * Renders a bell tone sample by sample. The constructor turns times and frequencies into
 * per-sample steps, and Next reads the two oscillators, then advances the decays, phases and
 * clock.
 */
#include "engine/audio/FmBell.h"

#include "engine/audio/SineTable.h"

#include <algorithm>
#include <cmath>

namespace Engine {

FmBell::FmBell(double frequencyHz, const Settings& settings, int sampleRate)
    : _Frequency(frequencyHz), _Settings(settings), _SampleRate(sampleRate > 0 ? sampleRate : 44100) {
    _Index = _Settings.index;
    _CarrierStep = std::fabs(_Frequency) / _SampleRate;
    // Whole cycles are dropped, so the step stays below 1 and a single subtraction in Next wraps
    // the phase.
    _CarrierStep -= std::floor(_CarrierStep);
    _ModulatorStep = std::fabs(_Frequency * _Settings.ratio) / _SampleRate;
    // The lower limit on the decay time keeps the division finite for a zero setting.
    _IndexStep = std::exp(-1.0 / (std::max(1e-4, _Settings.indexDecay) * _SampleRate));
    _AmplitudeStep = std::exp(-1.0 / (std::max(1e-4, _Settings.amplitudeDecay) * _SampleRate));
}

float FmBell::Next() {
    double amp = _Amplitude;
    if (_T < _Settings.attack) {
        amp *= _T / _Settings.attack;
    }
    double mod = SineTable::Cycles(_ModulatorPhase) * _Index;
    // Dividing by two pi turns radians into cycles: a push of 4 radians is about 0.64 cycle.
    double v = SineTable::Cycles(_CarrierPhase + mod * (0.5 / M_PI)) * amp;
    _Index *= _IndexStep;
    _Amplitude *= _AmplitudeStep;
    _CarrierPhase += _CarrierStep;
    if (_CarrierPhase >= 1.0) {
        _CarrierPhase -= 1.0;
    }
    _ModulatorPhase += _ModulatorStep;
    if (_ModulatorPhase >= 1.0) {
        // This step is not reduced and may exceed 1, hence floor.
        _ModulatorPhase -= std::floor(_ModulatorPhase);
    }
    _T += 1.0 / _SampleRate;
    return static_cast<float>(v);
}

} // namespace Engine
