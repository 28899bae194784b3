/*
 * Checks when destroyed objects and components get their last hooks and when their memory goes.
 * Recorders write hook calls into a shared journal, a Destroyer requests destruction from inside
 * Update, and Step runs one frame. During a frame Destroy just marks its target: OnDisable,
 * OnDestroy and the freeing follow at the end. Outside a frame they happen at once. WeakRef tells
 * whether an object is gone without touching its old pointer.
 */
#include "../EngineFixture.h"
#include "Recorder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/WeakRef.h"

using Engine::GameObject;
using Engine::Object;
using Engine::WeakRef;

namespace {

class Destruction : public EngineFixture {
protected:
    // Shared by the recorders of a test, so the order of its entries also shows the order of hooks
    // across objects.
    Journal journal;
};
using Seq = std::vector<std::string>;

// Destroys its targets (or itself) in its first Update and notes what it still sees afterwards.
class Destroyer : public Engine::Component {
public:
    // Raw pointers that dangle once the frame has ended. The same object may be listed more than
    // once.
    std::vector<GameObject*> targets;
    bool destroySelf = false;
    bool stillValidAfterDestroy = false;
    void Update() override {
        if (fired)
            return;
        // Makes later calls return before they touch targets, whose objects may have been freed by
        // then.
        fired = true;
        for (GameObject* target : targets)
            Destroy(target);
        if (destroySelf)
            Destroy(gameObject());
        // Valid memory until the end of the frame: this read must not fault.
        stillValidAfterDestroy =
            gameObject()->name() == "D" && (targets.empty() || targets[0]->IsPendingDestroy());
    }

private:
    bool fired = false;
};

} // namespace

TEST_F(Destruction, SelfDestroyInUpdateRunsHooksAtTheEndOfTheFrame) {
    GameObject* object = GameObject::Create("D");
    auto* destroyer = object->AddComponent<Destroyer>();
    destroyer->destroySelf = true;
    // Added after the Destroyer, so its own Update would come later in the same frame. With
    // logUpdates on, the absence of an update entry in the journal proves that it was skipped.
    auto* recorder = object->AddComponent<Recorder>(&journal, "d");
    recorder->logUpdates = true;
    WeakRef<GameObject> ref(object);
    bool sawValid = false;
    // Runs in PostLateUpdate, after Update but before the object is freed. It copies the flag into
    // a local variable because the Destroyer no longer exists once Step returns.
    struct Probe : Engine::IFrameSystem {
        Destroyer* d;
        bool* valid;
        void Tick(float, float) override { *valid = d->stillValidAfterDestroy; }
    } probe;
    probe.d = destroyer;
    probe.valid = &sawValid;
    Engine::FrameSystems::Register(probe, Engine::FramePhase::PostLateUpdate, 0);
    Step();
    // The probe lives on the stack, so it must be taken out of the frame systems before the test
    // ends.
    Engine::FrameSystems::Unregister(probe);
    EXPECT_TRUE(sawValid) << "the object stays readable for the rest of the frame";
    EXPECT_EQ(journal, (Seq{"d.Awake", "d.OnEnable", "d.Start", "d.OnDisable", "d.OnDestroy"}))
        << "a component after the destroyer in the same frame is no longer updated; the hooks run at the end";
    EXPECT_FALSE(ref.IsAlive()) << "freed after the frame";
}

TEST_F(Destruction, DestroyingOthersDuringUpdateSkipsTheirUpdateAndFreesTheirChildren) {
    // Created and given its component before the victim, because the test needs the destroyer's
    // Update to come first.
    GameObject* destroyerObject = GameObject::Create("D");
    GameObject* victim = GameObject::Create("V");
    GameObject* victimChild = GameObject::Create("VC", &victim->transform());
    auto* destroyer = destroyerObject->AddComponent<Destroyer>();
    destroyer->targets = {victim};
    victim->AddComponent<Recorder>(&journal, "v")->logUpdates = true;
    victimChild->AddComponent<Recorder>(&journal, "vc");
    WeakRef<GameObject> child(victimChild);
    // Drops the Awake and OnEnable entries that AddComponent has already caused, leaving what the
    // frame itself does.
    journal.clear();
    Step();
    // Hooks run from parent to child, and the whole tree is disabled before the first OnDestroy.
    EXPECT_EQ(journal,
              (Seq{"v.Start", "vc.Start", "v.OnDisable", "vc.OnDisable", "v.OnDestroy", "vc.OnDestroy"}))
        << "started before the destroyer ran, then never updated";
    EXPECT_FALSE(child.IsAlive()) << "the child is freed with its parent";
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().rootCount(), 1) << "only the destroyer remains";
}

TEST_F(Destruction, DestroyTwiceAndDestroyParentAfterChildAreSafe) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->transform());
    child->AddComponent<Recorder>(&journal, "c");
    auto* destroyer = GameObject::Create("D")->AddComponent<Destroyer>();
    // Covers two cases in one frame: a parent destroyed while its child is already pending, and a
    // second request for the same child.
    destroyer->targets = {child, parent, child};
    journal.clear();
    Step();
    EXPECT_EQ(journal, (Seq{"c.Start", "c.OnDisable", "c.OnDestroy"})) << "each hook exactly once";
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().rootCount(), 1) << "both are gone";
}

TEST_F(Destruction, OnDestroyThatDestroysAnotherObjectIsHandledInTheSameFrame) {
    struct Chain : Engine::Component {
        GameObject* next = nullptr;
        // Runs while the end-of-frame destruction is under way. Handling just the requests made
        // during Update would miss this one and leave the second object for a later frame.
        void OnDestroy() override { Destroy(next); }
    };
    GameObject* first = GameObject::Create("1");
    GameObject* second = GameObject::Create("2");
    first->AddComponent<Chain>()->next = second;
    second->AddComponent<Recorder>(&journal, "second");
    auto* destroyer = GameObject::Create("D")->AddComponent<Destroyer>();
    destroyer->targets = {first};
    journal.clear();
    Step();
    // The first object has no recorder, so the entries all come from the second. Its Start shows
    // that it was still alive when the frame began.
    EXPECT_EQ(journal, (Seq{"second.Start", "second.OnDisable", "second.OnDestroy"}))
        << "the chained destruction ran in the same frame";
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().rootCount(), 1) << "only the destroyer remains";
}

TEST_F(Destruction, RemovingOneComponentKeepsTheObject) {
    GameObject* object = GameObject::Create("A");
    auto* recorder = object->AddComponent<Recorder>(&journal, "a");
    object->AddComponent<Recorder>(&journal, "b");
    journal.clear();
    // No Step follows: outside a frame the hooks run before Destroy returns, and recorder must not
    // be used afterwards.
    Object::Destroy(recorder);
    EXPECT_EQ(journal, (Seq{"a.OnDisable", "a.OnDestroy"})) << "only that component's hooks run";
    ASSERT_EQ(object->componentCount(), 1) << "the other component stays";
    // Both components were added as Recorders, so the downcast holds.
    EXPECT_EQ(static_cast<Recorder*>(object->GetComponentAt(0))->tag(), "b");
}

TEST_F(Destruction, AwakeThatDestroysItsOwnObjectDuringAddComponentIsSafe) {
    struct SelfDestruct : Engine::Component {
        void Awake() override { Destroy(gameObject()); }
    };
    GameObject* object = GameObject::Create("A");
    WeakRef<GameObject> ref(object);
    // Awake runs inside AddComponent, so the component is already destroyed when the call returns,
    // and null keeps the caller from holding a dead pointer. The object goes with it, which is why
    // the next check uses the WeakRef and not object.
    EXPECT_EQ(object->AddComponent<SelfDestruct>(), nullptr)
        << "AddComponent reports that its component is gone";
    EXPECT_FALSE(ref.IsAlive()) << "freed once AddComponent returned";
}
