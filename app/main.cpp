// merge-rally: the game. Engine options are read first, then the game's own; the save and the
// tables are loaded before the first scene, then the frame loop runs in the window (or headless
// on the virtual clock) from the login scene, which leaves for the loading scene and the game.
#include "app/AppOptions.h"
#include "app/BackendSetup.h"
#include "app/CrashReporting.h"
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
#include "game/scene/script/ScriptPlayer.h"
#include "game/scene/script/ScriptSession.h"
#include "game/scene/GameSceneBuilder.h"
#include "framework/setting/DefineConfigMgr.h"
#include "login/SceneLoader.h"
#include "login/WebRequestWrapper.h"

#include <algorithm>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int kExitBadArguments = 2;

// Start-up phases, in milliseconds from main; logged once the first frame is drawn as
// "startup: T ms to the first frame (phase t, ...)".
class StartupClock {
public:
    void Phase(const char* name) {
        const double now = Now();
        m_Text += fmt::format("{}{} {:.1f}", m_Text.empty() ? "" : ", ", name, now - m_Last);
        m_Last = now;
    }
    void Log() {
        Engine::Debug::Log(fmt::format("startup: {:.1f} ms to the first frame ({})", Now(), m_Text));
    }

private:
    double Now() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_Start).count();
    }
    std::chrono::steady_clock::time_point m_Start = std::chrono::steady_clock::now();
    double m_Last = 0.0;
    std::string m_Text;
};
constexpr int kExitStartupFailed = 1;

// The window and the sound device, or nullptr for a headless run. A machine without a display
// cannot show the game: that is reported, not papered over with a silent headless run.
std::unique_ptr<Engine::IRenderBackend> OpenWindow(bool headless, bool& failed, StartupClock& startup) {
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
    startup.Phase("window");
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
    StartupClock startup;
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
    CrashReporting::InstallCapture();
    // A run that draws renders its pictures while the save loads and the window opens.
    const bool draws = !engineOptions.headless || !appOptions.screenshot.empty();
    if (draws) {
        GameArt::StartRendering();
    }

    try {
        GameStartup::Run();
        if (appOptions.skipTutorial)
            GameStartup::SkipTutorial();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(error.what());
        return kExitStartupFailed;
    }

    // A script that cannot run stops the program before any window or frame.
    if (!appOptions.script.empty()) {
        std::vector<ScriptCommand> commands;
        if (const ScriptError error = ScriptSession::Load(appOptions.script, commands)) {
            std::fprintf(stderr, "merge-rally: %s\n", error.Describe(appOptions.script).c_str());
            return ScriptPlayer::ExitScriptError;
        }
    }
    startup.Phase("save and tables");
    std::string backendError;
    if (!BackendSetup::Install(appOptions.backendUrl, backendError)) {
        std::fprintf(stderr, "merge-rally: %s\n", backendError.c_str());
        return kExitBadArguments;
    }
    if (appOptions.backendTimeout > 0)
        WebRequestWrapper::SetTimeoutSeconds(appOptions.backendTimeout);
    for (const auto& [define, value] : appOptions.defines)
        Kestrel::Framework::Setting::DefineConfigMgr::SetOverride(define, value);
    // A script that begins in the game scene has the login run as an automatic login.
    const bool scriptWaitsForGame = !appOptions.script.empty() && !appOptions.fromStart;
    SceneLoader::ForceAutoLogin = scriptWaitsForGame;

    bool windowFailed = false;
    const bool screenshot = !appOptions.screenshot.empty();
    std::unique_ptr<Engine::IRenderBackend> window =
        OpenWindow(engineOptions.headless && !screenshot, windowFailed, startup);
    if (windowFailed) {
        return kExitStartupFailed;
    }
    startup.Phase(window ? "audio" : "window");
    auto* sdlWindow = static_cast<Engine::SdlRenderBackend*>(window.get());
    const bool realtime = window != nullptr && !screenshot;
    if (draws) {
        GameArt::RegisterSprites();
    } else {
        GameArt::RegisterBlankSprites(); // nothing is drawn: sizes only
    }
    startup.Phase("art");
    // No device, no sound: a run without one synthesises nothing; with one the first frame does
    // not wait for the synthesis.
    if (Engine::AudioBackend::IsNull()) {
        GameSounds::RegisterSilentClips();
    } else {
        GameSounds::RegisterClipsInBackground();
    }
    startup.Phase("sounds");
    SdkSetup::Install(appOptions.sdk, appOptions.sdkOutcomes);
    SdkSetup::SetPermissionAnswer(appOptions.permission);
    StartScenes::Register();
    GameSceneBuilder::Register(GameStartup::Tables());

    int frames = 0;
    int exitCode = 0;
    {
        Engine::EngineLoop loop(std::move(window));
        // A game without its scenes is no game: that ends the start, before any frame.
        std::string startError;
        if (!StartScenes::CheckGameLayout(startError)) {
            // startError names the file and place
        } else if (!Engine::SceneManager::LoadScene("Scene-Init")) {
            startError = "the start-up scene Scene-Init could not be loaded";
        }
        if (!startError.empty()) {
            std::fprintf(stderr, "merge-rally: %s\n", startError.c_str());
            loop.Shutdown();
            Engine::AudioBackend::Install(nullptr);
            SdkSetup::Uninstall();
            BackendSetup::Uninstall();
            return kExitStartupFailed;
        }
        std::puts(GameStartup::Summary().c_str());
        if (!appOptions.debugCrash.empty()) {
            CrashReporting::ArmDebugCrash(appOptions.debugCrash);
        }
        startup.Phase("scenes");
        loop.AfterNextFrame([&startup] {
            startup.Phase("first frame");
            startup.Log();
        });
        if (!appOptions.script.empty()) {
            ScriptSession::Options script{
                appOptions.script, appOptions.dumpState, {}, realtime, engineOptions.fixedDt};
            script.waitForGame = scriptWaitsForGame;
            exitCode = ScriptSession::Run(loop, script, &frames);
        } else if (realtime) {
            frames += loop.RunRealtime(engineOptions.framesGiven ? engineOptions.frames : -1);
        } else {
            frames += loop.RunHeadless(engineOptions.frames, engineOptions.fixedDt);
        }
        if (screenshot && !sdlWindow->Screenshot(appOptions.screenshot)) {
            std::fprintf(stderr, "merge-rally: could not write %s\n", appOptions.screenshot.c_str());
            exitCode = kExitStartupFailed;
        }
        loop.Shutdown();
    }
    GameSounds::FinishBackground();
    Engine::AudioBackend::Install(nullptr);
    SdkSetup::Uninstall();
    BackendSetup::Uninstall();
    if (!realtime) {
        std::printf("ran %d frames\n", frames);
    }
    return exitCode;
}
