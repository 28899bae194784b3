/*
 * Drives the action bus inside a loaded scene and pins its rules: the order of calls, duplicate
 * registrations, changes made while a post is running, and the payload type tied to each action.
 * The fixture's scene holds one dispatcher; tests register Listener methods or lambdas on it,
 * post, and compare what the listeners wrote to a shared journal. Two tests go through
 * ActionManagerExtension instead, which has to find the dispatcher by itself. The typing rules are
 * checked by static_assert over concepts, so breaking one stops the build instead of failing a
 * run.
 */
#include "tests/game/GameSceneFixture.h"

#include "game/core/ActionEnums.h"
#include "game/core/ActionEventDispatcher.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/ActionTraits.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

using Action = ActionEnums::ActionID;
using Engine::GameObject;

namespace {

// A listener object, removable by equality of target and method: one member function per
// payload type of the table.
struct Listener {
    std::string name;
    // Not owned: several listeners point to the same vector, which is how the order of calls
    // between them becomes visible. It must outlive the listener.
    std::vector<std::string>* journal;
    void On() { journal->push_back(name); }
    // The payload goes into the entry, so one comparison checks both who ran and what arrived:
    // listener A given true writes "A(true)".
    void OnFlag(bool flag) { journal->push_back(name + (flag ? "(true)" : "(false)")); }
    void OnKind(std::int32_t kind) { journal->push_back(name + "(" + std::to_string(kind) + ")"); }
    // An empty optional is written as "(none)", which keeps "called without a value" apart from
    // "not called", where the journal gets no entry.
    void OnOptionalKind(const std::optional<std::int32_t>& kind) {
        journal->push_back(name + (kind ? "(" + std::to_string(*kind) + ")" : "(none)"));
    }
};

class ActionEventDispatcherTest : public GameSceneFixture {
protected:
    // The scene's builder makes the one object that carries the dispatcher. The fatal assert ends
    // the test before its body could reach Bus() with a null Instance.
    void SetUp() override {
        GameSceneFixture::SetUp();
        LoadScene("Actions", [] { GameObject::Create("Dispatcher")->AddComponent<ActionEventDispatcher>(); });
        ASSERT_NE(ActionEventDispatcher::Instance, nullptr);
    }
    // Reads Instance anew at each call, so it must not be used while the pointer is null. The test
    // that nulls it calls Bus() again only after a look-up has filled it.
    static ActionEventDispatcher& Bus() { return *ActionEventDispatcher::Instance; }

    // GoogleTest builds a new fixture object for each test, so every test starts with an empty
    // journal. The listeners below keep its address.
    std::vector<std::string> journal;
    Listener a{"A", &journal};
    Listener b{"B", &journal};
    Listener c{"C", &journal};
};

} // namespace

// The keys are spelled out as literals, so a change of one letter or its case fails here. Note the
// capital G in "set_state_interact_Game": it is part of the key.
TEST(ActionEnumsTest, KeysAreUsedExactlyAsWritten) {
    const std::vector<std::pair<Action, std::string>> cases = {
        {Action::None, "None"},
        {Action::SpeedUp, "speed_up"},
        {Action::UpdateEarningCoins, "update_earning_coins"},
        {Action::RefreshUICoins, "refresh_ui_coins"},
        {Action::RefreshUICoca, "refresh_ui_coca"},
        {Action::RefreshUIDiamonds, "refresh_ui_diamonds"},
        {Action::RefreshRunLineOffer, "refresh_run_line_offer"},
        {Action::AdLoadingCompleted, "ad_loading_completed"},
        {Action::UpdateDiscountBuy, "update_discount_buy"},
        {Action::UpdateIncreaseRewardCoins, "update_increase_reward_coins"},
        {Action::SetStateInteractUI, "set_state_interact_ui"},
        {Action::SetStateInteractGame, "set_state_interact_Game"},
        {Action::RefreshUIEquipments, "refresh_ui_equipments"},
        {Action::RefreshLanguage, "refresh_language"},
        {Action::RefreshLayoutMission, "refresh_layout_mission"},
        {Action::RefreshUICompleteMission, "refresh_ui_complete_mission"},
        {Action::UpdateMissionValue, "update_mission_value"},
    };
    // Comparing the sizes first makes an action added to the table without a case here fail,
    // instead of going unchecked.
    ASSERT_EQ(ActionEnums::ActionString.size(), cases.size()) << "17 actions";
    for (const auto& [id, key] : cases)
        EXPECT_EQ(ActionEnums::GetActionString(id), key) << "key of action " << static_cast<int>(id);
    // Seventeen entries counted from 0 end at 16, so 17 is the first value outside; it gives an
    // empty string.
    EXPECT_EQ(ActionEnums::GetActionString(static_cast<Action>(17)), "") << "nothing past the table";
}

// Follows one key through its life: two listeners, one, none, then gone. Removing the last
// listener only empties the handler; the deletion is left to the following post.
TEST_F(ActionEventDispatcherTest, ListenersRunInOrderAndAKeyWithoutListenersIsDeletedAtTheNextPost) {
    Bus().RegisterEvent<Action::RefreshUICoins>(&a, &Listener::On);
    Bus().RegisterEvent<Action::RefreshUICoins>(&b, &Listener::On);
    Bus().PostEvent<Action::RefreshUICoins>();
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B"})) << "both run, A first";

    journal.clear();
    Bus().RemoveEvent<Action::RefreshUICoins>(&a, &Listener::On);
    Bus().PostEvent<Action::RefreshUICoins>();
    EXPECT_EQ(journal, std::vector<std::string>{"B"}) << "only B after removing A";

    journal.clear();
    Bus().RemoveEvent<Action::RefreshUICoins>(&b, &Listener::On);
    // This has to be asked between the removal and the post, since the post is what deletes the
    // key.
    EXPECT_TRUE(Bus().HasKey(Action::RefreshUICoins)) << "the empty handler stays until the next post";
    Bus().PostEvent<Action::RefreshUICoins>();
    EXPECT_TRUE(journal.empty()) << "nothing runs";
    EXPECT_FALSE(Bus().HasKey(Action::RefreshUICoins)) << "the key is deleted by that post";
}

// Removal that finds no match must change nothing, whether the action has other listeners (first
// call) or has no key at all (second call). The second must not create the key on look-up, as a
// map's operator[] would.
TEST_F(ActionEventDispatcherTest, RemovingAListenerThatWasNeverRegisteredLeavesTheOthers) {
    Bus().RegisterEvent<Action::RefreshUIDiamonds>(&a, &Listener::On);
    Bus().RegisterEvent<Action::RefreshUIDiamonds>(&b, &Listener::On);
    Bus().RemoveEvent<Action::RefreshUIDiamonds>(&c, &Listener::On);
    Bus().RemoveEvent<Action::RefreshUICoca>(&a, &Listener::On); // another action, no key
    EXPECT_FALSE(Bus().HasKey(Action::RefreshUICoca)) << "removing from a missing key adds none";
    Bus().PostEvent<Action::RefreshUIDiamonds>();
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B"})) << "A and B still listen";
}

// Both registered actions carry a bool, so the listener type cannot tell them apart. The different
// flags show that the action's key selects who is called: true reaches A alone and false reaches B
// alone.
TEST_F(ActionEventDispatcherTest, ActionsAreKeptApartAndThePayloadReachesTheListeners) {
    Bus().RegisterEvent<Action::SpeedUp>(&a, &Listener::OnFlag);
    Bus().RegisterEvent<Action::SetStateInteractGame>(&b, &Listener::OnFlag);
    Bus().PostEvent<Action::SpeedUp>(true);
    Bus().PostEvent<Action::SetStateInteractGame>(false);
    Bus().PostEvent<Action::SetStateInteractUI>(true); // nobody listens
    EXPECT_EQ(journal, (std::vector<std::string>{"A(true)", "B(false)"}));
    EXPECT_FALSE(Bus().HasKey(Action::SetStateInteractUI)) << "posting to nobody creates no key";
}

TEST_F(ActionEventDispatcherTest, AListenerRegisteredTwiceRunsTwiceAndIsRemovedOnceAtATime) {
    Bus().RegisterEvent<Action::RefreshLanguage>(&a, &Listener::On);
    Bus().RegisterEvent<Action::RefreshLanguage>(&a, &Listener::On);
    Bus().PostEvent<Action::RefreshLanguage>();
    EXPECT_EQ(journal.size(), 2u) << "duplicates are kept";
    Bus().RemoveEvent<Action::RefreshLanguage>(&a, &Listener::On);
    // Cleared after the removal, so that the size checked below counts the second post alone.
    journal.clear();
    Bus().PostEvent<Action::RefreshLanguage>();
    EXPECT_EQ(journal.size(), 1u) << "one removal takes one registration";
}

// A listener added while its own action is being posted waits for the next post. The run goes:
// post, "adder" registers C, C is not called; remove the adder, post again, and C gets the kind 2.
TEST_F(ActionEventDispatcherTest, ChangesMadeByAListenerApplyFromTheNextPost) {
    // Kept in a variable because the same listener must be handed to RemoveEvent later; a lambda
    // written inline leaves nothing to remove it by.
    const ActionListener<Action::UpdateMissionValue> registerC = [this](std::int32_t) {
        journal.push_back("adder");
        Bus().RegisterEvent<Action::UpdateMissionValue>(&c, &Listener::OnKind);
    };
    Bus().RegisterEvent<Action::UpdateMissionValue>(registerC);
    Bus().PostEvent<Action::UpdateMissionValue>(2);
    EXPECT_EQ(journal, std::vector<std::string>{"adder"}) << "C, added during the post, is not called by it";
    journal.clear();
    // Without this removal the next post would run the adder once more, adding a second entry to
    // the journal and a second registration of C.
    Bus().RemoveEvent<Action::UpdateMissionValue>(registerC);
    Bus().PostEvent<Action::UpdateMissionValue>(2);
    EXPECT_EQ(journal, std::vector<std::string>{"C(2)"}) << "the next post reaches C, with the kind";
}

// Removal, unlike registration, takes effect within the running post. The remover has to be
// registered before B, because B would otherwise have run by the time it is removed.
TEST_F(ActionEventDispatcherTest, AListenerRemovedDuringAPostIsNotCalledLaterInIt) {
    Bus().RegisterEvent<Action::RefreshUICompleteMission>([this] {
        journal.push_back("remover");
        Bus().RemoveEvent<Action::RefreshUICompleteMission>(&b, &Listener::On);
    });
    Bus().RegisterEvent<Action::RefreshUICompleteMission>(&b, &Listener::On);
    Bus().PostEvent<Action::RefreshUICompleteMission>();
    EXPECT_EQ(journal, std::vector<std::string>{"remover"}) << "B's object may be going away: not called";
}

// Changes the bus in every way from within a running post: a removal, a nested post, a new key and
// Clear. The outer post must still finish, and must skip the listeners that were cleared under it.
TEST_F(ActionEventDispatcherTest, NestedPostsAndClearInsideAPostKeepTheBusConsistent) {
    int outer = 0;
    int inner = 0;
    Bus().RegisterEvent<Action::RefreshUICoins>([&] {
        ++outer;
        // Taking A out first leaves this action with an empty handler, so the nested post meets
        // the case in which a key is normally deleted while another post is still under way.
        Bus().RemoveEvent<Action::RefreshUICoca>(&a, &Listener::On);
        Bus().PostEvent<Action::RefreshUICoca>(); // empty now: the key must not vanish under us
        Bus().RegisterEvent<Action::RefreshLayoutMission>(&b,
                                                          &Listener::OnOptionalKind); // a new key mid-post
        // Clears the handler that is calling this very lambda, so the outer post has to notice on
        // return that nothing is left to call.
        Bus().Clear();
    });
    // Registered second, so it is still waiting when the first listener calls Clear; any increment
    // would mean that the outer post went on with a cleared listener.
    Bus().RegisterEvent<Action::RefreshUICoins>([&] { ++inner; });
    Bus().RegisterEvent<Action::RefreshUICoca>(&a, &Listener::On);
    Bus().PostEvent<Action::RefreshUICoins>();
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 0) << "cleared during the post: not called afterwards";
    EXPECT_TRUE(journal.empty()) << "A was removed before the nested post";
    // The three posts from here on each give one emptied key its next post, which removes it. The
    // key count is therefore checked after the last of them.
    Bus().PostEvent<Action::RefreshUICoins>();
    EXPECT_EQ(outer, 1) << "nothing listens after Clear";
    Bus().PostEvent<Action::RefreshUICoca>();
    Bus().PostEvent<Action::RefreshLayoutMission>(std::nullopt);
    EXPECT_EQ(Bus().KeyCount(), 0u) << "the emptied keys went at their next posts";
}

// The two keys have different payload types, none and bool, so Clear must reach handlers of both.
// With no post running the keys are gone at once, without waiting for another post as in the
// nested case.
TEST_F(ActionEventDispatcherTest, ClearRemovesEveryKey) {
    Bus().RegisterEvent<Action::RefreshUICoins>(&a, &Listener::On);
    Bus().RegisterEvent<Action::SpeedUp>(&b, &Listener::OnFlag);
    Bus().Clear();
    EXPECT_EQ(Bus().KeyCount(), 0u);
    Bus().PostEvent<Action::RefreshUICoins>();
    EXPECT_TRUE(journal.empty());
}

// The front returns the dispatcher it used, which lets each call be checked for having found one.
TEST_F(ActionEventDispatcherTest, TheFrontForwardsToTheScenesDispatcher) {
    // Only the pointer is reset; the component is still in the scene, so the search can find it.
    ActionEventDispatcher::Instance = nullptr; // as before anybody asked: found by searching the scene
    EXPECT_NE(ActionManagerExtension::RegisterActionEvent<Action::UpdateDiscountBuy>(&a, &Listener::On),
              nullptr);
    EXPECT_EQ(ActionEventDispatcher::Instance, &Bus()) << "the look-up remembers the dispatcher";
    EXPECT_EQ(ActionManagerExtension::PostActionEvent<Action::UpdateDiscountBuy>(this), &Bus());
    EXPECT_NE(ActionManagerExtension::RemoveActionEvent<Action::UpdateDiscountBuy>(&a, &Listener::On),
              nullptr);
    // Posted after the removal, this must add nothing. The single "A" in the journal comes from
    // the post before it.
    ActionManagerExtension::PostActionEvent<Action::UpdateDiscountBuy>(this);
    EXPECT_EQ(journal, std::vector<std::string>{"A"}) << "registered, posted once, removed";
}

TEST_F(ActionEventDispatcherTest, WithoutADispatcherTheFrontDoesNothing) {
    // Loading another scene replaces the one made in SetUp, and with it the dispatcher, so the
    // front's search has nothing to find and each call returns null.
    LoadScene("Empty", [] {});
    ASSERT_EQ(ActionEventDispatcher::Instance, nullptr) << "the dispatcher went with its scene";
    EXPECT_EQ(ActionManagerExtension::RegisterActionEvent<Action::SpeedUp>(&a, &Listener::OnFlag), nullptr);
    EXPECT_EQ(ActionManagerExtension::PostActionEvent<Action::SpeedUp>(this, true), nullptr);
    EXPECT_EQ(ActionManagerExtension::RemoveActionEvent<Action::SpeedUp>(&a, &Listener::OnFlag), nullptr);
    EXPECT_TRUE(journal.empty());
}

// ---- Typed payloads -------------------------------------------------------------------------------

namespace {

// The match is exact: a const or reference form of the same type does not count. Actions without a
// payload use void.
template <Action id, typename Expected>
constexpr bool kPayloadIs = std::is_same_v<ActionPayload_t<id>, Expected>;

// Whether the front and the dispatcher take a listener or a payload: the detection the compiler
// runs on every call site.
template <Action id, typename L>
concept FrontListens = requires(const L& listener) {
    // A requires-expression is checked and not run, so the null owner is never used. The call must
    // be refused by the front's declaration for this to be false; an error inside the function's
    // body is not part of the check.
    ActionManagerExtension::RegisterActionEvent<id>(nullptr, listener);
};
template <Action id, typename L>
concept FrontRemoves = requires(const L& listener) {
    ActionManagerExtension::RemoveActionEvent<id>(nullptr, listener);
};
template <Action id, typename L>
concept BusListens = requires(ActionEventDispatcher& bus, const L& listener) {
    // Asks the dispatcher directly, without an owner object, so that going round the front does
    // not get round the typing.
    bus.RegisterEvent<id>(listener);
};
template <Action id, typename Method>
concept ListensAsMember = requires(Listener* object, Method method) {
    // Takes the object and method form, where the type to be matched is that of the member
    // pointer.
    ActionManagerExtension::RegisterActionEvent<id>(object, method);
};
template <Action id, typename... Payload>
concept Posts = requires(const Payload&... payload) {
    // An empty pack asks whether the action can be posted with no payload at all.
    ActionManagerExtension::PostActionEvent<id>(nullptr, payload...);
};

using AnyListener = void (*)(const std::any&);
using BoolLambda = decltype([](bool) {});
using IntLambda = decltype([](int) {});
using NoArgLambda = decltype([] {});

} // namespace

// Lists the payload of all the actions. Changing one affects each listener and post of that
// action, so it must be changed here as well.
TEST(ActionTraitsTest, EveryActionHasThePayloadItsPostersSend) {
    static_assert(kPayloadIs<Action::None, void>);
    static_assert(kPayloadIs<Action::SpeedUp, bool>);
    static_assert(kPayloadIs<Action::UpdateEarningCoins, void>);
    static_assert(kPayloadIs<Action::RefreshUICoins, void>);
    static_assert(kPayloadIs<Action::RefreshUICoca, void>);
    static_assert(kPayloadIs<Action::RefreshUIDiamonds, void>);
    static_assert(kPayloadIs<Action::RefreshRunLineOffer, void>);
    static_assert(kPayloadIs<Action::AdLoadingCompleted, void>);
    static_assert(kPayloadIs<Action::UpdateDiscountBuy, void>);
    static_assert(kPayloadIs<Action::UpdateIncreaseRewardCoins, void>);
    static_assert(kPayloadIs<Action::SetStateInteractUI, bool>);
    static_assert(kPayloadIs<Action::SetStateInteractGame, bool>);
    static_assert(kPayloadIs<Action::RefreshUIEquipments, std::string>);
    static_assert(kPayloadIs<Action::RefreshLanguage, void>);
    static_assert(kPayloadIs<Action::RefreshLayoutMission, std::optional<std::int32_t>>);
    static_assert(kPayloadIs<Action::RefreshUICompleteMission, void>);
    static_assert(kPayloadIs<Action::UpdateMissionValue, std::int32_t>);
    static_assert(std::is_same_v<ActionSignature<Action::RefreshUIEquipments>, void(const std::string&)>,
                  "a text payload is passed by reference");
    // The five are void, bool, std::string, std::int32_t and std::optional<std::int32_t>. A new
    // payload type needs a handler type of its own and raises this count.
    static_assert(std::variant_size_v<ActionHandlers> == 5, "one handler type per payload type");
}

TEST(ActionTraitsTest, AListenerOfAnotherPayloadTypeDoesNotCompile) {
    static_assert(FrontListens<Action::SpeedUp, BoolLambda>);
    // A bool converts to int without a cast, so this lambda could be called with the flag. It is
    // refused because the parameter type has to match, not merely be callable.
    static_assert(!FrontListens<Action::SpeedUp, IntLambda>, "an int listener on a bool action");
    // The same holds for std::any, which can be built from a bool implicitly.
    static_assert(!FrontListens<Action::SpeedUp, AnyListener>, "the old untyped listener");
    static_assert(!FrontListens<Action::SpeedUp, NoArgLambda>, "a listener that ignores a payload");
    static_assert(!FrontListens<Action::RefreshUICoins, BoolLambda>, "a payload on an action without one");
    static_assert(!FrontListens<Action::SpeedUp, Engine::Delegate<void(int)>>,
                  "a delegate of another signature is not wrapped");
    // The action is not part of the listener's type: both carry a bool, so one listener object may
    // serve either.
    static_assert(FrontListens<Action::SpeedUp, ActionListener<Action::SetStateInteractUI>>,
                  "actions of one payload type share their listener type");
    static_assert(!FrontRemoves<Action::SetStateInteractGame, ActionListener<Action::RefreshUICoins>>);
    static_assert(!BusListens<Action::UpdateMissionValue, BoolLambda>);
    static_assert(ListensAsMember<Action::SpeedUp, void (Listener::*)(bool)>);
    static_assert(!ListensAsMember<Action::SpeedUp, void (Listener::*)()>);
    static_assert(!ListensAsMember<Action::RefreshUIEquipments, void (Listener::*)(std::int32_t)>);
    static_assert(
        FrontListens<Action::RefreshLayoutMission, decltype([](const std::optional<std::int32_t>&) {})>);
}

TEST(ActionTraitsTest, APayloadOfAnotherTypeDoesNotCompile) {
    static_assert(Posts<Action::SpeedUp, bool>);
    static_assert(!Posts<Action::SpeedUp>, "a bool action needs its payload");
    // The language converts int and bool into each other silently; if that were let through,
    // posting 2 to a flag action would arrive as true.
    static_assert(!Posts<Action::SpeedUp, int>, "an int is not taken for a bool");
    static_assert(!Posts<Action::UpdateMissionValue, bool>, "nor a bool for an int");
    static_assert(!Posts<Action::RefreshUICoins, bool>, "an action without payload takes none");
    static_assert(Posts<Action::RefreshUIEquipments, const char*>, "a key text converts to the string");
    static_assert(!Posts<Action::RefreshUIEquipments, int>);
    static_assert(Posts<Action::RefreshLayoutMission, std::int32_t>);
    static_assert(Posts<Action::RefreshLayoutMission, std::nullopt_t>);
    // A bool would otherwise slip in as the number 0 or 1 inside the optional.
    static_assert(!Posts<Action::RefreshLayoutMission, bool>);
    static_assert(!Posts<Action::RefreshLayoutMission, std::int32_t, std::int32_t>);
}

TEST_F(ActionEventDispatcherTest, ATextPayloadReachesEveryListenerAsThePostersOwnString) {
    // Addresses are stored, not texts, because a copy with equal text would pass a comparison of
    // contents.
    std::vector<const std::string*> seen;
    const ActionListener<Action::RefreshUIEquipments> record = [&seen](const std::string& key) {
        seen.push_back(&key);
    };
    Bus().RegisterEvent<Action::RefreshUIEquipments>(record);
    Bus().RegisterEvent<Action::RefreshUIEquipments>(
        [&seen](const std::string& key) { seen.push_back(&key); });
    // A named string is needed here: posting a literal would build a temporary, whose address the
    // test could not compare with.
    const std::string key = "equipment_key";
    Bus().PostEvent<Action::RefreshUIEquipments>(key);
    ASSERT_EQ(seen.size(), 2u) << "both listeners run";
    EXPECT_EQ(seen[0], &key) << "the first sees the poster's string, not a copy";
    EXPECT_EQ(seen[1], &key) << "and so does the second";
    Bus().RemoveEvent<Action::RefreshUIEquipments>(record);
    EXPECT_EQ(Bus().ListenerCount(Action::RefreshUIEquipments), 1u) << "the kept lambda is removed by itself";
}

// Posting nullopt still calls the listener; an empty payload is a message of its own, not a
// missing post.
TEST_F(ActionEventDispatcherTest, TheOptionalMissionKindArrivesWithOrWithoutAValue) {
    Bus().RegisterEvent<Action::RefreshLayoutMission>(&a, &Listener::OnOptionalKind);
    Bus().PostEvent<Action::RefreshLayoutMission>(3);
    Bus().PostEvent<Action::RefreshLayoutMission>(std::nullopt);
    EXPECT_EQ(journal, (std::vector<std::string>{"A(3)", "A(none)"}));
}
