/*
 * Computes a note's level directly from its time: HeldLevel covers attack, decay and sustain, and
 * Level adds the release after the gate.
 */
#include "engine/audio/Envelope.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Envelope::Envelope(double attack, double decay, double sustain, double release)
    : _Attack(std::max(0.0, attack)), _Decay(std::max(0.0, decay)), _Sustain(std::clamp(sustain, 0.0, 1.0)),
      _Release(std::max(0.0, release)) {}

double Envelope::HeldLevel(double t) const {
    // The strict comparison skips a zero attack, so nothing divides by zero; the decay test below
    // works alike.
    if (t < _Attack) {
        return t / _Attack;
    }
    t -= _Attack;
    if (t < _Decay) {
        // Exponential-looking decay (quadratic ease) sounds more natural than a straight line.
        double k = 1.0 - t / _Decay;
        // Halfway through the decay with sustain 0.5, k is 0.5 and the level 0.625.
        return _Sustain + (1.0 - _Sustain) * k * k;
    }
    return _Sustain;
}

double Envelope::Level(double t, double gateSeconds) const {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < gateSeconds) {
        return HeldLevel(t);
    }
    if (_Release <= 0.0) {
        return 0.0;
    }
    double r = (t - gateSeconds) / _Release;
    if (r >= 1.0) {
        return 0.0;
    }
    double k = 1.0 - r;
    // Fades from the level reached at gate end, even if that was mid-attack.
    return HeldLevel(gateSeconds) * k * k;
}

} // namespace Engine
