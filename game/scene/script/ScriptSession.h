#pragma once
// A whole scripted run of the game, as the program does it for --script: the script file is
// read and parsed first (a bad line stops the run before any frame, and before the scenes of
// Options load), then those scenes load in order, the script plays on the loop, and the game's
// state is written for --dump-state. Messages go to the standard error stream, each naming the script's file
// and line.
//
// Exit codes: 0 when the script ended (after its last line or at `quit`); ScriptPlayer::
// ExitScriptError (3) for a script that cannot be read, a bad line, or a target that is unknown,
// not shown or not interactable; ExitDumpFailed (1) when the state file cannot be written.
// The state is written in every case in which the scenes were loaded, the failed ones too, so a
// bug report carries the state the script stopped in.
#include "game/scene/script/ScriptCommand.h"
#include "game/scene/script/ScriptError.h"

#include <string>
#include <vector>

namespace Engine {
class EngineLoop;
}

class ScriptSession {
public:
    static constexpr int ExitDumpFailed = 1;

    struct Options {
        std::string scriptPath;
        std::string dumpStatePath; // empty: no state file
        std::vector<std::string> scenes;
        bool realtime = false; // in a window: measured frame times; otherwise fixed steps
        float fixedDt = 1.0f / 60.0f;
    };

    // Returns the exit code; framesRun (when given) receives the frames the script stepped.
    static int Run(Engine::EngineLoop& loop, const Options& options, int* framesRun = nullptr);

    // Reads and parses a script file.
    static ScriptError Load(const std::string& path, std::vector<ScriptCommand>& commands);
};
