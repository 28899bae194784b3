#pragma once
// A small stereo room: parallel damped comb filters into series all-pass filters per side (the
// Schroeder design), with slightly different lengths left and right for width. Enough to put pads
// and melodies into a soft space; not a hall simulator.
#include "engine/audio/PcmClip.h"

namespace Engine {

class Reverb {
public:
    struct Settings {
        float roomSize = 0.78f; // comb feedback, 0..0.97 (clamped): longer tail when higher
        float damping = 0.35f;  // 0..1: how fast the highs die in the tail
        float wet = 0.25f;      // level of the reverberation added to the dry sound
        float width = 1.0f;     // 0 mono tail .. 1 full stereo
    };

    explicit Reverb(const Settings& settings) : _Settings(settings) {}

    // Adds the reverberation into clip (made stereo if mono; length kept). With wrap the clip is a
    // loop: the tail of its end rings on into its start.
    void Process(PcmClip& clip, bool wrap = false) const;

private:
    Settings _Settings;
};

} // namespace Engine
