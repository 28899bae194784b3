// Parsing pathological 100 kB lines with the exception reporter's expressions: each must be
// parsed or refused in well under 1 ms (the match limit of Engine::Regex), where an unbounded
// backtracking matcher spends seconds. Also a normal frame line and a normal trace for scale,
// and one "unbounded" case: the same expression with the limit lifted, on a line a tenth as long,
// to show what the limit is there for.
//
// Counters: refused (1 when the matcher gave up), frames (frames parsed), bytes (line length).
#include "engine/text/Regex.h"
#include "framework/sdk/AndroidHelper.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using Kestrel::Framework::SDK::AndroidHelper;

constexpr std::size_t kLine = 100 * 1024;

std::string Repeat(std::string_view piece, std::size_t bytes) {
    std::string text;
    while (text.size() < bytes)
        text += piece;
    text.resize(bytes);
    return text;
}

// Lines built to make a backtracking matcher try every split of every start position.
std::string DottedWord() {
    return Repeat("a.", kLine);
} // "a.a.a.a..." no args
std::string OpenArgs() {
    return "Game.Run (" + Repeat("x", kLine);
} // "(" never closed
std::string SlashesNoLine() {
    return "Game.Run () " + Repeat("/", kLine);
} // path, no ":line"
std::string PathsNoDigits() {
    return "Game.Run () (at " + Repeat("/x:", kLine);
} // ":" without digits
std::string ManyArgs() {
    return Repeat("A.b (c) ", kLine);
} // frames all along
// Every required character everywhere, no digit anywhere: each start position nests three
// greedy scans (arguments, path, file) before the missing line number fails it.
std::string NestedNoDigit() {
    return Repeat("a.b() /:", kLine);
}

const std::string& Line(int which) {
    static const std::string lines[] = {DottedWord(),    OpenArgs(), SlashesNoLine(),
                                        PathsNoDigits(), ManyArgs(), NestedNoDigit()};
    return lines[which];
}
const char* const kLineNames[] = {"dotted_word",     "open_args", "slashes_no_line",
                                  "paths_no_digits", "many_args", "nested_no_digit"};

void FrameWithFileInfo(benchmark::State& state) {
    const std::string& line = Line(static_cast<int>(state.range(0)));
    state.SetLabel(kLineNames[state.range(0)]);
    int frames = 0;
    state.counters["refused"] =
        Engine::Regex(AndroidHelper::FrameRegexWithFileInfo).Find(line).Refused() ? 1 : 0;
    for (auto _ : state) {
        auto frame = AndroidHelper::ParseFrameString(AndroidHelper::FrameRegexWithFileInfo, line);
        frames = frame ? 1 : 0;
        benchmark::DoNotOptimize(frame);
    }
    state.counters["frames"] = frames;
    state.counters["bytes"] = static_cast<double>(line.size());
}
BENCHMARK(FrameWithFileInfo)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

void FrameWithoutFileInfo(benchmark::State& state) {
    const std::string& line = Line(static_cast<int>(state.range(0)));
    state.SetLabel(kLineNames[state.range(0)]);
    int frames = 0;
    state.counters["refused"] =
        Engine::Regex(AndroidHelper::FrameRegexWithoutFileInfo).Find(line).Refused() ? 1 : 0;
    for (auto _ : state) {
        auto frame = AndroidHelper::ParseFrameString(AndroidHelper::FrameRegexWithoutFileInfo, line);
        frames = frame ? 1 : 0;
        benchmark::DoNotOptimize(frame);
    }
    state.counters["frames"] = frames;
    state.counters["bytes"] = static_cast<double>(line.size());
}
BENCHMARK(FrameWithoutFileInfo)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// A whole trace whose first line is pathological: the expression test of the first line decides.
void StackTraceFirstLinePathological(benchmark::State& state) {
    const std::string trace =
        Line(static_cast<int>(state.range(0))) + "\nGame.Run () (at /assets/Game.cpp:12)\n";
    state.SetLabel(kLineNames[state.range(0)]);
    std::size_t frames = 0;
    for (auto _ : state) {
        auto parsed = AndroidHelper::ParseStackTraceString(trace);
        frames = parsed.size();
        benchmark::DoNotOptimize(parsed);
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(StackTraceFirstLinePathological)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// The log-entry analysis's expression on a 100 kB message without a colon after its first word.
void ErrorTypeNoColon(benchmark::State& state) {
    const Engine::Regex regex("^(?<errorType>\\S+):\\s*(?<errorMessage>.*)", Engine::Regex::DotAll);
    const std::string message = "Exception" + Repeat("x", kLine);
    int refused = 0;
    for (auto _ : state) {
        auto match = regex.Find(message);
        refused = match.Refused() ? 1 : 0;
        benchmark::DoNotOptimize(match);
    }
    state.counters["refused"] = refused;
}
BENCHMARK(ErrorTypeNoColon)->Unit(benchmark::kMicrosecond);

void NormalFrame(benchmark::State& state) {
    const std::string line =
        "Engine.SceneRuntime.RunStartAndUpdate (int, float) (at /assets/Engine/SceneRuntime.cpp:404)";
    for (auto _ : state) {
        auto frame = AndroidHelper::ParseFrameString(AndroidHelper::FrameRegexWithFileInfo, line);
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(NormalFrame)->Unit(benchmark::kMicrosecond);

void NormalTrace(benchmark::State& state) {
    std::string trace;
    for (int i = 0; i < 40; ++i)
        trace += "Game.Feature" + std::to_string(i) +
                 ".Update (float) (at /assets/Game/Feature.cpp:" + std::to_string(i + 10) + ")\n";
    std::size_t frames = 0;
    for (auto _ : state) {
        auto parsed = AndroidHelper::ParseStackTraceString(trace);
        frames = parsed.size();
        benchmark::DoNotOptimize(parsed);
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(NormalTrace)->Unit(benchmark::kMicrosecond);

// What the limit prevents: the frame expression with the limit lifted, on the nested line cut
// to 1 and 2 kB (a hundredth and a fiftieth of the bounded cases' length).
void UnboundedNestedNoDigit(benchmark::State& state) {
    const Engine::Regex regex(AndroidHelper::FrameRegexWithFileInfo, Engine::Regex::None, 0xFFFFFFFFu);
    const std::string line = Repeat("a.b() /:", static_cast<std::size_t>(state.range(0)));
    int refused = 0;
    for (auto _ : state) {
        auto match = regex.Find(line);
        refused = match.Refused() ? 1 : 0;
        benchmark::DoNotOptimize(match);
    }
    state.counters["refused"] = refused;
}
BENCHMARK(UnboundedNestedNoDigit)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
