/*
 * Checks how a singleton component registers itself in the static Instance, turns away duplicates
 * and is cleared again. Service counts its own Awake calls, which shows whether a component really
 * woke or was rejected first. Instance and the counter are static and outlive a single test, so
 * SetUp resets both. The later tests load a scene to compare a persistent service, which moves to
 * the kept scene, with an ordinary one that is replaced.
 */
#include "../EngineFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/WeakRef.h"

using Engine::GameObject;
using Engine::Object;
using Engine::SceneManager;
using Engine::WeakRef;

namespace {

class Service : public Singleton<Service> {
public:
    void Awake() override { ++awakes; }
    static inline int awakes = 0;
};

class SingletonBehaviour : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Service::Instance = nullptr;
        Service::awakes = 0;
    }
};

} // namespace

TEST_F(SingletonBehaviour, FirstComponentBecomesInstanceAndADuplicateDestroysItsOwnObject) {
    GameObject* first = GameObject::Create("First");
    Service* service = first->AddComponent<Service>();
    EXPECT_EQ(Service::Instance, service) << "the first one registers";
    GameObject* second = GameObject::Create("Second");
    GameObject::Create("SecondChild", &second->transform());
    // AddComponent below destroys the second object, so from then on it may be examined only
    // through this weak reference.
    WeakRef<GameObject> secondRef(second);
    EXPECT_EQ(second->AddComponent<Service>(), nullptr) << "the duplicate is gone at once outside a frame";
    EXPECT_FALSE(secondRef.IsAlive()) << "its whole object is destroyed";
    EXPECT_EQ(Service::Instance, service) << "Instance unchanged";
    EXPECT_EQ(Service::awakes, 1) << "the duplicate's own Awake never ran";
}

TEST_F(SingletonBehaviour, DestroyingTheRegisteredOneClearsInstance) {
    GameObject* object = GameObject::Create("S");
    object->AddComponent<Service>();
    Object::Destroy(object);
    EXPECT_EQ(Service::Instance, nullptr) << "cleared with its component";
}

TEST_F(SingletonBehaviour, PersistentOneSurvivesLoadsAndIsClearedOnlyWhenFreed) {
    UseTempData();
    WriteData("scenes/Next.json", "{}");
    SceneManager::RegisterBuilder("Next", [](Engine::Scene&, const Engine::SceneLayout&) {});
    GameObject* object = GameObject::Create("S");
    {
        // Holds Awake back until the closing brace. On an active object AddComponent would
        // otherwise wake the service at once, before _IsPersistent is set.
        Engine::DeferredAwakeScope batch; // as a scene builder: set the flag before Awake
        object->AddComponent<Service>()->_IsPersistent = true;
    }
    SceneManager::LoadScene("Next");
    ASSERT_NE(Service::Instance, nullptr) << "kept across the load";
    EXPECT_EQ(Service::Instance->gameObject(), object);
    EXPECT_EQ(object->scene(), &SceneManager::GetKeptScene()) << "moved to the kept scene";
    // Frees the kept scene's objects too, which an ordinary load leaves alone.
    SceneManager::Reset();
    EXPECT_EQ(Service::Instance, nullptr)
        << "a freed persistent singleton must not leave a dangling Instance";
}

TEST_F(SingletonBehaviour, NonPersistentOneIsReplacedByTheNextScenesOwn) {
    UseTempData();
    WriteData("scenes/Next.json", "{}");
    SceneManager::RegisterBuilder("Next", [](Engine::Scene&, const Engine::SceneLayout&) {
        GameObject::Create("NewService")->AddComponent<Service>();
    });
    GameObject::Create("Old")->AddComponent<Service>();
    SceneManager::LoadScene("Next");
    ASSERT_NE(Service::Instance, nullptr) << "the new scene's service registered";
    EXPECT_EQ(Service::Instance->gameObject()->name(), "NewService") << "not the old one";
    // If the old service were still registered when the new one woke, the new one would be
    // rejected as a duplicate before its own Awake, and the count would be 1.
    EXPECT_EQ(Service::awakes, 2) << "both woke: the old one was gone before the new one woke";
}

TEST_F(SingletonBehaviour, InstanceLookupFindsAnUnregisteredComponentOrGivesNull) {
    EXPECT_EQ(Service::InstanceLookup(), nullptr) << "none in the loaded scenes";
    GameObject* object = GameObject::Create("S");
    Service* service = object->AddComponent<Service>();
    Service::Instance = nullptr; // as if it never registered
    EXPECT_EQ(Service::InstanceLookup(), service) << "found by searching the scenes";
    EXPECT_EQ(Service::Instance, service) << "and remembered";
    // The lookup above stored its result in Instance. Without clearing it again, the last check
    // would not force a new search.
    Service::Instance = nullptr;
    object->SetActive(false);
    EXPECT_EQ(Service::InstanceLookup(), nullptr) << "inactive objects are not searched";
}
