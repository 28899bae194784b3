// Start-up of the game binary, as a player meets it: from exec to its first frame, headless
// (--headless --frames 1) and in a window (when a display is there, e.g. under xvfb-run; the run
// quits from a short script). Each run gets a fresh, empty save folder, so every run is a first
// start of the same kind.
//
// The game logs one start-up line with its phases once the first frame is drawn ("startup: T ms
// to the first frame (phase t, ...)"). The time measured is from exec to that line; its figures
// become counters (milliseconds, "first frame ms" as the game measured it from main). A binary
// without the line (an older build) is measured from exec to its exit after the first frame,
// counter "exit ms" for every binary. The binary is the one built beside this program unless
// MR_GAME_BINARY names another (an older build, for a before/after comparison in one run).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string GameBinary() {
    if (const char* path = std::getenv("MR_GAME_BINARY"); path != nullptr && *path != '\0') {
        return path;
    }
    return MR_GAME_BINARY;
}

struct Run {
    bool ok = false;
    double firstFrameSeconds = -1.0; // when the start-up line arrived; -1: it never did
    double exitSeconds = 0.0;
    std::string output;
};

// Runs the binary with arguments, collecting its standard output and error.
Run Spawn(const std::vector<std::string>& arguments) {
    int pipeFds[2];
    Run run;
    if (::pipe(pipeFds) != 0) {
        return run;
    }
    std::vector<char*> argv;
    std::string binary = GameBinary();
    argv.push_back(binary.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        ::dup2(pipeFds[1], 2);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        run.output.append(buffer, static_cast<std::size_t>(got));
        if (run.firstFrameSeconds < 0.0 && run.output.find("ms to the first frame") != std::string::npos) {
            run.firstFrameSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.exitSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// "startup: 123.4 ms to the first frame (store 1.2, art 40.0, ...)" -> counters.
void ReadPhases(const std::string& output, std::vector<std::pair<std::string, double>>& phases) {
    static const std::regex line(R"(startup: ([0-9.]+) ms to the first frame \(([^)]*)\))");
    static const std::regex part(R"(([a-z ]+?) ([0-9.]+)(, |$))");
    std::smatch match;
    if (!std::regex_search(output, match, line)) {
        return;
    }
    phases.emplace_back("to first frame ms", std::stod(match[1]));
    const std::string list = match[2];
    for (auto it = std::sregex_iterator(list.begin(), list.end(), part); it != std::sregex_iterator(); ++it) {
        phases.emplace_back((*it)[1].str() + " ms", std::stod((*it)[2]));
    }
}

void BM_Startup(benchmark::State& state, bool windowed) {
    if (windowed && std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display (run under xvfb-run for the windowed case)");
        return;
    }
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("mr-startup-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(base);
    const std::filesystem::path script = base / "quit.txt";
    std::ofstream(script) << "wait 2\nquit\n"; // a frame or two, then the end
    int round = 0;
    std::vector<std::pair<std::string, double>> totals;
    int withPhases = 0;
    double exitTotal = 0.0;
    for (auto _ : state) {
        const std::filesystem::path save = base / ("save-" + std::to_string(round++));
        std::vector<std::string> arguments = {"--save-dir", save.string()};
        if (windowed) {
            arguments.insert(arguments.end(), {"--script", script.string()});
        } else {
            arguments.insert(arguments.end(), {"--headless", "--frames", "1"});
        }
        const Run run = Spawn(arguments);
        if (!run.ok) {
            state.SkipWithError(("the game failed: " + run.output.substr(0, 400)).c_str());
            break;
        }
        state.SetIterationTime(run.firstFrameSeconds >= 0.0 ? run.firstFrameSeconds : run.exitSeconds);
        exitTotal += run.exitSeconds;
        std::vector<std::pair<std::string, double>> phases;
        ReadPhases(run.output, phases);
        if (!phases.empty()) {
            ++withPhases;
            if (totals.empty()) {
                totals = phases;
            } else {
                for (std::size_t i = 0; i < totals.size() && i < phases.size(); ++i) {
                    totals[i].second += phases[i].second;
                }
            }
        }
    }
    for (const auto& [name, sum] : totals) {
        state.counters[name] = sum / withPhases;
    }
    if (round > 0) {
        state.counters["exit ms"] = 1000.0 * exitTotal / round;
    }
    std::error_code ignored;
    std::filesystem::remove_all(base, ignored);
}

void BM_StartupHeadless(benchmark::State& state) {
    BM_Startup(state, false);
}
BENCHMARK(BM_StartupHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartupWindow(benchmark::State& state) {
    BM_Startup(state, true);
}
BENCHMARK(BM_StartupWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
