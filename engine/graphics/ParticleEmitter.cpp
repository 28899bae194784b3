/*
 * Simulates a fixed pool of particles and draws each living one as a rotated quad. Play and Emit
 * size the pool and call Spawn; Simulate ages and moves the particles, then emits new ones while
 * playing. The living occupy the first m_Count slots, an order that removal, spawning and drawing
 * all depend on.
 */
#include "engine/graphics/ParticleEmitter.h"

#include "engine/core/Random.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/WorldView.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// An empty or reversed range yields a and draws no random number, so such settings also change
// what later calls receive from a seeded sequence.
float Between(float a, float b) {
    return a < b ? Random::Range(a, b) : a;
}
} // namespace

// Living particles and playback state are not copied; the copy begins stopped with an empty pool.
ParticleEmitter::ParticleEmitter(const ParticleEmitter& other)
    : Renderer(other), m_Settings(other.m_Settings), m_Sprite(other.m_Sprite) {}

void ParticleEmitter::Awake() {
    if (m_Settings.playOnAwake)
        Play();
}

void ParticleEmitter::EnsurePool() {
    const auto capacity = static_cast<std::size_t>(std::max(0, m_Settings.maxParticles));
    if (m_Pool.size() == capacity)
        return;
    m_Pool.resize(capacity);
    m_Pool.shrink_to_fit();
    // Shrinking the pool discards the particles past the new end: with 80 alive and a new limit of
    // 50, the first 50 remain.
    m_Count = std::min(m_Count, static_cast<int>(capacity));
}

void ParticleEmitter::Play() {
    EnsurePool();
    m_Playing = true;
    m_CycleTime = 0.0f;
    m_EmitDebt = 0.0f;
    Spawn(m_Settings.burstCount);
}

void ParticleEmitter::Stop(bool clearParticles) {
    m_Playing = false;
    if (clearParticles)
        m_Count = 0;
}

void ParticleEmitter::Clear() {
    m_Count = 0;
}

void ParticleEmitter::Emit(int count) {
    EnsurePool();
    Spawn(count);
}

void ParticleEmitter::Spawn(int count) {
    const ParticleSettings& s = m_Settings;
    const int room = static_cast<int>(m_Pool.size()) - m_Count;
    count = std::min(count, room);
    if (count <= 0)
        return;
    Vector3 origin;
    if (s.space == ParticleSpace::World && gameObject() != nullptr)
        origin = transform()->position();
    for (int i = 0; i < count; ++i) {
        Particle& p = m_Pool[static_cast<std::size_t>(m_Count++)];
        // Spread is centred on direction: with 90 and a spread of 30, angles run from 75 to 105
        // degrees.
        const float angle = (s.direction + (Random::Value() - 0.5f) * s.spread) * kPi / 180.0f;
        const float speed = Between(s.speedMin, s.speedMax);
        p.position = origin + Vector3((Random::Value() * 2.0f - 1.0f) * s.emitRadius.x,
                                      (Random::Value() * 2.0f - 1.0f) * s.emitRadius.y, 0.0f);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.age = 0.0f;
        // The floor keeps lifetime above zero, since Draw divides by it.
        p.lifetime = std::max(0.01f, Between(s.lifetimeMin, s.lifetimeMax));
        p.size = Between(s.sizeMin, s.sizeMax);
        p.rotation = Between(s.rotationMin, s.rotationMax);
        p.angularVelocity = Between(s.angularVelocityMin, s.angularVelocityMax);
    }
}

void ParticleEmitter::Update() {
    Simulate(m_Settings.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleEmitter::Simulate(float dt) {
    if (dt <= 0.0f)
        return;
    const ParticleSettings& s = m_Settings;
    // Age and move; a dead particle takes the place of the last living one.
    const float dragFactor = std::max(0.0f, 1.0f - s.drag * dt);
    for (int i = 0; i < m_Count;) {
        Particle& p = m_Pool[static_cast<std::size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The slot now holds a particle not yet stepped, so i stays put and the loop handles
            // it next.
            p = m_Pool[static_cast<std::size_t>(--m_Count)];
            continue;
        }
        // Position uses the updated velocity. The drag factor is floored at 0, so a drag of 5 over
        // 0.3 s halts the particle instead of reversing it.
        p.velocity = (p.velocity + s.gravity * dt) * dragFactor;
        p.position.x += p.velocity.x * dt;
        p.position.y += p.velocity.y * dt;
        p.rotation += p.angularVelocity * dt;
        ++i;
    }
    // Checked after the movement loop, so living particles finish their lives once emission has
    // stopped.
    if (!m_Playing)
        return;
    m_CycleTime += dt;
    if (s.rateOverTime > 0.0f) {
        m_EmitDebt += s.rateOverTime * dt;
        // Spawns whole particles and carries the fraction: at 10 per second, a dt of 0.25 owes
        // 2.5, so 2 are emitted and 0.5 waits. Particles refused by a full pool are not owed
        // again.
        const int owed = static_cast<int>(m_EmitDebt);
        m_EmitDebt -= static_cast<float>(owed);
        Spawn(owed);
    }
    if (m_CycleTime >= s.duration) {
        if (s.looping) {
            // Keeps the overshoot so cycles do not drift. A step spanning several cycles still
            // gives one burst: 3.2 s at duration 1 leaves 0.2.
            m_CycleTime = std::fmod(m_CycleTime, std::max(0.001f, s.duration));
            Spawn(s.burstCount);
        } else {
            m_Playing = false;
        }
    }
}

void ParticleEmitter::Draw(WorldDrawContext& context) {
    if (m_Count == 0)
        return;
    const ParticleSettings& s = m_Settings;
    const Texture* texture =
        m_Sprite != nullptr && !m_Sprite->texture().empty() ? &m_Sprite->texture() : nullptr;
    // Local particles follow the emitter's frame; world ones only need the camera.
    Frame frame;
    const bool local = s.space == ParticleSpace::Local;
    if (local)
        frame = FrameOf(*transform());
    const float ppu = context.view.pixelsPerUnit();
    // Size sets the height, and the aspect widens it: a 64 by 32 sprite is drawn twice as wide as
    // it is high.
    const float aspect = m_Sprite != nullptr && m_Sprite->height() > 0
                             ? static_cast<float>(m_Sprite->width()) / static_cast<float>(m_Sprite->height())
                             : 1.0f;
    const Vector2 uvs[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (int i = 0; i < m_Count; ++i) {
        const Particle& p = m_Pool[static_cast<std::size_t>(i)];
        const float t = p.age / p.lifetime;
        const float size = p.size * (1.0f + (s.endSizeScale - 1.0f) * t);
        const Vector2 centre =
            context.view.ToTarget(local ? frame.At(p.position.x, p.position.y) : p.position);
        const float half = 0.5f * size * ppu;
        const float r = p.rotation * kPi / 180.0f;
        // Screen y points down, so a counter-clockwise turn in the world is clockwise here.
        const Vector2 ax{std::cos(r) * half * aspect, -std::sin(r) * half * aspect};
        const Vector2 ay{std::sin(r) * half, std::cos(r) * half};
        // Corner order matches uvs: unrotated, it runs top-left, top-right, bottom-right,
        // bottom-left.
        const Vector2 corners[4] = {centre - ax - ay, centre + ax - ay, centre + ax + ay, centre - ax + ay};
        context.list.AddQuad(texture, corners, uvs, Color32::From(s.startColor.Mix(s.endColor, t)));
    }
}

} // namespace Engine
