/*
 * Takes game objects through creation, activation, frames and destruction, and compares the hooks
 * their components receive with an exact expected sequence. Recorder components append strings
 * such as "a.Awake" to the fixture's journal, while Step() advances the engine by frames. Clearing
 * the journal in the middle of a test limits the next comparison to the hooks sent after that
 * point. Update and LateUpdate reach the journal only where logUpdates is set; elsewhere a test
 * reads the recorder's counters. Small local components take over where a hook itself has to act,
 * for example to activate another object, add a component or throw.
 */
#include "../EngineFixture.h"
#include "Recorder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRegistry.h"

using Engine::GameObject;
using Engine::Object;

namespace {
// The journal outlives the engine tear-down, which still sends hooks.
class Lifecycle : public EngineFixture {
protected:
    // Recorders keep a raw pointer to this vector. As a member of the derived class it is
    // destroyed before the base destructor body runs, so hooks may still arrive during TearDown()
    // but not from that destructor.
    Journal journal;
};
using Seq = std::vector<std::string>;
} // namespace

TEST_F(Lifecycle, AddingToAnActiveObjectWakesAndEnablesAtOnceThenStartsBeforeTheFirstUpdate) {
    GameObject* object = GameObject::Create("A");
    auto* recorder = object->AddComponent<Recorder>(&journal, "a");
    // Setting the flag after AddComponent is early enough, because only Awake and OnEnable have
    // run by then and the first Update needs a Step().
    recorder->logUpdates = true;
    EXPECT_EQ(journal, (Seq{"a.Awake", "a.OnEnable"})) << "Awake then OnEnable during AddComponent";
    Step();
    EXPECT_EQ(journal, (Seq{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}))
        << "the first frame runs Start, Update, LateUpdate in that order";
    Step();
    // Five entries stand after the first frame; the second adds Update and LateUpdate but no
    // further Start, which gives 7.
    EXPECT_EQ(journal.size(), 7u) << "later frames add only Update and LateUpdate";
    EXPECT_EQ(recorder->updates, 2) << "one Update per frame";
}

TEST_F(Lifecycle, InactiveObjectWaitsWithAwakeUntilActivated) {
    GameObject* object = GameObject::Create("A");
    // The object must be inactive before the component is added, since AddComponent on an active
    // object sends Awake and OnEnable at once.
    object->SetActive(false);
    auto* recorder = object->AddComponent<Recorder>(&journal, "a");
    Step();
    EXPECT_TRUE(journal.empty()) << "nothing runs on an inactive object";
    object->SetActive(true);
    EXPECT_EQ(journal, (Seq{"a.Awake", "a.OnEnable"})) << "activation wakes it";
    // No frame runs between these calls, so the component is switched off and on again before its
    // first Start, and no Start shows up in the next comparison.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(journal, (Seq{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}))
        << "Awake runs once; enable and disable follow activation";
    Step();
    // logUpdates is off here, so the counter is the only trace of the update.
    EXPECT_EQ(recorder->updates, 1) << "updated after activation";
}

TEST_F(Lifecycle, ParentActivationReachesChildrenAndTheirOwnFlagStillCounts) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->transform());
    GameObject* sleeper = GameObject::Create("S", &parent->transform());
    // Switched off before its recorder is added, so "s" never gets Awake or OnEnable and has
    // nothing to undo when the parent is deactivated.
    sleeper->SetActive(false);
    parent->AddComponent<Recorder>(&journal, "p");
    child->AddComponent<Recorder>(&journal, "c");
    sleeper->AddComponent<Recorder>(&journal, "s");
    // Drops the Awake and OnEnable of "p" and "c", so that what follows shows only the effect of
    // the parent's flag.
    journal.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy()) << "a child of an inactive parent is inactive in the hierarchy";
    EXPECT_TRUE(child->activeSelf()) << "its own flag is unchanged";
    EXPECT_EQ(journal, (Seq{"p.OnDisable", "c.OnDisable"}))
        << "parent first, then children; the sleeper never woke";
    journal.clear();
    parent->SetActive(true);
    EXPECT_EQ(journal, (Seq{"p.OnEnable", "c.OnEnable"})) << "the inactive child stays asleep";
}

TEST_F(Lifecycle, DisabledComponentWakesButIsNotEnabledNorUpdated) {
    GameObject* object = GameObject::Create("A");
    auto* recorder = object->AddComponent<Recorder>(&journal, "a");
    journal.clear();
    // This comes before the first frame, so Start is still outstanding when the component is
    // disabled. Had a Step() run earlier, the later check for a delayed Start would prove nothing.
    recorder->SetEnabled(false);
    EXPECT_EQ(journal, (Seq{"a.OnDisable"})) << "disabling sends OnDisable";
    Step();
    EXPECT_EQ(recorder->updates, 0) << "a disabled component is not updated";
    EXPECT_EQ(journal, (Seq{"a.OnDisable"})) << "nor started";
    recorder->SetEnabled(true);
    Step();
    // OnEnable comes straight from SetEnabled, and Start from the Step after it. The Update of
    // that frame is counted but not listed, because logUpdates is off.
    EXPECT_EQ(journal, (Seq{"a.OnDisable", "a.OnEnable", "a.Start"})) << "Start waits until it is enabled";
}

TEST_F(Lifecycle, DestructionDisablesThenDestroysTheWholeHierarchyAtTheEndOfTheFrame) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->transform());
    parent->AddComponent<Recorder>(&journal, "p");
    child->AddComponent<Recorder>(&journal, "c");
    Step();
    journal.clear();
    // The ids are read while the objects still exist. Destroy frees both at once here, so
    // afterwards the pointers dangle and only the numbers may be used.
    const int parentId = parent->GetInstanceID();
    const int childId = child->GetInstanceID();
    Object::Destroy(parent);
    EXPECT_EQ(journal, (Seq{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}))
        << "outside a frame destruction runs at once: all OnDisable, then all OnDestroy";
    EXPECT_EQ(Object::FindObjectFromInstanceID(parentId), nullptr) << "the parent is freed";
    EXPECT_EQ(Object::FindObjectFromInstanceID(childId), nullptr) << "the child goes with it";
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().rootCount(), 0) << "the scene no longer lists it";
}

TEST_F(Lifecycle, ComponentOfAnInactiveObjectThatNeverWokeGetsNoDestroyHook) {
    GameObject* object = GameObject::Create("A");
    object->SetActive(false);
    object->AddComponent<Recorder>(&journal, "a");
    // The recorder was added to an object that was already inactive, so it was never enabled
    // either, and OnDisable must be missing as well as OnDestroy.
    Object::Destroy(object);
    EXPECT_TRUE(journal.empty()) << "OnDestroy only follows an Awake";
}

TEST_F(Lifecycle, InstanceIdsAreUniqueAndNeverReused) {
    GameObject* first = GameObject::Create("A");
    const int firstId = first->GetInstanceID();
    // Freed before the second object is created, which gives the registry the chance to hand the
    // same id out again.
    Object::Destroy(first);
    GameObject* second = GameObject::Create("B");
    auto* component = second->AddComponent<Recorder>(&journal, "b");
    EXPECT_NE(second->GetInstanceID(), firstId) << "a freed id is not handed out again";
    EXPECT_NE(component->GetInstanceID(), second->GetInstanceID()) << "components have their own ids";
    EXPECT_EQ(Object::FindObjectFromInstanceID(second->GetInstanceID()), second)
        << "a live id finds its object";
}

TEST_F(Lifecycle, LookUpsByIdFindTheLiveObjectsAcrossManyPagesOfIds) {
    // The baseline makes the last check independent of objects that are registered before this
    // test creates its own.
    const std::size_t liveBefore = Engine::ObjectRegistry::LiveCount();
    std::vector<GameObject*> objects;
    std::vector<int> ids;
    for (int i = 0; i < 3000; ++i) {
        objects.push_back(GameObject::Create("N"));
        // Ids are stored as they were issued, so the test does not assume that they are
        // consecutive.
        ids.push_back(objects.back()->GetInstanceID());
    }
    // Keeps indexes 0, 3, 6 and so on: 1,000 objects stay alive and 2,000 are freed, with gaps
    // spread over the whole range of ids.
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (i % 3 != 0)
            Object::Destroy(objects[i]);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        Object* found = Object::FindObjectFromInstanceID(ids[i]);
        if (i % 3 == 0) {
            ASSERT_EQ(found, objects[i]) << "live object " << i << " is found by its id";
        } else {
            // For a freed object objects[i] is a dangling pointer, so this branch compares with
            // nullptr and leaves the stored pointer alone.
            ASSERT_EQ(found, nullptr) << "freed object " << i << " is not found";
        }
    }
    EXPECT_EQ(Object::FindObjectFromInstanceID(0), nullptr) << "id 0 names nothing";
    EXPECT_EQ(Object::FindObjectFromInstanceID(-5), nullptr) << "a negative id names nothing";
    EXPECT_EQ(Object::FindObjectFromInstanceID(ids.back() + 100000), nullptr)
        << "an id never issued names nothing";
    // Steps by 3 to visit exactly the objects kept above; any other index would destroy an object
    // a second time.
    for (std::size_t i = 0; i < objects.size(); i += 3)
        Object::Destroy(objects[i]);
    EXPECT_EQ(Engine::ObjectRegistry::LiveCount(), liveBefore) << "every freed object left the registry";
}

TEST_F(Lifecycle, UpdateOrderIsCreationOrderAndStaysWhenObjectsMove) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    // Components are added in the order b, a, c although the objects were created as a, b, c, so
    // the expected list tells the two orders apart. Only the first element names std::pair; it
    // fixes the element type for the other braces.
    for (auto [object, tag] : {std::pair{b, "b"}, {a, "a"}, {c, "c"}})
        object->AddComponent<Recorder>(&journal, tag)->logUpdates = true;
    // A walk through the hierarchy would now reach "a" after "c". The expected order b, a, c shows
    // that the move does not change the update order.
    a->transform().SetParent(&c->transform());
    journal.clear();
    Step();
    EXPECT_EQ(journal, (Seq{"b.Start", "a.Start", "c.Start", "b.Update", "a.Update", "c.Update",
                            "b.LateUpdate", "a.LateUpdate", "c.LateUpdate"}))
        << "every Start first, then Updates, then LateUpdates, each in the order the components were added";
}

TEST_F(Lifecycle, StartsFollowCreationOrderWhateverTheOrderOfEnabling) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    a->SetActive(false);
    b->SetActive(false);
    for (auto [object, tag] : {std::pair{a, "a"}, {b, "b"}, {c, "c"}})
        object->AddComponent<Recorder>(&journal, tag);
    // The object of "c" was active all along, so "c" was enabled when it was added. With these two
    // calls the enabling order is c, b, a, the reverse of the order of adding.
    b->SetActive(true);
    a->SetActive(true);
    journal.clear();
    Step();
    EXPECT_EQ(journal, (Seq{"a.Start", "b.Start", "c.Start"}))
        << "Start runs in the order the components were added, not the order they were enabled";
}

// Activates its target in Start: a component it enables starts in the same frame when it comes
// later in creation order, else in the next frame (as if the start pass visited every component
// in creation order).
struct Activator : Engine::Component {
    // Start uses target and journal without a null check, so both must be set after AddComponent
    // and before the first frame.
    GameObject* target = nullptr;
    Journal* journal = nullptr;
    void Start() override {
        // Written before the activation, so the target's Awake and OnEnable appear after this
        // entry in the journal.
        journal->push_back("activate " + target->name());
        target->SetActive(true);
    }
};

TEST_F(Lifecycle, AComponentEnabledByAStartStartsThisFrameOnlyWhenItComesLater) {
    GameObject* early = GameObject::Create("Early");
    GameObject* first = GameObject::Create("First");
    GameObject* late = GameObject::Create("Late");
    GameObject* second = GameObject::Create("Second");
    // The components are added in the order early, first, late, second. Each Activator thus has
    // its target on a different side: "late" comes after the one that wakes it, "early" before.
    early->SetActive(false);
    late->SetActive(false);
    early->AddComponent<Recorder>(&journal, "early")->logUpdates = true;
    auto* one = first->AddComponent<Activator>();
    late->AddComponent<Recorder>(&journal, "late")->logUpdates = true;
    auto* two = second->AddComponent<Activator>();
    one->target = late;
    two->target = early;
    one->journal = two->journal = &journal;
    Step();
    // The start pass reaches First, which wakes Late; Late is still ahead and starts in the same
    // pass. Second then wakes Early, which the pass has already gone by, so Early gets Awake and
    // OnEnable but no Start, Update or LateUpdate in this frame.
    EXPECT_EQ(journal, (Seq{"activate Late", "late.Awake", "late.OnEnable", "late.Start", "activate Early",
                            "early.Awake", "early.OnEnable", "late.Update", "late.LateUpdate"}))
        << "the later component starts and updates in this frame, the earlier one waits";
    journal.clear();
    Step();
    EXPECT_EQ(journal,
              (Seq{"early.Start", "early.Update", "late.Update", "early.LateUpdate", "late.LateUpdate"}))
        << "the earlier one starts in the next frame, then both update in creation order";
}

TEST_F(Lifecycle, ComponentsWithoutPerFrameHooksStartAndLeaveTheOthersInOrder) {
    // Overrides Start alone and sits between two recorders, so it would show if a component
    // without Update were skipped or disturbed the order of its neighbours.
    struct Quiet : Engine::Component {
        Journal* journal = nullptr;
        void Start() override { journal->push_back("quiet.Start"); }
    };
    GameObject* object = GameObject::Create("A");
    object->AddComponent<Recorder>(&journal, "a")->logUpdates = true;
    object->AddComponent<Quiet>()->journal = &journal;
    object->AddComponent<Recorder>(&journal, "b")->logUpdates = true;
    // The expected list needs the copy to carry over the tags, logUpdates and the journal
    // pointers; without them the second "quiet.Start" and the repeated updates could not appear.
    GameObject* copy = Object::Instantiate(*object);
    journal.clear();
    Step();
    // The copy's three components come after the original's three in every pass, so a, quiet, b is
    // followed by a, quiet, b.
    EXPECT_EQ(journal, (Seq{"a.Start", "quiet.Start", "b.Start", "a.Start", "quiet.Start", "b.Start",
                            "a.Update", "b.Update", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                            "a.LateUpdate", "b.LateUpdate"}))
        << "a component without Update still starts; the copies update like their originals";
    EXPECT_NE(copy, nullptr);
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsInTheNextFrame) {
    struct Spawner : Engine::Component {
        Journal* journal = nullptr;
        bool done = false;
        void Update() override {
            // Without this guard another recorder would be added in each frame, and the second
            // Step() would log more than one "late".
            if (done)
                return;
            done = true;
            gameObject()->AddComponent<Recorder>(journal, "late")->logUpdates = true;
        }
    };
    GameObject* object = GameObject::Create("A");
    object->AddComponent<Spawner>()->journal = &journal;
    Step();
    // LateUpdate runs after Update in the same frame, yet the new component does not get that
    // either until it has started.
    EXPECT_EQ(journal, (Seq{"late.Awake", "late.OnEnable"}))
        << "woken at once, not updated in the frame it was added";
    Step();
    EXPECT_EQ(journal, (Seq{"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}))
        << "started and updated in the next frame";
}

TEST_F(Lifecycle, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Engine::Component {
        void Update() override { throw std::runtime_error("broken update"); }
    };
    // Keeps the provoked exception off the console; the capture still receives it, as the check
    // below shows.
    Engine::Debug::SetConsoleEnabled(false);
    LogCapture log;
    GameObject::Create("T")->AddComponent<Thrower>();
    // Added after the Thrower and therefore updated after it, so a count of 1 proves that the
    // frame went on past the exception.
    auto* after = GameObject::Create("R")->AddComponent<Recorder>(&journal, "r");
    Step();
    Engine::Debug::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "broken update"))
        << "the exception reaches the log stream";
    EXPECT_EQ(after->updates, 1) << "later components are still updated";
}

TEST_F(Lifecycle, PauseAndQuitReachEveryAwakeComponentOfActiveObjects) {
    GameObject::Create("A")->AddComponent<Recorder>(&journal, "a");
    GameObject* sleeping = GameObject::Create("S");
    sleeping->SetActive(false);
    sleeping->AddComponent<Recorder>(&journal, "s");
    auto* disabled = GameObject::Create("D")->AddComponent<Recorder>(&journal, "d");
    disabled->SetEnabled(false);
    journal.clear();
    loop->SetPaused(true);
    // The repeated call is deliberate: one Pause(true) per component is expected from the two
    // calls.
    loop->SetPaused(true);
    loop->SetPaused(false);
    EXPECT_EQ(journal, (Seq{"a.Pause(true)", "d.Pause(true)", "a.Pause(false)", "d.Pause(false)"}))
        << "awake components of active objects, disabled ones too; a repeated pause is not sent twice";
    journal.clear();
    loop->Shutdown();
    // "d" has no OnDisable because it was disabled before, but it woke, so it still gets
    // OnDestroy. "s" never woke and gets nothing at all.
    EXPECT_EQ(journal, (Seq{"a.Quit", "d.Quit", "a.OnDisable", "a.OnDestroy", "d.OnDestroy"}))
        << "quit first, then every object is destroyed";
}
