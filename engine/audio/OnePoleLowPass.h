#pragma once
// The gentlest low-pass: 6 dB per octave. Rounds off bright edges of oscillators and noise, and
// smooths control signals (volume, cut-off sweeps) without clicks.
namespace Engine {

class OnePoleLowPass {
public:
    explicit OnePoleLowPass(double cutoffHz = 1000.0, int sampleRate = 44100);

    // Settings; may change every sample.
    void SetCutoff(double hz);
    void Reset(float value = 0.0f) { _State = value; }

    float Process(float x) {
        _State += _Coefficient * (x - _State);
        return _State;
    }

private:
    double _SampleRate;
    float _Coefficient = 1.0f;
    float _State = 0.0f;
};

} // namespace Engine
