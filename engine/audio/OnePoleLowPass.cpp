/*
 * Turns a cutoff frequency into the smoothing coefficient that Process applies to every sample.
 */
#include "engine/audio/OnePoleLowPass.h"

#include <algorithm>
#include <cmath>

namespace Engine {

OnePoleLowPass::OnePoleLowPass(double cutoffHz, int sampleRate)
    : _SampleRate(sampleRate > 0 ? sampleRate : 44100) {
    SetCutoff(cutoffHz);
}

void OnePoleLowPass::SetCutoff(double hz) {
    double fc = std::clamp(hz, 1.0, _SampleRate * 0.49);
    // 1000 Hz at 44100 gives about 0.133.
    _Coefficient = static_cast<float>(1.0 - std::exp(-2.0 * M_PI * fc / _SampleRate));
}

} // namespace Engine
