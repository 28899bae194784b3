/*
 * Produces a waveform from a phase counted in cycles: Next evaluates the shape at the current
 * phase, then advances and wraps it. PolyBlep smooths the jumps of saw and square over one sample
 * on either side.
 */
#include "engine/audio/Oscillator.h"

#include "engine/audio/SineTable.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Polynomial band-limited step: the correction that rounds off a jump at phase t (in cycles) for a
// phase increment dt.
double PolyBlep(double t, double dt) {
    if (dt <= 0.0) {
        return 0.0;
    }
    // Just after the jump the correction goes from -1 at t = 0 to 0 at t = dt.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

Oscillator::Oscillator(Waveform waveform, int sampleRate)
    : _Waveform(waveform), _SampleRate(sampleRate > 0 ? sampleRate : 44100) {}

void Oscillator::SetPulseWidth(double width) {
    _PulseWidth = std::clamp(width, 0.05, 0.95);
}

float Oscillator::Next() {
    const double t = _Phase;
    const double dt = std::fabs(_Increment);
    double v = 0.0;
    switch (_Waveform) {
    case Waveform::Sine:
        v = std::sin(2.0 * M_PI * t);
        break;
    case Waveform::Triangle:
        v = 1.0 - 4.0 * std::fabs(t - 0.5);
        break;
    case Waveform::Saw:
        v = 2.0 * t - 1.0;
        v -= PolyBlep(t, dt);
        break;
    case Waveform::Square: {
        v = t < _PulseWidth ? 1.0 : -1.0;
        v += PolyBlep(t, dt);
        // Phase measured from the falling edge: with width 0.5, t = 0.49 wraps to 0.99, just
        // before that jump.
        double t2 = t - _PulseWidth;
        if (t2 < 0.0) {
            t2 += 1.0;
        }
        v -= PolyBlep(t2, dt);
        break;
    }
    }
    _Phase += _Increment;
    if (_Phase >= 1.0 || _Phase < 0.0) {
        // Also handles negative frequencies: -0.1 becomes 0.9.
        _Phase -= std::floor(_Phase);
    }
    return static_cast<float>(v);
}

} // namespace Engine
