// One frame of N running value tweens (0 -> 1, quadratic ease-out, the value handed to a float
// through a setter) at N = 1k, 10k and 100k: ours stepped by the TweenManager against tweeny
// stepping N equivalent tweens. tweeny's way of handing a value to its user is an onStep
// callback, the like-for-like comparison; the third case reads tweeny's return value instead,
// the cheapest it can be used. The ratio ours / tweeny is the figure to watch (target: at most
// 1.0 at every N). The last case moves N transforms of scene objects (LocalMoveX), which checks
// every frame that each owner is still alive.
#include "bench/support/AllocationCounter.h"
#include "engine/anim/TweenManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <tweeny/tweeny.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Long enough that no tween ends while the benchmark runs.
constexpr float kSeconds = 1.0e6f;
constexpr int kMilliseconds = 1'000'000'000;

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1'000)->Arg(10'000)->Arg(100'000);
}

void BM_TweenManagerStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine::TweenManager tweens;
    std::vector<float> sink(static_cast<std::size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        float* out = &sink[static_cast<std::size_t>(i)];
        tweens.Float(0.0f, 1.0f, kSeconds, [out](float v) { *out = v; })->SetEase(Engine::Ease::OutQuad);
    }
    tweens.Step(kFrame, kFrame); // start every tween
    long long mallocs = 0;
    for (auto _ : state) {
        const BenchSupport::AllocationDelta delta;
        tweens.Step(kFrame, kFrame);
        mallocs += delta.Mallocs();
        benchmark::DoNotOptimize(sink.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["mallocs"] = static_cast<double>(mallocs);
    state.counters["bytes per tween"] = static_cast<double>(sizeof(Engine::Tween));
}
BENCHMARK(BM_TweenManagerStep)->Apply(Sizes);

void BM_TweenyStepWithCallback(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<float> sink(static_cast<std::size_t>(count), 0.0f);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        float* out = &sink[static_cast<std::size_t>(i)];
        tweens.push_back(tweeny::from(0.0f).to(1.0f).during(kMilliseconds).via(tweeny::easing::quadraticOut));
        tweens.back().onStep([out](float v) {
            *out = v;
            return false;
        });
    }
    for (auto _ : state) {
        for (auto& tween : tweens) {
            tween.step(16);
        }
        benchmark::DoNotOptimize(sink.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenyStepWithCallback)->Apply(Sizes);

void BM_TweenyStepReadingTheValue(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<float> sink(static_cast<std::size_t>(count), 0.0f);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        tweens.push_back(tweeny::from(0.0f).to(1.0f).during(kMilliseconds).via(tweeny::easing::quadraticOut));
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < tweens.size(); ++i) {
            sink[i] = tweens[i].step(16);
        }
        benchmark::DoNotOptimize(sink.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenyStepReadingTheValue)->Apply(Sizes);

void BM_TransformTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine::SceneManager::Reset();
    Engine::TweenManager tweens;
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* object = Engine::GameObject::Create("Mover");
        tweens.LocalMoveX(object->transform(), 1000.0f, kSeconds)->SetEase(Engine::Ease::OutQuad);
    }
    tweens.Step(kFrame, kFrame);
    for (auto _ : state) {
        tweens.Step(kFrame, kFrame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
    tweens.KillAll();
    Engine::SceneManager::Reset();
}
BENCHMARK(BM_TransformTweens)->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();
