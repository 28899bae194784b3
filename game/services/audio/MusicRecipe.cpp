/*
 * Synthesises the game's looping background music from note tables. The drums, bass, keys and lead
 * are rendered into separate stereo clips of the same length, so that the volume dip can act on
 * the keys alone and the echo on the lead alone before they are mixed. Parts place their notes in
 * seconds, computed from the bar index and the beat within the bar, and the bass, pad and arpeggio
 * read the same chord table, so changing a chord moves those three together while the melody has
 * to be adapted by hand.
 */
#include "game/services/audio/MusicRecipe.h"

#include "engine/audio/Echo.h"
#include "engine/audio/Reverb.h"
#include "game/services/audio/SynthKit.h"

#include <array>
#include <cmath>

using Engine::FmBell;
using Engine::Oscillator;
using Engine::PcmClip;
using Mode = SynthKit::NoiseSettings::Mode;

namespace {

constexpr double kBeat = 60.0 / MusicRecipe::kBeatsPerMinute;
// The patterns below assume four beats to a bar, with eight half-beat steps and melody notes that
// end by beat 4. Another beat count would move the bar lines but not these patterns.
constexpr double kBar = kBeat * MusicRecipe::kBeatsPerBar;

struct Chord {
    int bass;               // MIDI note of the root, low octave
    std::array<int, 3> pad; // close voicing around middle C
};

// Inversions keep the pad's voices close from chord to chord: from C to G, 60 moves to 59, 64 to
// 62, and 67 stays.
constexpr Chord C{36, {60, 64, 67}}, G{43, {59, 62, 67}}, Am{45, {60, 64, 69}}, F{41, {60, 65, 69}},
    Dm{38, {62, 65, 69}};
// Verse (I V vi IV, twice, turning on V) and a softer second half that climbs back.
const std::array<Chord, MusicRecipe::kBars> kChords = {C, G, Am, F, C, G, F, G, Am, F, C, G, Am, F, Dm, G};

struct Note {
    double beat; // from the start of its bar
    double length;
    int midi;
};

// One row per bar, in step with kChords. Beats that no note covers are rests: the fourth bar's
// last note ends at 3.5.
const std::array<std::vector<Note>, MusicRecipe::kBars> kMelody = {{
    {{0, 0.5, 76}, {0.5, 0.5, 79}, {1, 1, 84}, {2, 0.5, 83}, {2.5, 0.5, 79}, {3, 1, 76}},
    {{0, 0.5, 74}, {0.5, 0.5, 79}, {1, 1.5, 83}, {2.5, 0.5, 81}, {3, 1, 79}},
    {{0, 0.5, 84}, {0.5, 0.5, 83}, {1, 1, 81}, {2, 0.5, 76}, {2.5, 0.5, 79}, {3, 1, 81}},
    {{0, 0.5, 81}, {0.5, 0.5, 79}, {1, 0.5, 77}, {1.5, 0.5, 76}, {2, 1.5, 77}},
    {{0, 0.5, 76}, {0.5, 0.5, 79}, {1, 1, 84}, {2, 0.5, 83}, {2.5, 0.5, 79}, {3, 1, 76}},
    {{0, 0.5, 74}, {0.5, 0.5, 79}, {1, 1.5, 83}, {2.5, 0.5, 81}, {3, 1, 79}},
    {{0, 0.5, 81}, {0.5, 0.5, 84}, {1, 1, 86}, {2, 0.5, 84}, {2.5, 0.5, 81}, {3, 1, 79}},
    {{0, 1, 83}, {1, 0.5, 81}, {1.5, 0.5, 79}, {2, 1.75, 79}},
    {{0, 1.5, 76}, {1.5, 0.5, 72}, {2, 0.5, 76}, {2.5, 1.5, 81}},
    {{0, 1.5, 77}, {1.5, 0.5, 81}, {2, 1.75, 84}},
    {{0, 1.5, 79}, {1.5, 0.5, 76}, {2, 0.5, 79}, {2.5, 1.5, 84}},
    {{0, 1, 83}, {1, 0.5, 81}, {1.5, 0.5, 79}, {2, 1.75, 74}},
    {{0, 1.5, 76}, {1.5, 0.5, 72}, {2, 0.5, 76}, {2.5, 1.5, 81}},
    {{0, 0.5, 77}, {0.5, 0.5, 81}, {1, 1, 84}, {2, 0.5, 81}, {2.5, 0.5, 84}, {3, 1, 86}},
    {{0, 1, 86}, {1, 0.5, 84}, {1.5, 0.5, 81}, {2, 1, 77}, {3, 1, 81}},
    {{0, 1, 79}, {1, 1, 83}, {2, 1.5, 86}},
}};

void Drums(SynthKit& k) {
    for (int bar = 0; bar < MusicRecipe::kBars; ++bar) {
        const double t0 = bar * kBar;
        k.Kick(t0, 0.9f);
        k.Kick(t0 + 2 * kBeat, 0.85f);
        // Every second bar gets an extra, softer kick half a beat after the one on beat 2.
        if (bar % 2 == 1) {
            k.Kick(t0 + 2.5 * kBeat, 0.6f);
        }
        for (int beat : {1, 3}) {
            // Each noise hit has its own fixed seed, so hits differ from one another yet the loop
            // renders the same each time. The ranges for backbeats, hats and the long accents
            // start at 1000, 5000 and 9000 and do not meet within 16 bars.
            const std::uint32_t seed = 1000u + static_cast<std::uint32_t>(bar * 4 + beat);
            k.Noise(t0 + beat * kBeat, {Mode::BandPass, 1900, 1500, 0.7, 0.001, 0.07, 0.22, false, 0, 0},
                    0.55f, seed);
            SynthKit::ToneSettings body;
            body.attack = 0.001, body.decay = 0.05, body.sustain = 0.0, body.release = 0.03,
            body.glideTo = 160;
            k.Tone(t0 + beat * kBeat, 0.05, 230, body, 0.22f);
        }
        for (int e = 0; e < 8; ++e) {
            // The last half beat of every fourth bar rings longer, leading into the next phrase.
            const bool open = bar % 4 == 3 && e == 7;
            const std::uint32_t seed = 5000u + static_cast<std::uint32_t>(bar * 8 + e);
            k.Noise(t0 + e * kBeat / 2,
                    {Mode::HighPass, 8000, 8000, 0.7, 0.0005, open ? 0.12 : (e % 2 ? 0.03 : 0.018),
                     open ? 0.3 : 0.08, false, 0.25f, 0.25f},
                    e % 2 ? 0.13f : 0.08f, seed);
        }
        // A long noise accent marks the start of each eight-bar half.
        if (bar % 8 == 0) {
            k.Noise(t0, {Mode::HighPass, 5500, 3500, 0.6, 0.002, 0.6, 2.0, false, -0.3f, 0.3f}, 0.16f,
                    9000u + bar);
        }
    }
}

void Bass(SynthKit& k) {
    SynthKit::ToneSettings bass;
    bass.waveform = Oscillator::Waveform::Square;
    bass.attack = 0.004, bass.decay = 0.12, bass.sustain = 0.55, bass.release = 0.06;
    bass.cutoff = 520, bass.cutoffEnvelope = 900, bass.resonance = 0.9;
    SynthKit::ToneSettings sub;
    sub.attack = 0.004, sub.decay = 0.1, sub.sustain = 0.7, sub.release = 0.06;
    // Semitones above the chord's root. For C the line is 36, 36, 48, 36, 36, 36, 48, 43, ending
    // on the fifth.
    const int steps[8] = {0, 0, 12, 0, 0, 0, 12, 7};
    for (int bar = 0; bar < MusicRecipe::kBars; ++bar) {
        const int root = kChords[bar].bass;
        for (int e = 0; e < 8; ++e) {
            const double t = bar * kBar + e * kBeat / 2;
            const double hz = SynthKit::MidiToHz(root + steps[e]);
            // A note is held for 0.38 of a beat in a slot of 0.5, so repeated pitches are heard as
            // separate strokes. Both layers play the same pitch at the same time.
            k.Tone(t, kBeat * 0.38, hz, bass, 0.26f);
            k.Tone(t, kBeat * 0.38, hz, sub, 0.22f);
        }
    }
}

void Pad(SynthKit& k) {
    SynthKit::ToneSettings pad;
    pad.waveform = Oscillator::Waveform::Saw;
    pad.attack = 0.35, pad.decay = 0.5, pad.sustain = 0.8, pad.release = 0.7;
    pad.cutoff = 1300, pad.resonance = 0.7, pad.detune = 11;
    for (int bar = 0; bar < MusicRecipe::kBars; ++bar) {
        int i = 0;
        for (int n : kChords[bar].pad) {
            // The three voices are spread left, centre and right at -0.5, 0 and 0.5. Notes are let
            // go 0.15 s before the bar ends, but the 0.7 s release carries them across the chord
            // change.
            k.Tone(bar * kBar, kBar - 0.15, SynthKit::MidiToHz(n), pad, 0.055f, -0.5f + 0.5f * i++);
        }
    }
}

void Arpeggio(SynthKit& k) {
    const FmBell::Settings piano{1.0, 1.8, 0.25, 0.45, 0.003};
    const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int bar = 0; bar < MusicRecipe::kBars; ++bar) {
        const bool chorus = bar >= 8;
        for (int e = 0; e < 8; ++e) {
            // Plays the pad's chord tones an octave higher, so C gives 72, 76, 79, 76, 72, 79, 76,
            // 79. The entries of order must stay within 0 to 2, the indices of pad.
            const int n = kChords[bar].pad[order[e]] + 12;
            const float pan = e % 2 ? 0.45f : -0.45f;
            k.Bell(bar * kBar + e * kBeat / 2, SynthKit::MidiToHz(n), piano, chorus ? 0.1f : 0.065f, pan,
                   1.2);
        }
    }
}

void Lead(SynthKit& k) {
    SynthKit::ToneSettings lead;
    lead.waveform = Oscillator::Waveform::Triangle;
    lead.attack = 0.012, lead.decay = 0.15, lead.sustain = 0.7, lead.release = 0.14;
    lead.detune = 7, lead.vibratoHz = 5.2, lead.vibratoDepth = 0.14;
    SynthKit::ToneSettings body;
    body.waveform = Oscillator::Waveform::Saw;
    body.attack = 0.015, body.decay = 0.2, body.sustain = 0.5, body.release = 0.12;
    body.cutoff = 1600, body.cutoffEnvelope = 1200, body.resonance = 0.7;
    for (int bar = 0; bar < MusicRecipe::kBars; ++bar) {
        for (const Note& n : kMelody[bar]) {
            const double t = bar * kBar + n.beat * kBeat;
            // Holding a note for 90 percent of its written length leaves a small gap before the
            // next one.
            const double gate = n.length * kBeat * 0.9;
            k.Tone(t, gate, SynthKit::MidiToHz(n.midi), lead, 0.2f, 0.05f);
            k.Tone(t, gate, SynthKit::MidiToHz(n.midi), body, 0.05f, 0.05f);
        }
    }
}

// The pad and arpeggio breathe with the kick (a light side-chain), which gives the loop its bounce.
void Duck(PcmClip& bus) {
    const double rate = bus.SampleRate();
    const double beatFrames = kBeat * rate;
    for (std::size_t f = 0; f < bus.Frames(); ++f) {
        // The dip repeats every two beats, matching the kicks on beats 0 and 2 but not the extra
        // one in odd bars. Working with fractional frames keeps it from drifting away from the
        // notes.
        const double sinceBeat = std::fmod(static_cast<double>(f), 2 * beatFrames) / rate;
        // The gain drops at once to 0.6 on the kick and recovers exponentially: about 0.85 after
        // 0.11 s and 0.98 after 0.33 s.
        const float g = static_cast<float>(1.0 - 0.4 * std::exp(-sinceBeat / 0.11));
        bus.At(f, 0) *= g;
        bus.At(f, 1) *= g;
    }
}

} // namespace

std::size_t MusicRecipe::LoopFrames() {
    // Rounds once for the whole loop, so the length is off by at most half a frame instead of
    // gathering an error per bar.
    return static_cast<std::size_t>(std::llround(kBars * kBar * PcmClip::kDefaultSampleRate));
}

PcmClip MusicRecipe::Background() {
    const std::size_t frames = LoopFrames();
    PcmClip drums(2, frames), bass(2, frames), keys(2, frames), lead(2, frames);
    {
        SynthKit k(drums, true);
        Drums(k);
    }
    {
        SynthKit k(bass, true);
        Bass(k);
    }
    {
        SynthKit k(keys, true);
        Pad(k);
        Arpeggio(k);
    }
    // Must run before mixing, while the clip still holds nothing but the pad and arpeggio.
    Duck(keys);
    {
        SynthKit k(lead, true);
        Lead(k);
    }
    // The delay is three quarters of a beat, so the repeats follow the tempo when it changes.
    Engine::Echo({kBeat * 0.75, 0.32f, 0.3f, 4500.0}).Process(lead, true);

    PcmClip mix(2, frames);
    mix.MixIn(drums, 0);
    mix.MixIn(bass, 0);
    mix.MixIn(keys, 0);
    mix.MixIn(lead, 0);
    Engine::Reverb({0.8f, 0.45f, 0.16f, 1.0f}).Process(mix, true);
    // Gentle saturation before normalising rounds off drum peaks, so the mix sits louder.
    mix.Normalize(1.0f);
    for (float& s : mix.Samples()) {
        // Dividing by tanh(1.6) keeps full scale at 1 while quieter samples rise: 0.5 becomes
        // about 0.72. The curve depends on level, so the mix has to be normalised to 1 beforehand.
        s = std::tanh(1.6f * s) / std::tanh(1.6f);
    }
    // Sets the final peak about 1 dB below full scale.
    mix.Normalize(0.89f);
    return mix;
}
