/*
 * Adds reverberation to a clip by feeding a mono sum of its input to two filter banks, one per
 * side. In each bank six parallel combs build the decaying echoes and two all-passes in series
 * thicken them, and the result is added to the dry signal. The filters are created anew in each
 * Process call, so no tail carries over from one clip to another.
 */
#include "engine/audio/Reverb.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Engine {

namespace {

class Comb {
public:
    // At least one element, since Process reads the buffer and takes a remainder by its size.
    explicit Comb(std::size_t length) : _Buffer(std::max<std::size_t>(1, length), 0.0f) {}
    float Process(float x, float feedback, float damp) {
        float out = _Buffer[_Pos];
        // A low-pass inside the feedback loop: at damp 0 the echo returns unchanged, and higher
        // values blend in more of the previous result, dulling each repeat.
        _Store = out * (1.0f - damp) + _Store * damp;
        _Buffer[_Pos] = x + _Store * feedback;
        _Pos = (_Pos + 1) % _Buffer.size();
        return out;
    }

private:
    std::vector<float> _Buffer;
    std::size_t _Pos = 0;
    float _Store = 0.0f;
};

class AllPass {
public:
    explicit AllPass(std::size_t length) : _Buffer(std::max<std::size_t>(1, length), 0.0f) {}
    float Process(float x) {
        float buffered = _Buffer[_Pos];
        float out = buffered - x;
        _Buffer[_Pos] = x + buffered * 0.5f;
        _Pos = (_Pos + 1) % _Buffer.size();
        return out;
    }

private:
    std::vector<float> _Buffer;
    std::size_t _Pos = 0;
};

// Classic tunings at 44.1 kHz, scaled for other rates; the right side is offset for width.
constexpr std::array<int, 6> kCombLengths = {1116, 1188, 1277, 1356, 1422, 1491};
constexpr std::array<int, 2> kAllPassLengths = {556, 441};
constexpr int kStereoSpread = 23;

} // namespace

void Reverb::Process(PcmClip& clip, bool wrap) const {
    if (clip.Empty()) {
        return;
    }
    if (clip.Channels() == 1) {
        PcmClip stereo(2, clip.Frames(), clip.SampleRate());
        for (std::size_t f = 0; f < clip.Frames(); ++f) {
            stereo.At(f, 0) = stereo.At(f, 1) = clip.At(f, 0);
        }
        clip = std::move(stereo);
    }
    const double scale = clip.SampleRate() / 44100.0;
    std::vector<Comb> combsL, combsR;
    std::vector<AllPass> allL, allR;
    for (int len : kCombLengths) {
        // At 22050 Hz the scale is 0.5, so 1116 becomes 558 samples and the delay lasts the same
        // time.
        combsL.emplace_back(static_cast<std::size_t>(len * scale));
        combsR.emplace_back(static_cast<std::size_t>((len + kStereoSpread) * scale));
    }
    for (int len : kAllPassLengths) {
        allL.emplace_back(static_cast<std::size_t>(len * scale));
        allR.emplace_back(static_cast<std::size_t>((len + kStereoSpread) * scale));
    }
    // Staying below 1 makes each trip round a comb quieter, so the tail dies away.
    const float feedback = std::clamp(_Settings.roomSize, 0.0f, 0.97f);
    const float damp = std::clamp(_Settings.damping, 0.0f, 1.0f);
    const float width = std::clamp(_Settings.width, 0.0f, 1.0f);
    // Width 1 gives wet and 0, keeping the sides apart; width 0 gives half of wet to both, so left
    // and right carry the same tail.
    const float wet1 = _Settings.wet * (width / 2.0f + 0.5f);
    const float wet2 = _Settings.wet * ((1.0f - width) / 2.0f);
    // The input gain keeps six summed combs near unity.
    const float inputGain = 0.05f;
    const PcmClip dry = clip;
    const std::size_t frames = clip.Frames();
    const int passes = wrap ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        // When wrapping, the first pass only fills the delay lines with the clip's ending; the
        // second starts with that tail and writes the output.
        const bool keep = pass == passes - 1;
        for (std::size_t f = 0; f < frames; ++f) {
            float inL = dry.At(f, 0), inR = dry.At(f, 1);
            float input = (inL + inR) * inputGain;
            float outL = 0.0f, outR = 0.0f;
            for (std::size_t i = 0; i < combsL.size(); ++i) {
                outL += combsL[i].Process(input, feedback, damp);
                outR += combsR[i].Process(input, feedback, damp);
            }
            for (std::size_t i = 0; i < allL.size(); ++i) {
                outL = allL[i].Process(outL);
                outR = allR[i].Process(outR);
            }
            if (keep) {
                clip.At(f, 0) = inL + outL * wet1 + outR * wet2;
                clip.At(f, 1) = inR + outR * wet1 + outL * wet2;
            }
        }
    }
}

} // namespace Engine
