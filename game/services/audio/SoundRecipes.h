#pragma once
// The game's sound effects, synthesised at start-up instead of loaded from files. Effects are
// named like the sound identifiers they serve ("ExploseGold", "MergeCompleted", ...), so the sound
// service registers Render(name, v) for each variant v under the identifier of the same name;
// the variants differ a little in pitch and detail, so the service's random pick among a list of
// clips keeps repeated effects from sounding mechanical.
//
// Every clip is stereo at 44100 Hz, deterministic (same name and variant, same samples), starts
// and ends in silence and peaks below full scale.
#include "engine/audio/PcmClip.h"

#include <string>
#include <string_view>
#include <vector>

class SoundRecipes {
public:
    static constexpr int kVariants = 3;

    // Effect names in the order of the sound identifiers, starting at identifier 1.
    static const std::vector<std::string>& Names();
    // An empty clip for a name that is not an effect.
    static Engine::PcmClip Render(std::string_view name, int variant = 0);
};
