/*
 * Loads scenes from small layout files and checks which objects, hooks and errors result. SetUp
 * writes the Alpha and Beta layouts into a temporary data folder and registers a builder for each;
 * the builders attach recorders that report to the shared journal. A load reads the layout,
 * creates its objects, runs the builder and then wakes the scene. Outside a frame this happens
 * inside LoadScene, whereas a load asked for during a frame waits for its end and a background
 * load advances with Step(). Failed loads must leave the active scene as it was.
 */
#include "../EngineFixture.h"
#include "Recorder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/WeakRef.h"

using Engine::GameObject;
using Engine::Object;
using Engine::SceneManager;
using Engine::WeakRef;

namespace {

using Seq = std::vector<std::string>;

class SceneLoading : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The data path has to be switched before the files are written, so that the layouts land
        // where the loads will look for them.
        UseTempData();
        WriteData("scenes/Alpha.json", R"({"objects": [{"name": "Root", "position": [1, 2, 3],
                                           "children": [{"name": "Kid", "active": false}]}],
                                          "values": {"cell": 1.5}})");
        // An empty object is a complete layout: both the objects and the values may be left out.
        WriteData("scenes/Beta.json", R"({})");
        // The builder captures the fixture's this pointer, so it may run only while this fixture
        // exists.
        SceneManager::RegisterBuilder(
            "Alpha", [this](Engine::Scene& scene, const Engine::SceneLayout& layout) {
                ++alphaBuilds;
                cellValue = layout.values().value("cell", 0.0f);
                // A failing ASSERT_NE returns from this lambda only, not from the test, and it
                // compiles only because the lambda returns void.
                GameObject* root = layout.Find(scene, "Root");
                ASSERT_NE(root, nullptr) << "the layout's object exists when the builder runs";
                root->AddComponent<Recorder>(&journal, "alpha");
            });
        SceneManager::RegisterBuilder("Beta", [this](Engine::Scene&, const Engine::SceneLayout&) {
            GameObject::Create("BetaRoot")->AddComponent<Recorder>(&journal, "beta");
        });
    }

    Journal journal;
    int alphaBuilds = 0;
    float cellValue = 0.0f;
};

} // namespace

TEST_F(SceneLoading, LoadMakesTheLayoutObjectsThenRunsTheBuilderThenWakesTheScene) {
    ASSERT_TRUE(SceneManager::LoadScene("Alpha"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Alpha")
        << "the new scene is active at once outside a frame";
    EXPECT_EQ(alphaBuilds, 1) << "the builder ran once";
    EXPECT_FLOAT_EQ(cellValue, 1.5f) << "the builder reads the layout's values";
    GameObject* root = GameObject::Find("Root");
    ASSERT_NE(root, nullptr) << "the layout's root is in the scene";
    EXPECT_EQ(root->transform().position(), Engine::Vector3(1, 2, 3)) << "position from the layout";
    Engine::Transform* kid = root->transform().Find("Kid");
    ASSERT_NE(kid, nullptr) << "the child from the layout";
    EXPECT_FALSE(kid->gameObject()->activeSelf()) << "\"active\": false is honoured";
    EXPECT_EQ(journal, (Seq{"alpha.Awake", "alpha.OnEnable"})) << "woken after the builder returned";
}

TEST_F(SceneLoading, LoadReplacesTheSceneButKeepsObjectsMarkedToSurvive) {
    ASSERT_TRUE(SceneManager::LoadScene("Alpha"));
    GameObject* kept = GameObject::Create("Kept");
    GameObject* keptChild = GameObject::Create("KeptChild", &kept->transform());
    keptChild->AddComponent<Recorder>(&journal, "kept");
    // Called on the child, yet the check of kept->scene() below shows that the parent moves with
    // it.
    Object::DontDestroyOnLoad(keptChild); // the whole hierarchy of its root is kept
    // The load frees this object, so a raw pointer could not be asked about it afterwards; the
    // weak reference can still tell that it is gone.
    WeakRef<GameObject> root(GameObject::Find("Root"));
    journal.clear();
    ASSERT_TRUE(SceneManager::LoadScene("Beta"));
    EXPECT_EQ(journal, (Seq{"alpha.OnDisable", "alpha.OnDestroy", "beta.Awake", "beta.OnEnable"}))
        << "the old scene is torn down before the new one wakes; the kept object gets no hook";
    EXPECT_FALSE(root.IsAlive()) << "the old scene's objects are freed";
    EXPECT_EQ(GameObject::Find("KeptChild"), keptChild) << "the kept object is still found";
    EXPECT_EQ(kept->scene(), &SceneManager::GetKeptScene()) << "it lives in the kept scene";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Beta");
}

TEST_F(SceneLoading, LoadAskedForDuringAFrameHappensAtTheSceneLoadStep) {
    struct Loader : Engine::Component {
        Journal* journal = nullptr;
        bool asked = false;
        void Update() override {
            if (asked)
                return;
            asked = true;
            // This component belongs to Alpha, so switching at once would free it while its own
            // Update is running. The journal entry after the call is written through a member and
            // relies on the delay.
            SceneManager::LoadScene("Beta");
            journal->push_back(SceneManager::GetActiveScene().name() + " after LoadScene");
        }
    };
    SceneManager::LoadScene("Alpha");
    GameObject::Find("Root")->AddComponent<Loader>()->journal = &journal;
    journal.clear();
    Step();
    // Beta wakes at the end of the frame, after the start pass, so no "beta.Start" is listed yet.
    EXPECT_EQ(journal, (Seq{"alpha.Start", "Alpha after LoadScene", "alpha.OnDisable", "alpha.OnDestroy",
                            "beta.Awake", "beta.OnEnable"}))
        << "the caller finishes its Update in the old scene; the switch follows at the end of the frame";
}

TEST_F(SceneLoading, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    SceneManager::LoadScene("Beta");
    auto operation = SceneManager::LoadSceneAsync("Alpha");
    ASSERT_NE(operation, nullptr);
    // Must be set before the frames below, or the load would go on to activation instead of
    // stopping at 0.9.
    operation->SetAllowSceneActivation(false);
    // A direct load in between must neither advance the pending operation nor cancel it; it still
    // completes further down.
    SceneManager::LoadScene("Beta");
    EXPECT_FLOAT_EQ(operation->progress(), 0.0f) << "a background load advances only with frames";
    bool completed = false;
    // The callback writes to a local variable by reference, which works because the operation
    // completes in a Step() inside this test.
    operation->OnCompleted([&](Engine::AsyncOperation& done) { completed = done.isDone(); });
    std::vector<float> progress;
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        progress.push_back(operation->progress());
    }
    // The first frame brings 0.5 and the second 0.9; the other three show that the value stays
    // there however many frames pass.
    EXPECT_EQ(progress, (std::vector<float>{0.5f, 0.9f, 0.9f, 0.9f, 0.9f}))
        << "progress rises and holds at 0.9";
    EXPECT_FALSE(operation->isDone()) << "not done while held";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Beta") << "the old scene stays while held";
    EXPECT_EQ(alphaBuilds, 0) << "nothing of the new scene exists yet";
    operation->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(operation->isDone()) << "done in the frame after activation was allowed";
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    EXPECT_TRUE(completed) << "the completion callback ran";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Alpha");
    EXPECT_TRUE(operation->error().empty());
}

TEST_F(SceneLoading, UnknownOrBrokenScenesAreReportedAndKeepTheCurrentScene) {
    Engine::Debug::SetConsoleEnabled(false);
    LogCapture log;
    SceneManager::LoadScene("Beta");
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere")) << "no builder: refused";
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr) << "no builder: no operation";
    EXPECT_FALSE(SceneManager::LoadScene("../Beta")) << "a name that leaves the folder is refused";
    // Gamma now has a builder but no file yet, so this load gets past the name check and fails at
    // reading the layout.
    SceneManager::RegisterBuilder("Gamma", [](Engine::Scene&, const Engine::SceneLayout&) {});
    EXPECT_FALSE(SceneManager::LoadScene("Gamma")) << "a load that failed at once says so";
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "data/scenes/Gamma.json: cannot be read"))
        << "a missing layout names its file";
    // The first object is valid and the second is not, so the index in objects[1] shows that the
    // message points at the faulty entry and not just at the list.
    WriteData("scenes/Gamma.json", R"({"objects": [{"name": "A"}, {"name": "B", "position": [1, "x"]}]})");
    // With a builder registered an operation is returned even though the layout is broken; the
    // fault appears later in error().
    auto operation = SceneManager::LoadSceneAsync("Gamma");
    Step(3);
    Engine::Debug::SetConsoleEnabled(true);
    EXPECT_TRUE(operation->isDone()) << "a failed background load ends";
    EXPECT_EQ(operation->error(),
              "data/scenes/Gamma.json: objects[1].position: not an array of 2 or 3 numbers")
        << "the error names the file and the place";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Beta") << "the current scene stays after every failure";
}

TEST_F(SceneLoading, BuiltInScenesLoadFromTheShippedLayouts) {
    // SetUp pointed the data path at the temporary folder; the empty override takes that back,
    // since the layouts of these scenes are not written there.
    Engine::Application::SetDataPathOverride({});
    for (const char* name : {"Scene-Init", "Scene-Loading", "Scene-Dev", "Scene-Empty"}) {
        EXPECT_TRUE(SceneManager::HasBuilder(name)) << name << " is registered";
        EXPECT_TRUE(SceneManager::LoadScene(name)) << name;
        EXPECT_EQ(SceneManager::GetActiveScene().name(), name) << name << " loads from data/scenes";
    }
}
