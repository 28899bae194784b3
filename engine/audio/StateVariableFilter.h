#pragma once
// A resonant 12 dB-per-octave filter (topology-preserving state-variable form) giving low-pass,
// band-pass and high-pass outputs at once. Stable for any cut-off below Nyquist and for sweeps
// every sample, which the whooshes and filtered pads rely on.
namespace Engine {

class StateVariableFilter {
public:
    struct Output {
        float low = 0.0f;
        float band = 0.0f;
        float high = 0.0f;
    };

    // resonance is Q: 0.5 (soft) .. ~10 (ringing).
    explicit StateVariableFilter(double cutoffHz = 1000.0, double resonance = 0.707, int sampleRate = 44100);

    // Settings
    void Set(double cutoffHz, double resonance);
    void Reset();

    Output Process(float x);

private:
    double _SampleRate;
    double _G = 0.0;
    double _K = 0.0;
    double _A1 = 0.0, _A2 = 0.0, _A3 = 0.0;
    double _Ic1 = 0.0, _Ic2 = 0.0;
};

} // namespace Engine
