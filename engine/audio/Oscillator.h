#pragma once
// A periodic waveform generator, one sample per call. Square and saw are band-limited with
// polynomial steps at their discontinuities so that high notes do not alias into harsh tones;
// triangle and sine are smooth enough as they are.
#include <cstdint>

namespace Engine {

class Oscillator {
public:
    enum class Waveform { Sine, Triangle, Square, Saw };

    // Construction
    explicit Oscillator(Waveform waveform = Waveform::Sine, int sampleRate = 44100);

    // Settings; the frequency may change every sample (vibrato, pitch sweeps).
    void SetFrequency(double hz) { _Increment = hz / _SampleRate; }
    // Duty cycle of the square, clamped to 0.05..0.95.
    void SetPulseWidth(double width);
    // Starting phase in cycles (0..1).
    void Reset(double phase = 0.0) { _Phase = phase - static_cast<std::int64_t>(phase); }

    // Output in -1..1
    float Next();

private:
    Waveform _Waveform;
    double _SampleRate;
    double _Phase = 0.0;
    double _Increment = 0.0;
    double _PulseWidth = 0.5;
};

} // namespace Engine
