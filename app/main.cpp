// merge-rally: the game. Engine options are read first, then the game's own; the save and the
// tables are loaded before the first scene, then the frame loop runs.
#include "app/AppOptions.h"
#include "app/GameStartup.h"
#include "app/SdkSetup.h"
#include "app/StartScenes.h"

#include "engine/app/EngineLoop.h"
#include "engine/app/EngineOptions.h"
#include "engine/log/Debug.h"
#include "engine/platform/AppPaths.h"
#include "engine/scene/SceneManager.h"

#include <cstdio>
#include <exception>

namespace {
constexpr int kExitBadArguments = 2;
constexpr int kExitStartupFailed = 1;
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

    // The window arrives with the presentation layer; until then every run is headless.
    SdkSetup::Install(appOptions.sdk);
    StartScenes::Register();
    Engine::EngineLoop loop;
    Engine::SceneManager::LoadScene("Scene-Init");
    const int frames = loop.RunHeadless(engineOptions.frames, engineOptions.fixedDt);
    loop.Shutdown();
    SdkSetup::Uninstall();
    std::printf("ran %d frames\n", frames);
    return 0;
}
