#pragma once
// A simple particle effect in the world: sparks of a merge, coins bursting from a box, exhaust
// puffs. Particles leave the emitter in a cone, fall with gravity, turn, change size and colour
// over their life and disappear at its end.
//
// Emission: a burst of burstCount particles when the effect starts (Play) and at every loop,
// plus rateOverTime particles per second while playing; Emit(n) adds n at once. With looping
// off the effect stops emitting after duration seconds and ends by itself once the last
// particle dies (isAlive()).
//
// Memory: the pool of maxParticles particles is allocated once (when the effect first plays or
// the limit changes); emission beyond the limit is dropped, never grown, and stepping or drawing
// allocates nothing. Randomness comes from Engine::Random, so seeded runs repeat exactly.
//
// Space: World leaves emitted particles where they are when the emitter moves; Local moves
// them with it. Times are scaled game time unless useUnscaledTime.
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/graphics/Renderer.h"
#include "engine/render/Color.h"

#include <vector>

namespace Engine {

class Sprite;

enum class ParticleSpace { World, Local };

struct ParticleSettings {
    // Emission
    float duration = 1.0f; // seconds of one cycle
    bool looping = false;
    bool playOnAwake = true;
    int burstCount = 20;       // at the start of every cycle
    float rateOverTime = 0.0f; // per second, continuous
    int maxParticles = 100;

    // Each particle
    float lifetimeMin = 0.6f, lifetimeMax = 1.0f;                    // seconds
    float speedMin = 2.0f, speedMax = 4.0f;                          // world units per second
    float direction = 90.0f;                                         // degrees, counter-clockwise from +x
    float spread = 360.0f;                                           // full cone angle in degrees
    float sizeMin = 0.2f, sizeMax = 0.35f;                           // world units at birth
    float endSizeScale = 0.2f;                                       // size at death / size at birth
    float rotationMin = 0.0f, rotationMax = 360.0f;                  // degrees at birth
    float angularVelocityMin = -180.0f, angularVelocityMax = 180.0f; // degrees per second
    Vector2 gravity{0.0f, -6.0f};                                    // world units per second squared
    float drag = 0.0f;                                               // velocity lost per second (fraction)
    Vector2 emitRadius{0.0f, 0.0f}; // birth offset up to this far on each axis
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};

    ParticleSpace space = ParticleSpace::World;
    bool useUnscaledTime = false;
};

class ParticleEmitter : public Renderer {
public:
    ParticleEmitter() = default;
    explicit ParticleEmitter(const ParticleSettings& settings) : m_Settings(settings) {}
    ParticleEmitter(const ParticleEmitter& other);

    // Settings (a new maxParticles takes effect at the next Play or Emit).
    ParticleSettings& settings() { return m_Settings; }
    const ParticleSettings& settings() const { return m_Settings; }
    const Sprite* sprite() const { return m_Sprite; }
    void SetSprite(const Sprite* sprite) { m_Sprite = sprite; } // nullptr: plain squares

    // Control.
    void Play();                            // restarts the cycle, with its burst
    void Stop(bool clearParticles = false); // stops emitting; living particles finish unless cleared
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return m_Playing; }
    bool isAlive() const { return m_Playing || m_Count > 0; }
    int particleCount() const { return m_Count; }
    int poolCapacity() const { return static_cast<int>(m_Pool.capacity()); }

    // Steps the effect (Update calls it with the frame's time).
    void Simulate(float deltaTime);

    // Component hooks.
    void Awake() override;
    void Update() override;
    void Draw(WorldDrawContext& context) override;

private:
    struct Particle {
        Vector3 position; // world or local, after settings.space
        Vector2 velocity;
        float age;
        float lifetime;
        float size;
        float rotation;
        float angularVelocity;
    };

    void EnsurePool();
    void Spawn(int count);

    ParticleSettings m_Settings;
    const Sprite* m_Sprite = nullptr;
    std::vector<Particle> m_Pool; // the first m_Count are alive
    int m_Count = 0;
    bool m_Playing = false;
    float m_CycleTime = 0.0f;
    float m_EmitDebt = 0.0f; // fractional particles owed by the continuous rate
};

} // namespace Engine
