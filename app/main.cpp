// merge-rally: the game. Engine options are read first, then the game's own; the save and the
// tables are loaded before the first scene, then the frame loop runs in the window (or headless
// on the virtual clock).
#include "app/AppOptions.h"
#include "app/BackendSetup.h"
#include "app/GameStartup.h"
#include "app/SdkSetup.h"
#include "app/StartScenes.h"

#include "engine/app/EngineLoop.h"
#include "engine/app/EngineOptions.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Random.h"
#include "engine/log/Debug.h"
#include "engine/platform/AppPaths.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "game/services/GameSounds.h"
#include "game/services/art/GameArt.h"
#include "game/scene/script/ScriptSession.h"
#include "game/scene/GameSceneBuilder.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

namespace {
constexpr int kExitBadArguments = 2;
constexpr int kExitStartupFailed = 1;

// The window and the sound device, or nullptr for a headless run. A machine without a display
// cannot show the game: that is reported, not papered over with a silent headless run.
std::unique_ptr<Engine::IRenderBackend> OpenWindow(bool headless, bool& failed) {
    failed = false;
    if (headless) {
        return nullptr;
    }
    std::string error;
    auto window = Engine::SdlRenderBackend::Create({}, &error);
    if (!window) {
        std::fprintf(stderr, "merge-rally: cannot open the window (%s); --headless runs without one\n",
                     error.c_str());
        failed = true;
        return nullptr;
    }
    std::string audioError;
    if (auto audio = Engine::SdlAudioBackend::Open(&audioError)) {
        Engine::AudioBackend::Install(std::move(audio));
    } else {
        Engine::Debug::LogWarning("no sound: " + audioError);
    }
    return window;
}
} // namespace

int main(int argc, char** argv) {
    const Engine::EngineOptions engineOptions = Engine::EngineOptions::Parse(argc, argv);
    const AppOptions appOptions = AppOptions::Parse(engineOptions.unknown());
    if (appOptions.help) {
        std::fputs(AppOptions::Usage(), stdout);
        return 0;
    }
    if (!engineOptions.error().empty() || !appOptions.error.empty()) {
        std::fprintf(stderr, "merge-rally: %s\n%s",
                     (!engineOptions.error().empty() ? engineOptions.error() : appOptions.error).c_str(),
                     AppOptions::Usage());
        return kExitBadArguments;
    }
    engineOptions.Apply();
    if (appOptions.seed) {
        Engine::Random::Seed(*appOptions.seed);
    }
    if (!appOptions.saveDir.empty()) {
        Engine::AppPaths::SetPersistentDataPathOverride(appOptions.saveDir);
    }

    try {
        GameStartup::Run();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(error.what());
        return kExitStartupFailed;
    }
    std::puts(GameStartup::Summary().c_str());
    std::string backendError;
    if (!BackendSetup::Install(appOptions.backendUrl, backendError)) {
        std::fprintf(stderr, "merge-rally: %s\n", backendError.c_str());
        return kExitBadArguments;
    }

    bool windowFailed = false;
    const bool screenshot = !appOptions.screenshot.empty();
    std::unique_ptr<Engine::IRenderBackend> window =
        OpenWindow(engineOptions.headless && !screenshot, windowFailed);
    if (windowFailed) {
        return kExitStartupFailed;
    }
    auto* sdlWindow = static_cast<Engine::SdlRenderBackend*>(window.get());
    const bool realtime = window != nullptr && !screenshot;
    GameArt::RegisterSprites();
    GameSounds::RegisterClips();
    SdkSetup::Install(appOptions.sdk, appOptions.sdkOutcomes);
    StartScenes::Register();
    GameSceneBuilder::Register(GameStartup::Tables());

    int frames = 0;
    int exitCode = 0;
    {
        Engine::EngineLoop loop(std::move(window));
        Engine::SceneManager::LoadScene("Scene-Init");
        Engine::SceneManager::LoadScene(GameSceneBuilder::SceneName);
        if (!appOptions.script.empty()) {
            const ScriptSession::Options script{
                appOptions.script, appOptions.dumpState, {}, realtime, engineOptions.fixedDt};
            exitCode = ScriptSession::Run(loop, script, &frames);
        } else if (realtime) {
            loop.RunRealtime();
        } else {
            frames = loop.RunHeadless(engineOptions.frames, engineOptions.fixedDt);
        }
        if (screenshot && !sdlWindow->Screenshot(appOptions.screenshot)) {
            std::fprintf(stderr, "merge-rally: could not write %s\n", appOptions.screenshot.c_str());
            exitCode = kExitStartupFailed;
        }
        loop.Shutdown();
    }
    Engine::AudioBackend::Install(nullptr);
    SdkSetup::Uninstall();
    BackendSetup::Uninstall();
    if (!realtime) {
        std::printf("ran %d frames\n", frames);
    }
    return exitCode;
}
