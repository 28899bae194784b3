/*
 * Checks the object pools that hand out copies of template objects and take them back for reuse.
 * Registers in the scene hold records of template, number of copies made in advance and whether
 * more may be made on demand; the manager keeps the idle copies per pool, and the extension
 * functions reach it. A take removes a copy from the idle list, a return deactivates it and
 * appends it, and a copy with a timer component returns itself. The tests follow objects round
 * that cycle and then disturb it, with freed objects, removed keys, destroyed registers and no
 * manager.
 */
#include "tests/game/GameSceneFixture.h"

#include "engine/scene/Object.h"
#include "engine/scene/WeakRef.h"
#include "game/services/PoolComponent.h"
#include "game/core/PoolEnums.h"
#include "game/core/PoolExtension.h"
#include "game/services/PoolManager.h"
#include "game/services/PoolRegister.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using Engine::GameObject;
using Engine::Transform;
using Engine::WeakRef;
using Pool = PoolEnums::PoolId;

namespace {

// Names where a copy came from: the template's name travels with every copy.
std::string Origin(const Transform* t) {
    return t != nullptr ? t->gameObject()->name() : "(none)";
}

// Supplies the pieces a pool scene is made of. Template and Register are static, so tests can call
// them in scene builders that capture nothing of the fixture.
class PoolManagerTest : public GameSceneFixture {
protected:
    // An inactive template object, as the scene data keeps them.
    static GameObject* Template(const std::string& name, float returnAfter = 0.0f, Pool pool = Pool::None) {
        GameObject* object = GameObject::Create(name);
        // The component is added only for a positive time, so the default template has none and
        // its copies stay out until they are returned by hand.
        if (returnAfter > 0.0f) {
            auto* component = object->AddComponent<PoolComponent>();
            component->poolID = pool;
            component->duration = returnAfter;
        }
        // The object goes inactive last: as a test below shows, deactivation cancels a pending
        // return, so no timer of the template's own is left running.
        object->SetActive(false);
        return object;
    }
    static PoolRegister* Register(const std::string& name, std::vector<PoolRegister::PoolData> data) {
        auto* poolRegister = GameObject::Create(name)->AddComponent<PoolRegister>();
        // The records arrive after AddComponent. In a scene builder they are still in place before
        // the build ends, which the pre-filled counts in the tests rely on.
        poolRegister->poolData = std::move(data);
        return poolRegister;
    }
    // A scene with the pool manager first and whatever build adds.
    void LoadPoolScene(const std::function<void()>& build) {
        // The manager is created before build runs, so registers added there find a manager to
        // join. build is captured by copy; the caller's variables it refers to must live until the
        // scene is loaded.
        LoadScene("Pools", [build] {
            GameObject::Create("PoolManager")->AddComponent<PoolManager>();
            build();
        });
        ASSERT_NE(PoolManager::Instance, nullptr) << "the scene's pool manager registered";
    }
    static PoolManager& Manager() { return *PoolManager::Instance; }
};

} // namespace

TEST(PoolEnumsTest, KeysAreIndexedByValue) {
    const std::vector<std::pair<Pool, std::string>> cases = {
        {Pool::None, "none"},
        {Pool::BaseItemMoving, "base_item_moving"},
        {Pool::BaseItemGrid, "base_item_grid"},
        {Pool::BaseItemBox, "base_item_box"},
        {Pool::FxRaiseGold, "fx_raise_gold"},
        {Pool::FxExplose_Firework, "fx_explose_firework"},
        {Pool::FxSunshine, "fx_sunshine"},
        {Pool::FxItem_Diamond, "fx_item_diamonds"},
        {Pool::FxStarExp, "fx_star_exp"},
        {Pool::FxItem_Coins, "fx_item_coins"},
        {Pool::FxUIDisplaySpeedUp, "fx_ui_display_speed_up"},
        {Pool::Mission_Layout, "mission_layout"},
        {Pool::Reward_Layout, "reward_layout"},
    };
    ASSERT_EQ(PoolEnums::PoolKey.size(), cases.size()) << "13 keys";
    for (const auto& [id, key] : cases)
        EXPECT_EQ(PoolEnums::GetPoolKey(id), key) << "key of pool " << static_cast<int>(id);
    // The 13 keys cover the values 0 to 12, so 13 and -1 are the nearest values outside the table.
    EXPECT_EQ(PoolEnums::GetPoolKey(static_cast<Pool>(13)), "") << "no key past the table";
    EXPECT_EQ(PoolEnums::GetPoolKey(static_cast<Pool>(-1)), "") << "no key before the table";
}

TEST_F(PoolManagerTest, PreFillMakesIdleInactiveChildrenOfTheRegister) {
    PoolRegister* poolRegister = nullptr;
    LoadPoolScene([&] {
        GameObject* coin = Template("Coin");
        GameObject* box = Template("Box");
        // A record reads pool, template, copies made in advance, and whether further copies may be
        // made on demand.
        poolRegister =
            Register("Register", {{Pool::FxItem_Coins, coin, 3, false}, {Pool::BaseItemBox, box, 2, false}});
    });
    EXPECT_EQ(Manager().IdleCount(Pool::FxItem_Coins), 3) << "3 coins idle";
    EXPECT_EQ(Manager().IdleCount(Pool::BaseItemBox), 2) << "2 boxes idle";
    EXPECT_EQ(Manager().RegisterCount(), 1) << "the register joined";
    ASSERT_EQ(poolRegister->transform()->childCount(), 5) << "copies are children of the register";
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(poolRegister->transform()->GetChild(i)->gameObject()->activeSelf())
            << "idle copies are inactive";
    EXPECT_EQ(Origin(poolRegister->transform()->GetChild(0)), "Coin")
        << "records in array order: coins first";
    EXPECT_EQ(Origin(poolRegister->transform()->GetChild(3)), "Box") << "then boxes";
}

TEST_F(PoolManagerTest, ObjectsReturnedInOrderABAreTakenInOrderAB) {
    LoadPoolScene([] { Register("Register", {{Pool::FxSunshine, Template("Shine"), 0, true}}); });
    Transform* a = PoolExtension::GetPool(Pool::FxSunshine, true);
    Transform* b = PoolExtension::GetPool(Pool::FxSunshine, true);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a, b) << "two takes from an empty expandable pool make two copies";
    PoolExtension::SetPool(Pool::FxSunshine, a);
    PoolExtension::SetPool(Pool::FxSunshine, b);
    EXPECT_FALSE(a->gameObject()->activeSelf()) << "returning deactivates";
    // A last-in, first-out list would give B here; the pool is a queue.
    EXPECT_EQ(PoolExtension::GetPool(Pool::FxSunshine, true), a) << "A, idle longest, comes first";
    EXPECT_EQ(PoolExtension::GetPool(Pool::FxSunshine, true), b) << "then B";
    EXPECT_TRUE(a->gameObject()->activeSelf()) << "taken with IsEnable true: active";
}

TEST_F(PoolManagerTest, ReturningAnIdleObjectAgainDoesNotAddItTwice) {
    LoadPoolScene([] { Register("Register", {{Pool::FxSunshine, Template("Shine"), 1, false}}); });
    Transform* a = PoolExtension::GetPool(Pool::FxSunshine, true);
    ASSERT_NE(a, nullptr);
    PoolExtension::SetPool(Pool::FxSunshine, a);
    // A second entry for the same object would let two callers receive it at the same time.
    PoolExtension::SetPool(Pool::FxSunshine, a);
    EXPECT_EQ(Manager().IdleCount(Pool::FxSunshine), 1) << "one entry for one object";
    EXPECT_EQ(PoolExtension::GetPool(Pool::FxSunshine, true), a);
    // The record does not allow expansion, so a duplicate entry would show here as A again instead
    // of null.
    EXPECT_EQ(PoolExtension::GetPool(Pool::FxSunshine, true), nullptr) << "empty and not expandable";
}

TEST_F(PoolManagerTest, FirstRecordOfAPoolDecidesExpansionAndTheNextRegisterMayExpand) {
    PoolRegister* second = nullptr;
    LoadPoolScene([&] {
        // Both records are for the same pool; the second would allow a copy, so a null result
        // shows that the search in this register stopped at the first.
        Register("First", {{Pool::FxStarExp, Template("FirstNoExpand"), 0, false},
                           {Pool::FxStarExp, Template("FirstLaterExpand"), 0, true}});
    });
    EXPECT_EQ(PoolExtension::GetPool(Pool::FxStarExp, true), nullptr)
        << "the register's first record for the pool may not expand: a later one is not considered";

    GameObject* star = Template("SecondStar");
    // Created in the running scene, after the failed take. The refusal of the first register does
    // not end the search, so the manager goes on to this one.
    second = Register("Second", {{Pool::FxStarExp, star, 0, true}});
    EXPECT_EQ(Manager().RegisterCount(), 2) << "the second register joined when it woke";
    Transform* copy = PoolExtension::GetPool(Pool::FxStarExp, true);
    ASSERT_NE(copy, nullptr) << "the second register may expand the pool";
    EXPECT_EQ(Origin(copy), "SecondStar") << "the copy comes from the second register's template";
    EXPECT_EQ(copy->parent(), second->transform()) << "made under the second register";
    EXPECT_TRUE(copy->gameObject()->activeSelf()) << "a copy on demand is active";
}

TEST_F(PoolManagerTest, AnEmptyExpandablePoolMakesACopyPerTakeThatJoinsOnlyWhenReturned) {
    PoolRegister* poolRegister = nullptr;
    LoadPoolScene([&] {
        poolRegister = Register("Register", {{Pool::FxRaiseGold, Template("Gold"), 0, true}});
    });
    // The set drops repeated pointers, so its size of 4 means four different objects.
    std::set<Transform*> taken;
    for (int i = 0; i < 4; ++i) {
        Transform* copy = PoolExtension::GetPool(Pool::FxRaiseGold, true);
        ASSERT_NE(copy, nullptr) << "take " << i;
        taken.insert(copy);
        EXPECT_EQ(Manager().IdleCount(Pool::FxRaiseGold), 0) << "a handed-out copy is in no list";
    }
    EXPECT_EQ(taken.size(), 4u) << "every take made a new copy";
    EXPECT_EQ(poolRegister->transform()->childCount(), 4) << "four copies under the register";
    PoolExtension::SetPool(Pool::FxRaiseGold, *taken.begin());
    EXPECT_EQ(Manager().IdleCount(Pool::FxRaiseGold), 1) << "the returned copy joined the pool";
}

TEST_F(PoolManagerTest, TakingWithIsEnableFalseLeavesOrMakesTheObjectInactive) {
    LoadPoolScene([] {
        Register("Idle", {{Pool::BaseItemGrid, Template("Item"), 1, false}});
        Register("Expand", {{Pool::BaseItemBox, Template("Box"), 0, true}});
    });
    Transform* idle = PoolExtension::GetPool(Pool::BaseItemGrid, false);
    ASSERT_NE(idle, nullptr);
    EXPECT_FALSE(idle->gameObject()->activeSelf()) << "an idle object taken with false stays inactive";
    Transform* fresh = PoolExtension::GetPool(Pool::BaseItemBox, false);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->gameObject()->activeSelf())
        << "a new (active) copy taken with false becomes inactive";
}

TEST_F(PoolManagerTest, AnIdleObjectFreedByOtherCodeIsNeverHandedOut) {
    LoadPoolScene([] { Register("Register", {{Pool::FxSunshine, Template("Shine"), 1, true}}); });
    Transform* a = PoolExtension::GetPool(Pool::FxSunshine, true);
    PoolExtension::SetPool(Pool::FxSunshine, a);
    // The weak reference is taken before the destruction, because a is a dangling pointer
    // afterwards and may not be dereferenced.
    WeakRef<GameObject> freed(a->gameObject());
    Engine::Object::Destroy(a->gameObject());
    ASSERT_FALSE(freed.IsAlive()) << "freed at once outside a frame";
    // The freed object was idle when it was destroyed, so the pool has to notice this itself and
    // go on to expansion.
    Transform* next = PoolExtension::GetPool(Pool::FxSunshine, true);
    // The new pointer is not compared with a, since a new object may be given the same address.
    ASSERT_NE(next, nullptr) << "a fresh copy from the register instead";
    EXPECT_TRUE(next->gameObject()->activeSelf());
}

TEST_F(PoolManagerTest, RemovingAKeyDestroysTheIdleObjectsAndLeavesHandedOutOnes) {
    LoadPoolScene([] { Register("Register", {{Pool::Mission_Layout, Template("Row"), 3, false}}); });
    Transform* handedOut = PoolExtension::GetPool(Pool::Mission_Layout, true);
    ASSERT_NE(handedOut, nullptr);
    std::vector<WeakRef<GameObject>> idle;
    // Empties the pool: 3 copies minus the one handed out leave 2. The loop ends only because this
    // record may not expand; with expansion each take would produce another copy.
    for (Transform* t = PoolExtension::GetPool(Pool::Mission_Layout, false); t != nullptr;
         t = PoolExtension::GetPool(Pool::Mission_Layout, false))
        idle.emplace_back(t->gameObject());
    ASSERT_EQ(idle.size(), 2u);
    // The two go back first, since removal destroys only what is idle at that moment.
    for (const auto& ref : idle)
        PoolExtension::SetPool(Pool::Mission_Layout, &ref.Get()->transform());

    EXPECT_NE(PoolExtension::RemovePoolKeyExtension(Pool::Mission_Layout), nullptr) << "the manager answers";
    for (const auto& ref : idle)
        EXPECT_FALSE(ref.IsAlive()) << "idle objects are destroyed";
    EXPECT_FALSE(Manager().HasPoolKey(Pool::Mission_Layout)) << "the key is forgotten";
    EXPECT_TRUE(handedOut->gameObject()->activeSelf()) << "the handed-out object is untouched";

    // The object survived the removal, so its late return must not fail for lack of a list.
    PoolExtension::SetPool(Pool::Mission_Layout, handedOut);
    EXPECT_TRUE(Manager().HasPoolKey(Pool::Mission_Layout)) << "returning later creates a fresh list";
    EXPECT_EQ(Manager().IdleCount(Pool::Mission_Layout), 1) << "holding only that object";
}

TEST_F(PoolManagerTest, DestroyingARegisterTakesItsPoolsAlong) {
    PoolRegister* poolRegister = nullptr;
    LoadPoolScene([&] {
        poolRegister = Register("Register", {{Pool::Reward_Layout, Template("Icon"), 2, true}});
        Register("Other", {{Pool::FxSunshine, Template("Shine"), 1, false}});
    });
    // No frame is running, so the destruction takes effect at once and the checks need no step.
    Engine::Object::Destroy(poolRegister->gameObject());
    EXPECT_EQ(Manager().RegisterCount(), 1) << "the register left the manager";
    EXPECT_FALSE(Manager().HasPoolKey(Pool::Reward_Layout)) << "its pool key is gone";
    // The record allowed expansion, so null shows that the manager no longer asks the destroyed
    // register.
    EXPECT_EQ(PoolExtension::GetPool(Pool::Reward_Layout, true), nullptr) << "and nobody expands it now";
    EXPECT_EQ(Manager().IdleCount(Pool::FxSunshine), 1) << "the other register's pool stays";
}

TEST_F(PoolManagerTest, WithoutAPoolManagerEveryCallDoesNothing) {
    LoadScene("NoPools", [] {});
    GameObject* loose = GameObject::Create("Loose");
    EXPECT_EQ(PoolExtension::GetPool(Pool::FxSunshine, true), nullptr) << "no object";
    // A return without a manager must not deactivate the object: no pool would hold it for a later
    // take.
    EXPECT_EQ(PoolExtension::SetPool(Pool::FxSunshine, &loose->transform()), nullptr) << "no manager";
    EXPECT_TRUE(loose->activeSelf()) << "an object handed to no manager is left as it is";
    EXPECT_EQ(PoolExtension::RemovePoolKeyExtension(Pool::FxSunshine), nullptr);
    EXPECT_EQ(PoolExtension::RegisterPoolExtension(nullptr), nullptr);
    EXPECT_EQ(PoolExtension::RemoverPoolExtension(nullptr), nullptr);
}

TEST_F(PoolManagerTest, AnEffectReturnsItselfAfterItsDuration) {
    LoadPoolScene([] {
        // The record's id decides which pool the copy is taken from, and the component carries the
        // same id for its own return.
        Register("Register", {{Pool::FxExplose_Firework, Template("Firework", 1.5f, Pool::FxExplose_Firework),
                               1, false}});
    });
    Step(3);
    const double taken = Engine::Time::time();
    Transform* firework = PoolExtension::GetPool(Pool::FxExplose_Firework, true);
    ASSERT_NE(firework, nullptr);
    auto* component = firework->gameObject()->GetComponent<PoolComponent>();
    ASSERT_NE(component, nullptr) << "the copy has its own component";
    EXPECT_TRUE(component->IsReturnPending()) << "becoming active started the timer";

    // 1.5 s is 90 frames at 60 per second: 89 pass here, and the single step after the checks is
    // the one that returns the object.
    StepSeconds(1.5 - 1.0 / 60.0);
    EXPECT_TRUE(firework->gameObject()->activeSelf()) << "still out one frame before t + 1.5 s";
    EXPECT_EQ(Manager().IdleCount(Pool::FxExplose_Firework), 0);
    Step();
    EXPECT_NEAR(Engine::Time::time() - taken, 1.5, 1e-3);
    EXPECT_FALSE(firework->gameObject()->activeSelf()) << "inactive at t + 1.5 s";
    EXPECT_EQ(Manager().IdleCount(Pool::FxExplose_Firework), 1) << "back in its pool at t + 1.5 s";
    EXPECT_FALSE(component->IsReturnPending());
}

TEST_F(PoolManagerTest, DeactivationByOtherCodeCancelsTheTimedReturn) {
    LoadPoolScene([] {
        Register("Register", {{Pool::FxSunshine, Template("Shine", 1.5f, Pool::FxSunshine), 1, false}});
    });
    Transform* shine = PoolExtension::GetPool(Pool::FxSunshine, true);
    ASSERT_NE(shine, nullptr);
    auto* component = shine->gameObject()->GetComponent<PoolComponent>();
    StepSeconds(0.5);
    shine->gameObject()->SetActive(false);
    EXPECT_FALSE(component->IsReturnPending()) << "deactivation cancels the wait";
    StepSeconds(0.5);
    shine->gameObject()->SetActive(true); // shown again at t + 1.0 s: a new wait from here
    // This reaches t + 2.0 s, past the first timer's t + 1.5 s but 0.5 s short of the new one's t
    // + 2.5 s.
    StepSeconds(1.0);
    EXPECT_EQ(Manager().IdleCount(Pool::FxSunshine), 0) << "the first timer did not return it at t + 1.5 s";
    EXPECT_TRUE(shine->gameObject()->activeSelf());
    // The extra frame keeps rounding from leaving the clock just short of t + 2.5 s.
    StepSeconds(0.5 + 1.0 / 60.0);
    EXPECT_EQ(Manager().IdleCount(Pool::FxSunshine), 1) << "returned 1.5 s after it was shown again";
}

TEST_F(PoolManagerTest, ADurationBelowOneHundredthDisablesTheTimedReturn) {
    LoadPoolScene([] {
        // 0.005 is above 0, so Template still adds the component, but below the 0.01 from which a
        // duration counts.
        Register("Register", {{Pool::FxSunshine, Template("Shine", 0.005f, Pool::FxSunshine), 1, false}});
    });
    Transform* shine = PoolExtension::GetPool(Pool::FxSunshine, true);
    ASSERT_NE(shine, nullptr);
    EXPECT_FALSE(shine->gameObject()->GetComponent<PoolComponent>()->IsReturnPending()) << "no timer";
    // One second is 200 times the given duration, so a timer that ran after all would have
    // returned the object.
    StepSeconds(1.0);
    EXPECT_TRUE(shine->gameObject()->activeSelf()) << "stays out";
}
