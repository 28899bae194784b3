// One frame of 10,000 running value tweens (0 -> 1, quadratic ease-out, the value written to a
// float through a setter): ours stepped by the TweenManager against tweeny stepping 10,000
// equivalent tweens. tweeny's way of handing a value to its user is an onStep callback; the
// third case reads tweeny's return value instead, the cheapest it can be used. The ratio
// ours / tweeny is the figure to watch (target: at most 1.0).
#include "engine/anim/TweenManager.h"

#include <tweeny/tweeny.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kTweens = 10'000;
constexpr float kFrame = 1.0f / 60.0f;
// Long enough that no tween ends while the benchmark runs.
constexpr float kSeconds = 1.0e6f;
constexpr int kMilliseconds = 1'000'000'000;

void BM_TweenManagerStep(benchmark::State& state) {
    Engine::TweenManager tweens;
    std::vector<float> sink(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* out = &sink[static_cast<std::size_t>(i)];
        tweens.Float(0.0f, 1.0f, kSeconds, [out](float v) { *out = v; })->SetEase(Engine::Ease::OutQuad);
    }
    tweens.Step(kFrame, kFrame); // start every tween
    for (auto _ : state) {
        tweens.Step(kFrame, kFrame);
        benchmark::DoNotOptimize(sink.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenManagerStep);

void BM_TweenyStepWithCallback(benchmark::State& state) {
    std::vector<float> sink(kTweens, 0.0f);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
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
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenyStepWithCallback);

void BM_TweenyStepReadingTheValue(benchmark::State& state) {
    std::vector<float> sink(kTweens, 0.0f);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        tweens.push_back(tweeny::from(0.0f).to(1.0f).during(kMilliseconds).via(tweeny::easing::quadraticOut));
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < tweens.size(); ++i) {
            sink[i] = tweens[i].step(16);
        }
        benchmark::DoNotOptimize(sink.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenyStepReadingTheValue);

} // namespace

BENCHMARK_MAIN();
