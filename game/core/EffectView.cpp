/*
 * Starts a particle effect and counts the starts, looking its sprite up by name at play time and
 * trying again on later starts while none is set.
 */
#include "game/core/EffectView.h"

#include "engine/graphics/Sprites.h"

EffectView::EffectView(std::string_view spriteName, const Engine::ParticleSettings& settings)
    : ParticleEmitter(settings), m_SpriteName(spriteName) {}

void EffectView::Play() {
    if (sprite() == nullptr && !m_SpriteName.empty())
        SetSprite(Engine::Sprites::Get(m_SpriteName));
    ++m_Plays;
    ParticleEmitter::Play();
}

void EffectView::OnEnable() {
    if (playOnEnable)
        Play();
}
