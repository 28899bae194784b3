#include "app/StartScenes.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/device/DeviceReceiver.h"
#include "framework/device/SaveStateNotice.h"
#include "framework/sdk/AnySDKReceiver.h"

namespace {
void BuildInitScene(Engine::Scene&, const Engine::SceneLayout&) {
    Engine::GameObject::Create("AnySDKReceiver")->AddComponent<Kestrel::Framework::SDK::AnySDKReceiver>();
    Engine::GameObject::Create("DeviceReceiver")->AddComponent<Kestrel::Framework::Device::DeviceReceiver>();
    Engine::GameObject::Create("SaveStateNotice")
        ->AddComponent<Kestrel::Framework::Device::SaveStateNotice>();
}
} // namespace

void StartScenes::Register() {
    Engine::SceneManager::RegisterBuilder("Scene-Init", &BuildInitScene);
}
