#pragma once
// A named sound ready to be played: PCM samples (synthesised at start-up or loaded) plus the
// name the sound service compares tracks by. Clips are shared (std::shared_ptr): the registry,
// the sound service's lists and the players all hold the same clip, and it lives as long as
// any of them. The audio back end keeps its own converted copy, made on first play and freed
// when the clip goes.
#include "engine/audio/PcmClip.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class AudioClip {
public:
    static std::shared_ptr<AudioClip> Create(std::string name, PcmClip pcm);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    const std::string& name() const { return m_Name; }
    const PcmClip& pcm() const { return m_Pcm; }
    double length() const { return m_Pcm.Duration(); } // seconds
    // Unique for the run; the back end's key for its copy.
    std::uint64_t id() const { return m_Id; }

private:
    AudioClip(std::string name, PcmClip pcm);

    std::string m_Name;
    PcmClip m_Pcm;
    std::uint64_t m_Id;
};

} // namespace Engine
