/*
 * Synthesises short stereo effects from layered tones, bells, noise bursts and drum hits. Render
 * reduces the variant to a valid index and picks a recipe by name; the recipe creates a clip of
 * fixed length, draws voices into it through a SynthKit and hands it to Finish for effects, fade
 * and level. The variant acts through Detune, which scales pitches, and through the seeds of the
 * noise and of Dice. The kit refers to the clip, so a recipe has to finish drawing before it moves
 * the clip into Finish.
 */
#include "game/services/audio/SoundRecipes.h"

#include "engine/audio/Echo.h"
#include "engine/audio/Reverb.h"
#include "game/services/audio/SynthKit.h"

#include <cmath>

using Engine::FmBell;
using Engine::Oscillator;
using Engine::PcmClip;
using Mode = SynthKit::NoiseSettings::Mode;

namespace {

// A variant shifts pitch by a few cents up or down and reseeds the randomness.
double Detune(int variant) {
    // Offsets in cents, one per variant. The index must not be negative, which Render ensures
    // before a recipe runs.
    static const double kCents[SoundRecipes::kVariants] = {0.0, 45.0, -35.0};
    // 1200 cents make an octave, so variant 1 gives 2^(45/1200), about 1.026, and variant 2 gives
    // about 0.980.
    return std::pow(2.0, kCents[variant % SoundRecipes::kVariants] / 1200.0);
}

// Small deterministic random source for placing hits inside a recipe.
struct Dice {
    std::uint32_t state;
    double Next() {
        // Unsigned arithmetic wraps at 2^32, which is the modulus this generator relies on.
        state = state * 1664525u + 1013904223u;
        // Drops the low 8 bits, the least random ones of such a generator, and divides the
        // remaining 24 by 2^24. The result is at least 0 and below 1.
        return (state >> 8) / 16777216.0;
    }
};

// The three bell presets leave the decay to the caller and fix the other values. The initialisers
// are positional, so they depend on the field order of FmBell::Settings.
FmBell::Settings Metal(double decay) {
    return {2.76, 3.0, 0.05, decay, 0.001};
}
FmBell::Settings Chime(double decay) {
    return {2.0, 1.6, 0.15, decay, 0.002};
}
FmBell::Settings Glass(double decay) {
    return {3.01, 1.2, 0.08, decay, 0.001};
}

// The order matters: echo runs first so that its repeats get reverb too, the fade then brings both
// tails down to silence, and normalising last sets the peak on the final samples. As a result the
// gains inside a recipe only balance its voices against one another; peak decides the loudness of
// the clip.
PcmClip Finish(PcmClip clip, float peak, bool reverb, bool echo, double echoDelay = 0.12) {
    if (echo) {
        Engine::Echo({echoDelay, 0.3f, 0.28f, 5000.0}).Process(clip);
    }
    if (reverb) {
        Engine::Reverb({0.72f, 0.4f, 0.22f, 1.0f}).Process(clip);
    }
    clip.FadeOut(0.08);
    clip.Normalize(peak);
    return clip;
}

PcmClip ExploseGold(int v) {
    PcmClip clip = PcmClip::FromSeconds(2, 1.2);
    SynthKit k(clip, false);
    const double p = Detune(v);
    // The multiplier spreads the seeds (101, 8020, 15939), so the variants scatter their coins
    // differently.
    Dice dice{101u + static_cast<std::uint32_t>(v) * 7919u};
    k.Kick(0.0, 0.6f, 220 * p, 70 * p, 0.18);
    // NoiseSettings is filled by position: mode, fromHz, toHz, resonance, attack, decay, length,
    // pink, panFrom, panTo. Reordering its fields would change the recipes here. This burst falls
    // from 2500 to 900 Hz in 0.2 s.
    k.Noise(0.0, {Mode::BandPass, 2500, 900, 0.9, 0.001, 0.05, 0.2, false, 0, 0}, 0.8f, 11u + v);
    // A shower of coins, then the jingle on top.
    for (int i = 0; i < 10; ++i) {
        // Coins start between 0.03 and 0.53 s, at 1900 to 3400 Hz before detuning.
        double t = 0.03 + dice.Next() * 0.5;
        double f = (1900 + dice.Next() * 1500) * p;
        k.Bell(t, f, Metal(0.12 + dice.Next() * 0.08), 0.22f, static_cast<float>(dice.Next() * 1.6 - 0.8));
    }
    const double notes[] = {84, 88, 91, 96}; // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i) {
        // Strikes fall at 0.04, 0.095, 0.15 and 0.205 s while the pan moves from -0.3 to 0.3.
        k.Bell(0.04 + i * 0.055, SynthKit::MidiToHz(notes[i]) * p, Chime(0.35), 0.35f, -0.3f + 0.2f * i);
    }
    return Finish(std::move(clip), 0.8f, true, true, 0.09);
}

PcmClip MergeCompleted(int v) {
    PcmClip clip = PcmClip::FromSeconds(2, 1.4);
    SynthKit k(clip, false);
    const double p = Detune(v);
    const double notes[] = {79, 84, 88, 91, 96}; // G5 C6 E6 G6 C7
    for (int i = 0; i < 5; ++i) {
        // Later notes ring longer, with decay going from 0.45 to 0.65, and the last starts at 4 *
        // 0.065 = 0.26 s, exactly where the pad below enters.
        k.Bell(i * 0.065, SynthKit::MidiToHz(notes[i]) * p, Chime(0.45 + 0.05 * i), 0.4f, -0.4f + 0.2f * i);
    }
    // Soft pad under the arpeggio and a rising sweep.
    SynthKit::ToneSettings pad;
    pad.waveform = Oscillator::Waveform::Triangle;
    pad.attack = 0.05, pad.decay = 0.3, pad.sustain = 0.5, pad.release = 0.5;
    for (double n : {72.0, 76.0, 79.0}) {
        k.Tone(0.26, 0.25, SynthKit::MidiToHz(n) * p, pad, 0.12f);
    }
    // The attack of 0.25 s puts the loudest point of the sweep next to the last bell at 0.26 s.
    k.Noise(0.0, {Mode::BandPass, 600, 5000, 1.2, 0.25, 0.08, 0.4, true, -0.6f, 0.6f}, 0.25f, 23u + v);
    return Finish(std::move(clip), 0.78f, true, false);
}

PcmClip TapOnCraft(int v) {
    PcmClip clip = PcmClip::FromSeconds(2, 0.3);
    SynthKit k(clip, false);
    const double p = Detune(v);
    // Two wooden taps a few milliseconds apart, like a latch.
    FmBell::Settings wood{1.5, 2.5, 0.01, 0.035, 0.0005};
    // The last argument caps the ring at 0.2 s; the second tap then ends by 0.245 s, inside the
    // 0.3 s clip.
    k.Bell(0.0, 820 * p, wood, 0.7f, -0.1f, 0.2);
    k.Bell(0.045, 1240 * p, wood, 0.55f, 0.1f, 0.2);
    k.Noise(0.0, {Mode::HighPass, 3000, 3000, 0.7, 0.0005, 0.006, 0.03, false, 0, 0}, 0.4f, 31u + v);
    return Finish(std::move(clip), 0.7f, false, false);
}

PcmClip BoxOpen(int v) {
    PcmClip clip = PcmClip::FromSeconds(2, 1.0);
    SynthKit k(clip, false);
    const double p = Detune(v);
    // Cork pop.
    SynthKit::ToneSettings pop;
    // The glide target is scaled by p like the start pitch, so the drop from 700 to 180 Hz spans
    // the same interval in all variants.
    pop.attack = 0.001, pop.decay = 0.05, pop.sustain = 0.0, pop.release = 0.02, pop.glideTo = 180 * p;
    k.Tone(0.0, 0.06, 700 * p, pop, 0.7f);
    k.Noise(0.0, {Mode::BandPass, 1800, 700, 1.0, 0.001, 0.02, 0.08, false, 0, 0}, 0.7f, 41u + v);
    // Ta-da and sparkles.
    SynthKit::ToneSettings tri;
    tri.waveform = Oscillator::Waveform::Triangle;
    tri.attack = 0.005, tri.decay = 0.12, tri.sustain = 0.4, tri.release = 0.2;
    // G5 then C6. The first note's release of 0.2 s lasts beyond 0.17 s, so the two overlap
    // instead of leaving a gap.
    k.Tone(0.08, 0.08, SynthKit::MidiToHz(79) * p, tri, 0.3f, -0.2f);
    k.Tone(0.17, 0.22, SynthKit::MidiToHz(84) * p, tri, 0.3f, 0.2f);
    Dice dice{53u + static_cast<std::uint32_t>(v) * 104729u};
    for (int i = 0; i < 5; ++i) {
        k.Bell(0.12 + dice.Next() * 0.35, (3000 + dice.Next() * 2500) * p, Glass(0.15), 0.15f,
               static_cast<float>(dice.Next() * 1.6 - 0.8));
    }
    return Finish(std::move(clip), 0.78f, true, false);
}

PcmClip BoxAppear(int v) {
    PcmClip clip = PcmClip::FromSeconds(2, 0.45);
    SynthKit k(clip, false);
    const double p = Detune(v);
    k.Kick(0.0, 0.9f, 130 * p, 45 * p, 0.3);
    k.Noise(0.0, {Mode::LowPass, 500, 200, 0.7, 0.001, 0.05, 0.2, false, 0, 0}, 0.9f, 61u + v);
    FmBell::Settings knock{1.0, 1.2, 0.01, 0.04, 0.0005};
    k.Bell(0.004, 380 * p, knock, 0.35f, 0.0f, 0.2);
    return Finish(std::move(clip), 0.82f, false, false);
}

PcmClip TapOnButton(int v) {
    PcmClip clip = PcmClip::FromSeconds(2, 0.12);
    SynthKit k(clip, false);
    const double p = Detune(v);
    SynthKit::ToneSettings blip;
    // Attack plus decay take 0.0315 s, just inside the 0.035 s gate. Keep that in mind when
    // changing either, since sustain is 0.
    blip.attack = 0.0015, blip.decay = 0.03, blip.sustain = 0.0, blip.release = 0.02, blip.glideTo = 650 * p;
    k.Tone(0.0, 0.035, 1150 * p, blip, 0.6f);
    k.Noise(0.0, {Mode::LowPass, 4000, 2000, 0.7, 0.0005, 0.004, 0.02, false, 0, 0}, 0.25f, 71u + v);
    // The lowest peak of these recipes. In a clip of 0.12 s the 0.08 s fade already begins at 0.04
    // s, so a longer blip would mostly be faded away.
    return Finish(std::move(clip), 0.5f, false, false);
}

PcmClip Backward(int v) {
    PcmClip clip = PcmClip::FromSeconds(2, 0.5);
    SynthKit k(clip, false);
    const double p = Detune(v);
    // The noise carries this effect, with gain 1.0 against 0.12 for the tone, so its band is
    // scaled by p here, unlike in the other recipes. Otherwise the variants would hardly differ in
    // pitch.
    k.Noise(0.0, {Mode::BandPass, 2600 * p, 380 * p, 1.4, 0.12, 0.1, 0.45, true, 0.6f, -0.6f}, 1.0f, 81u + v);
    SynthKit::ToneSettings sweep;
    sweep.attack = 0.08, sweep.decay = 0.2, sweep.sustain = 0.0, sweep.release = 0.1, sweep.glideTo = 220 * p;
    k.Tone(0.02, 0.25, 520 * p, sweep, 0.12f);
    return Finish(std::move(clip), 0.6f, false, false);
}

PcmClip Diamonds(int v) {
    PcmClip clip = PcmClip::FromSeconds(2, 1.2);
    SynthKit k(clip, false);
    const double p = Detune(v);
    const double notes[] = {93, 96, 98, 100, 103, 105, 108}; // A6 pentatonic up to C8
    Dice dice{91u + static_cast<std::uint32_t>(v) * 15485863u};
    for (int i = 0; i < 7; ++i) {
        // The random delay stays below 0.02 s, less than the 0.045 s step, so the notes keep their
        // rising order with at least 0.025 s between them.
        double t = i * 0.045 + dice.Next() * 0.02;
        k.Bell(t, SynthKit::MidiToHz(notes[i]) * p, Glass(0.28), 0.3f,
               static_cast<float>(dice.Next() * 1.4 - 0.7));
    }
    k.Noise(0.0, {Mode::HighPass, 7000, 9000, 0.7, 0.05, 0.15, 0.5, false, -0.5f, 0.5f}, 0.08f, 93u + v);
    return Finish(std::move(clip), 0.72f, true, true, 0.11);
}

PcmClip Coins(int v) {
    PcmClip clip = PcmClip::FromSeconds(2, 0.6);
    SynthKit k(clip, false);
    const double p = Detune(v);
    k.Bell(0.0, 2150 * p, Metal(0.16), 0.55f, -0.2f);
    // Doubles the clink a fifth higher, at 3225 Hz before detuning. The second clink is built the
    // same way 0.07 s later, on the other side.
    k.Bell(0.0, 2150 * 1.5 * p, Glass(0.1), 0.2f, -0.2f);
    k.Bell(0.07, 2650 * p, Metal(0.2), 0.5f, 0.2f);
    k.Bell(0.07, 2650 * 1.5 * p, Glass(0.12), 0.18f, 0.2f);
    return Finish(std::move(clip), 0.7f, false, false);
}

PcmClip Stars(int v) {
    PcmClip clip = PcmClip::FromSeconds(2, 1.0);
    SynthKit k(clip, false);
    const double p = Detune(v);
    SynthKit::ToneSettings tw;
    tw.waveform = Oscillator::Waveform::Triangle;
    tw.attack = 0.003, tw.decay = 0.08, tw.sustain = 0.2, tw.release = 0.08;
    const double notes[] = {88, 92, 95, 100}; // E6 G#6 B6 E7
    for (int i = 0; i < 4; ++i) {
        k.Tone(i * 0.06, 0.05, SynthKit::MidiToHz(notes[i]) * p, tw, 0.35f, -0.3f + 0.2f * i);
        // An octave above the tone and panned to the opposite side: the first tone sits at -0.3,
        // its bell at 0.3.
        k.Bell(i * 0.06, SynthKit::MidiToHz(notes[i] + 12) * p, Glass(0.12), 0.1f, 0.3f - 0.2f * i);
    }
    return Finish(std::move(clip), 0.7f, true, true, 0.14);
}

PcmClip LuckyRewardAppear(int v) {
    PcmClip clip = PcmClip::FromSeconds(2, 2.2);
    SynthKit k(clip, false);
    const double p = Detune(v);
    // Brass: detuned saws through a low-pass that opens at each note's start.
    SynthKit::ToneSettings brass;
    brass.waveform = Oscillator::Waveform::Saw;
    brass.attack = 0.02, brass.decay = 0.18, brass.sustain = 0.75, brass.release = 0.25;
    // The cut-off starts at 900 + 2600 = 3500 Hz and falls with the decay time, to about 1860 Hz
    // after 0.18 s. Nine cents of detune make C5 beat about 2.7 times a second.
    brass.cutoff = 900, brass.cutoffEnvelope = 2600, brass.resonance = 0.9, brass.detune = 9;
    brass.vibratoHz = 5.5, brass.vibratoDepth = 0.12;
    const double pickup[] = {67, 72, 76}; // G4 C5 E5
    for (int i = 0; i < 3; ++i) {
        // The pickup notes are 0.13 s apart, so the chord at 0.39 s lands on the next step of the
        // same rhythm. Moving one means moving the other, along with the drum and cymbal at 0.39.
        k.Tone(i * 0.13, 0.1, SynthKit::MidiToHz(pickup[i]) * p, brass, 0.22f, -0.2f + 0.2f * i);
    }
    for (double n : {72.0, 76.0, 79.0, 84.0}) {
        // Spreads the chord by pitch, from about -0.43 for C5 to 0.43 for C6.
        k.Tone(0.39, 0.85, SynthKit::MidiToHz(n) * p, brass, 0.17f, static_cast<float>((n - 78) / 14.0));
    }
    // Timpani-ish hit, snare roll into a cymbal.
    k.Kick(0.39, 0.5f, 110 * p, 70 * p, 0.5);
    for (int i = 0; i < 8; ++i) {
        // Hits last 0.06 s but come every 0.045 s, so they merge into a roll, with gain growing
        // from 0.08 to 0.29.
        k.Noise(i * 0.045, {Mode::BandPass, 2000, 2000, 0.8, 0.001, 0.03, 0.06, false, 0, 0},
                0.08f + 0.03f * i, 101u + i + v);
    }
    k.Noise(0.39, {Mode::HighPass, 6000, 4000, 0.6, 0.002, 0.45, 1.6, false, -0.3f, 0.3f}, 0.3f, 131u + v);
    for (int i = 0; i < 4; ++i) {
        k.Bell(0.45 + i * 0.09, SynthKit::MidiToHz(96 + (i % 2) * 7) * p, Glass(0.3), 0.12f,
               i % 2 ? 0.6f : -0.6f);
    }
    return Finish(std::move(clip), 0.82f, true, false);
}

} // namespace

const std::vector<std::string>& SoundRecipes::Names() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A name added here also needs a branch in Render, or it yields an empty clip.
    static const std::vector<std::string> kNames = {
        "ExploseGold", "MergeCompleted", "TapOnCraft", "BoxOpen", "BoxAppear",        "TapOnButton",
        "Backward",    "Diamonds",       "Coins",      "Stars",   "LuckyRewardAppear"};
    return kNames;
}

PcmClip SoundRecipes::Render(std::string_view name, int variant) {
    // The remainder of a negative number is negative in C++, hence the second step: -1 becomes -1,
    // then 2, and 4 becomes 1.
    const int v = ((variant % kVariants) + kVariants) % kVariants;
    // Names are compared exactly, including case.
    if (name == "ExploseGold")
        return ExploseGold(v);
    if (name == "MergeCompleted")
        return MergeCompleted(v);
    if (name == "TapOnCraft")
        return TapOnCraft(v);
    if (name == "BoxOpen")
        return BoxOpen(v);
    if (name == "BoxAppear")
        return BoxAppear(v);
    if (name == "TapOnButton")
        return TapOnButton(v);
    if (name == "Backward")
        return Backward(v);
    if (name == "Diamonds")
        return Diamonds(v);
    if (name == "Coins")
        return Coins(v);
    if (name == "Stars")
        return Stars(v);
    if (name == "LuckyRewardAppear")
        return LuckyRewardAppear(v);
    return PcmClip();
}
