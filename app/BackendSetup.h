#pragma once
// Which backend the game talks to (BackendSettings: --backend-url, $MERGE_RALLY_BACKEND_URL,
// then data/XML/Backend.xml). For "embedded", the shipped default, the development backend runs
// inside the game on a free loopback port, answering from data/backend/config.json and keeping
// its records below the save folder (backend/). "none" runs without network.
//
// Install after the save folder is known and before the first scene; Uninstall after the last
// frame (stops the embedded server).
#include <optional>
#include <string>

class BackendSetup {
public:
    // False (with `error` set) for a refused value or an embedded server that cannot start.
    static bool Install(const std::optional<std::string>& commandLine, std::string& error);
    static void Uninstall();
};
