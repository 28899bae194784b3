// The loading cover of the first scene and the loading scene's GameInstance: the login's scene
// change goes through the cover to "Scene-Loading", whose GameInstance loads the game's scene
// behind the same cover, which is gone (and lets touches through) at the end.
#include "tests/game/GameSceneFixture.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "game/services/GameInstance.h"
#include "game/services/LoadingCover.h"
#include "game/services/LoadingManager.h"
#include "login/LoginFronts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::SceneManager;

// Builds the two scenes the login passes through and starts in a third that creates the cover.
// Each scene load is recorded by name, so a test can check the route as well as the final scene.
class LoadingCoverTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        Build("Scene-Loading", [] { GameObject::Create("GameInstance")->AddComponent<GameInstance>(); });
        Build("Scene-Game", [] { GameObject::Create("GameMarker"); });
        // The listener captures this, so TearDown removes it by its token before the fixture goes;
        // a later load would otherwise write into a destroyed object.
        m_token = SceneManager::AddSceneLoadedListener(
            [this](Engine::Scene& scene) { loads.push_back(scene.name()); });
        LoadScene("Scene-Init", [this] { cover = LoadingCover::Create(); });
        Step();
    }
    void TearDown() override {
        SceneManager::RemoveSceneLoadedListener(m_token);
        GameSceneFixture::TearDown();
    }
    std::string ActiveScene() const { return SceneManager::GetActiveScene().name(); }

    LoadingCover* cover = nullptr;
    std::vector<std::string> loads;
    int m_token = 0;
};

TEST_F(LoadingCoverTest, TheCoverWaitsHiddenAndServesTheLoginsSceneChange) {
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->gameObject()->activeSelf()) << "hidden until a load shows it: it would catch touches";
    ASSERT_TRUE(LoginSceneFront::IsInstalled()) << "the login's scene change goes through the cover";
    EXPECT_NE(LoadingManager::Instance, nullptr) << "its loading manager is the scenes' one";
}

TEST_F(LoadingCoverTest, TheLoginLeavesThroughTheLoadingSceneForTheGameBehindTheCover) {
    // SetUp's own load of "Scene-Init" was recorded too; it must go for the exact comparison of
    // the route below.
    loads.clear();
    LoginSceneFront::Call(&ILoginScene::ExecuteLoading, std::string_view("Scene-Loading"));
    Step();
    EXPECT_TRUE(cover->gameObject()->activeSelf()) << "the cover comes up";
    float highest = 0.0f;
    // Reaching the game's scene is not the end, as the cover still has to fade out over it, so the
    // loop also waits for IsLoading() to turn false. The limit of 600 steps turns a stuck load
    // into a failed check instead of a hang.
    for (int i = 0; i < 600 && (ActiveScene() != "Scene-Game" || LoadingManager::Instance->IsLoading());
         ++i) {
        Step();
        // The peak has to be collected on the way, because the alpha is back at 0 when the loop
        // ends.
        highest = std::max(highest, LoadingManager::Instance->CoverAlpha());
    }
    EXPECT_EQ(ActiveScene(), "Scene-Game") << "GameInstance went on to the game's scene";
    EXPECT_EQ(loads, (std::vector<std::string>{"Scene-Loading", "Scene-Game"}))
        << "through the loading scene";
    EXPECT_FLOAT_EQ(highest, 1.0f) << "the cover was fully shown";
    EXPECT_FALSE(LoadingManager::Instance->IsLoading());
    EXPECT_FLOAT_EQ(LoadingManager::Instance->CoverAlpha(), 0.0f) << "and is gone";
    EXPECT_FALSE(cover->gameObject()->activeSelf());
}

TEST_F(LoadingCoverTest, GameInstanceLoadsTheSceneOfItsId) {
    Build("Scene-Dev", [] { GameObject::Create("DevMarker"); });
    LoadScene("Scene-Empty", [] {
        // The id is set inside the builder, in the same statement that adds the component, so it
        // is in place before the scene is finished.
        GameObject::Create("GameInstance")->AddComponent<GameInstance>()->sceneID =
            SceneEnums::SceneID::SceneDev;
    });
    for (int i = 0; i < 600 && (ActiveScene() != "Scene-Dev" || LoadingManager::Instance->IsLoading()); ++i)
        Step();
    EXPECT_EQ(ActiveScene(), "Scene-Dev");
}

} // namespace
