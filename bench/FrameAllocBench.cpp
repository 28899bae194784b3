// Heap allocations of a steady game frame: a scene of 1,000 objects with a component each,
// 1,000 running tweens (laps around a closed path, yoyo scales, value fades, and chains that
// start a new tween from every completion, shakes among them), 100 timed sequences (waits,
// wait-until, an inner sequence per round) and repeating and re-armed delayed invocations.
// Global operator new is replaced by a counting one; the counter allocs_per_frame is the number
// of allocations per frame after warm-up (target: 0). The scene without the timed services is
// measured alongside as the baseline.
#include "engine/anim/TimedSystems.h"
#include "bench/support/AllocationCounter.h"
#include "engine/app/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/sequence/Sequence.h"
#include "engine/time/Time.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

constexpr int kObjects = 1000;
constexpr int kSequences = 100;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 600;

const Engine::Vector3 kTrack[] = {{-4, -2, 0}, {0, -3, 0}, {4, -2, 0}, {5, 0, 0},
                                  {4, 2, 0},   {0, 3, 0},  {-4, 2, 0}, {-5, 0, 0}};

class Item : public Engine::Component {
public:
    float glow = 0.0f;
    int laps = 0;
    int rounds = 0;
    void Update() override { transform()->SetLocalAngle(transform()->localAngle() + 0.5f); }
};

// A move that starts its successor when it completes: a tween start in every few frames.
void StartChain(Engine::TweenManager& tweens, Engine::Transform& transform, bool up) {
    tweens.LocalMoveY(transform, up ? 1.0f : 0.0f, 0.25f)
        ->SetEase(Engine::Ease::InOutSine)
        ->OnComplete([&tweens, &transform, up] { StartChain(tweens, transform, !up); });
}

void StartShakes(Engine::TweenManager& tweens, Engine::Transform& transform) {
    tweens.ShakeScale(transform, 0.3f, 0.2f, 10, 90.0f, true)->OnComplete([&tweens, &transform] {
        StartShakes(tweens, transform);
    });
}

Engine::Sequence Round(Item& item) {
    ++item.rounds;
    co_await Engine::NextFrame();
}

Engine::Sequence Countdown(Item& item) {
    for (;;) {
        co_await Engine::Wait(0.25);
        co_await Round(item);
        co_await Engine::WaitUntil([&item] { return item.rounds % 2 == 0 || item.laps >= 0; });
    }
}

void BuildScene(Engine::TimedSystems* systems) {
    Engine::SceneManager::Reset();
    for (int i = 0; i < kObjects; ++i) {
        Engine::GameObject* object = Engine::GameObject::Create("Item");
        Item* item = object->AddComponent<Item>();
        if (systems == nullptr) {
            continue;
        }
        Engine::TweenManager& tweens = systems->Tweens();
        Engine::Transform& t = object->transform();
        switch (i % 5) {
        case 0: { // racers: endless laps with a payout per lap
            Engine::PathOptions options;
            options.resolution = 20;
            options.orientToPath = true;
            Engine::Tween* lap = tweens.LocalPath(t, kTrack, 4.0f, options)
                                     ->SetEase(Engine::Ease::Linear)
                                     ->SetLoops(-1)
                                     ->OnStepComplete([item] { ++item->laps; });
            lap->GotoWaypoint(i % 8, true);
            break;
        }
        case 1: // breathing icons
            tweens.Scale(t, 1.2f, 0.5f)->SetEase(Engine::Ease::OutBack)->SetLoops(-1, Engine::LoopType::Yoyo);
            break;
        case 2: // glowing values
            tweens.Float(0.0f, 1.0f, 0.7f, [item](float v) { item->glow = v; })
                ->SetLoops(-1, Engine::LoopType::Yoyo);
            break;
        case 3:
            StartChain(tweens, t, true);
            break;
        default:
            StartShakes(tweens, t);
            break;
        }
        if (i < kSequences) {
            systems->Sequences().Start(item, Countdown(*item));
        }
        if (i % 20 == 0) {
            systems->Invokes().InvokeRepeating(
                item, [item] { ++item->rounds; }, 0.1f, 0.5f);
        }
    }
}

void RunFrames(benchmark::State& state, Engine::TimedSystems* systems) {
    Engine::Time::UseVirtualClock(true);
    Engine::EngineLoop loop;
    BuildScene(systems);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        loop.Step(kFrame);
    }
    const BenchSupport::AllocationDelta delta;
    for (auto _ : state) {
        loop.Step(kFrame);
    }
    const long long allocations = delta.News();
    const long long mallocs = delta.Mallocs();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["mallocs_per_frame"] =
        benchmark::Counter(static_cast<double>(mallocs), benchmark::Counter::kAvgIterations);
    if (systems != nullptr) {
        state.counters["tweens"] = static_cast<double>(systems->Tweens().ActiveCount());
        state.counters["sequences"] = static_cast<double>(systems->Sequences().RunningCount());
    }
    Engine::SceneManager::Reset();
}

// A small helper object of the services' own: invocations that re-arm themselves each time.
void ArmOneShots(Engine::TimedSystems& systems) {
    static int owner = 0;
    for (int i = 0; i < 20; ++i) {
        struct Rearm {
            Engine::InvokeScheduler* invokes;
            void operator()() const { invokes->Invoke(&owner, *this, 0.2f); }
        };
        systems.Invokes().Invoke(&owner, Rearm{&systems.Invokes()}, 0.05f * static_cast<float>(i));
    }
}

void BM_SceneFrameBaseline(benchmark::State& state) {
    RunFrames(state, nullptr);
}
BENCHMARK(BM_SceneFrameBaseline)->Unit(benchmark::kMicrosecond);

void BM_SceneFrameWithTweensSequencesInvokes(benchmark::State& state) {
    Engine::TimedSystems systems;
    ArmOneShots(systems);
    RunFrames(state, &systems);
}
BENCHMARK(BM_SceneFrameWithTweensSequencesInvokes)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
