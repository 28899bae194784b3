#include "app/StartScenes.h"

#include "ads/AdManager.h"
#include "ads/AdsManager.h"
#include "ads/simulated/TestAdOverlay.h"
#include "app/CrashReporting.h"

#include "engine/app/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/device/DeviceReceiver.h"
#include "framework/sdk/AnySDKReceiver.h"
#include "game/board/GameManager.h"
#include "login/WebRequestWrapper.h"

namespace {
void BuildInitScene(Engine::Scene&, const Engine::SceneLayout&) {
    Engine::GameObject::Create("AnySDKReceiver")->AddComponent<Kestrel::Framework::SDK::AnySDKReceiver>();
    Engine::GameObject::Create("DeviceReceiver")->AddComponent<Kestrel::Framework::Device::DeviceReceiver>();
    Engine::GameObject* ads = Engine::GameObject::Create("AdManager");
    ads->AddComponent<AdManager>();
    ads->AddComponent<AdsManager>();
    // The simulated plug-in's test ads are drawn above every screen of the game.
    if (Kestrel::Framework::SDK::SimulatedSDKPlugin::Current() != nullptr)
        TestAdOverlay::Create();
    Engine::GameObject::Create("WebRequestWrapper")->AddComponent<WebRequestWrapper>();
    CrashReporting::CreateReporter();
}

bool BoardStarted() {
    const GameManager* board = GameManager::InstanceLookup();
    return board != nullptr && board->IsStarted();
}
} // namespace

void StartScenes::Register() {
    Engine::SceneManager::RegisterBuilder("Scene-Init", &BuildInitScene);
}

int StartScenes::StartGameScene(Engine::EngineLoop& loop, float dt) {
    int frames = 0;
    while (!BoardStarted()) {
        if (frames == MaxStartFrames || loop.quitRequested())
            return -1;
        loop.Step(dt);
        ++frames;
    }
    return frames;
}
