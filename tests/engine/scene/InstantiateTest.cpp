/*
 * Checks that Instantiate copies an object with its children, components and field values, and
 * that references within the original lead into the copy. Components are copied first, then
 * OnCloned redirects their pointers, and Awake runs last, if the copy is active. Passing a
 * component copies its whole object and returns the matching component. If one component cannot be
 * copied, the call throws and the unfinished copy is removed.
 */
#include "../EngineFixture.h"
#include "Recorder.h"

#include "engine/log/Exception.h"
#include "engine/scene/GameObject.h"

using Engine::GameObject;
using Engine::Object;

namespace {

class Copies : public EngineFixture {
protected:
    Journal journal;
};
using Seq = std::vector<std::string>;

// Points at a child of its own object; a copy must point at the copy's child.
class Linker : public Engine::Component {
public:
    // Copied as a plain pointer, so in a new copy it still refers to the original's child until
    // OnCloned has run.
    Engine::Transform* target = nullptr;
    int value = 0;
    // Stays null in the original, whose Awake runs inside AddComponent before the test sets
    // target. A value found in the copy therefore comes from the copy's own Awake.
    Engine::Transform* seenInAwake = nullptr;
    void Awake() override { seenInAwake = target; }
    void OnCloned(const Engine::CloneMap& map) override { target = map.Map(target); }
};

class NotCopyable : public Engine::Component {
public:
    // Has to be spelled out: declaring a copy constructor, even a deleted one, suppresses the
    // implicit default constructor that AddComponent<NotCopyable>() needs.
    NotCopyable() = default;
    NotCopyable(const NotCopyable&) = delete;
};

} // namespace

TEST_F(Copies, CopyRepeatsComponentsChildrenAndValuesAndRedirectsInnerReferences) {
    GameObject* original = GameObject::Create("Item");
    GameObject* icon = GameObject::Create("Icon", &original->transform());
    icon->transform().SetLocalPosition({0, 1, -1});
    auto* linker = original->AddComponent<Linker>();
    linker->target = &icon->transform();
    linker->value = 7;
    GameObject* parent = GameObject::Create("Pool");
    // Moves the parent off the origin so that local and world positions differ: the copied icon
    // must still read (0, 1, -1) and not (100, 1, -1).
    parent->transform().SetLocalPosition({100, 0, 0});

    GameObject* copy = Object::Instantiate(*original, &parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->transform().parent(), &parent->transform()) << "made under the parent";
    EXPECT_EQ(copy->name(), "Item");
    auto* copiedLinker = copy->GetComponent<Linker>();
    ASSERT_NE(copiedLinker, nullptr) << "the component was copied";
    EXPECT_NE(copiedLinker, linker);
    EXPECT_EQ(copiedLinker->value, 7) << "its fields were copied";
    Engine::Transform* copiedIcon = copy->transform().Find("Icon");
    ASSERT_NE(copiedIcon, nullptr) << "the child was copied";
    EXPECT_EQ(copiedLinker->target, copiedIcon) << "the reference points into the copy";
    EXPECT_EQ(copiedLinker->seenInAwake, copiedIcon) << "already redirected when Awake ran";
    EXPECT_EQ(copiedIcon->localPosition(), Engine::Vector3(0, 1, -1)) << "local values kept";
    EXPECT_EQ(linker->target, &icon->transform()) << "the original is untouched";
}

TEST_F(Copies, InactiveTemplateGivesAnInactiveCopyThatWakesOnActivation) {
    GameObject* original = GameObject::Create("T");
    // Switched off before the Recorder is added, so the original logs no Awake and the journal is
    // still empty when the copy is made.
    original->SetActive(false);
    original->AddComponent<Recorder>(&journal, "t");
    GameObject* copy = Object::Instantiate(*original);
    EXPECT_FALSE(copy->activeSelf()) << "the copy is inactive like its template";
    EXPECT_TRUE(journal.empty()) << "nothing wakes in an inactive copy";
    copy->SetActive(true);
    // The tag and the journal pointer were copied too, so the copy logs as "t" into the same
    // journal. The original is still inactive, so these entries belong to the copy.
    EXPECT_EQ(journal, (Seq{"t.Awake", "t.OnEnable"}));
}

TEST_F(Copies, CopyOfAComponentReturnsItsCounterpart) {
    GameObject* original = GameObject::Create("T");
    auto* linker = original->AddComponent<Linker>();
    linker->value = 3;
    Linker* counterpart = Object::Instantiate(*linker);
    ASSERT_NE(counterpart, nullptr);
    EXPECT_NE(counterpart, linker);
    EXPECT_EQ(counterpart->value, 3);
    // The counterpart sits on a new object and was not added to the original as a second Linker.
    EXPECT_NE(counterpart->gameObject(), original);
}

TEST_F(Copies, ComponentThatCannotBeCopiedFailsTheCopyAndLeavesNoHalfObject) {
    GameObject* original = GameObject::Create("T");
    original->AddComponent<NotCopyable>();
    // Taken after the original exists, so the count includes it, and a partial copy left behind
    // would make it one higher.
    const int rootsBefore = Engine::SceneManager::GetActiveScene().rootCount();
    EXPECT_THROW(Object::Instantiate(*original), Engine::InvalidOperationException);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().rootCount(), rootsBefore)
        << "the partial copy was freed";
}
