#pragma once
// A ping-pong delay: each repeat bounces to the other side and loses a little top end, which
// spreads short effects (twinkles, chimes) into a pleasant space without muddying them.
#include "engine/audio/PcmClip.h"

namespace Engine {

class Echo {
public:
    struct Settings {
        double delaySeconds = 0.18;
        float feedback = 0.35f; // 0..0.95, clamped
        float wet = 0.3f;       // level of the repeats added to the dry sound
        double dampingHz = 6000.0;
    };

    explicit Echo(const Settings& settings) : _Settings(settings) {}

    // Adds the repeats into clip (made stereo if it is mono; the clip keeps its length, so give it
    // room for the tail). With wrap the clip is treated as a loop: repeats running past the end
    // come back in at the start, so the loop stays seamless.
    void Process(PcmClip& clip, bool wrap = false) const;

private:
    Settings _Settings;
};

} // namespace Engine
