#pragma once
// The game's clips by name, filled at start-up with the synthesised effects and music.
// Registering a name again replaces the clip under it (players of the old clip keep it until
// they let it go).
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class AudioClips {
public:
    static std::shared_ptr<AudioClip> Register(std::string name, PcmClip pcm);
    // A clip whose sound comes later (AudioClip::Fill), so start-up does not wait for it.
    static std::shared_ptr<AudioClip> RegisterPending(std::string name);
    // nullptr for a name never registered.
    static std::shared_ptr<AudioClip> Get(std::string_view name);
    static int Count();
    static void Clear();
};

} // namespace Engine
