#pragma once
// Runs the game binary (MR_GAME_BINARY) as a child process with its output in files, and waits
// for it with a time limit: a run that hangs is killed and reported as such. Shared by the test
// suites of every layer that start the game, so it depends on nothing of the product.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

struct GameRun {
    int exitCode = -1; // 128 + signal for a killed run
    int signal = 0;    // the signal that ended the run, 0 when it exited
    bool timedOut = false;
    double seconds = 0; // wall time from the start to the end of the child
    std::string out;
    std::string err; // empty when stderr shared the stdout file
};

using GameEnvironment = std::vector<std::pair<std::string, std::string>>;

// A window of the offscreen video driver (no display needed) and no sound device.
inline const GameEnvironment kOffscreenWindow{{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}};

struct GameOptions {
    GameEnvironment environment; // NAME=VALUE pairs over the test's own environment
    bool oneOutput = false;      // stderr into the stdout file, interleaved as written
    std::string name = "game";   // the output files: <scratch>/<name>-stdout.txt, -stderr.txt
};

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One started game. Everything the child needs is built before the fork, so that only file
// opens and the exec happen in between (the tests run servers on threads of their own).
class GameChild {
public:
    GameChild(const std::filesystem::path& scratch, const std::vector<std::string>& arguments,
              const GameOptions& options = {})
        : m_Out(scratch / (options.name + "-stdout.txt")),
          m_Err(options.oneOutput ? std::filesystem::path() : scratch / (options.name + "-stderr.txt")) {
        std::vector<std::string> words{MR_GAME_BINARY};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<std::string> settings;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string setting = *entry;
            bool replaced = false;
            for (const auto& [name, value] : options.environment)
                replaced = replaced || setting.rfind(name + "=", 0) == 0;
            if (!replaced)
                settings.push_back(setting);
        }
        for (const auto& [name, value] : options.environment)
            settings.push_back(name + "=" + value);
        std::vector<char*> envp;
        for (std::string& setting : settings)
            envp.push_back(setting.data());
        envp.push_back(nullptr);

        m_Start = std::chrono::steady_clock::now();
        m_Pid = ::fork();
        if (m_Pid == 0) {
            const int outFd = ::open(m_Out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int errFd =
                m_Err.empty() ? outFd : ::open(m_Err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (outFd < 0 || errFd < 0 || ::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0)
                ::_exit(120);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(121);
        }
    }
    GameChild(const GameChild&) = delete;
    GameChild& operator=(const GameChild&) = delete;
    // A child nobody waited for is not left running.
    ~GameChild() {
        if (m_Pid > 0 && !m_Reaped)
            Wait(std::chrono::seconds{0});
    }

    bool Started() const { return m_Pid > 0; }
    bool Kill(int signal) const { return m_Pid > 0 && ::kill(m_Pid, signal) == 0; }

    // Waits for the end of the run; past the limit the child is killed (timedOut).
    GameRun Wait(std::chrono::seconds limit = std::chrono::seconds{120}) {
        GameRun run;
        if (m_Pid <= 0 || m_Reaped)
            return run;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        for (;;) {
            const pid_t done = ::waitpid(m_Pid, &status, WNOHANG);
            if (done == m_Pid)
                break;
            if (done < 0 && errno != EINTR)
                break;
            if (std::chrono::steady_clock::now() > deadline) {
                run.timedOut = true;
                ::kill(m_Pid, SIGKILL);
                while (::waitpid(m_Pid, &status, 0) < 0 && errno == EINTR) {
                }
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds{10});
        }
        m_Reaped = true;
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Start).count();
        run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + run.signal;
        run.out = ReadWholeFile(m_Out);
        if (!m_Err.empty())
            run.err = ReadWholeFile(m_Err);
        return run;
    }

private:
    std::filesystem::path m_Out;
    std::filesystem::path m_Err;
    std::chrono::steady_clock::time_point m_Start;
    pid_t m_Pid = -1;
    bool m_Reaped = false;
};

// Starts the game with the arguments and waits for it.
inline GameRun RunGame(const std::filesystem::path& scratch, const std::vector<std::string>& arguments,
                       const GameOptions& options, std::chrono::seconds limit = std::chrono::seconds{120}) {
    return GameChild(scratch, arguments, options).Wait(limit);
}

inline GameRun RunGame(const std::filesystem::path& scratch, const std::vector<std::string>& arguments,
                       std::chrono::seconds limit = std::chrono::seconds{120},
                       const GameEnvironment& environment = {}) {
    GameOptions options;
    options.environment = environment;
    return RunGame(scratch, arguments, options, limit);
}
