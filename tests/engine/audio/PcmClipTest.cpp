/*
 * Checks a clip of float samples through its whole life: shape, mixing, levelling, fading,
 * conversion to 16-bit and writing as WAV. Each test builds its own small clips, sets samples by
 * frame and channel, runs one or more operations in place and reads single samples back. The clips
 * have few frames so that the expected values can be worked out by hand. The last test goes
 * through a real file in the temporary folder and removes it again.
 */
#include "engine/audio/PcmClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

using Engine::PcmClip;

TEST(PcmClipTest, ShapeOfASilentClip) {
    PcmClip clip = PcmClip::FromSeconds(2, 0.5);
    EXPECT_EQ(clip.Channels(), 2);
    EXPECT_EQ(clip.SampleRate(), 44100);
    EXPECT_EQ(clip.Frames(), 22050u) << "half a second at 44.1 kHz";
    EXPECT_DOUBLE_EQ(clip.Duration(), 0.5);
    EXPECT_EQ(clip.Peak(), 0.0f) << "silence";
    // The arguments are channels, frames and rate. A bad shape is refused in the constructor, so
    // no clip with three channels or a rate of 0 comes to exist.
    EXPECT_THROW(PcmClip(3, 10), std::invalid_argument) << "only mono or stereo";
    EXPECT_THROW(PcmClip(1, 10, 0), std::invalid_argument) << "the rate must be positive";
}

TEST(PcmClipTest, MonoMixedIntoStereoIsPanned) {
    PcmClip mono(1, 4);
    for (std::size_t f = 0; f < 4; ++f) {
        mono.At(f, 0) = 0.5f;
    }
    // The expected levels keep the power equal across the pan: in the middle 0.5² + 0.5² = 0.5,
    // and fully to one side (0.5 * √2)² = 0.5 as well. The centre passes the mono level unchanged
    // to both sides.
    struct Case {
        float pan;
        float left, right;
    } cases[] = {
        {0.0f, 0.5f, 0.5f}, {-1.0f, 0.5f * std::sqrt(2.0f), 0.0f}, {1.0f, 0.0f, 0.5f * std::sqrt(2.0f)}};
    for (const Case& c : cases) {
        PcmClip stereo(2, 4);
        // With offset 1 the four mono frames aim at frames 1 to 4. The stereo clip ends at frame
        // 3, so the last one has nowhere to go.
        stereo.MixIn(mono, 1, 1.0f, c.pan);
        EXPECT_FLOAT_EQ(stereo.At(0, 0), 0.0f) << "before the offset nothing is added";
        EXPECT_NEAR(stereo.At(1, 0), c.left, 1e-5) << "left at pan " << c.pan;
        EXPECT_NEAR(stereo.At(1, 1), c.right, 1e-5) << "right at pan " << c.pan;
        EXPECT_EQ(stereo.Frames(), 4u) << "frames past the end are dropped without grow";
    }
}

TEST(PcmClipTest, MixInCanGrowAndRejectsOtherRates) {
    PcmClip a(2, 2), b(2, 3);
    // Frame 2 of b lands at 2 + 1 = 3 in a, a frame that exists only after growing to 1 + 3 = 4.
    // Its 0.25 times the gain of 2 gives 0.5.
    b.At(2, 1) = 0.25f;
    a.MixIn(b, 1, 2.0f, 0.0f, true);
    ASSERT_EQ(a.Frames(), 4u) << "grown to fit offset + length";
    EXPECT_FLOAT_EQ(a.At(3, 1), 0.5f) << "gain applied";
    PcmClip other(2, 3, 22050);
    EXPECT_THROW(a.MixIn(other, 0), std::invalid_argument) << "mixing different rates";
}

TEST(PcmClipTest, NormalizeAndFades) {
    PcmClip clip(1, 100);
    for (std::size_t f = 0; f < 100; ++f) {
        // The largest magnitude is on the negative side, so a peak search without the absolute
        // value would find 0.2. The right factor is 0.8 / 0.4 = 2.
        clip.At(f, 0) = (f % 2 ? 0.2f : -0.4f);
    }
    clip.Normalize(0.8f);
    EXPECT_FLOAT_EQ(clip.Peak(), 0.8f) << "largest magnitude becomes the target";
    // Ten frames at each end of a hundred, so frame 50 lies outside both fades and keeps the
    // normalised level.
    clip.FadeIn(10.0 / 44100.0);
    clip.FadeOut(10.0 / 44100.0);
    EXPECT_FLOAT_EQ(clip.At(0, 0), 0.0f) << "fade-in starts from silence";
    EXPECT_NEAR(std::fabs(clip.At(99, 0)), 0.0f, 1e-6) << "fade-out ends in silence";
    EXPECT_FLOAT_EQ(std::fabs(clip.At(50, 0)), 0.8f) << "the middle is untouched";
    PcmClip silent(2, 10);
    // The peak is 0 here, and a factor of 1 / 0 would turn the samples into NaN.
    silent.Normalize(1.0f);
    EXPECT_EQ(silent.Peak(), 0.0f) << "silence stays silent";
}

TEST(PcmClipTest, Int16ConversionRoundsAndClamps) {
    PcmClip clip(1, 5);
    const float in[] = {0.0f, 0.5f, -0.5f, 1.5f, -2.0f};
    for (std::size_t i = 0; i < 5; ++i) {
        clip.At(i, 0) = in[i];
    }
    std::vector<std::int16_t> pcm = clip.ToInt16();
    // Scaled by 32767, 0.5 is 16383.5 and rounds away from zero to 16384. Values beyond ±1 are
    // clamped first, so the lowest result is -32767 and not -32768.
    const std::int16_t want[] = {0, 16384, -16384, 32767, -32767};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(pcm[i], want[i]) << "sample " << in[i];
    }
}

TEST(PcmClipTest, WavFileHasAValidHeaderAndTheSamples) {
    PcmClip clip(2, 3, 22050);
    clip.At(0, 0) = 0.5f;
    clip.At(2, 1) = -0.25f;
    const auto path = std::filesystem::temp_directory_path() / "mr_clip.wav";
    ASSERT_TRUE(clip.WriteWav(path.string()));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first argument keep the line from being read as a function
    // declaration.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Checked with ASSERT because the reads below index into the bytes without a range check.
    ASSERT_EQ(bytes.size(), 44u + 3 * 2 * 2) << "44-byte header + frames * channels * 2 bytes";
    // Puts the bytes together lowest first, as WAV stores them, so the result does not depend on
    // the byte order of the machine.
    auto u32 = [&](std::size_t at) {
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24;
    };
    auto u16 = [&](std::size_t at) { return bytes[at] | bytes[at + 1] << 8; };
    EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
    // The RIFF size leaves out its own 8 bytes of tag and size: 44 + 12 - 8 = 48.
    EXPECT_EQ(u32(4), 36u + 12u) << "RIFF chunk size";
    EXPECT_EQ(std::memcmp(bytes.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(u16(20), 1) << "PCM";
    EXPECT_EQ(u16(22), 2) << "channels";
    EXPECT_EQ(u32(24), 22050u) << "sample rate";
    EXPECT_EQ(u32(28), 22050u * 4) << "byte rate";
    EXPECT_EQ(u16(34), 16) << "bits per sample";
    EXPECT_EQ(std::memcmp(bytes.data() + 36, "data", 4), 0);
    EXPECT_EQ(u32(40), 12u) << "data size";
    EXPECT_EQ(static_cast<std::int16_t>(u16(44)), 16384) << "first left sample";
    // Samples are interleaved, so frame 2, channel 1 is sample 2 * 2 + 1 = 5, which begins 10
    // bytes into the data.
    EXPECT_EQ(static_cast<std::int16_t>(u16(44 + 10)), -8192) << "last right sample";
    std::filesystem::remove(path);
    EXPECT_FALSE(PcmClip().WriteWav(path.string())) << "an empty clip is not written";
    EXPECT_FALSE(clip.WriteWav("/nonexistent-folder/x.wav")) << "an unwritable path gives false";
}
