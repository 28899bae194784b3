/*
 * Builds and edits interleaved float audio held in one vector, whose size divided by the channel
 * count gives the length in frames. Edits work in place and let values go beyond full scale;
 * ToInt16 limits them, and WriteWav goes through it to fill the file. A default-constructed clip
 * has no channels and takes its format from the first non-empty clip mixed into it.
 */
#include "engine/audio/PcmClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace Engine {

PcmClip::PcmClip(int channels, std::size_t frames, int sampleRate) {
    if (channels != 1 && channels != 2) {
        throw std::invalid_argument("PcmClip: channels must be 1 or 2");
    }
    if (sampleRate <= 0) {
        throw std::invalid_argument("PcmClip: sample rate must be positive");
    }
    _Channels = channels;
    _SampleRate = sampleRate;
    _Samples.assign(frames * static_cast<std::size_t>(channels), 0.0f);
}

PcmClip PcmClip::FromSeconds(int channels, double seconds, int sampleRate) {
    // Negative lengths become zero before the cast to an unsigned count; 0.5 s at 44100 gives
    // 22050 frames.
    double frames = std::max(0.0, std::round(seconds * sampleRate));
    return PcmClip(channels, static_cast<std::size_t>(frames), sampleRate);
}

void PcmClip::MixIn(const PcmClip& other, std::size_t atFrame, float gain, float pan, bool grow) {
    if (other.Empty()) {
        return;
    }
    // Done before the rate check, so a clip without a format accepts any rate. Without grow it
    // still has zero frames and nothing is added.
    if (_Channels == 0) {
        *this = PcmClip(other.Channels(), 0, other.SampleRate());
    }
    if (other.SampleRate() != _SampleRate) {
        throw std::invalid_argument("PcmClip: mixing clips of different sample rates");
    }
    const std::size_t srcFrames = other.Frames();
    if (grow && atFrame + srcFrames > Frames()) {
        Resize(atFrame + srcFrames);
    }
    // A 100-frame source placed at frame 950 of a 1000-frame clip adds only its first 50 frames.
    const std::size_t end = std::min(Frames(), atFrame + srcFrames);
    if (atFrame >= end) {
        return;
    }
    // Maps pan to an angle of 0 to 90 degrees. The factor of root two makes the centre unity on
    // both sides, while hard left gives about 1.414 and 0.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * M_PI / 4.0;
    const float gl = gain * static_cast<float>(std::cos(angle) * M_SQRT2);
    const float gr = gain * static_cast<float>(std::sin(angle) * M_SQRT2);
    for (std::size_t f = atFrame; f < end; ++f) {
        std::size_t s = f - atFrame;
        if (_Channels == 2 && other.Channels() == 1) {
            float v = other.At(s, 0);
            At(f, 0) += v * gl;
            At(f, 1) += v * gr;
        } else if (_Channels == 1 && other.Channels() == 2) {
            // Averages left and right; pan has no effect here or between clips of equal channel
            // count.
            At(f, 0) += 0.5f * gain * (other.At(s, 0) + other.At(s, 1));
        } else {
            for (int c = 0; c < _Channels; ++c) {
                At(f, c) += gain * other.At(s, c);
            }
        }
    }
}

void PcmClip::ApplyGain(float gain) {
    for (float& s : _Samples) {
        s *= gain;
    }
}

void PcmClip::Normalize(float peak) {
    float p = Peak();
    // Guards the division for silent and empty clips.
    if (p > 0.0f) {
        ApplyGain(peak / p);
    }
}

void PcmClip::FadeIn(double seconds) {
    // Capped at the clip's length, so a longer fade is squeezed into the clip instead of being cut
    // off midway.
    const std::size_t n = std::min(Frames(), static_cast<std::size_t>(std::max(0.0, seconds * _SampleRate)));
    for (std::size_t f = 0; f < n; ++f) {
        // With n = 4 the gains are 0, 0.25, 0.5 and 0.75, and the frame after them is untouched.
        float g = static_cast<float>(f) / static_cast<float>(n);
        for (int c = 0; c < _Channels; ++c) {
            At(f, c) *= g;
        }
    }
}

void PcmClip::FadeOut(double seconds) {
    const std::size_t frames = Frames();
    const std::size_t n = std::min(frames, static_cast<std::size_t>(std::max(0.0, seconds * _SampleRate)));
    for (std::size_t i = 0; i < n; ++i) {
        // Counts back from the last frame, which gets gain 0, mirroring FadeIn.
        std::size_t f = frames - 1 - i;
        float g = static_cast<float>(i) / static_cast<float>(n);
        for (int c = 0; c < _Channels; ++c) {
            At(f, c) *= g;
        }
    }
}

void PcmClip::Resize(std::size_t frames) {
    _Samples.resize(frames * static_cast<std::size_t>(_Channels), 0.0f);
}

float PcmClip::Peak() const {
    float p = 0.0f;
    for (float s : _Samples) {
        p = std::max(p, std::fabs(s));
    }
    return p;
}

double PcmClip::Rms() const {
    if (_Samples.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (float s : _Samples) {
        sum += static_cast<double>(s) * s;
    }
    // Divides by samples, not frames, so both channels of a stereo clip share one average.
    return std::sqrt(sum / static_cast<double>(_Samples.size()));
}

std::vector<std::int16_t> PcmClip::ToInt16() const {
    std::vector<std::int16_t> out(_Samples.size());
    for (std::size_t i = 0; i < _Samples.size(); ++i) {
        float v = std::clamp(_Samples[i], -1.0f, 1.0f);
        // The scale is symmetric: -1 becomes -32767, and -32768 is not produced. 0.5 rounds to
        // 16384.
        out[i] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
    }
    return out;
}

namespace {

void PutU32(std::ofstream& out, std::uint32_t v) {
    char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                 static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
    out.write(b, 4);
}

void PutU16(std::ofstream& out, std::uint16_t v) {
    char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
    out.write(b, 2);
}

} // namespace

bool PcmClip::WriteWav(const std::string& path) const {
    // Tested before the file is opened, because opening truncates whatever is already at the path.
    if (Empty()) {
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    const std::vector<std::int16_t> pcm = ToInt16();
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36.
    PutU32(out, 36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, static_cast<std::uint16_t>(_Channels));
    PutU32(out, static_cast<std::uint32_t>(_SampleRate));
    // Bytes per second, followed by bytes per frame: 176400 and 4 for 44100 Hz stereo.
    PutU32(out, static_cast<std::uint32_t>(_SampleRate * _Channels * 2));
    PutU16(out, static_cast<std::uint16_t>(_Channels * 2));
    PutU16(out, 16);
    out.write("data", 4);
    PutU32(out, dataBytes);
    // Little-endian sample bytes regardless of the host, written in one go.
    std::vector<char> bytes(pcm.size() * 2);
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        auto u = static_cast<std::uint16_t>(pcm[i]);
        bytes[i * 2] = static_cast<char>(u & 0xFF);
        bytes[i * 2 + 1] = static_cast<char>(u >> 8);
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing first lets errors in buffered writes show in the result.
    return static_cast<bool>(out.flush());
}

} // namespace Engine
