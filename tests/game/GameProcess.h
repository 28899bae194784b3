/*
 * Launches a program with fork and exec, polls it to its end and hands back its exit code and both
 * output texts in one GameRun. The child redirects its output into two files in the scratch
 * folder, and the parent reads them only after its wait loop has ended. The file names are fixed,
 * so each run truncates the previous one's output and runs that overlap need separate scratch
 * folders.
 */
#pragma once
// Runs the game binary (MR_GAME_BINARY) as a child process with its output in files, and waits
// for it with a time limit: a run that hangs is killed and reported as such.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct GameRun {
    // Stays -1 when fork fails, since no child then exists to report a status.
    int exitCode = -1; // 128 + signal for a killed run
    bool timedOut = false;
    std::string out;
    std::string err;
};

// A file that can't be opened gives an empty string, not an error.
inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// environment: extra NAME=VALUE pairs (SDL_VIDEODRIVER=offscreen for a window without display).
inline GameRun RunGame(const std::filesystem::path& scratch, const std::vector<std::string>& arguments,
                       std::chrono::seconds limit = std::chrono::seconds{120},
                       const std::vector<std::pair<std::string, std::string>>& environment = {}) {
    const std::filesystem::path out = scratch / "game-stdout.txt";
    const std::filesystem::path err = scratch / "game-stderr.txt";
    std::vector<std::string> words{MR_GAME_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // argv points into the strings of words, so words must be complete before the pointers are
    // taken.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    GameRun run;
    const pid_t child = ::fork();
    if (child == 0) {
        const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // _exit skips the exit handlers and stream buffers inherited from the test runner. Code
        // 120 marks a failed redirection, 121 a failed exec.
        if (outFd < 0 || errFd < 0 || ::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0)
            ::_exit(120);
        for (const auto& [name, value] : environment)
            ::setenv(name.c_str(), value.c_str(), 1);
        ::execv(argv[0], argv.data());
        ::_exit(121);
    }
    if (child < 0)
        return run;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        if (done < 0 && errno != EINTR)
            break;
        if (std::chrono::steady_clock::now() > deadline) {
            run.timedOut = true;
            ::kill(child, SIGKILL);
            // The blocking wait reaps the killed child and fills status; SIGKILL is signal 9, so
            // the exit code becomes 128 + 9 = 137.
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds{20});
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = ReadWholeFile(out);
    run.err = ReadWholeFile(err);
    return run;
}
