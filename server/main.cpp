// merge-rally-backend: the development backend as a program of its own (see BackendServer.h and
// the README). Stops on SIGINT or SIGTERM.
#include "server/BackendServer.h"

#include <csignal>
#include <iostream>

#include <pthread.h>

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    DevBackend::ServerOptions::Parsed parsed = DevBackend::ServerOptions::Parse(arguments);
    if (parsed.help) {
        std::cout << DevBackend::ServerOptions::Usage();
        return 0;
    }
    if (!parsed.error.empty()) {
        std::cerr << "merge-rally-backend: " << parsed.error << "\n" << DevBackend::ServerOptions::Usage();
        return 2;
    }
    if (parsed.options.configFile.empty())
        parsed.options.configFile = MR_BACKEND_DEFAULT_CONFIG;
    if (parsed.options.dataDir.empty())
        parsed.options.dataDir = ".";

    // Signals are taken by one waiting thread, so the server stops cleanly.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        DevBackend::BackendServer server(parsed.options);
        server.Start();
        // The port line is what scripts read when they asked for port 0.
        std::cout << "port " << server.Port() << std::endl;
        int received = 0;
        sigwait(&signals, &received);
        server.Stop();
    } catch (const std::exception& e) {
        std::cerr << "merge-rally-backend: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
