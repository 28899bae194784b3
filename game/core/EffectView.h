#pragma once
// A particle effect of the board: the speed-up trail of a racer, the burst at the finish, the
// firework of a merge. It is started from the beginning (also when it already runs), stopped,
// and given a start colour; its particles use the named sprite of the registry (plain squares
// while none of that name is registered). An effect on a pooled object can start each time the
// object is shown (playOnEnable). plays() counts every start, so that a caller can tell a
// restart happened.
#include "engine/graphics/ParticleEmitter.h"

#include <string>
#include <string_view>

class EffectView : public Engine::ParticleEmitter {
public:
    EffectView() = default;
    explicit EffectView(std::string_view spriteName, const Engine::ParticleSettings& settings = {});
    EffectView(const EffectView& other) = default;

    // Control.
    void Play();
    int plays() const { return m_Plays; }
    bool playOnEnable = false;

    // Look.
    const std::string& spriteName() const { return m_SpriteName; }
    const Engine::Color& startColor() const { return settings().startColor; }
    void SetStartColor(const Engine::Color& color) { settings().startColor = color; }

    void OnEnable() override;

private:
    std::string m_SpriteName;
    int m_Plays = 0;
};
