#pragma once
// Two-operator FM voice: a sine carrier whose phase is pushed by a sine modulator at a fixed
// frequency ratio. A modulation index that decays faster than the amplitude gives the classic
// bright-strike, pure-tail sound of bells, chimes, mallets and electric pianos; inharmonic ratios
// (e.g. 3.5) sound metallic, integer ratios tuned.
namespace Engine {

class FmBell {
public:
    struct Settings {
        double ratio = 3.5;          // modulator frequency / carrier frequency
        double index = 4.0;          // peak modulation depth (radians)
        double indexDecay = 0.25;    // seconds for the index to fall to 1/e
        double amplitudeDecay = 1.2; // seconds for the level to fall to 1/e
        double attack = 0.002;       // seconds of linear fade-in, avoids a click
    };

    FmBell(double frequencyHz, const Settings& settings, int sampleRate = 44100);

    // Next sample, -1..1; the voice decays towards silence by itself.
    float Next();
    // Seconds after which the voice is below -60 dB.
    double AudibleLength() const { return _Settings.amplitudeDecay * 6.9 + _Settings.attack; }

private:
    double _Frequency;
    Settings _Settings;
    double _SampleRate;
    double _T = 0.0;
    double _Index = 0.0;
    double _Amplitude = 1.0;
    double _IndexStep = 1.0; // per-sample decay factors: exponentials by recurrence
    double _AmplitudeStep = 1.0;
    double _CarrierStep = 0.0;
    double _ModulatorStep = 0.0;
    double _CarrierPhase = 0.0;
    double _ModulatorPhase = 0.0;
};

} // namespace Engine
