// The UI event bus on the main thread: delivery order, removal, re-entrance, failures, the pump,
// the leak check.
#include "framework/event/UIEventManager.h"

#include "engine/app/FrameSystem.h"
#include "framework/event/UIEventDefine.h"
#include "framework/log/KSLog.h"
#include "tests/framework/event/EventTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Listener classes with external linkage, so the leak check can name their methods.
namespace UIEventTestListeners {

// The leak check test expects the method name OnLogin in a log line, so renaming the method means
// changing that text too.
struct LoginScreen {
    void OnLogin(const std::any& param);
    int calls = 0;
};

void LoginScreen::OnLogin(const std::any&) {
    ++calls;
}

} // namespace UIEventTestListeners

namespace {

using Kestrel::Framework::Event::UIEventDefine;
using Kestrel::Framework::Event::UIEventManager;
using Listener = UIEventManager::Listener;
using EventTestSupport::BusFixture;
using EventTestSupport::ConsoleRecorder;

// Several expected log lines spell these ids as numbers, 1000 for kLogin and 1004 for kAdResult.
constexpr int kLogin = UIEventDefine::NormalEvent::SDK_LOGIN;
constexpr int kAdResult = UIEventDefine::NormalEvent::SDK_AD_RESULT;

// Appends its tag to a shared journal each time it is called.
struct Tagger {
    // Not owned; the journal must outlive each raise that can reach this object.
    std::vector<std::string>* journal;
    std::string tag;
    void On(const std::any&) { journal->push_back(tag); }
};

class UIEventManagerTest : public BusFixture {
protected:
    // Fetches the instance on each call instead of keeping a reference, because Dispose ends the
    // current manager and the next call makes a new one.
    UIEventManager& Bus() { return UIEventManager::Instance(); }
    // Belongs to the fixture, so it is still there when TearDown disposes the bus whose listeners
    // point to it.
    std::vector<std::string> journal;
};

// Pins the numbers behind the names. The ad ids begin at 1999, not at 2000, so inserting or
// reordering constants must not renumber the rest.
TEST_F(UIEventManagerTest, IdsHaveTheirFixedValues) {
    const std::vector<std::pair<int, int>> ids = {
        {UIEventDefine::NormalEvent::SDK_LOGIN, 1000},
        {UIEventDefine::NormalEvent::SDK_LOGIN_STATE_CHANGE, 1001},
        {UIEventDefine::NormalEvent::SDK_LOGOUT, 1002},
        {UIEventDefine::NormalEvent::SDK_INIT_SUCCEED, 1003},
        {UIEventDefine::NormalEvent::SDK_AD_RESULT, 1004},
        {UIEventDefine::NormalEvent::SDK_LOG_ADDITION_1, 1005},
        {UIEventDefine::NormalEvent::REPORT_EXCEPTION, 1006},
        {UIEventDefine::AdEvent::AD_Banner_Load, 1999},
        {UIEventDefine::AdEvent::AD_Banner_Show, 2000},
        {UIEventDefine::AdEvent::AD_Banner_Hide, 2001},
        {UIEventDefine::AdEvent::AD_Draw_Show, 2002},
        {UIEventDefine::AdEvent::AD_Draw_Hide, 2003},
        {UIEventDefine::AdEvent::AD_Draw_Request, 2004},
        {UIEventDefine::AdEvent::AD_Splash_Show, 2005},
        {UIEventDefine::AdEvent::AD_Splash_Hide, 2006},
    };
    for (const auto& [actual, expected] : ids)
        EXPECT_EQ(actual, expected);
}

// The payload 7 becomes 7 * 10 + 1 = 71 in the first listener and 72 in the second, which shows
// both the order and that the argument arrived. A -1 would mean that the listener of the other id
// ran.
TEST_F(UIEventManagerTest, RaiseCallsListenersInSlotOrderWithTheArgument) {
    std::vector<int> seen;
    Bus().AddEventListener(kLogin,
                           [&](const std::any& p) { seen.push_back(std::any_cast<int>(p) * 10 + 1); });
    Bus().AddEventListener(kLogin,
                           [&](const std::any& p) { seen.push_back(std::any_cast<int>(p) * 10 + 2); });
    Bus().AddEventListener(kAdResult, [&](const std::any&) { seen.push_back(-1); });
    Bus().RaiseUIEvent(kLogin, 7);
    EXPECT_EQ(seen, (std::vector<int>{71, 72})) << "both listeners of the id, in order, and no other id's";
}

// Covers an id outside the defined ones with a payload, and a defined id raised without an
// argument.
TEST_F(UIEventManagerTest, RaisingIdWithoutListenersDoesNothingAndLogsNothing) {
    ConsoleRecorder console;
    Bus().RaiseUIEvent(1234, std::string("payload"));
    Bus().RaiseUIEvent(kLogin);
    EXPECT_TRUE(console.entries.empty()) << "no listener, no log line";
}

TEST_F(UIEventManagerTest, SameListenerTwiceIsCalledTwiceAndRemovedOneAtATime) {
    Tagger a{&journal, "a"};
    Bus().AddEventListener(kLogin, &a, &Tagger::On);
    Bus().AddEventListener(kLogin, &a, &Tagger::On);
    Bus().RaiseUIEvent(kLogin);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a"})) << "registered twice, called twice";

    journal.clear();
    // Two equal registrations exist at this point; the journal below must keep one "a", not lose
    // both.
    Bus().RemoveEventListener(kLogin, Listener(&a, &Tagger::On)); // an equal delegate, not the same object
    Bus().RaiseUIEvent(kLogin);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"})) << "one removal takes one registration";

    journal.clear();
    Bus().RemoveEventListener(kLogin, &a, &Tagger::On);
    Bus().RaiseUIEvent(kLogin);
    EXPECT_TRUE(journal.empty());
}

// Both registrations use the same method, so the target alone tells them apart.
TEST_F(UIEventManagerTest, RemovalMatchesTargetAndMethod) {
    Tagger a{&journal, "a"}, b{&journal, "b"};
    Bus().AddEventListener(kLogin, &a, &Tagger::On);
    Bus().AddEventListener(kLogin, &b, &Tagger::On);
    Bus().RemoveEventListener(kLogin, &b, &Tagger::On);
    Bus().RemoveEventListener(kAdResult, &a, &Tagger::On); // wrong id: nothing happens
    Bus().RaiseUIEvent(kLogin);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"})) << "only b's registration goes";
}

TEST_F(UIEventManagerTest, ListenerRemovingItselfIsNotCalledAgainAndOthersStillAre) {
    std::vector<std::string> calls;
    // Declared before it is assigned, because the lambda refers to self in order to remove itself.
    // The bus holds a copy, so the removal works only if copies of one Listener compare equal.
    Listener self;
    self = Listener([&](const std::any&) {
        calls.push_back("self");
        // Removes the listener that is running at this moment; the raise must still go on to
        // "after".
        Bus().RemoveEventListener(kLogin, self);
    });
    Bus().AddEventListener(kLogin, [&](const std::any&) { calls.push_back("before"); });
    Bus().AddEventListener(kLogin, self);
    Bus().AddEventListener(kLogin, [&](const std::any&) { calls.push_back("after"); });
    Bus().RaiseUIEvent(kLogin);
    Bus().RaiseUIEvent(kLogin);
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "self", "after", "before", "after"}));
}

TEST_F(UIEventManagerTest, ListenerRemovingALaterOneSkipsIt) {
    Tagger later{&journal, "later"};
    Bus().AddEventListener(kLogin, [&](const std::any&) {
        journal.push_back("first");
        // Takes effect in the raise under way: the list is read slot by slot as it stands, not
        // from a copy made at the start.
        Bus().RemoveEventListener(kLogin, &later, &Tagger::On);
    });
    Bus().AddEventListener(kLogin, &later, &Tagger::On);
    Bus().RaiseUIEvent(kLogin);
    EXPECT_EQ(journal, (std::vector<std::string>{"first"})) << "removed before its turn: not called";
}

TEST_F(UIEventManagerTest, ListenerAddedAboveCurrentSlotIsCalledInSameRaiseBelowIsNot) {
    Tagger low{&journal, "low"}, high{&journal, "high"}, gone{&journal, "gone"};
    // Slots: 0 gone (removed below, leaving a hole), 1 adder, then whatever is added.
    Bus().AddEventListener(kLogin, &gone, &Tagger::On);
    // Lets the listener add its two taggers in the first raise only; otherwise the second raise
    // would register them again.
    bool added = false;
    Bus().AddEventListener(kLogin, [&](const std::any&) {
        journal.push_back("adder");
        if (added)
            return;
        added = true;
        Bus().AddEventListener(kLogin, &low, &Tagger::On);  // fills the hole at slot 0
        Bus().AddEventListener(kLogin, &high, &Tagger::On); // goes to slot 2
    });
    // Must come after the adder is registered. Removed earlier, slot 0 would be free for the adder
    // itself, and there would be no hole below it to fill.
    Bus().RemoveEventListener(kLogin, &gone, &Tagger::On);
    Bus().RaiseUIEvent(kLogin);
    EXPECT_EQ(journal, (std::vector<std::string>{"adder", "high"}))
        << "the slot above the current one is reached, the hole below is not";
    journal.clear();
    Bus().RaiseUIEvent(kLogin);
    EXPECT_EQ(journal, (std::vector<std::string>{"low", "adder", "high"})) << "next raise: slot order";
}

TEST_F(UIEventManagerTest, ManyListenersAddedDuringRaiseSurviveTheListGrowing) {
    // Growing the slot array while a listener runs must not disturb the running one.
    int grown = 0;
    // The bus keeps the raw addresses of the taggers. Holding each by unique_ptr leaves those
    // addresses unchanged while this vector grows.
    std::vector<std::unique_ptr<Tagger>> taggers;
    Bus().AddEventListener(kLogin, [&](const std::any&) {
        if (!taggers.empty())
            return;
        // Brings the list from 1 listener to 41 while the first is still running. Each new one
        // lands above the current slot, so the same raise goes on to call all 40.
        for (int i = 0; i < 40; ++i) {
            taggers.push_back(std::make_unique<Tagger>(Tagger{&journal, "t"}));
            Bus().AddEventListener(kLogin, taggers.back().get(), &Tagger::On);
        }
        ++grown;
    });
    Bus().RaiseUIEvent(kLogin);
    EXPECT_EQ(grown, 1);
    EXPECT_EQ(journal.size(), 40u) << "all listeners added at the end are called in the same raise";
}

TEST_F(UIEventManagerTest, ReRaisingOwnIdIsRefusedAndLoggedOuterRaiseGoesOn) {
    ConsoleRecorder console;
    int nested = 0;
    Bus().AddEventListener(kLogin, [&](const std::any&) {
        journal.push_back("first");
        // Refused with a log line, not an exception: control comes back here, and nested is
        // counted once.
        Bus().RaiseUIEvent(kLogin);
        ++nested;
    });
    Bus().AddEventListener(kLogin, [&](const std::any&) { journal.push_back("second"); });
    Bus().RaiseUIEvent(kLogin);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}))
        << "no nested delivery, outer continues";
    EXPECT_EQ(nested, 1);
    ASSERT_EQ(console.entries.size(), 1u);
    // The line ends with the id that was refused, 1000.
    EXPECT_EQ(console.entries[0].message, "循环发送事件1000");

    journal.clear();
    // The first listener tries to raise its own id again here too, which is why the log was
    // checked before this point.
    Bus().RaiseUIEvent(kLogin);
    EXPECT_EQ(journal.size(), 2u) << "after the raise the id may be raised again";
}

// The re-entrance mark belongs to one id, so a different id may be raised from inside a listener.
// Its delivery finishes before the outer listener goes on, which puts "ad" between "login" and
// "login end".
TEST_F(UIEventManagerTest, RaisingAnotherIdFromAListenerNests) {
    Bus().AddEventListener(kLogin, [&](const std::any&) {
        journal.push_back("login");
        Bus().RaiseUIEvent(kAdResult);
        journal.push_back("login end");
    });
    Bus().AddEventListener(kAdResult, [&](const std::any&) { journal.push_back("ad"); });
    Bus().RaiseUIEvent(kLogin);
    EXPECT_EQ(journal, (std::vector<std::string>{"login", "ad", "login end"}));
}

// Failing and working listeners alternate, so each failure has a later listener that proves the
// raise went on. One failure is a std::exception, the other a plain int.
TEST_F(UIEventManagerTest, ThrowingListenerIsLoggedAndLaterListenersStillRun) {
    ConsoleRecorder console;
    Bus().AddEventListener(kAdResult, [&](const std::any&) { throw std::runtime_error("bad cast of args"); });
    Bus().AddEventListener(kAdResult, [&](const std::any&) { journal.push_back("later"); });
    Bus().AddEventListener(kAdResult, [&](const std::any&) { throw 42; });
    Bus().AddEventListener(kAdResult, [&](const std::any&) { journal.push_back("last"); });
    EXPECT_NO_THROW(Bus().RaiseUIEvent(kAdResult));
    EXPECT_EQ(journal, (std::vector<std::string>{"later", "last"}));
    ASSERT_EQ(console.entries.size(), 2u) << "one line per failing listener";
    EXPECT_EQ(console.entries[0].message, "RaiseUIEvent 1004 Happen Exception Index:bad cast of args");
    // The thrown 42 carries no message text, so just the fixed beginning of the line is compared.
    EXPECT_TRUE(console.entries[1].message.starts_with("RaiseUIEvent 1004 Happen Exception Index:"));

    journal.clear();
    Bus().RaiseUIEvent(kAdResult);
    EXPECT_EQ(journal.size(), 2u) << "a failure leaves the id raisable (no stuck re-entrance mark)";
}

// Three ways to be empty: a default listener, a null function pointer and a method on a null
// object. The count of 0 shows that none of them takes a slot, so a raise never gets to call them.
TEST_F(UIEventManagerTest, EmptyListenersAreIgnored) {
    Bus().AddEventListener(kLogin, Listener());
    // The cast gives nullptr the function pointer type, so this tests a typed null and not the
    // default listener again.
    Bus().AddEventListener(kLogin, Listener(static_cast<void (*)(const std::any&)>(nullptr)));
    Bus().AddEventListener(kLogin, static_cast<UIEventTestListeners::LoginScreen*>(nullptr),
                           &UIEventTestListeners::LoginScreen::OnLogin);
    EXPECT_EQ(Bus().ListenerCount(kLogin), 0);
}

// RaiseAsyncEvent only queues; the listener runs when OnUpdate takes the events out. The payloads
// 0 to 4 make the order visible.
TEST_F(UIEventManagerTest, PumpDeliversQueuedEventsInOrderThroughSyncPath) {
    std::vector<int> seen;
    Bus().AddEventListener(kLogin, [&](const std::any& p) { seen.push_back(std::any_cast<int>(p)); });
    for (int i = 0; i < 5; ++i)
        Bus().RaiseAsyncEvent(kLogin, i);
    EXPECT_TRUE(seen.empty()) << "queued events wait for the pump";
    EXPECT_EQ(Bus().AsyncCount(), 5);
    Bus().OnUpdate(0.016f);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4})) << "first in, first delivered";
    EXPECT_EQ(Bus().AsyncCount(), 0);
}

TEST_F(UIEventManagerTest, EventQueuedDuringPumpWaitsForNextPump) {
    int calls = 0;
    Bus().AddEventListener(kLogin, [&](const std::any&) {
        // The limit of 100 ends the chain if a pump ever drained events queued while it runs: the
        // test would then fail with a wrong count instead of hanging.
        if (++calls < 100)
            Bus().RaiseAsyncEvent(kLogin);
    });
    Bus().RaiseAsyncEvent(kLogin);
    Bus().OnUpdate(0.f);
    EXPECT_EQ(calls, 1) << "one pump delivers only what was queued when it started";
    Bus().OnUpdate(0.f);
    EXPECT_EQ(calls, 2);
}

TEST_F(UIEventManagerTest, DeliveredPayloadIsReleased) {
    // The use count serves as the probe: 1 for this variable, 2 while the queued std::any holds
    // its copy, and 1 again after the pump. The bus is still alive then, so the drop comes from
    // the delivery and not from its destruction.
    auto payload = std::make_shared<int>(5);
    Bus().AddEventListener(kLogin, [](const std::any&) {});
    Bus().RaiseAsyncEvent(kLogin, payload);
    EXPECT_EQ(payload.use_count(), 2) << "the queue holds the payload";
    Bus().OnUpdate(0.f);
    EXPECT_EQ(payload.use_count(), 1) << "the pooled record drops it after delivery";
}

TEST_F(UIEventManagerTest, EngineFrameTicksThePump) {
    int calls = 0;
    Bus().AddEventListener(kLogin, [&](const std::any&) { ++calls; });
    Bus().RaiseAsyncEvent(kLogin);
    // OnUpdate is not called by hand. The fixture cleared the frame systems before the test, so
    // the bus created in this test must have registered itself for this phase.
    Engine::FrameSystems::TickPhase(Engine::FramePhase::EarlyUpdate, 0.016f, 0.016f);
    EXPECT_EQ(calls, 1) << "the bus pumps as a frame system of the early update";
}

// One listener is a named method and one a lambda, under different ids, so the report is checked
// for both kinds.
TEST_F(UIEventManagerTest, LeakCheckNamesLeftListenersThenClears) {
    UIEventTestListeners::LoginScreen screen;
    Bus().AddEventListener(kLogin, &screen, &UIEventTestListeners::LoginScreen::OnLogin);
    Bus().AddEventListener(kAdResult, [](const std::any&) {});
    ConsoleRecorder console;
    Bus().CheckEventListener();
    std::vector<std::string> lines;
    for (const auto& entry : console.entries) {
        EXPECT_EQ(entry.type, Engine::LogType::Error);
        lines.push_back(entry.message);
    }
    // Sorted so that the test does not depend on the order in which the ids are reported; the line
    // with key 1000 then comes before the one with 1004.
    std::sort(lines.begin(), lines.end());
    ASSERT_EQ(lines.size(), 2u) << "one line per listener left";
    EXPECT_EQ(lines[0], "UIEventManager not remove event OnApplicationQuit, key:1000,method:OnLogin");
    // A lambda has no method name that a test could rely on, so the comparison stops just before
    // it.
    EXPECT_TRUE(lines[1].starts_with("UIEventManager not remove event OnApplicationQuit, key:1004,method:"));
    EXPECT_EQ(Bus().ListenerCount(kLogin), 0) << "the check clears the lists";
    Bus().RaiseUIEvent(kLogin);
    // Raised after the check and still 0, so the removed listener is really not called, whatever
    // ListenerCount says.
    EXPECT_EQ(screen.calls, 0);
}

TEST_F(UIEventManagerTest, ClearFromInsideARaiseStopsItSafely) {
    Bus().AddEventListener(kLogin, [&](const std::any&) {
        journal.push_back("clearer");
        // Empties the list that the raise is walking, including the entry of the running listener.
        // The raise must notice this and end without reaching the second slot.
        Bus().Clear();
    });
    Bus().AddEventListener(kLogin, [&](const std::any&) { journal.push_back("never"); });
    Bus().RaiseUIEvent(kLogin);
    EXPECT_EQ(journal, (std::vector<std::string>{"clearer"}));
    EXPECT_EQ(Bus().ListenerCount(kLogin), 0);
}

TEST_F(UIEventManagerTest, DisposeGivesAFreshBus) {
    Bus().AddEventListener(kLogin, [&](const std::any&) { journal.push_back("old"); });
    Bus().Dispose();
    // Must be checked before the next Bus() call, because that call creates the new manager.
    EXPECT_FALSE(UIEventManager::HasInstance());
    Bus().RaiseUIEvent(kLogin);
    EXPECT_TRUE(journal.empty()) << "a new manager starts without listeners";
}

} // namespace
