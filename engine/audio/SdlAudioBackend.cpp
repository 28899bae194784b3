/*
 * Plays clips through SDL2_mixer, converting a clip to a chunk on first use and caching it by clip
 * id. Play starts a ready clip at once and queues a looping one that is not ready; Update later
 * starts it and records in m_Started which channel voice its waiting id became. ChannelOf follows
 * that record and rejects ids whose channel has since been given to another play, so Stop,
 * SetVolume and IsPlaying can be called with old ids.
 */
#include "engine/audio/SdlAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/log/Debug.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// A 16-bit PCM WAV image of the clip, for the mixer to convert to the device's format.
std::vector<std::uint8_t> WavImage(const AudioClip& clip) {
    const std::vector<std::int16_t>& samples = clip.samples();
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto channels = static_cast<std::uint16_t>(clip.channels());
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate());
    std::vector<std::uint8_t> out;
    // 44 is the size of the header written below, so the vector is not reallocated while it fills.
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    PutU32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, channels);
    PutU32(out, rate);
    PutU32(out, rate * channels * 2);
    PutU16(out, static_cast<std::uint16_t>(channels * 2));
    PutU16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutU32(out, dataBytes);
    for (std::int16_t s : samples)
        PutU16(out, static_cast<std::uint16_t>(s));
    return out;
}

int MixVolume(float volume) {
    // The mixer's full volume is 128, so 0.5 becomes 64.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

VoiceId MakeVoice(int channel, std::uint32_t play) {
    // The low byte holds the channel plus one, which keeps a valid id from being 0; the play count
    // sits above it. Channel 3 on its second play gives 2 * 256 + 4 = 516.
    return (static_cast<VoiceId>(play) << 8) | static_cast<VoiceId>(channel + 1);
}

} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error) {
    auto fail = [error](const char* what) -> std::unique_ptr<SdlAudioBackend> {
        if (error != nullptr)
            *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail("audio subsystem");
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // No backend exists yet whose destructor would undo the subsystem's start.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail("audio device");
    }
    Mix_AllocateChannels(kChannels);
    // The mixer skips reserved channels when it is asked to pick a free one itself.
    Mix_ReserveChannels(kLoopChannels);
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->m_ChannelClip.assign(kChannels, 0);
    backend->m_ChannelPlay.assign(kChannels, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // The order matters: channels stop before the chunks they read are freed, and the chunks go
    // before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& entry : m_Chunks)
        Mix_FreeChunk(entry.second);
    m_Chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
    if (auto found = m_Chunks.find(clip.id()); found != m_Chunks.end())
        return found->second;
    if (!clip.IsReady() || clip.samples().empty())
        return nullptr;
    const std::vector<std::uint8_t> wav = WavImage(clip);
    // The stream reads from wav without copying it, so wav must outlive the load. The 1 passed to
    // the loader makes it close the stream.
    SDL_RWops* stream = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    Mix_Chunk* chunk = stream != nullptr ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (chunk == nullptr) {
        Debug::LogWarning("audio: clip " + clip.name() + " cannot be played: " + Mix_GetError());
        return nullptr;
    }
    m_Chunks.emplace(clip.id(), chunk);
    return chunk;
}

VoiceId SdlAudioBackend::Play(const AudioClip& clip, bool loop, float volume) {
    if (!clip.IsReady()) {
        if (!loop)
            return 0; // an effect is dropped: it would only ever be heard too late
        // A track waits for its sound under a voice of its own and starts in Update.
        m_Waiting.push_back({&clip, clip.id(), volume, ++m_NextWaiting});
        // The top bit marks a waiting id. Channel voices use at most 40 bits, 32 for the play
        // count and 8 for the channel, so the two kinds cannot collide.
        return kWaitingVoice | m_NextWaiting;
    }
    return Start(clip, loop, volume);
}

VoiceId SdlAudioBackend::Start(const AudioClip& clip, bool loop, float volume) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (chunk == nullptr)
        return 0;
    // -1 asks the mixer for any free unreserved channel. A loop also falls back to this when all
    // the loop channels are busy.
    int channel = -1;
    if (loop)
        for (int c = 0; c < kLoopChannels; ++c)
            if (!Mix_Playing(c)) {
                channel = c;
                break;
            }
    // Volume first, so the first samples are already at the right level.
    if (channel >= 0)
        Mix_Volume(channel, MixVolume(volume));
    channel = Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels)
        return 0;
    // Needed when the mixer picked the channel, which was not known before the play began.
    Mix_Volume(channel, MixVolume(volume));
    // A sound started during a pause is held at once and goes on with the others when SetPaused
    // resumes all channels.
    if (m_Paused)
        Mix_Pause(channel);
    m_ChannelClip[static_cast<std::size_t>(channel)] = clip.id();
    // Raising the count retires every earlier id of this channel.
    const std::uint32_t play = ++m_ChannelPlay[static_cast<std::size_t>(channel)];
    return MakeVoice(channel, play);
}

void SdlAudioBackend::Update() {
    // The index moves only past tracks still waiting, because erasing one shifts the next into its
    // place.
    for (std::size_t i = 0; i < m_Waiting.size();) {
        Waiting& waiting = m_Waiting[i];
        if (!waiting.clip->IsReady()) {
            ++i;
            continue;
        }
        const VoiceId started = Start(*waiting.clip, true, waiting.volume);
        // Recorded even when Start returns 0, so a track that could not start counts as ended and
        // is not tried again. This must come before the erase, which invalidates the waiting
        // reference.
        m_Started.push_back({kWaitingVoice | waiting.ticket, started});
        m_Waiting.erase(m_Waiting.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

VoiceId SdlAudioBackend::Resolve(VoiceId voice) const {
    if ((voice & kWaitingVoice) == 0)
        return voice;
    for (const auto& [waiting, started] : m_Started)
        if (waiting == voice)
            return started;
    // Reached while the track is still queued, or when it was removed before starting.
    return 0;
}

SdlAudioBackend::Waiting* SdlAudioBackend::FindWaiting(VoiceId voice) {
    for (Waiting& waiting : m_Waiting)
        if ((kWaitingVoice | waiting.ticket) == voice)
            return &waiting;
    return nullptr;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    voice = Resolve(voice);
    if (voice == 0)
        return -1;
    // Reverses MakeVoice: 516 gives channel 3, and the count 2 must match the channel's latest
    // play.
    const int channel = static_cast<int>(voice & 0xFF) - 1;
    if (channel < 0 || channel >= kChannels)
        return -1;
    if (m_ChannelPlay[static_cast<std::size_t>(channel)] != static_cast<std::uint32_t>(voice >> 8))
        return -1;
    return channel;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    // Handles both states of a track: a queued one is removed and will not start, while one that
    // already started is found through ChannelOf and halted.
    std::erase_if(m_Waiting, [voice](const Waiting& w) { return (kWaitingVoice | w.ticket) == voice; });
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_HaltChannel(channel);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Waiting* waiting = FindWaiting(voice)) {
        // Kept as given; MixVolume clamps it when the track starts.
        waiting->volume = volume;
        return;
    }
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_Volume(channel, MixVolume(volume));
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    for (const Waiting& waiting : m_Waiting)
        if ((kWaitingVoice | waiting.ticket) == voice)
            return true; // a track waiting for its sound counts as playing
    const int channel = ChannelOf(voice);
    // A matching play count only shows that the channel was not reused, so the mixer is asked
    // whether the sound is still running.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioBackend::SetPaused(bool paused) {
    if (paused == m_Paused)
        return;
    m_Paused = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

void SdlAudioBackend::OnClipReleased(std::uint64_t clipId) {
    // Comes before the chunk lookup, since a clip that was not ready may have no chunk and the
    // early return would leave a queued pointer to a released clip.
    std::erase_if(m_Waiting, [clipId](const Waiting& w) { return w.clipId == clipId; });
    auto found = m_Chunks.find(clipId);
    if (found == m_Chunks.end())
        return;
    // The mixer must not read the samples after they are freed: halt the channels first.
    for (int c = 0; c < kChannels; ++c)
        if (m_ChannelClip[static_cast<std::size_t>(c)] == clipId) {
            Mix_HaltChannel(c);
            m_ChannelClip[static_cast<std::size_t>(c)] = 0;
        }
    Mix_FreeChunk(found->second);
    m_Chunks.erase(found);
}

} // namespace Engine
