#pragma once
// Note-level building blocks shared by the effect and music recipes: each call renders one
// voice (a tone, a bell, a noise burst, a drum) and adds it into a stereo clip at a time offset.
// With a loop length set, writes past the end wrap to the start, which is how the music stays
// seamless. Times are in seconds, frequencies in hertz, pan -1 (left) .. +1 (right).
#include "engine/audio/FmBell.h"
#include "engine/audio/Oscillator.h"
#include "engine/audio/PcmClip.h"

#include <cstdint>

class SynthKit {
public:
    // Target clip; wrap makes it a loop of its own length.
    SynthKit(Engine::PcmClip& clip, bool wrap) : _Clip(clip), _Wrap(wrap) {}

    struct ToneSettings {
        Engine::Oscillator::Waveform waveform = Engine::Oscillator::Waveform::Sine;
        double attack = 0.005, decay = 0.1, sustain = 0.6, release = 0.1; // ADSR
        double glideTo = 0.0;        // end frequency of an exponential glide over the note (0: none)
        double cutoff = 0.0;         // low-pass cut-off (0: open)
        double cutoffEnvelope = 0.0; // extra cut-off at the note's start, decaying with `decay`
        double resonance = 0.8;
        double vibratoHz = 0.0, vibratoDepth = 0.0; // depth in semitones
        double detune = 0.0;                        // cents of a second, detuned copy (0: none)
    };

    // One note of gate seconds (plus its release).
    void Tone(double start, double gate, double hz, const ToneSettings& settings, float gain,
              float pan = 0.0f);
    // One FM bell strike, rendered until it is inaudible or maxSeconds have passed.
    void Bell(double start, double hz, const Engine::FmBell::Settings& settings, float gain, float pan = 0.0f,
              double maxSeconds = 3.0);
    // A filtered noise burst; the band-pass centre glides from fromHz to toHz.
    struct NoiseSettings {
        enum class Mode { LowPass, BandPass, HighPass } mode = Mode::BandPass;
        double fromHz = 1000.0, toHz = 1000.0, resonance = 1.0;
        double attack = 0.002, decay = 0.1; // exponential decay time constant after the attack
        double length = 0.3;
        bool pink = false;
        float panFrom = 0.0f, panTo = 0.0f;
    };
    void Noise(double start, const NoiseSettings& settings, float gain, std::uint32_t seed);
    // A kick drum: sine sweeping down from fromHz to toHz with a click.
    void Kick(double start, float gain, double fromHz = 150.0, double toHz = 48.0, double length = 0.32);

    static double MidiToHz(double note);

private:
    void Add(std::int64_t frame, float left, float right);
    Engine::PcmClip& _Clip;
    bool _Wrap;
};
