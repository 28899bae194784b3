#include "tests/game/GameSceneFixture.h"

#include "game/core/ActionEnums.h"
#include "game/core/ActionEventDispatcher.h"
#include "game/core/ActionManagerExtension.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

using Action = ActionEnums::ActionID;
using Engine::GameObject;

namespace {

// A listener object, removable by equality of target and method.
struct Listener {
    std::string name;
    std::vector<std::string>* journal;
    void On(const std::any& param) {
        std::string entry = name;
        if (const bool* flag = std::any_cast<bool>(&param))
            entry += *flag ? "(true)" : "(false)";
        journal->push_back(entry);
    }
    Engine::AnyDelegate Delegate() { return {this, &Listener::On}; }
};

class ActionEventDispatcherTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        LoadScene("Actions", [] { GameObject::Create("Dispatcher")->AddComponent<ActionEventDispatcher>(); });
        ASSERT_NE(ActionEventDispatcher::Instance, nullptr);
    }
    static ActionEventDispatcher& Bus() { return *ActionEventDispatcher::Instance; }

    std::vector<std::string> journal;
    Listener a{"A", &journal};
    Listener b{"B", &journal};
    Listener c{"C", &journal};
};

} // namespace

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
    ASSERT_EQ(ActionEnums::ActionString.size(), cases.size()) << "17 actions";
    for (const auto& [id, key] : cases)
        EXPECT_EQ(ActionEnums::GetActionString(id), key) << "key of action " << static_cast<int>(id);
    EXPECT_EQ(ActionEnums::GetActionString(static_cast<Action>(17)), "") << "nothing past the table";
}

TEST_F(ActionEventDispatcherTest, ListenersRunInOrderAndAKeyWithoutListenersIsDeletedAtTheNextPost) {
    Bus().RegisterEvent(Action::RefreshUICoins, a.Delegate());
    Bus().RegisterEvent(Action::RefreshUICoins, b.Delegate());
    Bus().PostEvent(Action::RefreshUICoins, {});
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B"})) << "both run, A first";

    journal.clear();
    Bus().RemoveEvent(Action::RefreshUICoins, a.Delegate());
    Bus().PostEvent(Action::RefreshUICoins, {});
    EXPECT_EQ(journal, std::vector<std::string>{"B"}) << "only B after removing A";

    journal.clear();
    Bus().RemoveEvent(Action::RefreshUICoins, b.Delegate());
    EXPECT_TRUE(Bus().HasKey(Action::RefreshUICoins)) << "the empty handler stays until the next post";
    Bus().PostEvent(Action::RefreshUICoins, {});
    EXPECT_TRUE(journal.empty()) << "nothing runs";
    EXPECT_FALSE(Bus().HasKey(Action::RefreshUICoins)) << "the key is deleted by that post";
}

TEST_F(ActionEventDispatcherTest, RemovingAListenerThatWasNeverRegisteredLeavesTheOthers) {
    Bus().RegisterEvent(Action::RefreshUIDiamonds, a.Delegate());
    Bus().RegisterEvent(Action::RefreshUIDiamonds, b.Delegate());
    Bus().RemoveEvent(Action::RefreshUIDiamonds, c.Delegate());
    Bus().RemoveEvent(Action::RefreshUICoca, a.Delegate()); // another action, no key
    EXPECT_FALSE(Bus().HasKey(Action::RefreshUICoca)) << "removing from a missing key adds none";
    Bus().PostEvent(Action::RefreshUIDiamonds, {});
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B"})) << "A and B still listen";
}

TEST_F(ActionEventDispatcherTest, ActionsAreKeptApartAndThePayloadReachesTheListeners) {
    Bus().RegisterEvent(Action::SpeedUp, a.Delegate());
    Bus().RegisterEvent(Action::SetStateInteractGame, b.Delegate());
    Bus().PostEvent(Action::SpeedUp, true);
    Bus().PostEvent(Action::SetStateInteractGame, false);
    Bus().PostEvent(Action::SetStateInteractUI, true); // nobody listens
    EXPECT_EQ(journal, (std::vector<std::string>{"A(true)", "B(false)"}));
    EXPECT_FALSE(Bus().HasKey(Action::SetStateInteractUI)) << "posting to nobody creates no key";
}

TEST_F(ActionEventDispatcherTest, AListenerRegisteredTwiceRunsTwiceAndIsRemovedOnceAtATime) {
    Bus().RegisterEvent(Action::RefreshLanguage, a.Delegate());
    Bus().RegisterEvent(Action::RefreshLanguage, a.Delegate());
    Bus().PostEvent(Action::RefreshLanguage, {});
    EXPECT_EQ(journal.size(), 2u) << "duplicates are kept";
    Bus().RemoveEvent(Action::RefreshLanguage, a.Delegate());
    journal.clear();
    Bus().PostEvent(Action::RefreshLanguage, {});
    EXPECT_EQ(journal.size(), 1u) << "one removal takes one registration";
}

TEST_F(ActionEventDispatcherTest, ChangesMadeByAListenerApplyFromTheNextPost) {
    Engine::AnyDelegate registerC = [this](const std::any&) {
        journal.push_back("adder");
        Bus().RegisterEvent(Action::UpdateMissionValue, c.Delegate());
    };
    Bus().RegisterEvent(Action::UpdateMissionValue, registerC);
    Bus().PostEvent(Action::UpdateMissionValue, 2);
    EXPECT_EQ(journal, std::vector<std::string>{"adder"}) << "C, added during the post, is not called by it";
    journal.clear();
    Bus().RemoveEvent(Action::UpdateMissionValue, registerC);
    Bus().PostEvent(Action::UpdateMissionValue, 2);
    EXPECT_EQ(journal, std::vector<std::string>{"C"}) << "the next post reaches C";
}

TEST_F(ActionEventDispatcherTest, AListenerRemovedDuringAPostIsNotCalledLaterInIt) {
    Bus().RegisterEvent(Action::RefreshUICompleteMission, [this](const std::any&) {
        journal.push_back("remover");
        Bus().RemoveEvent(Action::RefreshUICompleteMission, b.Delegate());
    });
    Bus().RegisterEvent(Action::RefreshUICompleteMission, b.Delegate());
    Bus().PostEvent(Action::RefreshUICompleteMission, {});
    EXPECT_EQ(journal, std::vector<std::string>{"remover"}) << "B's object may be going away: not called";
}

TEST_F(ActionEventDispatcherTest, NestedPostsAndClearInsideAPostKeepTheBusConsistent) {
    int outer = 0;
    int inner = 0;
    Bus().RegisterEvent(Action::RefreshUICoins, [&](const std::any&) {
        ++outer;
        Bus().RemoveEvent(Action::RefreshUICoca, a.Delegate());
        Bus().PostEvent(Action::RefreshUICoca, {}); // empty now: the key must not vanish under us
        Bus().RegisterEvent(Action::RefreshLayoutMission, b.Delegate()); // a new key mid-post
        Bus().Clear();
    });
    Bus().RegisterEvent(Action::RefreshUICoins, [&](const std::any&) { ++inner; });
    Bus().RegisterEvent(Action::RefreshUICoca, a.Delegate());
    Bus().PostEvent(Action::RefreshUICoins, {});
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 0) << "cleared during the post: not called afterwards";
    EXPECT_TRUE(journal.empty()) << "A was removed before the nested post";
    Bus().PostEvent(Action::RefreshUICoins, {});
    EXPECT_EQ(outer, 1) << "nothing listens after Clear";
    Bus().PostEvent(Action::RefreshUICoca, {});
    Bus().PostEvent(Action::RefreshLayoutMission, {});
    EXPECT_EQ(Bus().KeyCount(), 0u) << "the emptied keys went at their next posts";
}

TEST_F(ActionEventDispatcherTest, ClearRemovesEveryKey) {
    Bus().RegisterEvent(Action::RefreshUICoins, a.Delegate());
    Bus().RegisterEvent(Action::SpeedUp, b.Delegate());
    Bus().Clear();
    EXPECT_EQ(Bus().KeyCount(), 0u);
    Bus().PostEvent(Action::RefreshUICoins, {});
    EXPECT_TRUE(journal.empty());
}

TEST_F(ActionEventDispatcherTest, TheFrontForwardsToTheScenesDispatcher) {
    ActionEventDispatcher::Instance = nullptr; // as before anybody asked: found by searching the scene
    EXPECT_NE(ActionManagerExtension::RegisterActionEvent(this, Action::UpdateDiscountBuy, a.Delegate()),
              nullptr);
    EXPECT_EQ(ActionEventDispatcher::Instance, &Bus()) << "the look-up remembers the dispatcher";
    EXPECT_EQ(ActionManagerExtension::PostActionEvent(this, Action::UpdateDiscountBuy), &Bus());
    EXPECT_NE(ActionManagerExtension::RemoveActionEvent(this, Action::UpdateDiscountBuy, a.Delegate()),
              nullptr);
    ActionManagerExtension::PostActionEvent(this, Action::UpdateDiscountBuy);
    EXPECT_EQ(journal, std::vector<std::string>{"A"}) << "registered, posted once, removed";
}

TEST_F(ActionEventDispatcherTest, WithoutADispatcherTheFrontDoesNothing) {
    LoadScene("Empty", [] {});
    ASSERT_EQ(ActionEventDispatcher::Instance, nullptr) << "the dispatcher went with its scene";
    EXPECT_EQ(ActionManagerExtension::RegisterActionEvent(this, Action::SpeedUp, a.Delegate()), nullptr);
    EXPECT_EQ(ActionManagerExtension::PostActionEvent(this, Action::SpeedUp, true), nullptr);
    EXPECT_EQ(ActionManagerExtension::RemoveActionEvent(this, Action::SpeedUp, a.Delegate()), nullptr);
    EXPECT_TRUE(journal.empty());
}
