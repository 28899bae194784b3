/*
 * Adds alternating left and right repeats to a clip by running it through two delay lines that
 * feed each other. The clip is made stereo first, then each frame reads the lines, writes them
 * back damped and mixes their old content over the dry sound.
 */
#include "engine/audio/Echo.h"

#include "engine/audio/OnePoleLowPass.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

PcmClip ToStereo(const PcmClip& clip) {
    if (clip.Channels() == 2) {
        return clip;
    }
    PcmClip stereo(2, clip.Frames(), clip.SampleRate());
    for (std::size_t f = 0; f < clip.Frames(); ++f) {
        stereo.At(f, 0) = stereo.At(f, 1) = clip.At(f, 0);
    }
    return stereo;
}

} // namespace

void Echo::Process(PcmClip& clip, bool wrap) const {
    if (clip.Empty()) {
        return;
    }
    clip = ToStereo(clip);
    const std::size_t frames = clip.Frames();
    // At least one frame, because pos is taken modulo delay; 0.25 s at 44100 Hz gives 11025
    // frames.
    const std::size_t delay =
        std::max<std::size_t>(1, static_cast<std::size_t>(_Settings.delaySeconds * clip.SampleRate()));
    const float feedback = std::clamp(_Settings.feedback, 0.0f, 0.95f);
    std::vector<float> lineL(delay, 0.0f), lineR(delay, 0.0f);
    OnePoleLowPass dampL(_Settings.dampingHz, clip.SampleRate()),
        dampR(_Settings.dampingHz, clip.SampleRate());
    const PcmClip dry = clip;
    // A loop is run through twice so that the line holds the end's repeats when the kept pass
    // starts at frame 0.
    const int passes = wrap ? 2 : 1;
    // The position, lines and filters carry over from the first pass to the second; resetting them
    // would lose the repeats that wrap round.
    std::size_t pos = 0;
    for (int pass = 0; pass < passes; ++pass) {
        const bool keep = pass == passes - 1;
        for (std::size_t f = 0; f < frames; ++f) {
            // Read before the slot is overwritten: it holds what was written delay frames ago.
            float outL = lineL[pos], outR = lineR[pos];
            float inL = dry.At(f, 0), inR = dry.At(f, 1);
            // Cross-feeding the lines makes each repeat change sides.
            lineL[pos] = dampL.Process(0.5f * (inL + inR) * 0.7f + outR * feedback);
            // The input enters on the left only. Before damping, a 1.0 on both sides stores 0.7
            // left, and with feedback 0.35 it returns as 0.245 right one delay later.
            lineR[pos] = dampR.Process(outL * feedback);
            if (keep) {
                clip.At(f, 0) = inL + _Settings.wet * outL;
                clip.At(f, 1) = inR + _Settings.wet * outR;
            }
            pos = (pos + 1) % delay;
        }
    }
}

} // namespace Engine
