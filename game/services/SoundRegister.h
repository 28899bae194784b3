#pragma once
// Fills the sound service's clip lists from the scene: while the component is active its clips
// are registered (effects first, then music, each in list order); when it becomes inactive with
// IsAutomaticClear set they are removed again, otherwise they stay. Activating it again without
// a clear registers its clips once more, so they are drawn more often. Nothing happens while the
// loaded scenes hold no sound service.
#include "engine/scene/Component.h"
#include "game/services/MusicProperties.h"
#include "game/services/SoundProperties.h"

#include <vector>

class SoundRegister : public Engine::Component {
public:
    SoundRegister() = default;
    SoundRegister(const SoundRegister&) = default;

    // Scene data.
    std::vector<SoundProperties> soundItems;
    std::vector<MusicProperties> musicItems;
    bool IsAutomaticClear = false;

    // Removes this component's clips from the service (effects, then music).
    void Clear();

    void OnEnable() override;
    void OnDisable() override;
};
