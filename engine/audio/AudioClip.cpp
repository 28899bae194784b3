/*
 * Creates clips and publishes their sound once. Create is CreatePending followed at once by Fill,
 * and the destructor tells the back end in use at that moment to drop the clip's id.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioBackend.h"

#include <atomic>
#include <utility>

namespace Engine {

namespace {
std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed) + 1;
}
} // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, const PcmClip& pcm) {
    std::shared_ptr<AudioClip> clip = CreatePending(std::move(name));
    clip->Fill(pcm);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreatePending(std::string name) {
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name)));
}

AudioClip::AudioClip(std::string name) : m_Name(std::move(name)), m_Id(NextId()) {}

AudioClip::~AudioClip() {
    AudioBackend::Current().OnClipReleased(m_Id);
}

double AudioClip::length() const {
    if (!IsReady() || m_Channels == 0 || m_SampleRate == 0)
        return 0.0;
    // Samples are interleaved, so 88200 values in 2 channels at 44100 Hz are 44100 frames, or 1.0
    // second.
    return static_cast<double>(m_Samples.size() / static_cast<std::size_t>(m_Channels)) / m_SampleRate;
}

void AudioClip::Fill(const PcmClip& pcm) {
    if (IsReady())
        return;
    m_Samples = pcm.ToInt16();
    m_Channels = pcm.Channels();
    m_SampleRate = pcm.SampleRate();
    // Stored last: a thread that sees true through IsReady's acquire load also sees the samples,
    // channels and rate written above.
    m_Ready.store(true, std::memory_order_release);
}

} // namespace Engine
