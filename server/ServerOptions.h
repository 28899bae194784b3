#pragma once
// The development backend's settings, from its command line or set by a program that embeds it.
//
//   --port N          listen on 127.0.0.1:N; 0 picks a free port (printed at start)
//   --host ADDR       listen address (default 127.0.0.1; the server is for development only)
//   --data DIR        folder of the SQLite database backend.sqlite (created when missing)
//   --config FILE     JSON configuration: update record, invitations, team, accounts
//   --delay-ms N      hold every answer N milliseconds (fault for tests)
//   --fail-share F    answer this share (0..1) of requests with HTTP 500 and a JSON body
//   --hang-path PATH  never answer requests to PATH (until the server stops)
//   --seed N          seed of the 500 draws (default 1), so a run can be repeated
//   --quiet           no request log on standard output
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace DevBackend {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;
    std::filesystem::path dataDir;
    std::filesystem::path configFile;
    int delayMs = 0;
    double failShare = 0;
    std::string hangPath;
    unsigned seed = 1;
    bool quiet = false;
    // Receives one line per request (and the start-up lines); empty: standard output.
    std::function<void(std::string_view)> log;

    // Parses the command line (without the program name). Sets `error` on a bad argument and
    // `help` for --help.
    struct Parsed;
    static Parsed Parse(const std::vector<std::string>& arguments);
    static const char* Usage();
};

struct ServerOptions::Parsed {
    ServerOptions options;
    bool help = false;
    std::string error;
};

} // namespace DevBackend
