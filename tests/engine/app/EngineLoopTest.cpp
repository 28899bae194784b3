/*
 * Drives an engine loop by hand, through single steps and one headless run, and checks what ran,
 * in what order and with which times. Helper systems, components and a render backend append to
 * one shared journal through raw pointers, so a single vector comparison proves the order across
 * all of them. Systems live on the test's stack and are registered by reference, while components
 * are created through game objects. Each test sets up its actors first, because the journal holds
 * only what happens from the step onwards.
 */
#include "../EngineFixture.h"

#include "engine/scene/GameObject.h"

using Engine::FramePhase;
using Engine::FrameSystems;
using Engine::GameObject;

namespace {

using FrameLoop = EngineFixture;
using Seq = std::vector<std::string>;

struct NamedSystem : Engine::IFrameSystem {
    NamedSystem(Seq* journal, std::string name) : journal(journal), name(std::move(name)) {}
    void Tick(float scaled, float unscaled) override {
        journal->push_back(name);
        lastScaled = scaled;
        lastUnscaled = unscaled;
    }
    Seq* journal;
    std::string name;
    // Starting at -1 keeps a system that was never ticked distinct from one ticked with a zero
    // step.
    float lastScaled = -1;
    float lastUnscaled = -1;
};

struct Phases : Engine::Component {
    Seq* journal = nullptr;
    void Start() override { journal->push_back("Start"); }
    void Update() override { journal->push_back("Update"); }
    void LateUpdate() override { journal->push_back("LateUpdate"); }
    void OnDestroy() override { journal->push_back("OnDestroy"); }
};

struct RecordingBackend : Engine::IRenderBackend {
    explicit RecordingBackend(Seq* journal) : journal(journal) {}
    void PumpEvents(Engine::EngineLoop&) override { journal->push_back("PumpEvents"); }
    void Render() override { journal->push_back("Render"); }
    Seq* journal;
};

} // namespace

TEST_F(FrameLoop, OneStepRunsEveryPartInTheDocumentedOrder) {
    Seq journal;
    // Resetting first destroys the old loop before the new one is constructed; assignment alone
    // would build the new loop while the old one still existed.
    loop.reset();
    loop = std::make_unique<Engine::EngineLoop>(std::make_unique<RecordingBackend>(&journal));
    NamedSystem early(&journal, "Early"), tweens(&journal, "Tweens"), invokes(&journal, "Invokes"),
        sequences(&journal, "Sequences"), post(&journal, "PostLate");
    // Registered as 300, 100, 200 so that registration order can't pass for sorted order: the
    // journal must read Invokes, Sequences, Tweens.
    FrameSystems::Register(tweens, FramePhase::Update, 300);
    FrameSystems::Register(invokes, FramePhase::Update, 100);
    FrameSystems::Register(sequences, FramePhase::Update, 200);
    FrameSystems::Register(early, FramePhase::EarlyUpdate, 100);
    FrameSystems::Register(post, FramePhase::PostLateUpdate, 0);
    GameObject* object = GameObject::Create("A");
    // The journal pointer must be set before Step, since Start and the later callbacks write
    // through it without a null check.
    object->AddComponent<Phases>()->journal = &journal;
    // An object destroying itself in mid-Update must not disturb the others; it writes nothing to
    // the journal.
    struct Dier : Engine::Component {
        void Update() override { Destroy(gameObject()); }
    };
    GameObject::Create("B")->AddComponent<Dier>();
    object->transform(); // keep A
    // A is destroyed during LateUpdate, yet its OnDestroy is expected after PostLate and before
    // Render, so destruction waits for its own place in the step.
    struct DestroyOnLate : Engine::Component {
        GameObject* victim = nullptr;
        void LateUpdate() override { Destroy(victim); }
    };
    auto* killer = GameObject::Create("K")->AddComponent<DestroyOnLate>();
    killer->victim = object;
    loop->Step(0.02f);
    EXPECT_EQ(journal, (Seq{"PumpEvents", "Early", "Start", "Update", "Invokes", "Sequences", "Tweens",
                            "LateUpdate", "PostLate", "OnDestroy", "Render"}))
        << "events, early systems, Start/Update, update systems by order, LateUpdate, late systems, "
           "destruction, render";
    EXPECT_FLOAT_EQ(tweens.lastUnscaled, 0.02f) << "systems get the frame's unscaled step";
}

TEST_F(FrameLoop, SystemsSeeScaledAndUnscaledTimeAndCanLeaveDuringATick) {
    Seq journal;
    NamedSystem a(&journal, "a");
    struct Leaver : Engine::IFrameSystem {
        Engine::IFrameSystem* other = nullptr;
        void Tick(float, float) override { FrameSystems::Unregister(*other); }
    } leaver;
    leaver.other = &a;
    FrameSystems::Register(leaver, FramePhase::Update, 1);
    FrameSystems::Register(a, FramePhase::Update, 2);
    Engine::Time::SetTimeScale(0.5f);
    loop->Step(0.1f);
    EXPECT_TRUE(journal.empty()) << "a system unregistered earlier in the tick is not called";
    FrameSystems::Register(a, FramePhase::Update, 2);
    // The leaver has to go before the second step, or its order 1 tick would remove a again before
    // a's turn at order 2.
    FrameSystems::Unregister(leaver);
    loop->Step(0.1f);
    EXPECT_EQ(journal, (Seq{"a"}));
    EXPECT_FLOAT_EQ(a.lastScaled, 0.05f) << "scaled by the time scale";
    EXPECT_FLOAT_EQ(a.lastUnscaled, 0.1f);
}

TEST_F(FrameLoop, HeadlessRunAdvancesTheVirtualClockAndStopsOnQuit) {
    struct QuitAt : Engine::Component {
        int frames = 0;
        void Update() override {
            // The thirtieth Update asks to quit, well short of the limit of 100, so the run can
            // only end at 30 by honouring the request.
            if (++frames == 30)
                Engine::Application::Quit();
        }
    };
    auto* quitter = GameObject::Create("Q")->AddComponent<QuitAt>();
    const int run = loop->RunHeadless(100, 0.5f);
    EXPECT_EQ(run, 30) << "stopped after the frame that asked to quit";
    EXPECT_EQ(quitter->frames, 30);
    EXPECT_EQ(Engine::Time::frameCount(), 30);
    EXPECT_DOUBLE_EQ(Engine::Time::realtimeSinceStartup(), 15.0)
        << "30 frames of half a second, virtual time";
    EXPECT_FLOAT_EQ(Engine::Time::unscaledTime(), 15.0f);
}
