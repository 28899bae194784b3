// The engine's frame loop under a scene of many components: one Step (Start/Update/LateUpdate
// passes, frame systems, destruction check), the cost of components that do nothing each frame
// (the frame should only pay for the ones with an Update or LateUpdate), the search that static
// fronts use, and the copy-and-destroy churn of pooled objects. Allocations per frame are
// counted by bench/support (operator new of every form, and the C heap).
#include "engine/app/EngineLoop.h"
#include "bench/support/AllocationCounter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

class Spinner : public Engine::Component {
public:
    void Update() override {
        Engine::Transform* t = transform();
        t->SetLocalAngle(t->localAngle() + 90.0f * 0.016f);
    }
    void LateUpdate() override { ++m_Late; }

private:
    int m_Late = 0;
};

class Target : public Engine::Component {};

// A component with no per-frame work (a marker, a data holder, a widget drawn by the composer).
class Idle : public Engine::Component {
public:
    void Start() override { ++m_Started; }

private:
    int m_Started = 0;
};

void BuildScene(int objects) {
    Engine::SceneManager::Reset();
    for (int i = 0; i < objects; ++i) {
        Engine::GameObject* object = Engine::GameObject::Create("Item");
        object->AddComponent<Spinner>();
        Engine::GameObject::Create("Icon", &object->transform())->AddComponent<Spinner>();
    }
}

void BM_StepFrame(benchmark::State& state) {
    Engine::Time::UseVirtualClock(true);
    Engine::EngineLoop loop;
    BuildScene(static_cast<int>(state.range(0)));
    loop.Step(0.016f); // Start pass and warm-up
    long long allocations = 0;
    long long mallocs = 0;
    long frames = 0;
    for (auto _ : state) {
        const BenchSupport::AllocationDelta delta;
        loop.Step(0.016f);
        allocations += delta.News();
        mallocs += delta.Mallocs();
        ++frames;
    }
    state.counters["components"] = static_cast<double>(state.range(0) * 2);
    state.counters["allocs/frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["mallocs/frame"] =
        frames ? static_cast<double>(mallocs) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_StepFrame)->Arg(100)->Arg(1000)->Arg(5000);

// A frame of a scene of N idle components (started, active, enabled, no Update or LateUpdate)
// beside 100 spinning ones; "per idle component" is the frame time divided by N, an upper bound
// of what one idle component costs a frame (target: at most 1 ns).
void BM_IdleComponents(benchmark::State& state) {
    Engine::Time::UseVirtualClock(true);
    Engine::EngineLoop loop;
    BuildScene(50);
    const int idle = static_cast<int>(state.range(0));
    for (int i = 0; i < idle; i += 4) {
        Engine::GameObject* object = Engine::GameObject::Create("Idle");
        for (int k = 0; k < 4 && i + k < idle; ++k)
            object->AddComponent<Idle>();
    }
    loop.Step(0.016f); // Start pass
    loop.Step(0.016f);
    long long mallocs = 0;
    for (auto _ : state) {
        const BenchSupport::AllocationDelta delta;
        loop.Step(0.016f);
        mallocs += delta.Mallocs();
    }
    state.counters["idle"] = static_cast<double>(idle);
    state.counters["per idle component"] =
        benchmark::Counter(static_cast<double>(idle),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["mallocs/frame"] =
        state.iterations() > 0 ? static_cast<double>(mallocs) / static_cast<double>(state.iterations()) : 0.0;
    Engine::SceneManager::Reset();
}
BENCHMARK(BM_IdleComponents)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_FindObjectOfType(benchmark::State& state) {
    Engine::EngineLoop loop;
    BuildScene(static_cast<int>(state.range(0)));
    Engine::GameObject::Create("Manager")->AddComponent<Target>(); // the last root: worst case
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::SceneManager::FindObjectOfType<Target>());
    state.counters["objects"] = static_cast<double>(state.range(0) * 2 + 1);
}
BENCHMARK(BM_FindObjectOfType)->Arg(100)->Arg(1000);

void BM_InstantiateAndDestroy(benchmark::State& state) {
    Engine::EngineLoop loop;
    Engine::SceneManager::Reset();
    Engine::GameObject* original = Engine::GameObject::Create("Template");
    original->AddComponent<Spinner>();
    for (int i = 0; i < 4; ++i)
        Engine::GameObject::Create("Part", &original->transform())->AddComponent<Spinner>();
    original->SetActive(false);
    for (auto _ : state) {
        Engine::GameObject* copy = Engine::Object::Instantiate(*original);
        copy->SetActive(true);
        Engine::Object::Destroy(copy); // outside a frame: freed at once
    }
}
BENCHMARK(BM_InstantiateAndDestroy);

} // namespace

BENCHMARK_MAIN();
