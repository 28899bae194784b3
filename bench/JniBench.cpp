// One JNI round trip of the SDK roles against a running VM: "getChannelID" (no arguments, int
// result) and "loadAd" (int, the ad strategy's slot JSON of 173 bytes with Chinese text, int;
// void), through the phone build's role objects as the game calls them, and the bare engine
// interface call for comparison. Global operator new is replaced by a counting one;
// allocs_per_call is the number of C++ heap allocations per call (the VM's own memory is not
// counted; it does not use operator new). The plug-in object is a near-empty Java class, so the
// crossing is measured, not the plug-in.
#include "engine/java/JavaInterop.h"
#include "bench/support/AllocationCounter.h"
#include "engine/java/jni/EmbeddedJvm.h"
#include "engine/java/jni/JniInterop.h"
#include "framework/sdk/AndroidAdSDK.h"
#include "framework/sdk/AndroidChannelSDK.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

using Kestrel::Framework::SDK::AndroidAdSDK;
using Kestrel::Framework::SDK::AndroidChannelSDK;
using Kestrel::Framework::SDK::AnySDKDefine;

// The VM, the interop and the near-empty plug-in object, made once for every benchmark.
struct Bridge {
    std::shared_ptr<Engine::JniInterop> java;
    Engine::JavaObject plugin;

    static Bridge& Get() {
        static Bridge bridge = [] {
            Bridge b;
            JavaVM* vm = Engine::EmbeddedJvm::Start({{MR_JAVA_CLASS_PATH}, {"-Xmx128m", "-XX:+UseSerialGC"}});
            b.java = std::make_shared<Engine::JniInterop>(vm, Engine::JavaInterop::Messages());
            Engine::JavaInterop::Install(b.java);
            Engine::JavaClass cls = b.java->FindClass("me.kestrel.enginetest.BenchPlugin");
            b.plugin = b.java->CallStaticObject(cls, "getInstance");
            return b;
        }();
        return bridge;
    }
};

// A slot configuration of the size the ad strategy passes along.
const std::string& StrategyJson() {
    static const std::string json =
        R"({"slots":[{"id":"945123456","network":"穿山甲","weight":70},{"id":"8020001","network":"优量汇",)"
        R"("weight":30}],"rewardName":"金币","rewardAmount":100,"timeoutMs":5000})";
    return json;
}

template <class Call> void Measure(benchmark::State& state, Call&& call) {
    for (int i = 0; i < 1000; ++i) // method ids resolved and buffers grown before measuring
        call();
    const long before = BenchSupport::AllocationCount();
    for (auto _ : state)
        call();
    const long allocations = BenchSupport::AllocationCount() - before;
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_GetChannelId_Role(benchmark::State& state) {
    Bridge& bridge = Bridge::Get();
    AndroidChannelSDK channel;
    channel.plugin = bridge.plugin;
    Measure(state, [&] { benchmark::DoNotOptimize(channel.GetChannelId()); });
}
BENCHMARK(BM_GetChannelId_Role);

void BM_LoadAd_Role(benchmark::State& state) {
    Bridge& bridge = Bridge::Get();
    AndroidAdSDK ads;
    ads.plugin = bridge.plugin;
    const std::string& json = StrategyJson();
    Measure(state, [&] { ads.LoadAd(AnySDKDefine::SdkType::RewardVideo, json, 0); });
    state.counters["json_bytes"] = static_cast<double>(json.size());
}
BENCHMARK(BM_LoadAd_Role);

void BM_GetChannelId_Interface(benchmark::State& state) {
    Bridge& bridge = Bridge::Get();
    Engine::IJavaInterop& java = *bridge.java;
    Measure(state, [&] { benchmark::DoNotOptimize(java.CallInt(bridge.plugin, "getChannelID")); });
}
BENCHMARK(BM_GetChannelId_Interface);

void BM_LoadAd_ExplicitSignature(benchmark::State& state) {
    Bridge& bridge = Bridge::Get();
    Engine::IJavaInterop& java = *bridge.java;
    const std::string& json = StrategyJson();
    const Engine::JavaMethod loadAd("loadAd", "(ILjava/lang/String;I)V");
    Measure(state, [&] { java.CallVoid(bridge.plugin, loadAd, {25, json, 0}); });
}
BENCHMARK(BM_LoadAd_ExplicitSignature);

} // namespace

BENCHMARK_MAIN();
