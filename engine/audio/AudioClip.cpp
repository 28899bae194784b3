#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioBackend.h"

#include <utility>

namespace Engine {

namespace {
std::uint64_t NextId() {
    static std::uint64_t next = 0;
    return ++next;
}
} // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, PcmClip pcm) {
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(pcm)));
}

AudioClip::AudioClip(std::string name, PcmClip pcm)
    : m_Name(std::move(name)), m_Pcm(std::move(pcm)), m_Id(NextId()) {}

AudioClip::~AudioClip() {
    AudioBackend::Current().OnClipReleased(m_Id);
}

} // namespace Engine
