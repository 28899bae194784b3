// The SDK callback receiver: creation, field reading, events and their pooled records,
// post-login steps, malformed payloads, log lines, and the asynchronous report entry.
#include "tests/framework/sdk/SdkTestSupport.h"

#include "framework/sdk/OfficalUserSDK.h"
#include "framework/sdk/ReportExceptionArgs.h"
#include "framework/util/TEventArgs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

using namespace SdkTestSupport;
using SDK::AnySDK;
using SDK::AnySDKDefine;
using SDK::AnySDKReceiver;
using N = UIEventDefine::NormalEvent;

namespace {

// Feeds AnySDKReceiver the messages a Java plug-in would send and watches the events, log entries
// and Java calls that follow. Deliver queues a message and pumps it; the receiver reads the
// payload, fills a pooled record and raises an event with it on UIEventManager, and a login result
// also runs the post-login steps. The set-up gives each test an Android build with one receiver;
// tests of the stand-alone build reset the services and start over. The last test uses no fixture
// and sends reports from worker threads.
class AnySDKReceiverTest : public SdkFixture {
protected:
    // The receiver is created before the calls are cleared, because its creation builds the facade
    // and that reaches Java. Tests that count Java calls therefore see just what their own
    // messages caused.
    void SetUp() override {
        SdkFixture::SetUp();
        UseAndroidBuild();
        receiver = CreateSdkReceiver();
        java->ClearCalls();
    }
    // Sends a message as the plug-in would and delivers it.
    void Deliver(std::string_view method, std::string_view payload) {
        // Posting only queues the message. Nothing reaches the receiver until Pump runs, so a
        // check placed between the two would see no event.
        Engine::JavaInterop::Messages().Post(AnySDKReceiver::MessageObjectName, method, payload);
        Pump();
    }
    // Points at the receiver made in SetUp. Tests that call ResetServices and create another one
    // do not update it, so it must not be used after that.
    AnySDKReceiver* receiver = nullptr;
};

} // namespace

TEST_F(AnySDKReceiverTest, CreationBuildsTheFacadeRegistersAndLogsGameAppInit) {
    EXPECT_EQ(AnySDKReceiver::Instance, receiver);
    EXPECT_TRUE(AnySDK::HasInstance()) << "the facade exists before any login";
    EXPECT_TRUE(Engine::JavaInterop::Messages().IsRegistered(AnySDKReceiver::MessageObjectName));
    EXPECT_TRUE(receiver->_IsPersistent) << "survives scene loads";
}

TEST_F(AnySDKReceiverTest, GameAppInitIsLoggedThroughTheFacade) {
    // The set-up has already created a receiver, and its line was logged before any capture
    // existed. Resetting allows a fresh creation while the capture is listening.
    ResetServices();
    LogCapture log;
    CreateSdkReceiver();
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "GameApp Init"));
}

TEST_F(AnySDKReceiverTest, ASecondReceiverDestroysItselfAndTheFirstKeepsTheMessages) {
    Engine::GameObject* second = Engine::GameObject::Create("Second");
    // The component removes itself while it is being added, so AddComponent has nothing to return.
    // It must do so without taking over the message name that the first receiver holds.
    EXPECT_EQ(second->AddComponent<AnySDKReceiver>(), nullptr) << "the duplicate is gone";
    EventRecorder events;
    // This message carries an empty payload and still raises its event, whereas an empty login
    // payload is refused as not being JSON.
    Deliver("onSDKInitSucceed", "");
    EXPECT_EQ(events.events.size(), 1u) << "the first receiver still gets messages";
}

TEST_F(AnySDKReceiverTest, UserResultsAreReadAndRaisedWithTheirEventIds) {
    struct Case {
        const char* what;
        const char* method;
        const char* payload;
        // The fields are the event id, type, code, SDK code text and message. The type is 1 in
        // every row although no payload holds one, so it comes from the receiver.
        SeenEvent expected;
    };
    // For user results the SDK code passes through an integer and back to text. That is why "007"
    // arrives as "7" and "+5" as "5", and why a missing or null code arrives as "0" and not as an
    // empty text. The message has no such step and is simply empty when missing.
    const Case cases[] = {
        {"login: number code, text sdk code",
         "onLoginResult",
         R"({"code":0,"sdkCode":"12","sdkMsg":"ok"})",
         {N::SDK_LOGIN, 1, 0, "12", "ok"}},
        {"login: leading zeros of the sdk code are lost",
         "onLoginResult",
         R"({"code":1,"sdkCode":"007","sdkMsg":"x"})",
         {N::SDK_LOGIN, 1, 1, "7", "x"}},
        {"login: a plus sign and blanks are read and lost",
         "onLoginResult",
         R"({"code":" +3 ","sdkCode":"+5"})",
         {N::SDK_LOGIN, 1, 3, "5", ""}},
        {"login: numbers as text, negative",
         "onLoginResult",
         R"({"code":"-2","sdkCode":-40,"sdkMsg":"失败"})",
         {N::SDK_LOGIN, 1, -2, "-40", "失败"}},
        {"logout: an empty object reads as zeros", "onLogoutResult", "{}", {N::SDK_LOGOUT, 1, 0, "0", ""}},
        {"login state: nulls read as missing",
         "onLoginStateChange",
         R"({"code":null,"sdkCode":null,"sdkMsg":null})",
         {N::SDK_LOGIN_STATE_CHANGE, 1, 0, "0", ""}},
        {"login: a whole float is an integer",
         "onLoginResult",
         R"({"code":2.0,"sdkCode":0})",
         {N::SDK_LOGIN, 1, 2, "0", ""}},
    };
    for (const Case& c : cases) {
        // A new recorder for each case starts with an empty list, so the count of one belongs to
        // this message.
        EventRecorder events;
        Deliver(c.method, c.payload);
        ASSERT_EQ(events.events.size(), 1u) << c.what;
        EXPECT_EQ(events.events[0], c.expected) << c.what;
    }
}

TEST_F(AnySDKReceiverTest, AdResultsKeepTheSdkCodeTextUnchanged) {
    struct Case {
        const char* payload;
        SeenEvent expected;
    };
    // Ad codes such as "99_20001" are not integers, so here the text is passed through: "007"
    // keeps its zeros, the number 20001 becomes "20001", and a missing code is empty rather than
    // "0". The type and code are still read as integers, from a number or from text.
    const Case cases[] = {
        {R"({"type":25,"code":3,"sdkCode":"007","sdkMsg":"no"})", {N::SDK_AD_RESULT, 25, 3, "007", "no"}},
        {R"({"type":"28","code":"2","sdkCode":"99_20001","sdkMsg":"无填充"})",
         {N::SDK_AD_RESULT, 28, 2, "99_20001", "无填充"}},
        {R"({"type":29,"code":9,"sdkCode":20001})", {N::SDK_AD_RESULT, 29, 9, "20001", ""}},
        {R"({"type":27})", {N::SDK_AD_RESULT, 27, 0, "", ""}},
    };
    for (const Case& c : cases) {
        EventRecorder events;
        Deliver("onAdResult", c.payload);
        ASSERT_EQ(events.events.size(), 1u) << c.payload;
        EXPECT_EQ(events.events[0], c.expected) << c.payload;
    }
}

TEST_F(AnySDKReceiverTest, MalformedPayloadsRaiseNothingAreLoggedAndTheReceiverGoesOn) {
    struct Case {
        const char* method;
        const char* payload;
        // A fragment the exception entry must contain: either what is wrong with the payload as a
        // whole, or the name of the offending field in its JSON quotes.
        const char* logged;
    };
    // The first rows fail as a whole, the others on one field. 3000000000 is refused because it
    // exceeds the 32-bit limit of 2147483647, 1.5 because it is not whole (2.0 is accepted
    // elsewhere), and true because a boolean does not count as a number. The text "99999999999"
    // fails for a login, whose SDK code must fit an integer.
    const Case cases[] = {
        {"onLoginResult", "not json", "not JSON"},
        {"onLoginResult", "", "not JSON"},
        {"onAdResult", "[1,2]", "not a JSON object"},
        {"onLogoutResult", "\"text\"", "not a JSON object"},
        {"onLoginResult", R"({"code":"abc"})", "\"code\""},
        {"onLoginResult", R"({"code":true})", "\"code\""},
        {"onLoginResult", R"({"code":1.5})", "\"code\""},
        {"onLoginResult", R"({"code":3000000000})", "\"code\""},
        {"onLoginResult", R"({"sdkCode":"99999999999"})", "\"sdkCode\""},
        {"onLoginResult", R"({"sdkMsg":{"a":1}})", "\"sdkMsg\""},
        {"onAdResult", R"({"type":[25]})", "\"type\""},
        {"onAdResult", R"({"type":25,"sdkCode":[1]})", "\"sdkCode\""},
        {"onLoginResult", R"({"code":0)", "not JSON"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EventRecorder events;
        Deliver(c.method, c.payload);
        EXPECT_TRUE(events.events.empty()) << c.method << " " << c.payload << ": no event";
        // An exception entry, so that exception reporting (which takes no error lines) sees it.
        EXPECT_TRUE(log.Contains(Engine::LogType::Exception,
                                 std::string("FormatException: AnySDKReceiver.") + c.method + " failed: "))
            << c.payload << ": the exception entry names the message";
        EXPECT_TRUE(log.Contains(Engine::LogType::Exception, c.logged))
            << c.payload << ": and what was wrong";
        // The same recorder is still listening, so a count of one proves two things: the receiver
        // works on, and the bad message did not raise its event late.
        Deliver("onAdResult", R"({"type":26,"code":1})");
        EXPECT_EQ(events.events.size(), 1u) << c.payload << ": the next message is handled";
    }
    EXPECT_TRUE(java->CallsOf("setUserUniqueID").empty())
        << "a malformed login result runs no post-login steps";
}

TEST_F(AnySDKReceiverTest, PayloadsAreNotWrittenToTheLog) {
    LogCapture log;
    // The code "x" makes the reading fail, which is the path that writes to the log, while the
    // message field holds a marker that must not turn up in any entry.
    Deliver("onLoginResult", R"({"code":"x","sdkMsg":"token=SECRET123"})");
    for (const auto& e : log.entries)
        EXPECT_EQ(e.message.find("SECRET123"), std::string::npos) << "logged: " << e.message;
}

TEST_F(AnySDKReceiverTest, UnknownMessagesAreLogged) {
    // A message name without a handler gives an error entry that names it, unlike a bad payload,
    // which gives an exception entry.
    LogCapture log;
    Deliver("onSomethingElse", "{}");
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "onSomethingElse"));
}

TEST_F(AnySDKReceiverTest, TheRecordIsClearedAndPooledRightAfterTheRaise) {
    AnySDKDefine::SDKResultArgs* kept = nullptr;
    // Keeps the pointer beyond the raise, which a listener would normally not do. Reading it
    // afterwards works here because the record goes back to the pool and is not destroyed.
    struct Keeper {
        AnySDKDefine::SDKResultArgs** slot;
        void On(const std::any& param) { *slot = std::any_cast<AnySDKDefine::SDKResultArgs*>(param); }
    } keeper{&kept};
    UIEventManager::Instance().AddEventListener(N::SDK_AD_RESULT, &keeper, &Keeper::On);
    // The pool is static and may already hold records, so the later check is relative to this
    // count.
    const int pooledBefore =
        Kestrel::Framework::Utility::TEventArgs<AnySDKDefine::SDKResultArgs>::PoolCount();
    Deliver("onAdResult", R"({"type":25,"code":9,"sdkCode":"1","sdkMsg":"m"})");
    UIEventManager::Instance().RemoveEventListener(N::SDK_AD_RESULT, &keeper, &Keeper::On);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->type, AnySDKDefine::SdkType::Unknown) << "a kept record reads cleared";
    EXPECT_EQ(kept->Code, 0);
    EXPECT_EQ(kept->SdkCode, "");
    EXPECT_EQ(kept->SdkMsg, "");
    using Pool = Kestrel::Framework::Utility::TEventArgs<AnySDKDefine::SDKResultArgs>;
    // With an empty pool a record is created and then handed in, which makes one. With two records
    // in it, one is taken and returned, which leaves two. The larger of the old count and 1 covers
    // both.
    EXPECT_EQ(Pool::PoolCount(), std::max(pooledBefore, 1)) << "taken from the pool and given back";
    auto next = Pool::AutoCreate();
    EXPECT_EQ(next.get(), kept) << "the next raise reuses the same record";
    // Gives the record back, so that the pool is not one short after this check.
    Pool::Recycle(std::move(next));
}

TEST_F(AnySDKReceiverTest, AListenerThatThrowsStillGetsTheRecordRecycled) {
    struct Thrower {
        void On(const std::any&) { throw std::runtime_error("listener broke"); }
    } thrower;
    UIEventManager::Instance().AddEventListener(N::SDK_LOGIN, &thrower, &Thrower::On);
    // Taken before the throwing listener runs, so a record lost on the exception path would show
    // as a lower count than expected.
    const int pooledBefore =
        Kestrel::Framework::Utility::TEventArgs<AnySDKDefine::SDKResultArgs>::PoolCount();
    Deliver("onLoginResult", R"({"code":0})");
    UIEventManager::Instance().RemoveEventListener(N::SDK_LOGIN, &thrower, &Thrower::On);
    EXPECT_EQ(Kestrel::Framework::Utility::TEventArgs<AnySDKDefine::SDKResultArgs>::PoolCount(),
              std::max(pooledBefore, 1))
        << "the record went back to the pool although a listener threw";
    // The listener's exception must not leave the receiver's login handling, or the user id would
    // never be handed to analytics.
    EXPECT_EQ(java->CallsOf("setUserUniqueID").size(), 1u) << "post-login steps still ran";
}

TEST_F(AnySDKReceiverTest, EveryLoginResultHandsTheUserIdOnAndOnlyTheFirstRegisters) {
    Engine::PlayerPrefs::DeleteKey("IsFirstLogin"); // a fresh install: the flag reads 1
    // A failed login comes first on purpose: it hands over the user id and also uses up the
    // first-login flag, so the successful one after it sends no registration event.
    Deliver("onLoginResult", R"({"code":5,"sdkCode":1,"sdkMsg":"failed"})");
    Deliver("onLoginResult", R"({"code":0})");
    const auto calls = java->Calls();
    std::vector<std::string> analytics;
    // Keeps the two analytics calls in the order they were made. The user id has to be set before
    // the registration event is sent.
    for (const auto& call : calls)
        if (call.method == "setUserUniqueID" || call.method == "onEventRegister")
            analytics.push_back(call.Text());
    EXPECT_EQ(analytics,
              (std::vector<std::string>{"setUserUniqueID(\"uid-1\")", "onEventRegister(\"yyb\", true)",
                                        "setUserUniqueID(\"uid-1\")"}))
        << "failed or not, each login hands over the uid; the registration event comes once";
    // The default is 1, so reading 0 proves that the key was really written and is not just
    // absent.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("IsFirstLogin", 1), 0) << "the flag is cleared in the save state";
}

TEST_F(AnySDKReceiverTest, TheRegistrationEventWaitsForTheFlag) {
    bool first = false;
    // Replaces the stored flag by a getter and a setter on a local variable. Both capture it by
    // reference, so they are valid only while this test body runs.
    AnySDKReceiver::SetFirstLoginFlag({[&] { return first; }, [&](bool v) { first = v; }});
    Deliver("onLoginResult", R"({"code":0})");
    EXPECT_TRUE(java->CallsOf("onEventRegister").empty()) << "not a first login";
    first = true;
    Deliver("onLoginResult", R"({"code":0})");
    EXPECT_EQ(java->CallsOf("onEventRegister").size(), 1u);
    EXPECT_FALSE(first) << "cleared";
}

TEST_F(AnySDKReceiverTest, SdkStartUpRaisesInitSucceed) {
    EventRecorder events;
    // Goes through the simulated plug-in instead of Deliver, so the name and payload the plug-in
    // itself sends are covered too.
    sdkPlugin->SendInitSucceed();
    Pump();
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].event, N::SDK_INIT_SUCCEED);
}

TEST_F(AnySDKReceiverTest, LogLinesGoToTheEngineLogAtTheirLevel) {
    // The payload is taken as plain text here, not as JSON. Debug and info lines both end up as
    // the engine's Log type, so they cannot be told apart by type afterwards.
    LogCapture log;
    Deliver("onLogDebug", "d-line");
    Deliver("onLogInfo", "i-line");
    Deliver("onLogWarning", "w-line");
    Deliver("onLogError", "e-line");
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "d-line"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "i-line"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "w-line"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "e-line"));
}

TEST_F(AnySDKReceiverTest, ALoginThroughThePluginArrivesWithTheNextPump) {
    EventRecorder events;
    // The outcome has to be set before the login is requested, as the plug-in answers from it.
    sdkPlugin->SetLoginOutcome({0, "0", "欢迎"});
    AnySDK::Instance().Login();
    EXPECT_TRUE(events.events.empty()) << "the plug-in answers later, not on the caller's stack";
    Step(); // the engine's frame pumps the Java messages
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0], (SeenEvent{N::SDK_LOGIN, 1, 0, "0", "欢迎"}));
}

TEST_F(AnySDKReceiverTest, AdOutcomesArriveInTheOrderTheyHappen) {
    using T = AnySDKDefine::SdkType;
    using O = SDK::SimulatedSDKPlugin::AdOutcome;
    struct Case {
        const char* what;
        T type;
        O outcome;
        std::function<void()> request;
        // The exact sequence of codes expected, so a missing, extra or swapped event fails. A
        // click, for example, adds a 4 between the 2 and the 9 of the rewarded sequence.
        std::vector<int> codes;
        std::string sdkCode;
    };
    AnySDK& sdk = AnySDK::Instance();
    // The rows run from top to bottom against one plug-in, so the interstitial is loaded before it
    // is shown and the banner is shown before it is hidden. Keep those pairs in order when adding
    // rows.
    const std::vector<Case> cases = {
        {"rewarded load and show",
         T::RewardVideo,
         O::Filled(),
         [&] { sdk.LoadAndShowAd(T::RewardVideo, "{}", 0); },
         {1, 5, 2, 9, 8},
         "0"},
        {"rewarded with a click",
         T::RewardVideo,
         O::Filled(true),
         [&] { sdk.LoadAndShowAd(T::RewardVideo, "{}", 0); },
         {1, 5, 2, 4, 9, 8},
         "0"},
        {"rewarded without fill",
         T::RewardVideo,
         O::NotFilled(),
         [&] { sdk.LoadAndShowAd(T::RewardVideo, "{}", 0); },
         {3},
         "99_20001"},
        {"interstitial load",
         T::Interstitial,
         O::Filled(),
         [&] { sdk.LoadAd(T::Interstitial, "{}", 0); },
         {1},
         "0"},
        {"interstitial show",
         T::Interstitial,
         O::Filled(),
         [&] { sdk.ShowAd(T::Interstitial); },
         {2, 8},
         "0"},
        {"banner", T::Banner, O::Filled(), [&] { sdk.LoadAndShowAd(T::Banner, "{}", 0); }, {1, 2}, "0"},
        {"banner hidden", T::Banner, O::Filled(), [&] { sdk.HideAd(T::Banner); }, {8}, "0"},
        {"feed fails",
         T::Feed,
         O::Failed("99_40029", "bad slot"),
         [&] { sdk.LoadAd(T::Feed, "{}", 300); },
         {3},
         "99_40029"},
        {"splash", T::Splash, O::Filled(), [&] { sdk.LoadAndShowAd(T::Splash, "{}", 0); }, {1, 2, 8}, "0"},
    };
    for (const Case& c : cases) {
        // Outcomes are stored per ad type, so each row sets its own before making the request and
        // does not depend on what an earlier row left behind.
        sdkPlugin->SetAdOutcome(c.type, c.outcome);
        EventRecorder events;
        c.request();
        Pump();
        EXPECT_EQ(events.adCodes(), c.codes) << c.what;
        // Every event of a row must carry the requested type and the same SDK code, including the
        // intermediate ones.
        for (const auto& e : events.events) {
            EXPECT_EQ(e.type, static_cast<int>(c.type)) << c.what;
            EXPECT_EQ(e.sdkCode, c.sdkCode) << c.what;
        }
    }
}

TEST_F(AnySDKReceiverTest, TheStandaloneLoginRaisesItsEventBeforeLoginReturns) {
    // The Android facade from the set-up is still alive and would answer the login, so the
    // services are reset before the other build is chosen and a new receiver is created under it.
    ResetServices();
    UseStandaloneBuild();
    CreateSdkReceiver();
    EventRecorder events;
    AnySDK::Instance().Login();
    // There is no Pump before this check. The stand-alone role calls the receiver directly, unlike
    // the Android plug-in, whose answer waits in the message queue.
    ASSERT_EQ(events.events.size(), 1u) << "raised on the caller's stack";
    EXPECT_EQ(events.events[0], (SeenEvent{N::SDK_LOGIN, 1, 0, "0", "offical Login Success"}));
    AnySDK::Instance().Logout();
    ASSERT_EQ(events.events.size(), 2u);
    EXPECT_EQ(events.events[1], (SeenEvent{N::SDK_LOGOUT, 1, 0, "0", "offical Logout Success"}));
    // The SDK code is the number 0 in this text and reaches listeners as "0", by the same integer
    // reading that user results from Java go through.
    EXPECT_EQ(SDK::OfficalUserSDK::LoginResultJson(),
              R"({"code":0,"sdkCode":0,"sdkMsg":"offical Login Success"})")
        << "keys in order, the codes as numbers";
}

TEST_F(AnySDKReceiverTest, TheStandaloneLoginWithoutAReceiverIsLoggedNotFatal) {
    // Removes the receiver made in the set-up, and none is created afterwards, so the login result
    // has nowhere to go.
    ResetServices();
    UseStandaloneBuild();
    LogCapture log;
    AnySDK::Instance().Login();
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "login result lost"));
}

TEST(AnySDKReceiverThreadTest, ReportsFromSeveralThreadsAreAllDeliveredOnThePump) {
    // There is no fixture in this test, so the thread that will pump the bus is declared as the
    // main one here.
    Engine::Debug::SetMainThread();
    auto& bus = UIEventManager::Instance();
    std::vector<std::string> messages;
    struct Collector {
        std::vector<std::string>* out;
        void On(const std::any& param) {
            // The report travels inside the std::any as a value, not as a pointer to a pooled
            // record like the SDK results, so it can outlive the call that posted it.
            const auto& args = std::any_cast<const SDK::ReportExceptionArgs&>(param);
            try {
                // An exception_ptr cannot be read directly; rethrowing it is the way to get at the
                // text.
                std::rethrow_exception(args.e);
            } catch (const std::exception& e) {
                out->push_back(args.message + ":" + e.what());
            }
        }
    } collector{&messages};
    bus.AddEventListener(N::REPORT_EXCEPTION, &collector, &Collector::On);
    constexpr int PerThread = 40; // 2 x 40 fits the bus's 256 slots
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < PerThread; ++i)
                AnySDKReceiver::ReportException(
                    std::make_exception_ptr(std::runtime_error("e" + std::to_string(i))),
                    "t" + std::to_string(t));
        });
    // Both threads are finished before anything is checked, so all 80 reports are queued by then
    // and messages is touched by this thread alone.
    for (auto& thread : threads)
        thread.join();
    EXPECT_TRUE(messages.empty()) << "nothing is delivered before the pump";
    // A single update must deliver the whole queue. The order between the two threads is not
    // fixed, so only the number is compared.
    bus.OnUpdate(0.0f);
    EXPECT_EQ(messages.size(), 2u * PerThread) << "every report from both threads arrives";
    // The collector lives on this stack frame and the bus outlives it, so it has to be taken off
    // before the test returns.
    bus.RemoveEventListener(N::REPORT_EXCEPTION, &collector, &Collector::On);
    bus.Dispose();
}
