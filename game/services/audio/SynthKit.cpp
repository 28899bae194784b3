/*
 * Renders single voices sample by sample and mixes them into the caller's clip. Tone, Bell, Noise
 * and Kick turn their start time into a frame, compute a mono sample per frame, split it into left
 * and right, and pass both to Add, which decides between wrapping and dropping. The voices share
 * no state beyond the clip and the wrap flag, so they can overlap freely. Samples are summed
 * without limiting, which leaves the final level to the caller.
 */
#include "game/services/audio/SynthKit.h"

#include "engine/audio/Envelope.h"
#include "engine/audio/NoiseGenerator.h"
#include "engine/audio/SineTable.h"
#include "engine/audio/StateVariableFilter.h"

#include <algorithm>
#include <cmath>

using Engine::Oscillator;

namespace {

void PanGains(float pan, float& left, float& right) {
    // Maps pan to an angle from 0 to a quarter turn. Cosine and sine keep the summed power
    // constant: the centre gives about 0.707 on both sides, full left gives 1 and 0.
    double a = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * M_PI / 4.0;
    left = static_cast<float>(std::cos(a) * M_SQRT2 * 0.7071);
    right = static_cast<float>(std::sin(a) * M_SQRT2 * 0.7071);
}

} // namespace

double SynthKit::MidiToHz(double note) {
    // Note 69 is A4 at 440 Hz and 12 notes double the frequency, so 72 gives about 523.25 Hz.
    // Fractional notes work too.
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

void SynthKit::Add(std::int64_t frame, float left, float right) {
    // Signed, so that negative frames compare and wrap correctly below.
    const auto frames = static_cast<std::int64_t>(_Clip.Frames());
    if (frames == 0) {
        // Also keeps the remainder below from dividing by zero.
        return;
    }
    if (_Wrap) {
        // In a loop of 100 frames, 250 lands on 50, and -1 stays -1 until the correction makes it
        // 99.
        frame %= frames;
        if (frame < 0) {
            frame += frames;
        }
    } else if (frame < 0 || frame >= frames) {
        return;
    }
    // Writes channels 0 and 1, so the clip has to be stereo.
    _Clip.At(static_cast<std::size_t>(frame), 0) += left;
    _Clip.At(static_cast<std::size_t>(frame), 1) += right;
}

void SynthKit::Tone(double start, double gate, double hz, const ToneSettings& s, float gain, float pan) {
    const double rate = _Clip.SampleRate();
    const Engine::Envelope env(s.attack, s.decay, s.sustain, s.release);
    auto length = static_cast<std::int64_t>(env.Length(gate) * rate);
    const auto first = static_cast<std::int64_t>(std::llround(start * rate));
    if (!_Wrap) {
        // Becomes negative when the note starts after the end, and the loop then does nothing. A
        // looping clip renders the full length so the tail can wrap.
        length = std::min<std::int64_t>(length, static_cast<std::int64_t>(_Clip.Frames()) - first);
    }
    Oscillator osc(s.waveform, _Clip.SampleRate()), osc2(s.waveform, _Clip.SampleRate());
    // Offsets the second oscillator so the two copies do not start in step.
    osc2.Reset(0.37);
    // A cut-off of 0 bypasses the filter below; 1000 merely gives the constructor a usable
    // frequency.
    Engine::StateVariableFilter filter(s.cutoff > 0 ? s.cutoff : 1000.0, s.resonance, _Clip.SampleRate());
    float gl, gr;
    PanGains(pan, gl, gr);
    const double detuneRatio = std::pow(2.0, s.detune / 1200.0);
    const double total = std::max(1e-3, env.Length(gate));
    for (std::int64_t i = 0; i < length; ++i) {
        const double t = i / rate;
        double f = hz;
        if (s.glideTo > 0.0) {
            // Moves by equal ratios: from 700 to 180 Hz, the halfway point is about 355 Hz. Both
            // frequencies must be positive.
            f = hz * std::pow(s.glideTo / hz, std::min(1.0, t / total));
        }
        if (s.vibratoDepth > 0.0) {
            // Vibrato fades in so short notes stay clean.
            double depth = s.vibratoDepth * std::min(1.0, t / 0.25);
            f *= std::exp2(depth * Engine::SineTable::Cycles(s.vibratoHz * t) / 12.0);
        }
        osc.SetFrequency(f);
        float v = osc.Next();
        if (s.detune != 0.0) {
            osc2.SetFrequency(f * detuneRatio);
            // Two full-scale peaks add up to 1.2 instead of 2.
            v = 0.6f * (v + osc2.Next());
        }
        if (s.cutoff > 0.0) {
            // Updates the filter every 16 frames, about 0.36 ms at 44100 Hz, to save work. Frame 0
            // is included, so the first sample already has the raised cut-off.
            if ((i & 15) == 0) {
                double cut = s.cutoff + s.cutoffEnvelope * std::exp(-t / std::max(1e-3, s.decay));
                filter.Set(cut, s.resonance);
            }
            v = filter.Process(v).low;
        }
        v *= static_cast<float>(env.Level(t, gate)) * gain;
        Add(first + i, v * gl, v * gr);
    }
}

void SynthKit::Bell(double start, double hz, const Engine::FmBell::Settings& settings, float gain, float pan,
                    double maxSeconds) {
    const double rate = _Clip.SampleRate();
    Engine::FmBell bell(hz, settings, _Clip.SampleRate());
    const double seconds = std::min(maxSeconds, bell.AudibleLength());
    auto length = static_cast<std::int64_t>(seconds * rate);
    const auto first = static_cast<std::int64_t>(std::llround(start * rate));
    if (!_Wrap) {
        // Nothing past the end of a one-shot clip is heard: don't compute it.
        length = std::min<std::int64_t>(length, static_cast<std::int64_t>(_Clip.Frames()) - first);
    }
    // Measured after the length is cut, so the fade ends at the clip's edge. A 0.2 s bell at 44100
    // Hz has 8820 frames and fades over the last 882. The minimum of 1 prevents a division by
    // zero.
    const auto fade =
        std::max<std::int64_t>(1, std::min<std::int64_t>(length / 4, static_cast<std::int64_t>(0.02 * rate)));
    float gl, gr;
    PanGains(pan, gl, gr);
    for (std::int64_t i = 0; i < length; ++i) {
        float v = bell.Next() * gain;
        if (i > length - fade) {
            v *= static_cast<float>(length - i) / static_cast<float>(fade); // no click when cut short
        }
        Add(first + i, v * gl, v * gr);
    }
}

void SynthKit::Noise(double start, const NoiseSettings& s, float gain, std::uint32_t seed) {
    const double rate = _Clip.SampleRate();
    Engine::NoiseGenerator noise(seed);
    Engine::StateVariableFilter filter(s.fromHz, s.resonance, _Clip.SampleRate());
    // Not shortened for one-shot clips as in Tone and Bell; Add drops what runs past the end.
    const auto length = static_cast<std::int64_t>(s.length * rate);
    const auto first = static_cast<std::int64_t>(std::llround(start * rate));
    const auto fade =
        std::max<std::int64_t>(1, std::min<std::int64_t>(length / 4, static_cast<std::int64_t>(0.01 * rate)));
    for (std::int64_t i = 0; i < length; ++i) {
        const double t = i / rate;
        // Progress from 0 to exactly 1 on the last frame; a single-frame burst would otherwise
        // divide by zero.
        const double k = length > 1 ? static_cast<double>(i) / (length - 1) : 0.0;
        if ((i & 15) == 0) {
            // Glides by equal ratios, so both ends must be positive: 600 to 5000 Hz passes about
            // 1732 Hz halfway.
            filter.Set(s.fromHz * std::pow(s.toHz / s.fromHz, k), s.resonance);
        }
        float x = s.pink ? noise.Pink() * 3.0f : noise.White();
        Engine::StateVariableFilter::Output o = filter.Process(x);
        float v = s.mode == NoiseSettings::Mode::LowPass    ? o.low
                  : s.mode == NoiseSettings::Mode::HighPass ? o.high
                                                            : o.band;
        // Linear rise, then exponential decay. An attack of 0 goes straight to the decay without
        // dividing by it.
        double env = t < s.attack ? t / s.attack : std::exp(-(t - s.attack) / std::max(1e-4, s.decay));
        // The decay may still be audible when the length runs out: attack 0.25, decay 0.08 and
        // length 0.4 leave about 15 percent, which would click.
        if (i > length - fade) {
            env *= static_cast<double>(length - i) / fade;
        }
        v *= static_cast<float>(env) * gain;
        float gl, gr;
        PanGains(static_cast<float>(s.panFrom + (s.panTo - s.panFrom) * k), gl, gr);
        Add(first + i, v * gl, v * gr);
    }
}

void SynthKit::Kick(double start, float gain, double fromHz, double toHz, double length) {
    const double rate = _Clip.SampleRate();
    const auto n = static_cast<std::int64_t>(length * rate);
    const auto first = static_cast<std::int64_t>(std::llround(start * rate));
    double phase = 0.0;
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = i / rate;
        const double f = toHz + (fromHz - toHz) * std::exp(-t / 0.035);
        // Adds up the phase in cycles, because the frequency changes on each frame and multiplying
        // it by the time would bend the sweep.
        phase += f / rate;
        // The 2 ms rise avoids a click from a sudden start. At the end the decay is still near 6
        // percent, so the last 64 frames are faded below.
        double env = std::min(1.0, t / 0.002) * std::exp(-t / (length * 0.35));
        double click = std::exp(-t / 0.003) * 0.3;
        if (i > n - 64) {
            env *= (n - i) / 64.0;
        }
        float v = static_cast<float>((Engine::SineTable::Cycles(phase) + click) * env) * gain;
        Add(first + i, v * 0.7071f, v * 0.7071f);
    }
}
