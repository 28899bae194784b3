#pragma once
// The game binary playing a script (--script) and the state file it leaves (--dump-state).
#include "tests/support/GameProcess.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A scripted run may play long stretches of game time; the test's own time-out still bounds it.
inline constexpr std::chrono::seconds kScriptRunLimit{280};

// The state file as JSON: discarded when the file is missing, empty or not JSON.
inline nlohmann::json ReadGameState(const std::filesystem::path& path) {
    return nlohmann::json::parse(ReadWholeFile(path), nullptr, false);
}

struct ScriptRun : GameRun {
    nlohmann::json state; // what --dump-state wrote, discarded when nothing was written
};

// Writes the script to <scratch>/<name>.txt and runs the game with the arguments followed by
// --script and --dump-state <scratch>/<name>.json; the output goes to <scratch>/<name>-stdout.txt
// and <name>-stderr.txt (options.name is ignored).
inline ScriptRun PlayScript(const std::filesystem::path& scratch, const std::string& name,
                            const std::string& script, std::vector<std::string> arguments,
                            GameOptions options = {}, std::chrono::seconds limit = kScriptRunLimit) {
    const std::filesystem::path file = scratch / (name + ".txt");
    const std::filesystem::path state = scratch / (name + ".json");
    std::ofstream(file, std::ios::binary) << script;
    arguments.insert(arguments.end(), {"--script", file.string(), "--dump-state", state.string()});
    options.name = name;
    ScriptRun run;
    static_cast<GameRun&>(run) = RunGame(scratch, arguments, options, limit);
    run.state = ReadGameState(state);
    return run;
}
