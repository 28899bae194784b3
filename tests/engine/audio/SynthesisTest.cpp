// The synthesis primitives: oscillators, envelope, noise, filters, FM bell, echo and reverb.
#include "engine/audio/Echo.h"
#include "engine/audio/Envelope.h"
#include "engine/audio/FmBell.h"
#include "engine/audio/NoiseGenerator.h"
#include "engine/audio/OnePoleLowPass.h"
#include "engine/audio/Oscillator.h"
#include "engine/audio/Reverb.h"
#include "engine/audio/SineTable.h"
#include "engine/audio/StateVariableFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Engine;

namespace {

// Takes the oscillator by value, so each run starts from the state it was passed with. The
// frequency is set before the first sample is drawn.
std::vector<float> RunOscillator(Oscillator osc, double hz, int n) {
    osc.SetFrequency(hz);
    std::vector<float> v(static_cast<std::size_t>(n));
    for (float& s : v) {
        s = osc.Next();
    }
    return v;
}

// Root mean square over the half-open range from..to. The default end is clamped to the size, so
// leaving it out means the whole vector. An empty range gives 0 instead of a division by zero.
double Rms(const std::vector<float>& v, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, v.size());
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) {
        sum += v[i] * v[i];
    }
    return to > from ? std::sqrt(sum / (to - from)) : 0.0;
}

} // namespace

TEST(SynthesisTest, SineTableMatchesTheLibrarySine) {
    // The phase is counted in cycles, so 1.0 is a full turn. The range covers negative phases and
    // several wraps, and the uneven step lands at many different places between table entries.
    for (double p = -2.0; p < 2.0; p += 0.0137) {
        EXPECT_NEAR(SineTable::Cycles(p), std::sin(2 * M_PI * p), 2e-6) << "phase " << p;
    }
}

TEST(SynthesisTest, WaveformsHaveTheirTextbookLevels) {
    // The levels are those of waves reaching ±1: 0.707 for the sine, 0.577 for triangle and saw, 1
    // for the square.
    struct Case {
        Oscillator::Waveform wave;
        double rms;
        const char* name;
    } cases[] = {{Oscillator::Waveform::Sine, 1 / std::sqrt(2.0), "sine"},
                 {Oscillator::Waveform::Triangle, 1 / std::sqrt(3.0), "triangle"},
                 {Oscillator::Waveform::Square, 1.0, "square"},
                 {Oscillator::Waveform::Saw, 1 / std::sqrt(3.0), "saw"}};
    for (const Case& c : cases) {
        // 441 Hz at 44100 samples a second is exactly 100 samples a cycle, and one second holds
        // 441 whole cycles. No partial cycle is left over to shift the RMS or the mean.
        std::vector<float> v = RunOscillator(Oscillator(c.wave), 441.0, 44100);
        EXPECT_NEAR(Rms(v), c.rms, c.rms * 0.03) << c.name << " RMS";
        double mean = 0;
        for (float s : v) {
            mean += s;
            // The margin above 1 leaves room for a slight overshoot where edges are rounded.
            ASSERT_LE(std::fabs(s), 1.05f) << c.name << " stays within full scale";
        }
        EXPECT_NEAR(mean / v.size(), 0.0, 0.01) << c.name << " has no DC offset";
    }
}

TEST(SynthesisTest, SineFrequencyIsRight) {
    std::vector<float> v = RunOscillator(Oscillator(Oscillator::Waveform::Sine), 441.0, 44100);
    int crossings = 0;
    for (std::size_t i = 1; i < v.size(); ++i) {
        // Adds 1 when two neighbouring samples differ in sign; an exact 0 counts as positive, so
        // touching zero is not counted twice. The tolerance of 2 covers a crossing gained or lost
        // at the ends.
        crossings += (v[i - 1] < 0) != (v[i] < 0);
    }
    EXPECT_NEAR(crossings, 882, 2) << "441 Hz crosses zero twice a cycle for one second";
}

TEST(SynthesisTest, BandLimitedSquareHasNoFullScaleJumps) {
    // A naive square jumps by 2.0 between two samples; the band-limited one spreads the edge.
    std::vector<float> v = RunOscillator(Oscillator(Oscillator::Waveform::Square), 3000.0, 4410);
    // At 3000 Hz a cycle is 14.7 samples long, so the edges fall at changing places between
    // samples and the largest jump is taken over many different alignments.
    float maxJump = 0;
    for (std::size_t i = 1; i < v.size(); ++i) {
        maxJump = std::max(maxJump, std::fabs(v[i] - v[i - 1]));
    }
    EXPECT_LT(maxJump, 1.9f) << "edges are rounded off";
}

TEST(SynthesisTest, EnvelopeStages) {
    // Attack 0.1 s, decay 0.2 s, sustain level 0.5, release 0.3 s. With the gate at 1.0 s the peak
    // comes at 0.1, the decay ends at 0.1 + 0.2 = 0.3, and the release runs from 1.0 to 1.3.
    Envelope env(0.1, 0.2, 0.5, 0.3);
    const double gate = 1.0;
    struct Case {
        double t, level;
        const char* what;
    } cases[] = {{-0.1, 0.0, "before the note"}, {0.0, 0.0, "start of attack"},
                 {0.05, 0.5, "half way up"},     {0.1, 1.0, "peak"},
                 {0.3, 0.5, "end of decay"},     {0.8, 0.5, "sustain"},
                 {1.3, 0.0, "end of release"},   {2.0, 0.0, "after the note"}};
    for (const Case& c : cases) {
        EXPECT_NEAR(env.Level(c.t, gate), c.level, 1e-9) << c.what;
    }
    // Half way through the release only bounds are checked, which leaves the shape of the curve
    // open; its end at 1.3 is checked exactly above.
    EXPECT_GT(env.Level(1.15, gate), 0.0) << "still sounding during the release";
    EXPECT_LT(env.Level(1.15, gate), 0.5) << "but quieter than the sustain";
    EXPECT_DOUBLE_EQ(env.Length(gate), 1.3);
}

TEST(SynthesisTest, NoiseIsSeededAndBounded) {
    NoiseGenerator a(7), b(7), c(8);
    bool differs = false;
    double mean = 0;
    for (int i = 0; i < 10000; ++i) {
        float x = a.White(), y = b.White(), z = c.White();
        // Compared for exact equality: equal seeds must give the same sequence bit for bit, not
        // just similar noise.
        ASSERT_EQ(x, y) << "the same seed gives the same noise";
        // One differing sample is enough, as two sequences may agree now and then by chance.
        differs |= x != z;
        ASSERT_LE(std::fabs(x), 1.0f);
        mean += x;
    }
    EXPECT_TRUE(differs) << "another seed gives other noise";
    // The seed is fixed, so the mean is the same on every run and the tolerance cannot fail at
    // random.
    EXPECT_NEAR(mean / 10000, 0.0, 0.03) << "white noise is centred";
}

TEST(SynthesisTest, LowPassFiltersPassBassAndCutTreble) {
    OnePoleLowPass lp(500.0);
    float y = 0;
    for (int i = 0; i < 2000; ++i) {
        // A constant input is a signal of 0 Hz. The filter starts at 0 and climbs towards it, and
        // the last output is read long after it has settled.
        y = lp.Process(1.0f);
    }
    EXPECT_NEAR(y, 1.0f, 1e-3) << "DC passes";
    // A new filter, since the first one still holds the level of 1 it has settled on.
    OnePoleLowPass lp2(500.0);
    float peak = 0;
    for (int i = 0; i < 2000; ++i) {
        // Switching sign at every sample is the highest frequency the sample rate can carry.
        float out = lp2.Process(i % 2 ? 1.0f : -1.0f);
        // The first outputs still contain the filter's start-up, so the peak is taken from the
        // settled part.
        if (i > 1000) {
            peak = std::max(peak, std::fabs(out));
        }
    }
    EXPECT_LT(peak, 0.05f) << "Nyquist is cut hard at 500 Hz";

    StateVariableFilter svf(1000.0, 0.707);
    StateVariableFilter::Output o;
    // Both outputs come from the same call, so one settled run shows the low and the high side
    // together.
    for (int i = 0; i < 5000; ++i) {
        o = svf.Process(1.0f);
    }
    EXPECT_NEAR(o.low, 1.0f, 1e-3) << "state-variable low-pass passes DC";
    EXPECT_NEAR(o.high, 0.0f, 1e-3) << "its high-pass blocks DC";
}

TEST(SynthesisTest, FmBellRingsAndDecays) {
    FmBell bell(880.0, {3.5, 4.0, 0.1, 0.2, 0.002});
    std::vector<float> v(44100);
    for (float& s : v) {
        s = bell.Next();
    }
    // Compares the first tenth of a second (4410 samples) with the last tenth, which starts at
    // 39690. The decay is judged as a ratio, so it does not hang on the absolute loudness.
    EXPECT_GT(Rms(v, 0, 4410), 0.2) << "a clear strike";
    EXPECT_LT(Rms(v, 39690), Rms(v, 0, 4410) * 0.05) << "a second later it has died away";
    EXPECT_NEAR(v[0], 0.0f, 1e-6) << "starts from silence (attack)";
}

TEST(SynthesisTest, EchoRepeatsOnTheOtherSideAndWrapsLoops) {
    PcmClip clip(2, 44100);
    clip.At(100, 0) = clip.At(100, 1) = 1.0f;
    Echo({0.1, 0.5f, 1.0f, 20000.0}).Process(clip);
    // The delay of 0.1 s in frames: 0.1 * 44100. The impulse at frame 100 should return at 4510
    // and again at 8920.
    const std::size_t d = 4410;
    // Two neighbouring samples are added up because the repeat may be spread over them; the check
    // does not depend on which one carries more.
    EXPECT_GT(std::fabs(clip.At(100 + d + 1, 0)) + std::fabs(clip.At(100 + d, 0)), 0.1f)
        << "the first repeat comes one delay later on the left";
    EXPECT_GT(std::fabs(clip.At(100 + 2 * d + 1, 1)) + std::fabs(clip.At(100 + 2 * d, 1)), 0.02f)
        << "the second bounces to the right";

    PcmClip loop(2, 44100);
    // 44000 + 4410 = 48410 lies past the end, and less the length of 44100 it is frame 4310,
    // inside the 5000 frames summed below. Without wrapping, those frames would stay at 0.
    loop.At(44000, 0) = 1.0f;
    Echo({0.1, 0.5f, 1.0f, 20000.0}).Process(loop, true);
    double early = 0;
    for (std::size_t f = 0; f < 5000; ++f) {
        early += std::fabs(loop.At(f, 0)) + std::fabs(loop.At(f, 1));
    }
    EXPECT_GT(early, 0.05) << "a repeat of the end of a loop comes back at its start";
}

TEST(SynthesisTest, ReverbAddsADecayingTailAndWraps) {
    PcmClip clip(1, 44100);
    clip.At(10, 0) = 1.0f;
    Reverb({0.8f, 0.3f, 0.5f, 1.0f}).Process(clip);
    // Process turns the mono clip into a stereo one in place. This is asserted because the energy
    // sum below reads channel 1.
    ASSERT_EQ(clip.Channels(), 2) << "the room is stereo";
    auto energy = [&](const PcmClip& c, std::size_t from, std::size_t to) {
        double e = 0;
        for (std::size_t f = from; f < to; ++f) {
            e += c.At(f, 0) * c.At(f, 0) + c.At(f, 1) * c.At(f, 1);
        }
        return e;
    };
    // The early window starts at frame 2000, well after the impulse at 10, so the dry sound does
    // not count as tail. The late window is the longer one, so a tail that did not decay could not
    // pass by covering fewer frames.
    double early = energy(clip, 2000, 10000), late = energy(clip, 34000, 44100);
    EXPECT_GT(early, 1e-4) << "a tail follows the impulse";
    EXPECT_LT(late, early * 0.1) << "and dies away";
    // A feedback path with too much gain grows until the samples become infinite or NaN, and
    // comparisons of energy alone may not show it clearly.
    for (float s : clip.Samples()) {
        ASSERT_TRUE(std::isfinite(s)) << "no runaway feedback";
    }
    PcmClip loop(2, 44100);
    loop.At(44000, 0) = 1.0f;
    Reverb({0.8f, 0.3f, 0.5f, 1.0f}).Process(loop, true);
    // The impulse sits 100 frames before the end, so any energy in the first 8000 frames has come
    // round from there.
    EXPECT_GT(energy(loop, 0, 8000), 1e-5) << "the tail of a loop's end rings into its start";
}
