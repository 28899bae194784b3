#pragma once
// A sound in memory: interleaved float samples (nominal range -1..1) of one or two channels at a
// fixed sample rate (44100 Hz unless told otherwise). Synthesised effects and music are built into
// clips, mixed, measured and handed to the audio back end or written as 16-bit WAV files.
//
// Samples are not clamped while a clip is edited; ToInt16 and WriteWav clamp, so a caller that
// cares about clipping checks Peak() (or normalises) first.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class PcmClip {
public:
    static constexpr int kDefaultSampleRate = 44100;

    // Construction: silence of the given length; channels must be 1 or 2 and the rate positive.
    PcmClip() = default;
    PcmClip(int channels, std::size_t frames, int sampleRate = kDefaultSampleRate);
    static PcmClip FromSeconds(int channels, double seconds, int sampleRate = kDefaultSampleRate);

    // Shape
    int Channels() const { return _Channels; }
    int SampleRate() const { return _SampleRate; }
    std::size_t Frames() const {
        return _Channels ? _Samples.size() / static_cast<std::size_t>(_Channels) : 0;
    }
    double Duration() const { return _SampleRate ? static_cast<double>(Frames()) / _SampleRate : 0.0; }
    bool Empty() const { return _Samples.empty(); }

    // Samples, interleaved (left, right, left, ... for stereo)
    const std::vector<float>& Samples() const { return _Samples; }
    std::vector<float>& Samples() { return _Samples; }
    float& At(std::size_t frame, int channel) { return _Samples[frame * _Channels + channel]; }
    float At(std::size_t frame, int channel) const { return _Samples[frame * _Channels + channel]; }

    // Editing
    // Adds other into this clip from frame atFrame on, scaled by gain; a mono source into a stereo
    // clip is panned (-1 left .. +1 right, constant power). Frames past the end are dropped unless
    // grow is set, which lengthens this clip to fit. Sample rates must match.
    void MixIn(const PcmClip& other, std::size_t atFrame, float gain = 1.0f, float pan = 0.0f,
               bool grow = false);
    void ApplyGain(float gain);
    // Scales so that the largest magnitude becomes peak; a silent clip stays silent.
    void Normalize(float peak);
    // Linear fades over the first / last seconds of the clip.
    void FadeIn(double seconds);
    void FadeOut(double seconds);
    // Drops or pads frames to exactly frames.
    void Resize(std::size_t frames);

    // Measures
    float Peak() const;
    double Rms() const;

    // Output
    // Rounded and clamped to 16-bit signed samples, still interleaved.
    std::vector<std::int16_t> ToInt16() const;
    // RIFF/WAVE, 16-bit PCM; false when the file cannot be written or the clip is empty.
    bool WriteWav(const std::string& path) const;

private:
    int _Channels = 0;
    int _SampleRate = kDefaultSampleRate;
    std::vector<float> _Samples;
};

} // namespace Engine
