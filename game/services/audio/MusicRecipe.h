#pragma once
// The background music: an upbeat, casual loop in C major at 120 beats per minute, sixteen bars
// (32 s) of drums, bass, pad, electric-piano arpeggios and a lead melody, synthesised at
// start-up. The loop is seamless: notes and echoes that ring past the last bar are folded into
// the first, so playing it on repeat has no click or gap. Named like the music identifier it
// serves ("Background").
#include "engine/audio/PcmClip.h"

class MusicRecipe {
public:
    static constexpr double kBeatsPerMinute = 120.0;
    static constexpr int kBars = 16;
    static constexpr int kBeatsPerBar = 4;

    // Loop length in frames at 44100 Hz.
    static std::size_t LoopFrames();
    // Stereo, 44100 Hz, exactly LoopFrames() long, peak just under full scale.
    static Engine::PcmClip Background();
};
