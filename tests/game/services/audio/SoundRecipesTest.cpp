/*
 * Checks generated sound as sample data: short effects looked up by name, and the looping
 * background music. The effects are rendered in each variant and measured for format, length,
 * loudness and quiet ends, then rendered again to show that a name and variant repeat exactly. The
 * music is rendered once for its whole suite and shared by the tests as a constant clip. Its tests
 * look at level, the jump from the last frame to the first, and gaps, and one renders it a second
 * time to compare.
 */
#include "game/services/audio/MusicRecipe.h"
#include "game/services/audio/SoundRecipes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using Engine::PcmClip;

TEST(SoundRecipesTest, OneEffectPerSoundIdentifierInOrder) {
    const std::vector<std::string> expected = {
        "ExploseGold", "MergeCompleted", "TapOnCraft", "BoxOpen", "BoxAppear",        "TapOnButton",
        "Backward",    "Diamonds",       "Coins",      "Stars",   "LuckyRewardAppear"};
    // Comparing whole vectors checks count and order together; a name's identifier is its index
    // plus 1, so "BoxOpen" at index 3 is 4.
    EXPECT_EQ(SoundRecipes::Names(), expected) << "identifiers 1..11 in their order";
    EXPECT_TRUE(SoundRecipes::Render("None").Empty()) << "no clip for None";
    EXPECT_TRUE(SoundRecipes::Render("NotASound").Empty()) << "no clip for an unknown name";
}

TEST(SoundRecipesTest, EveryEffectIsAudibleCleanAndShort) {
    for (const std::string& name : SoundRecipes::Names()) {
        for (int v = 0; v < SoundRecipes::kVariants; ++v) {
            PcmClip clip = SoundRecipes::Render(name, v);
            SCOPED_TRACE(name + " variant " + std::to_string(v));
            // Stops the test on an empty clip, because the checks below read the first frame and
            // count back from the last.
            ASSERT_FALSE(clip.Empty());
            EXPECT_EQ(clip.Channels(), 2);
            EXPECT_EQ(clip.SampleRate(), 44100);
            EXPECT_LE(clip.Duration(), 3.0) << "an effect, not a track";
            EXPECT_LT(clip.Peak(), 1.0f) << "no clipping";
            EXPECT_GT(clip.Peak(), 0.3f) << "loud enough to hear";
            EXPECT_GT(clip.Rms(), 0.01) << "not silent";
            for (float s : clip.Samples()) {
                ASSERT_TRUE(std::isfinite(s)) << "finite samples";
            }
            float head = std::max(std::fabs(clip.At(0, 0)), std::fabs(clip.At(0, 1)));
            EXPECT_LT(head, 0.05f) << "starts without a click";
            float tail = 0.0f;
            // At 44100 frames per second, 441 frames are the last 10 ms. The clip must hold at
            // least that many for the start index to be valid.
            for (std::size_t f = clip.Frames() - 441; f < clip.Frames(); ++f) {
                tail = std::max({tail, std::fabs(clip.At(f, 0)), std::fabs(clip.At(f, 1))});
            }
            EXPECT_LT(tail, 0.02f) << "ends in silence";
        }
    }
}

TEST(SoundRecipesTest, VariantsDifferAndRepeatExactly) {
    for (const std::string& name : SoundRecipes::Names()) {
        PcmClip a = SoundRecipes::Render(name, 0), b = SoundRecipes::Render(name, 1),
                again = SoundRecipes::Render(name, 0);
        // Samples are compared for exact equality, so any randomness in a recipe has to repeat for
        // the same name and variant.
        EXPECT_EQ(a.Samples(), again.Samples()) << name << " renders the same samples every time";
        EXPECT_NE(a.Samples(), b.Samples()) << name << " variants vary";
        // Valid variants run from 0 to kVariants - 1, so kVariants is the first number past the
        // end and must give variant 0 again.
        EXPECT_EQ(SoundRecipes::Render(name, SoundRecipes::kVariants).Samples(), a.Samples())
            << name << " variant numbers wrap";
    }
}

class MusicRecipeTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the tests share one clip and must not
    // change it; the matching teardown owns the delete.
    static void SetUpTestSuite() { _Music = new PcmClip(MusicRecipe::Background()); }
    static void TearDownTestSuite() {
        delete _Music;
        _Music = nullptr;
    }
    static PcmClip* _Music;
};

PcmClip* MusicRecipeTest::_Music = nullptr;

TEST_F(MusicRecipeTest, IsALoudCleanLoopOfSixteenBars) {
    const PcmClip& m = *_Music;
    EXPECT_EQ(m.Channels(), 2);
    EXPECT_EQ(m.Frames(), MusicRecipe::LoopFrames());
    // 120 beats per minute make a beat half a second, so 16 bars of four beats are 64 beats or 32
    // seconds.
    EXPECT_NEAR(m.Duration(), 32.0, 1e-9) << "16 bars at 120 beats per minute";
    EXPECT_LT(m.Peak(), 1.0f) << "no clipping";
    EXPECT_GT(m.Peak(), 0.8f) << "normalised";
    EXPECT_GT(m.Rms(), 0.1) << "a full mix, not a sketch";
    for (float s : m.Samples()) {
        ASSERT_TRUE(std::isfinite(s));
    }
}

TEST_F(MusicRecipeTest, LoopSeamIsAsSmoothAsTheMusic) {
    const PcmClip& m = *_Music;
    const std::size_t n = m.Frames();
    for (int ch = 0; ch < 2; ++ch) {
        std::vector<float> steps;
        steps.reserve(n);
        for (std::size_t f = 1; f < n; ++f) {
            steps.push_back(std::fabs(m.At(f, ch) - m.At(f - 1, ch)));
        }
        // Puts only the 99th percentile in its sorted place, which is cheaper than a full sort; of
        // 1000 steps it is the one at index 990. The next line must read that same index, since
        // the rest stays unordered.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        const float typical = steps[steps.size() * 99 / 100];
        // This is the jump heard when playback returns to the start; the loop above leaves it out
        // of the steps it is judged against.
        const float seam = std::fabs(m.At(0, ch) - m.At(n - 1, ch));
        EXPECT_LE(seam, typical) << "channel " << ch
                                 << ": end-to-start jump within the 99th percentile of steps";
    }
}

TEST_F(MusicRecipeTest, LoopHasNoSilentStretch) {
    // Every half-second window carries music: no gap at the loop point or inside.
    const PcmClip& m = *_Music;
    const std::size_t window = 22050;
    // Windows do not overlap, so at 44100 Hz a 32-second clip gives 64 of them. Only channel 0 is
    // measured, and a remainder shorter than a window would be skipped.
    for (std::size_t start = 0; start + window <= m.Frames(); start += window) {
        double sum = 0;
        for (std::size_t f = start; f < start + window; ++f) {
            sum += m.At(f, 0) * m.At(f, 0);
        }
        EXPECT_GT(std::sqrt(sum / window), 0.05) << "window at " << start / 44100.0 << " s";
    }
}

TEST_F(MusicRecipeTest, IsDeterministic) {
    EXPECT_EQ(MusicRecipe::Background().Samples(), _Music->Samples()) << "the same music every start";
}
