#include "app/StartScenes.h"

#include "engine/app/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/device/DeviceReceiver.h"
#include "framework/sdk/AnySDKReceiver.h"
#include "game/board/GameManager.h"

namespace {
void BuildInitScene(Engine::Scene&, const Engine::SceneLayout&) {
    Engine::GameObject::Create("AnySDKReceiver")->AddComponent<Kestrel::Framework::SDK::AnySDKReceiver>();
    Engine::GameObject::Create("DeviceReceiver")->AddComponent<Kestrel::Framework::Device::DeviceReceiver>();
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
