/*
 * Turns cut-off and resonance into coefficients, then runs each sample through two trapezoidal
 * integrators whose states carry over between calls; Set leaves those states alone, so sweeps
 * continue smoothly, and Reset clears them.
 */
#include "engine/audio/StateVariableFilter.h"

#include <algorithm>
#include <cmath>

namespace Engine {

StateVariableFilter::StateVariableFilter(double cutoffHz, double resonance, int sampleRate)
    : _SampleRate(sampleRate > 0 ? sampleRate : 44100) {
    Set(cutoffHz, resonance);
}

void StateVariableFilter::Set(double cutoffHz, double resonance) {
    // The tangent below grows without bound towards half the sample rate; at 44100 the cut-off
    // stops at 19845 Hz.
    double fc = std::clamp(cutoffHz, 10.0, _SampleRate * 0.45);
    _G = std::tan(M_PI * fc / _SampleRate);
    _K = 1.0 / std::max(0.1, resonance);
    _A1 = 1.0 / (1.0 + _G * (_G + _K));
    _A2 = _G * _A1;
    _A3 = _G * _A2;
}

void StateVariableFilter::Reset() {
    _Ic1 = _Ic2 = 0.0;
}

StateVariableFilter::Output StateVariableFilter::Process(float x) {
    double v3 = x - _Ic2;
    double v1 = _A1 * _Ic1 + _A2 * v3;
    double v2 = _Ic2 + _A2 * _Ic1 + _A3 * v3;
    _Ic1 = 2.0 * v1 - _Ic1;
    _Ic2 = 2.0 * v2 - _Ic2;
    Output o;
    o.low = static_cast<float>(v2);
    o.band = static_cast<float>(v1);
    o.high = static_cast<float>(x - _K * v1 - v2);
    return o;
}

} // namespace Engine
