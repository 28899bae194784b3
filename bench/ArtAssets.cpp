// Start-up cost of the generated assets: the whole sprite catalogue (one thread and all threads),
// the sound effects and the background music.
#include "game/services/art/ArtCatalog.h"
#include "game/services/audio/MusicRecipe.h"
#include "game/services/audio/SoundRecipes.h"

#include <benchmark/benchmark.h>

static void BM_SpriteCatalogOneThread(benchmark::State& state) {
    for (auto _ : state) {
        // DoNotOptimize keeps the compiler from dropping the work because its result is otherwise
        // unused.
        benchmark::DoNotOptimize(ArtCatalog::RenderAll(1));
    }
}
// Wall time, as in the all-threads run below, so that the two figures compare directly.
BENCHMARK(BM_SpriteCatalogOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_SpriteCatalogAllThreads(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ArtCatalog::RenderAll(0));
    }
}
// By default the library reports the main thread's CPU time, which would leave out work done on
// other threads.
BENCHMARK(BM_SpriteCatalogAllThreads)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_SoundEffectsAllVariants(benchmark::State& state) {
    for (auto _ : state) {
        // One iteration renders each name in each variant, so the reported time is for the whole
        // set, not for one sound.
        for (const std::string& name : SoundRecipes::Names()) {
            for (int v = 0; v < SoundRecipes::kVariants; ++v) {
                benchmark::DoNotOptimize(SoundRecipes::Render(name, v));
            }
        }
    }
}
BENCHMARK(BM_SoundEffectsAllVariants)->Unit(benchmark::kMillisecond);

static void BM_BackgroundMusic(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(MusicRecipe::Background());
    }
}
BENCHMARK(BM_BackgroundMusic)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
