/*
 * Checks the arithmetic and the hierarchy rules of transforms on small trees of objects. Positions
 * are compared within a tolerance, both for world values composed from the parents and for local
 * values solved from world ones. Other tests change parents and sibling order, and confirm that
 * loops are refused. The last one shows that a change of parent also enables or disables
 * components when it changes whether the object is active in the hierarchy.
 */
#include "../EngineFixture.h"

#include "engine/scene/GameObject.h"

using Engine::GameObject;
using Engine::Vector3;

namespace {

using Transforms = EngineFixture;

// Compares each axis within 0.0001, because rotation and its inverse leave small rounding errors
// in floats.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what << " (x)";
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what << " (y)";
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what << " (z)";
}

} // namespace

TEST_F(Transforms, WorldPositionComposesScaleAngleAndPositionOfTheParents) {
    GameObject* parent = GameObject::Create("P");
    parent->transform().SetLocalPosition({10, 0, 5});
    parent->transform().SetLocalAngle(90);
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("C", &parent->transform());
    child->transform().SetLocalPosition({1, 0, -1});
    // The local (1, 0, -1) is scaled to (2, 0, -1), turned by 90 degrees to (0, 2, -1) and moved
    // by (10, 0, 5), which gives (10, 2, 4). Another order of the steps would give a different
    // point.
    ExpectNear(child->transform().position(), {10, 2, 4},
               "scaled by 2, turned 90 degrees, moved by the parent");
    EXPECT_FLOAT_EQ(child->transform().angle(), 90.0f) << "angles add up";
    ExpectNear(child->transform().lossyScale(), {2, 2, 1}, "scales multiply");
    // This is the parent's own world position, so the local position must come out as zero
    // whatever the parent's angle and scale.
    child->transform().SetPosition({10, 0, 5});
    ExpectNear(child->transform().localPosition(), {0, 0, 0},
               "setting the world position solves for the local one");
    ExpectNear(parent->transform().InverseTransformPoint(parent->transform().TransformPoint({3, -4, 2})),
               {3, -4, 2}, "the inverse undoes the conversion");
}

TEST_F(Transforms, ReparentingKeepsTheWorldPlacementOrTheLocalValuesOnRequest) {
    GameObject* a = GameObject::Create("A");
    a->transform().SetLocalPosition({5, 5, 0});
    GameObject* b = GameObject::Create("B");
    b->transform().SetLocalPosition({1, 2, 3});
    ASSERT_TRUE(b->transform().SetParent(&a->transform()));
    ExpectNear(b->transform().position(), {1, 2, 3}, "world position stays by default");
    // The new parent has no rotation or scale, so the local value is the plain difference: (1, 2,
    // 3) minus (5, 5, 0).
    ExpectNear(b->transform().localPosition(), {-4, -3, 3}, "local position relative to the new parent");
    // With false the local numbers stay and the world position changes instead: (-4, -3, 3) is now
    // read without a parent.
    ASSERT_TRUE(b->transform().SetParent(nullptr, false));
    ExpectNear(b->transform().position(), {-4, -3, 3}, "local values kept when asked");
    EXPECT_EQ(b->scene(), &Engine::SceneManager::GetActiveScene()) << "a root again";
    EXPECT_FALSE(a->transform().SetParent(&a->transform())) << "an object cannot be its own parent";
    // Sets up the loop that the next line must refuse: b is under a, so a cannot go under b.
    b->transform().SetParent(&a->transform());
    EXPECT_FALSE(a->transform().SetParent(&b->transform())) << "nor a child of its descendant";
}

TEST_F(Transforms, SiblingOrderFollowsAttachmentAndCanBeChanged) {
    GameObject* parent = GameObject::Create("P");
    GameObject* a = GameObject::Create("a", &parent->transform());
    GameObject* b = GameObject::Create("b", &parent->transform());
    GameObject* c = GameObject::Create("c", &parent->transform());
    auto order = [&] {
        std::string names;
        for (int i = 0; i < parent->transform().childCount(); ++i)
            names += parent->transform().GetChild(i)->gameObject()->name();
        return names;
    };
    EXPECT_EQ(order(), "abc") << "attachment order";
    a->transform().SetAsLastSibling();
    EXPECT_EQ(order(), "bca") << "moved to the end";
    EXPECT_EQ(a->transform().GetSiblingIndex(), 2);
    c->transform().SetAsFirstSibling();
    EXPECT_EQ(order(), "cba") << "moved to the front";
    // Taking b out of "cba" leaves "ca"; index 99 then means the end, which gives "cab".
    b->transform().SetSiblingIndex(99);
    EXPECT_EQ(order(), "cab") << "an index past the end is clamped";
    EXPECT_EQ(parent->transform().Find("b"), &b->transform()) << "Find by name";
    EXPECT_EQ(parent->transform().Find("zzz"), nullptr);
}

TEST_F(Transforms, ReparentingUnderAnInactiveParentDisablesTheComponents) {
    struct Flag : Engine::Component {
        int enables = 0;
        int disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    GameObject* object = GameObject::Create("O");
    auto* flag = object->AddComponent<Flag>();
    object->transform().SetParent(&hidden->transform());
    EXPECT_FALSE(object->activeInHierarchy());
    EXPECT_EQ(flag->disables, 1) << "moving under an inactive parent disables";
    object->transform().SetParent(nullptr);
    // The first enable came from AddComponent on the active object and the second from leaving the
    // hidden parent, so the total is 2.
    EXPECT_EQ(flag->enables, 2) << "moving out enables again";
}
