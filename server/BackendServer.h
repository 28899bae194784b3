#pragma once
// The development backend: the five endpoints of the game's backend on a loopback HTTP server,
// answering from a BackendConfig and keeping what clients report in a BackendStore. Used by the
// merge-rally-backend program, by tests, and by the desktop game, which runs one in-process.
//
//   GET /backendNew/classes/action/update.act.php?v=V&channelId=C
//       the update record; `code` 1 when V differs from the configured version, else 0
//   GET /backendNew/classes/action/team.act.php?action=2&channelId=C
//       binds a new team: {"code":0,"team":{...}}
//   GET /backendNew/classes/action/team.act.php?action=3&channelId=C&teamId=T
//       a known team: code 0; an unknown one is bound anew: code 2
//   GET /backendNew/classes/action/account.act.php?action=A&account=N&channelId=C[&type=T&num=K]
//       1 check, 2 bind: {"code":0,"bannerLife":..,"rvInterval":..,"account":{...}};
//       3 ban, 4 view, 5 20001 failure: stored, {"code":0}; 6 retry summary: stored, {"code":0};
//       an account not in the configuration: {"code":-2,"msg":"unknown account"}
// Missing or malformed parameters answer HTTP 400 with {"code":-1,"msg":...}; an unknown path 404.
//
// Faults for tests (ServerOptions, or set while running): a delay before every answer, a share
// of answers replaced by HTTP 500 with a JSON body, and a path that never answers (its
// requests are held until Stop). Every request is logged as one line: method, target, status
// and time.
#include "server/BackendConfig.h"
#include "server/BackendStore.h"
#include "server/ServerOptions.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace DevBackend {

class BackendServer {
public:
    static constexpr std::string_view UpdatePath = "/backendNew/classes/action/update.act.php";
    static constexpr std::string_view TeamPath = "/backendNew/classes/action/team.act.php";
    static constexpr std::string_view AccountPath = "/backendNew/classes/action/account.act.php";

    // Loads the configuration (throws ConfigError) and opens the store (throws runtime_error).
    explicit BackendServer(ServerOptions options);
    // Same, with a configuration already in hand.
    BackendServer(ServerOptions options, BackendConfig config);
    ~BackendServer(); // Stop
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Listening: Start binds and serves on a thread of its own (throws when the port cannot be
    // bound); Stop releases held requests and joins. Wait blocks until Stop (the program's main).
    void Start();
    void Stop();
    void Wait();
    bool IsRunning() const { return m_running.load(); }
    int Port() const { return m_port; }
    std::string BaseUrl() const; // "http://127.0.0.1:PORT"

    // Faults, changeable while running.
    void SetDelayMs(int delayMs) { m_delayMs = delayMs; }
    void SetFailShare(double share);
    void SetHangPath(std::string path);

    // What arrived (tests): the raw request targets in order of arrival, and the store.
    struct Received {
        std::string path;
        std::string target;                                      // path and query exactly as sent
        std::vector<std::pair<std::string, std::string>> params; // decoded, in order
        std::string Param(std::string_view key) const;           // first value, "" when absent
        std::size_t ParamCount(std::string_view key) const;
    };
    std::vector<Received> Requests() const;
    std::size_t RequestCount() const;
    std::size_t HeldCount() const; // requests on the hang path waiting now
    BackendStore& Store() { return m_store; }
    const BackendConfig& Config() const { return m_config; }

private:
    void Route();
    void Log(std::string_view line);
    bool ApplyFaults(const httplib::Request& req, httplib::Response& res);
    void HandleUpdate(const httplib::Request& req, httplib::Response& res);
    void HandleTeam(const httplib::Request& req, httplib::Response& res);
    void HandleAccount(const httplib::Request& req, httplib::Response& res);

    ServerOptions m_options;
    BackendConfig m_config;
    BackendStore m_store;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    int m_port = 0;

    std::atomic<int> m_delayMs{0};
    mutable std::mutex m_mutex; // faults, the record of requests, held requests
    std::condition_variable m_release;
    bool m_stopping = false;
    double m_failShare = 0;
    std::string m_hangPath;
    std::mt19937 m_random;
    std::vector<Received> m_received;
    std::size_t m_held = 0;
};

} // namespace DevBackend
