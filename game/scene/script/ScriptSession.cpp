/*
 * Plays one script from its file to a process exit code. The file is parsed into commands, the
 * requested scenes load in order, a player steps the commands on the engine loop, and the state
 * dump follows. A failure before the player exists returns at once, so no state is written for it.
 * After that point the player's code is carried to the end, and a failed dump replaces it only
 * when it was 0.
 */
#include "game/scene/script/ScriptSession.h"

#include "game/board/GameManager.h"

#include "engine/app/EngineLoop.h"
#include "ads/AdManager.h"
#include "engine/scene/SceneManager.h"
#include "game/scene/script/ScriptParser.h"
#include "game/scene/script/ScriptPlayer.h"
#include "game/scene/script/ScriptStateDump.h"
#include "game/services/LoadingManager.h"
#include "game/core/SceneEnums.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

void Report(const std::string& message) {
    std::fprintf(stderr, "merge-rally: %s\n", message.c_str());
}

} // namespace

// A missing loading manager or ad manager counts as ready, but a missing board does not. A splash
// that is asked for or on screen also holds the start back.
bool ScriptSession::GameSceneInteractive() {
    if (Engine::SceneManager::GetActiveScene().name() !=
        SceneEnums::GetSceneString(SceneEnums::SceneID::SceneGame))
        return false;
    if (const LoadingManager* loading = LoadingManager::Instance; loading != nullptr && loading->IsLoading())
        return false;
    // The board must have been built from the save, so that the first line sees the saved cells.
    if (const GameManager* board = GameManager::InstanceLookup(); board == nullptr || !board->IsStarted())
        return false;
    if (const AdManager* ads = AdManager::Instance) {
        const std::string_view splash = ads->SplashState();
        if (splash == "requested" || splash == "shown")
            return false;
    }
    return true;
}

ScriptError ScriptSession::Load(const std::string& path, std::vector<ScriptCommand>& commands) {
    commands.clear();
    std::error_code error;
    // Some platforms let a folder be opened as a stream and fail only on reading, so folders are
    // ruled out first. With the error_code overload a path that cannot be examined gives false
    // instead of throwing, and the open below reports it.
    if (std::filesystem::is_directory(path, error))
        return {0, "is a folder, not a script file"};
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {0, "cannot be read"};
    std::ostringstream text;
    text << in.rdbuf();
    // Inserting an empty buffer sets failbit on text, not on in, so an empty file passes this
    // check and is parsed as an empty string.
    if (in.bad())
        return {0, "cannot be read"};
    return ScriptParser::Parse(text.str(), commands);
}

int ScriptSession::Run(Engine::EngineLoop& loop, const Options& options, int* framesRun) {
    std::vector<ScriptCommand> commands;
    if (const ScriptError error = Load(options.scriptPath, commands)) {
        Report(error.Describe(options.scriptPath));
        return ScriptPlayer::ExitScriptError;
    }
    for (const std::string& scene : options.scenes) {
        if (!Engine::SceneManager::LoadScene(scene)) {
            Report(options.scriptPath + ": the scene \"" + scene + "\" could not be loaded");
            return ScriptPlayer::ExitScriptError;
        }
    }

    ScriptPlayer player(std::move(commands));
    if (options.waitForGame)
        player.WaitBeforeStart(&GameSceneInteractive, options.waitForGameSeconds, "the game scene");
    int code = options.realtime ? player.RunRealtime(loop) : player.RunHeadless(loop, options.fixedDt);
    if (framesRun != nullptr)
        *framesRun = player.framesRun();
    if (player.error())
        Report(player.error().Describe(options.scriptPath));
    else if (!player.finished())
        Report(options.scriptPath + ": the run was closed at line " + std::to_string(player.currentLine()));

    // Has to come before Write, because Capture subtracts this origin from the frame count.
    ScriptStateDump::SetFrameOrigin(player.startFrame());
    if (!options.dumpStatePath.empty()) {
        std::string error;
        if (!ScriptStateDump::Write(options.dumpStatePath, error)) {
            Report(error);
            if (code == 0)
                code = ExitDumpFailed;
        }
    }
    return code;
}
