/*
 * Checks the sequence that changes scenes behind a cover: fade in, begin callback, load, hold,
 * activation, fade out, end callback. The fixture records each scene load with its time, and the
 * tests step a simulated clock and compare those times with the ones their callbacks note.
 * Requests go through the extension functions, which find the loading manager, or straight to the
 * manager, where RegisterEvent comes before Execute. The later tests cover what changes or
 * shortens the sequence: a replaced request, an unknown scene, no cover, no fade and no manager at
 * all.
 */
#include "tests/game/GameSceneFixture.h"

#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/services/LoadingManager.h"
#include "game/core/LoadingManagerExtension.h"
#include "game/core/SceneEnums.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::GameObject;
using Engine::SceneManager;
using Engine::Time;

namespace {

// Holds the start scene's manager and cover and the journal of loads. LoadStartScene() must run
// first in a test that uses manager, cover or RunToEnd(), since the pointers are null until then.
class LoadingManagerTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        Build("Target", [] { GameObject::Create("TargetMarker"); });
        Build("Other", [] { GameObject::Create("OtherMarker"); });
        // Name and time are pushed together, so loads[i] and loadTimes[i] describe the same load.
        loadedToken = SceneManager::AddSceneLoadedListener([this](Engine::Scene& scene) {
            loads.push_back(scene.name());
            loadTimes.push_back(Time::time());
        });
    }
    void TearDown() override {
        SceneManager::RemoveSceneLoadedListener(loadedToken);
        GameSceneFixture::TearDown();
    }

    // The first scene, holding the persistent loading manager and its cover.
    void LoadStartScene() {
        LoadScene("Start", [this] {
            GameObject* object = GameObject::Create("Loading");
            cover = GameObject::Create("Cover", &object->transform())->AddComponent<Engine::CanvasGroup>();
            manager = object->AddComponent<LoadingManager>();
            // The manager has to outlive the scene that holds it, as the fade-out and the end
            // callback come after the target scene has replaced that scene.
            manager->_IsPersistent = true;
            manager->_CanvasGroup = cover;
            manager->UILoadingInformation = [this](const std::string& text) { information = text; };
        });
        // Drops the entry for "Start" itself, so the tests see only the loads they ask for.
        loads.clear();
        loadTimes.clear();
    }
    std::string ActiveScene() const { return SceneManager::GetActiveScene().name(); }

    // Steps until the manager's sequence has ended (or a limit is hit).
    void RunToEnd(float dt = 1.0f / 60.0f) {
        // 600 steps at the default 1/60 s allow 10 s of simulated time, far more than a normal
        // sequence needs.
        for (int i = 0; i < 600 && manager->IsLoading(); ++i)
            Step(1, dt);
        // A fatal assertion in a helper leaves only the helper; the calling test still runs its
        // own checks afterwards.
        ASSERT_FALSE(manager->IsLoading()) << "the loading sequence ends";
    }

    LoadingManager* manager = nullptr;
    Engine::CanvasGroup* cover = nullptr;
    // The start value differs from "", so a test can tell an empty message that arrived from one
    // that was never sent.
    std::string information = "(never set)";
    std::vector<std::string> loads;
    std::vector<float> loadTimes;
    int loadedToken = 0;
};

} // namespace

TEST(SceneEnumsTest, NamesAreIndexedById) {
    EXPECT_EQ(SceneEnums::GetSceneString(SceneEnums::SceneID::SceneEmpty), "Scene-Empty");
    EXPECT_EQ(SceneEnums::GetSceneString(SceneEnums::SceneID::SceneDev), "Scene-Dev");
    EXPECT_EQ(SceneEnums::GetSceneString(SceneEnums::SceneID::SceneInit), "Scene-Init");
    EXPECT_EQ(SceneEnums::GetSceneString(SceneEnums::SceneID::SceneLoading), "Scene-Loading");
    // The valid ids are 0 to 3, so 4 is the first one outside the table.
    EXPECT_EQ(SceneEnums::GetSceneString(static_cast<SceneEnums::SceneID>(4)), "")
        << "nothing past the table";
}

TEST_F(LoadingManagerTest, AQuickLoadKeepsTheCoverUntilOneSecondAfterTheLoadStartThenFades) {
    LoadStartScene();
    std::vector<float> beginTimes;
    std::vector<float> endTimes;
    std::vector<float> endAlphas;
    Step(5);
    LoadingManager* result = LoadingManagerExtension::ExecuteLoading(
        this, "Target", [&] { beginTimes.push_back(Time::time()); },
        [&] {
            endTimes.push_back(Time::time());
            endAlphas.push_back(cover->alpha());
        });
    ASSERT_EQ(result, manager) << "the scene's loading manager does the load";
    EXPECT_TRUE(manager->gameObject()->activeSelf()) << "the loading object is shown";
    EXPECT_EQ(information, "") << "the information line shows the (empty) message";

    // Fade in: about 0.2 s at 5 x the smoothed frame time.
    int fadeFrames = 0;
    float previous = cover->alpha();
    // The begin callback marks the end of the fade-in; 60 frames is the cut-off if it never comes.
    while (beginTimes.empty() && fadeFrames < 60) {
        Step();
        ++fadeFrames;
        EXPECT_GE(cover->alpha(), previous) << "the cover only fades in before the load";
        previous = cover->alpha();
    }
    ASSERT_EQ(beginTimes.size(), 1u) << "the begin callback ran once the cover was shown";
    EXPECT_FLOAT_EQ(cover->alpha(), 1.0f) << "fully shown when the load starts";
    // 0.2 s is 12 frames at 60 per second; the range 11 to 14 leaves room for the smoothed frame
    // time and the frame that runs the callback.
    EXPECT_GE(fadeFrames, 11) << "the fade-in takes about 0.2 s";
    EXPECT_LE(fadeFrames, 14) << "the fade-in takes about 0.2 s";
    // The minimum cover time counts from this moment, not from the request, so the later times are
    // measured against it.
    const float loadStart = beginTimes.front();

    // The load itself takes 0.3 s: two slow frames.
    Step(2, 0.15f);
    EXPECT_EQ(ActiveScene(), "Start") << "the new scene waits behind the cover";
    EXPECT_FLOAT_EQ(cover->alpha(), 1.0f);

    // Held until one second after the load start, fully shown all the while.
    while (loads.empty() && Time::time() < loadStart + 2.0f) {
        Step();
        if (loads.empty()) {
            EXPECT_FLOAT_EQ(cover->alpha(), 1.0f) << "cover fully shown at t = " << Time::time() - loadStart;
        }
    }
    ASSERT_EQ(loads, std::vector<std::string>{"Target"}) << "the target scene replaced the start scene";
    EXPECT_GE(loadTimes.front() - loadStart, 1.0f - 1e-4f) << "not before one second after the load start";
    // 2.5 frames are about 0.042 s, so activation may come a frame or two after the second is up
    // but not later.
    EXPECT_LT(loadTimes.front() - loadStart, 1.0f + 2.5f / 60.0f) << "right after that second";
    EXPECT_FLOAT_EQ(cover->alpha(), 1.0f) << "the new scene appears behind the full cover";
    EXPECT_EQ(manager->gameObject()->scene(), &SceneManager::GetKeptScene())
        << "the manager survived the load";

    // Then the fade-out, about 0.2 s, and the end callback after it.
    const float fadeOutStart = Time::time();
    previous = cover->alpha();
    while (endTimes.empty() && Time::time() < fadeOutStart + 1.0f) {
        Step();
        EXPECT_LE(cover->alpha(), previous) << "only fading out now";
        previous = cover->alpha();
    }
    ASSERT_EQ(endTimes.size(), 1u) << "the end callback ran";
    // The centre is 0.2 s plus two frames, about 0.233 s, with two frames of tolerance either way:
    // from 0.2 s to about 0.267 s.
    EXPECT_NEAR(endTimes.front() - fadeOutStart, 0.2f + 2.0f / 60.0f, 2.0f / 60.0f)
        << "after a 0.2 s fade-out";
    EXPECT_FLOAT_EQ(endAlphas.front(), 0.0f) << "the cover is gone when the end callback runs";
    EXPECT_FALSE(manager->gameObject()->activeSelf()) << "the loading object is hidden at the end";
    Step(30);
    EXPECT_EQ(beginTimes.size(), 1u) << "each callback once";
    EXPECT_EQ(endTimes.size(), 1u) << "each callback once";
    EXPECT_EQ(ActiveScene(), "Target");
}

TEST_F(LoadingManagerTest, ASlowLoadIsNotHeldLongerThanItTakes) {
    LoadStartScene();
    float beginTime = 0.0f;
    LoadingManagerExtension::ExecuteLoading(this, "Target", [&] { beginTime = Time::time(); });
    // 0 stands for not yet run, which works because the clock is past 0 when the callback fires.
    while (beginTime == 0.0f)
        Step();
    Step(2, 0.75f); // a load of 1.5 s: past the minimum cover time already
    // One ordinary frame is enough for activation, hence the expected 1.5 s + 1/60 s, about 1.517
    // s.
    Step();
    ASSERT_EQ(loads.size(), 1u) << "activated in the frame after the load was ready";
    EXPECT_NEAR(loadTimes.front() - beginTime, 1.5f + 1.0f / 60.0f, 1e-3f) << "no extra wait";
}

TEST_F(LoadingManagerTest, ASecondExecuteLoadingReplacesTheCallbacksOfTheFirst) {
    LoadStartScene();
    std::vector<std::string> journal;
    LoadingManagerExtension::ExecuteLoading(
        this, "Target", [&] { journal.push_back("begin A"); }, [&] { journal.push_back("end A"); });
    // No step lies between the two calls, so the first request is still before its begin callback
    // and both of its callbacks can be replaced.
    LoadingManagerExtension::ExecuteLoading(
        this, "Target", [&] { journal.push_back("begin B"); }, [&] { journal.push_back("end B"); });
    RunToEnd();
    EXPECT_EQ(journal, (std::vector<std::string>{"begin B", "end B"})) << "only the second load's callbacks";
    EXPECT_EQ(loads, std::vector<std::string>{"Target"}) << "one load";
}

TEST_F(LoadingManagerTest, ANewLoadDuringTheHoldTakesOverAndTheHeldLoadDoesNotBlockIt) {
    LoadStartScene();
    std::vector<std::string> journal;
    LoadingManagerExtension::ExecuteLoading(
        this, "Target", [&] { journal.push_back("begin A"); }, [&] { journal.push_back("end A"); });
    while (journal.empty())
        Step();
    Step(3); // the first load is ready and held behind the cover
    // Three frames are 0.05 s, well inside the one-second hold, so the end callback of the first
    // load is still outstanding and gets replaced.
    LoadingManagerExtension::ExecuteLoading(
        this, "Other", [&] { journal.push_back("begin B"); }, [&] { journal.push_back("end B"); });
    RunToEnd();
    EXPECT_EQ(journal, (std::vector<std::string>{"begin A", "begin B", "end B"}))
        << "the first end callback was replaced";
    ASSERT_FALSE(loads.empty());
    // Only the last load is pinned down; whether "Target" was activated on the way is left open.
    EXPECT_EQ(loads.back(), "Other") << "the later request wins";
    EXPECT_EQ(ActiveScene(), "Other");
    EXPECT_FALSE(SceneManager::IsLoading()) << "no load is left held";
}

TEST_F(LoadingManagerTest, AnEndCallbackMayStartTheNextLoad) {
    LoadStartScene();
    int ends = 0;
    LoadingManagerExtension::ExecuteLoading(this, SceneEnums::SceneID::SceneDev, [&] {
        ++ends;
        // The callback runs inside the manager's own sequence, so the chained request must keep
        // IsLoading() true; otherwise RunToEnd() would stop before "Other" loads.
        LoadingManagerExtension::ExecuteLoading(this, "Other", "next");
    });
    // Defining the scene after the request is early enough: the load starts only after the
    // fade-in, and no frame has run yet.
    Build("Scene-Dev", {});
    RunToEnd();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(loads, (std::vector<std::string>{"Scene-Dev", "Other"})) << "by id, then the chained load";
    EXPECT_EQ(information, "next") << "the message of the chained load";
    EXPECT_FALSE(manager->gameObject()->activeSelf()) << "hidden once the chained load ended";
}

TEST_F(LoadingManagerTest, AnUnknownSceneKeepsTheCurrentOneAndTheCoverFadesOut) {
    LoadStartScene();
    int ends = 0;
    LoadingManagerExtension::ExecuteLoading(this, "Nowhere", LoadingManager::Callback{}, [&] { ++ends; });
    RunToEnd();
    EXPECT_EQ(ActiveScene(), "Start") << "the current scene stays";
    EXPECT_FLOAT_EQ(cover->alpha(), 0.0f) << "the cover does not stay over the game";
    EXPECT_FALSE(manager->gameObject()->activeSelf());
    EXPECT_EQ(ends, 0) << "no end callback for a load that did not happen";
}

TEST_F(LoadingManagerTest, WithoutCoverTheSceneLoadsAtOnce) {
    LoadStartScene();
    // The callbacks write into the same list as the scene listener, so one comparison shows the
    // order of all three events.
    manager->RegisterEvent([this] { loads.push_back("begin"); }, [this] { loads.push_back("end"); });
    // The flags are fade and cover, in that order. Without a cover the whole sequence finishes
    // inside this call, which is why no step follows.
    manager->Execute("Target", true, false, "msg");
    EXPECT_EQ(loads, (std::vector<std::string>{"begin", "Target", "end"})) << "begin, load at once, end";
    EXPECT_FLOAT_EQ(cover->alpha(), 0.0f) << "the cover stays at 0";
    EXPECT_FALSE(manager->gameObject()->activeSelf());
    EXPECT_EQ(information, "msg");
}

TEST_F(LoadingManagerTest, WithoutFadeTheCoverJumpsAndIsNotHeld) {
    LoadStartScene();
    float beginTime = -1.0f;
    manager->RegisterEvent([&] { beginTime = Time::time(); }, {});
    const float start = Time::time();
    manager->Execute("Target", false, true, "");
    Step();
    EXPECT_NEAR(beginTime - start, 1.0f / 60.0f, 1e-4f) << "one frame instead of a fade-in";
    while (loads.empty())
        Step();
    // 0.1 s is six frames, a tenth of the hold that applies with fading.
    EXPECT_LT(loadTimes.front() - beginTime, 0.1f) << "no minimum cover time without fading";
    RunToEnd();
}

TEST_F(LoadingManagerTest, WithoutALoadingManagerTheSceneChangesAtOnceBetweenBothCallbacks) {
    LoadScene("Bare", [] {});
    loads.clear();
    std::vector<std::string> journal;
    LoadingManager* result = LoadingManagerExtension::ExecuteLoading(
        this, "Target", [&] { journal.push_back("start in " + ActiveScene()); },
        [&] { journal.push_back("end in " + ActiveScene()); });
    EXPECT_EQ(result, nullptr) << "no manager to return";
    // Each entry names the scene active at the time of the callback, so the pair proves the change
    // took place between them, and without a single step.
    EXPECT_EQ(journal, (std::vector<std::string>{"start in Bare", "end in Target"}));

    Build("Scene-Loading", [] { GameObject::Create("LoadingMarker"); });
    EXPECT_EQ(LoadingManagerExtension::ExecuteLoading(this, SceneEnums::SceneID::SceneLoading), nullptr);
    EXPECT_EQ(ActiveScene(), "Scene-Loading") << "by id: the scene's name";
    EXPECT_EQ(LoadingManagerExtension::ExecuteLoading(this, "Other", "message"), nullptr);
    EXPECT_EQ(ActiveScene(), "Other") << "with a message";
    EXPECT_EQ(LoadingManagerExtension::ExecuteLoading(this, "Target"), nullptr);
    EXPECT_EQ(ActiveScene(), "Target") << "by name";
}
