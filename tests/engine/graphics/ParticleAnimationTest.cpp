// Particles come from a fixed pool that never grows, live their lifetime and fall with
// gravity; frame animations step at their rate, loop or end once.
#include "tests/engine/ui/UIFixture.h"

#include "engine/core/Random.h"
#include "engine/graphics/FrameAnimation.h"
#include "engine/graphics/FrameComposer.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/input/Camera.h"
#include "engine/ui/UIImage.h"

namespace {

using namespace Engine;

class ParticleAnimationTest : public UIFixture {};

// The pool is asked for far more than it holds. The rate alone would keep 500 x 0.5 = 250
// particles alive, five times the 50 places, and every frame asks for 20 more on top.
TEST_F(ParticleAnimationTest, PoolNeverGrowsWhateverIsEmitted) {
    Random::Seed(7);
    ParticleSettings settings;
    settings.maxParticles = 50;
    settings.burstCount = 30;
    settings.rateOverTime = 500.0f;
    settings.looping = true;
    // Equal bounds leave the random choice one value, so the lifetime is exactly half a second.
    settings.lifetimeMin = settings.lifetimeMax = 0.5f;
    auto* emitter = GameObject::Create("Sparks")->AddComponent<ParticleEmitter>(settings);
    ASSERT_TRUE(emitter->isPlaying()) << "plays on awake";
    const int capacity = emitter->poolCapacity();
    EXPECT_EQ(capacity, 50);
    for (int i = 0; i < 300; ++i) {
        emitter->Emit(20);
        Step();
        ASSERT_LE(emitter->particleCount(), 50) << "never more particles than the pool holds";
    }
    EXPECT_EQ(emitter->poolCapacity(), capacity) << "the pool was never reallocated";
}

TEST_F(ParticleAnimationTest, BurstLivesItsLifetimeAndFalls) {
    Random::Seed(3);
    ParticleSettings settings;
    settings.burstCount = 10;
    settings.duration = 0.5f;
    settings.lifetimeMin = settings.lifetimeMax = 0.5f;
    settings.speedMin = settings.speedMax = 0.0f;
    settings.gravity = {0.0f, -10.0f};
    // This emitter belongs to no game object, so nothing plays or steps it; the test calls Play()
    // and Simulate() itself and decides exactly how much time passes.
    ParticleEmitter emitter(settings);
    emitter.Play();
    EXPECT_EQ(emitter.particleCount(), 10) << "the burst comes at once";
    emitter.Simulate(0.25f);
    EXPECT_EQ(emitter.particleCount(), 10) << "alive halfway through their life";
    // The total is now 0.25 + 0.3 = 0.55 s, past both the lifetime and the duration of 0.5 s, so
    // particles and playback end in the same call.
    emitter.Simulate(0.3f);
    EXPECT_EQ(emitter.particleCount(), 0) << "gone after their lifetime";
    EXPECT_FALSE(emitter.isPlaying()) << "a one-shot effect stops after its duration";
    EXPECT_FALSE(emitter.isAlive());
}

TEST_F(ParticleAnimationTest, ParticlesAreDrawnAsQuadsThroughTheCamera) {
    Random::Seed(5);
    GameObject::Create("Camera")->AddComponent<Camera>(5.0f);
    ParticleSettings settings;
    settings.burstCount = 12;
    settings.playOnAwake = true;
    // No Step() follows, so the burst has to be in the pool as soon as the component is added, or
    // the frame below would have nothing to draw.
    GameObject::Create("Fx")->AddComponent<ParticleEmitter>(settings);
    FrameComposer composer;
    DrawList list;
    composer.Compose(list, 720, 1280);
    EXPECT_EQ(list.drawnCount(), 12) << "one quad per living particle";
    EXPECT_EQ(list.batches().size(), 1u) << "all of one emitter in one batch";
}

TEST_F(ParticleAnimationTest, FrameAnimationStepsAtItsRateOnTheSpriteHolder) {
    std::vector<const Sprite*> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(Sprites::Register("fx_" + std::to_string(i), Image(2, 2)));
    GameObject* object = GameObject::Create("Coin");
    auto* renderer = object->AddComponent<SpriteRenderer>();
    // The renderer is added first, so it is already there to take frame 0 when the animation
    // arrives.
    auto* animation = object->AddComponent<FrameAnimation>(frames, 10.0f, false);
    int completions = 0;
    animation->onComplete += [&completions] { ++completions; };
    EXPECT_EQ(renderer->sprite(), frames[0]) << "the first frame shows at once";
    // 0.25 s at 10 per second is 2.5 frames: index 2 shows and half a frame of time is left over.
    animation->Advance(0.25f);
    EXPECT_EQ(renderer->sprite(), frames[2]) << "two frames in 0.25 s at 10 per second";
    // Together with the earlier call this makes 4.5 frames, beyond the last index 3. Without
    // looping the animation holds there and reports its end.
    animation->Advance(0.2f);
    EXPECT_EQ(renderer->sprite(), frames[3]) << "stops on the last frame";
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(completions, 1);
    animation->Advance(1.0f);
    EXPECT_EQ(completions, 1) << "told once";

    animation->SetLoop(true);
    // Play() has to start over from frame 0. The 4.5 frames that follow then reach index 4, which
    // wraps to 0; going on from index 3 would wrap to 3 instead.
    animation->Play();
    animation->Advance(0.45f);
    EXPECT_EQ(renderer->sprite(), frames[0]) << "looping wraps round to the first frame";
    EXPECT_TRUE(animation->isPlaying());
}

TEST_F(ParticleAnimationTest, FrameAnimationDrivesAUIImageToo) {
    Canvas* canvas = MakeCanvas();
    GameObject* object = MakeImage("Spinner", canvas->transform(), {100, 100}, {50, 50});
    std::vector<const Sprite*> frames{Sprites::Register("s0", Image(2, 2)),
                                      Sprites::Register("s1", Image(2, 2))};
    object->AddComponent<FrameAnimation>(frames, 30.0f, true);
    EXPECT_EQ(object->GetComponent<UIImage>()->sprite(), frames[0]);
    // Three steps make 0.05 s, or 1.5 frames at this rate, which gives index 1 and no wrap yet.
    Step(3);
    EXPECT_EQ(object->GetComponent<UIImage>()->sprite(), frames[1]) << "0.05 s at 30 frames per second";
}

} // namespace
