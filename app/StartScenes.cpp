/*
 * Fills the two start-up scenes in code and tests the game scene's layout file before any frame
 * runs. The builders are only registered by name here; they run when a scene of that name is
 * loaded, so registration has to come before main loads "Scene-Init". The layout test runs just
 * ahead of that load, and a failure there skips the load and ends the start.
 */
#include "app/StartScenes.h"
#include "game/scene/GameSceneBuilder.h"
#include "engine/resources/Application.h"
#include "engine/scene/SceneLayout.h"
#include <sstream>
#include <optional>
#include <fstream>

#include "ads/AdManager.h"
#include "ads/AdsManager.h"
#include "ads/LoginAdsLink.h"
#include "ads/simulated/TestAdOverlay.h"
#include "app/CrashReporting.h"

#include "engine/app/EngineLoop.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/device/DeviceReceiver.h"
#include "framework/device/SaveStateNotice.h"
#include "framework/sdk/AnySDKReceiver.h"
#include "game/core/PlayerData.h"
#include "game/services/GameInstance.h"
#include "game/services/LoadingCover.h"
#include "login/LoginView.h"
#include "game/board/GameManager.h"
#include "login/WebRequestWrapper.h"

namespace {
void BuildInitScene(Engine::Scene&, const Engine::SceneLayout&) {
    Engine::GameObject::Create("AnySDKReceiver")->AddComponent<Kestrel::Framework::SDK::AnySDKReceiver>();
    Engine::GameObject::Create("DeviceReceiver")->AddComponent<Kestrel::Framework::Device::DeviceReceiver>();
    Engine::GameObject* ads = Engine::GameObject::Create("AdManager");
    ads->AddComponent<AdManager>();
    ads->AddComponent<AdsManager>();
    ads->AddComponent<LoginAdsLink>();
    // The simulated plug-in's test ads are drawn above every screen of the game.
    if (Kestrel::Framework::SDK::SimulatedSDKPlugin::Current() != nullptr)
        TestAdOverlay::Create();
    Engine::GameObject::Create("WebRequestWrapper")->AddComponent<WebRequestWrapper>();
    CrashReporting::CreateReporter();
    LoadingCover::Create();
    // The login screen's texts are in the player's language (the saved one, or the device's at
    // a first start), as the game's will be.
    Engine::LocalizationManager::SetCurrentLanguage(PlayerData::DefaultLanguage);
    // Needs PlayerData already loaded, since the language set above comes from it; main runs
    // GameStartup::Run well before this scene.
    LoginView::Build();
    Engine::GameObject::Create("SaveStateNotice")
        ->AddComponent<Kestrel::Framework::Device::SaveStateNotice>();
}

void BuildLoadingScene(Engine::Scene&, const Engine::SceneLayout&) {
    // sceneID is assigned once AddComponent has returned, so nothing GameInstance does during that
    // call can rely on it.
    Engine::GameObject::Create("GameInstance")->AddComponent<GameInstance>()->sceneID =
        SceneEnums::SceneID::SceneGame;
}

} // namespace

void StartScenes::Register() {
    Engine::SceneManager::RegisterBuilder("Scene-Init", &BuildInitScene);
    Engine::SceneManager::RegisterBuilder("Scene-Loading", &BuildLoadingScene);
}

// main judges the start by whether its error text is empty, so a true result must leave `error`
// empty as well.
bool StartScenes::CheckGameLayout(std::string& error) {
    const std::string name(GameSceneBuilder::SceneName);
    std::ifstream file(Engine::Application::dataPath() / "scenes" / (name + ".json"), std::ios::binary);
    if (!file) {
        error =
            "the game scene " + name + " could not be loaded: data/scenes/" + name + ".json cannot be read";
        return false;
    }
    // An empty file inserts nothing and leaves an empty string, so it is Parse that decides on it.
    std::ostringstream text;
    text << file.rdbuf();
    const std::optional<Engine::SceneLayout> layout =
        Engine::SceneLayout::Parse("data/scenes/" + name + ".json", text.str(), error);
    if (!layout) {
        // The right side is built before the assignment, which keeps the parser's reason at the
        // end of the message.
        error = "the game scene " + name + " could not be loaded: " + error;
        return false;
    }
    // One missing object is enough to refuse the layout; with 2 missing the message reads "lacks 2
    // of its named objects".
    if (const int missing = GameSceneBuilder::CountMissingObjects(*layout); missing > 0) {
        error = "the game scene lacks " + std::to_string(missing) + " of its named objects (see above)";
        return false;
    }
    return true;
}
