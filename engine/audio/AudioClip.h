#pragma once
// A named sound ready to be played: 16-bit PCM samples (synthesised or loaded) plus the name the
// sound service compares tracks by. Clips are shared (std::shared_ptr): the registry, the sound
// service's lists and the players all hold the same clip, and it lives as long as any of them.
// The audio back end keeps its own converted copy, made on first play and freed when the clip
// goes.
//
// A clip may be registered before its sound exists (CreatePending) and filled later from any
// thread (Fill), so start-up does not wait for synthesis. Until it is ready it plays nothing:
// a one-shot asked for meanwhile is dropped, never played late; a looping track asked for
// meanwhile starts once the clip is ready (see the back ends).
#include "engine/audio/PcmClip.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioClip {
public:
    static std::shared_ptr<AudioClip> Create(std::string name, const PcmClip& pcm);
    static std::shared_ptr<AudioClip> CreatePending(std::string name);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    const std::string& name() const { return m_Name; }
    // Unique for the run; the back end's key for its copy.
    std::uint64_t id() const { return m_Id; }

    // The sound: once ready, interleaved 16-bit samples of 1 or 2 channels, never changed again.
    bool IsReady() const { return m_Ready.load(std::memory_order_acquire); }
    const std::vector<std::int16_t>& samples() const { return m_Samples; }
    int channels() const { return m_Channels; }
    int sampleRate() const { return m_SampleRate; }
    double length() const; // seconds; 0 until ready
    // Gives a pending clip its sound (any thread, once); the floats are rounded to 16 bits.
    void Fill(const PcmClip& pcm);

private:
    explicit AudioClip(std::string name);

    std::string m_Name;
    std::uint64_t m_Id;
    std::vector<std::int16_t> m_Samples;
    int m_Channels = 0;
    int m_SampleRate = PcmClip::kDefaultSampleRate;
    std::atomic<bool> m_Ready{false};
};

} // namespace Engine
