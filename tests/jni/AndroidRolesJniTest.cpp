// The phone build's SDK roles, device service and receivers against the Java stand-ins of the
// plug-in over a real VM: each operation's Java method, arguments and result as the Java side
// recorded them, and the plug-in's answers coming back as messages from its Java thread.
#include "tests/framework/sdk/PluginCallCases.h"
#include "tests/framework/sdk/SdkTestSupport.h"
#include "tests/jni/JniTestVm.h"

#include "engine/java/JavaException.h"

#include <gtest/gtest.h>

using namespace SdkTestSupport;
using SDK::AnySDK;
using SDK::AnySDKDefine;
using N = UIEventDefine::NormalEvent;

namespace {

// Runs the facades on their Android implementations, with Java classes that record each call and
// give prepared answers. SetUp has to run before any helper is used, because it fills in java and
// the two class handles.
class AndroidRolesJniTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Debug::SetMainThread();
        Kestrel::Framework::Utility::KSLog::Init(nullptr);
        // Preferences go to a temporary directory, so values saved by one test do not reach the
        // next.
        Engine::PlayerPrefs::Open(m_prefsDir.Path());
        java = &JniTest::Interop();
        sdkClass = java->FindClass("me.kestrel.sdktool.SDKPlugin");
        engineClass = java->FindClass("me.kestrel.sdktool.EnginePlugin");
        // Static Java state lives as long as the VM, which the tests share, so calls recorded by
        // an earlier test would still be counted without these resets.
        java->CallStaticVoid(sdkClass, "reset");
        java->CallStaticVoid(engineClass, "reset");
        for (const auto& answer : PluginCases::SdkAnswers())
            java->CallStaticVoid(sdkClass, "setAnswer", {answer.key, answer.value});
        // Drops facades left from earlier, so the next Instance() call builds a new one through
        // the factories set below.
        Reset();
        SDK::AnySDK::SetBuilderFactory([] { return std::make_unique<SDK::AndroidSDKBuilder>(); });
        Dev::Device::SetImplementationFactory([] { return std::make_unique<Dev::AndroidDevice>(); });
        SDK::AnySDKReceiver::SetLoggerFactory([] { return nullptr; });
        // A static flag outlives the test that raised it, so it is lowered here for the splash
        // test to start from false.
        Dev::DeviceReceiver::SplashOK = false;
        UIEventManager::Instance();
    }
    void TearDown() override {
        // The wait must come before Reset: once the Java thread has sent everything, discarding
        // the queue leaves no late message for the next test.
        AwaitAnswers();
        Reset();
        SDK::AnySDK::SetBuilderFactory({});
        Dev::Device::SetImplementationFactory({});
        SDK::AnySDKReceiver::SetLoggerFactory({});
        Engine::PlayerPrefs::Close();
        EngineFixture::TearDown();
    }
    void Reset() {
        Engine::SceneManager::Reset();
        // Asking HasInstance first avoids creating a facade, with its Java calls, only to dispose
        // of it.
        if (AnySDK::HasInstance())
            AnySDK::Instance().Dispose();
        if (Dev::Device::HasInstance())
            Dev::Device::Instance().DisposeService();
        if (UIEventManager::HasInstance())
            UIEventManager::Instance().Dispose();
        // With the helper's state dropped, the next test fetches the context from Java again,
        // which the exact call list in the bridge test depends on.
        SDK::AndroidHelper::Reset();
        JniTest::Messages().DiscardPending();
    }

    // Waits until the stand-ins' answering thread has sent everything, then delivers it.
    void AwaitAnswers() { java->CallStaticVoid(sdkClass, "awaitAnswers"); }
    // Waiting only ensures that the messages are queued. Pump then delivers them on the calling
    // thread and returns how many there were.
    std::size_t DeliverAnswers() {
        AwaitAnswers();
        return JniTest::Messages().Pump();
    }
    int CallCount(const Engine::JavaClass& cls) { return java->CallStaticInt(cls, "callCount"); }
    std::string LastCall(const Engine::JavaClass& cls) {
        // A null string from Java reads as empty here, so a missing record shows up as a mismatch
        // and not as a bad access.
        return java->CallStaticString(cls, "lastCall").value_or("");
    }
    std::string AllCalls(const Engine::JavaClass& cls) {
        return java->CallStaticString(cls, "allCalls").value_or("");
    }

    // Runs each case and compares its result, then uses the Java call counter to tell whether the
    // facade went to Java. An empty expectedCall means the count must not move; otherwise it must
    // rise by exactly one and the last recorded call must match.
    void RunTable(const std::vector<PluginCases::Case>& cases, const Engine::JavaClass& cls) {
        for (const auto& c : cases) {
            const int before = CallCount(cls);
            const std::string result = c.call();
            EXPECT_EQ(result, c.expectedResult) << c.what << ": result";
            if (c.expectedCall.empty()) {
                EXPECT_EQ(CallCount(cls), before) << c.what << ": answered without a Java call";
            } else {
                // Leaves the table at this case if the count is wrong, because the last recorded
                // call might then belong to something else.
                ASSERT_EQ(CallCount(cls), before + 1) << c.what << ": exactly one Java call";
                EXPECT_EQ(LastCall(cls), c.expectedCall) << c.what << ": Java method and arguments";
            }
        }
    }

    TestSupport::TempDirectory m_prefsDir;
    Engine::JniInterop* java = nullptr;
    Engine::JavaClass sdkClass;
    Engine::JavaClass engineClass;
};

} // namespace

TEST_F(AndroidRolesJniTest, EverySdkRoleOperationReachesTheJavaPluginAsSpecified) {
    // Creating the facade makes Java calls of its own, so it happens before the table starts
    // counting; otherwise the first case would see extra calls.
    AnySDK::Instance();
    RunTable(PluginCases::SdkCases(), sdkClass);
}

TEST_F(AndroidRolesJniTest, EveryDeviceOperationReachesTheJavaPluginAsSpecified) {
    Dev::Device::Instance();
    RunTable(PluginCases::DeviceCases(), engineClass);
}

TEST_F(AndroidRolesJniTest, TheBridgeStartsWithInstanceContextAndGetInstanceThenSetsTheLogLevel) {
    AnySDK::Instance();
    // The recorder joins calls with newlines, so one comparison covers names, arguments, order and
    // the absence of further calls.
    EXPECT_EQ(AllCalls(engineClass), "instance()\ngetContext()");
    EXPECT_EQ(AllCalls(sdkClass), "getInstance()\nsetLogLevel(1)") << "facade creation sets LogLevel::Debug";
    EXPECT_EQ(java->CallString(SDK::AndroidHelper::GetActivity(), "describe"), "test-context")
        << "the kept context is the plug-in's object";
}

TEST_F(AndroidRolesJniTest, ALoginAnsweredFromAJavaThreadIsRaisedOnTheMainThreadsPump) {
    // The receiver component turns the plug-in's message into an event, so it must be in the scene
    // before the queue is pumped.
    Engine::GameObject::Create("AnySDKReceiver")->AddComponent<SDK::AnySDKReceiver>();
    EventRecorder events;
    java->CallStaticVoid(sdkClass, "setAnswer", {"login", "0|0|登录成功"});
    AnySDK::Instance().Login();
    // Waits without pumping. Otherwise the empty check below could pass merely because the Java
    // thread had not answered yet.
    AwaitAnswers();
    EXPECT_TRUE(events.events.empty()) << "queued, not delivered on the Java thread";
    EXPECT_EQ(JniTest::Messages().Pump(), 1u);
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0], (SeenEvent{N::SDK_LOGIN, 1, 0, "0", "登录成功"}));
    EXPECT_EQ(LastCall(sdkClass), "onEventRegister(\"yyb\", true)") << "first login registers";
    EXPECT_TRUE(AnySDK::Instance().IsLogin()) << "the plug-in now reports a session";
}

TEST_F(AndroidRolesJniTest, AdProgressFromJavaArrivesInOrder) {
    Engine::GameObject::Create("AnySDKReceiver")->AddComponent<SDK::AnySDKReceiver>();
    using T = AnySDKDefine::SdkType;
    // Pairs a prepared Java outcome with a request, the ad codes expected in order, and the SDK
    // code that each resulting event must carry.
    struct Case {
        const char* what;
        const char* outcome;
        std::function<void()> request;
        std::vector<int> codes;
        const char* sdkCode;
    };
    AnySDK& sdk = AnySDK::Instance();
    const std::vector<Case> cases = {
        {"rewarded",
         "fill",
         [&] { sdk.LoadAndShowAd(T::RewardVideo, "{\"s\":1}", 0); },
         {1, 5, 2, 9, 8},
         "0"},
        {"rewarded without fill",
         "nofill",
         [&] { sdk.LoadAndShowAd(T::RewardVideo, "{}", 0); },
         {3},
         "99_20001"},
        {"rewarded failing",
         "error|99_30002|timeout",
         [&] { sdk.LoadAd(T::RewardVideo, "{}", 0); },
         {3},
         "99_30002"},
        {"interstitial shown", "fill", [&] { sdk.ShowAd(T::Interstitial); }, {2, 8}, "0"},
        {"banner up and down",
         "fill",
         [&] {
             // Both requests go out before anything is pumped, so codes 1, 2, 8 are checked as one
             // sequence over showing and hiding.
             sdk.LoadAndShowAd(T::Banner, "{}", 0);
             sdk.HideAd(T::Banner);
         },
         {1, 2, 8},
         "0"},
        {"splash", "fill", [&] { sdk.LoadAndShowAd(T::Splash, "{}", 0); }, {1, 2, 8}, "0"},
    };
    const int adTypes[] = {25, 26, 27, 28, 29};
    for (const Case& c : cases) {
        // Sets the outcome for all five type numbers, which replaces the previous case's answers
        // and spares the table from naming the number behind each request.
        for (int type : adTypes)
            java->CallStaticVoid(sdkClass, "setAnswer", {"ad." + std::to_string(type), c.outcome});
        // A new recorder per case keeps codes from earlier cases out of the comparison; it must
        // exist before the answers are delivered.
        EventRecorder events;
        c.request();
        DeliverAnswers();
        EXPECT_EQ(events.adCodes(), c.codes) << c.what;
        for (const auto& e : events.events)
            EXPECT_EQ(e.sdkCode, c.sdkCode) << c.what;
    }
}

TEST_F(AndroidRolesJniTest, AJavaExceptionInAPluginMethodReachesTheFacadesCaller) {
    AnySDK& sdk = AnySDK::Instance();
    java->CallStaticVoid(sdkClass, "setAnswer", {"fail.getChannelID", "渠道不可用"});
    // A try block is used instead of a throw assertion because the class name and message are
    // inspected too. The Java text has to survive the crossing as well.
    try {
        sdk.GetChannelId();
        ADD_FAILURE() << "the Java exception must reach the caller";
    } catch (const Engine::JavaException& e) {
        EXPECT_EQ(e.ClassName(), "java.lang.IllegalStateException");
        EXPECT_EQ(e.Message(), "渠道不可用");
    }
    // A null answer under the failure key switches the prepared exception off, so the same call
    // can now succeed.
    java->CallStaticVoid(sdkClass, "setNullAnswer", {"fail.getChannelID"});
    EXPECT_EQ(sdk.GetChannelId(), 42) << "the bridge works on after the exception";
}

TEST_F(AndroidRolesJniTest, NullStringsFromJavaAreEmptyAtTheFacadeButTheSubChannelStaysNull) {
    java->CallStaticVoid(sdkClass, "setNullAnswer", {"uid"});
    java->CallStaticVoid(sdkClass, "setNullAnswer", {"subChannel"});
    AnySDK& sdk = AnySDK::Instance();
    // Both Java answers are null, but only the sub-channel keeps that visible: its result is an
    // optional, and nullopt differs from an empty string.
    EXPECT_EQ(sdk.GetUid(), "");
    EXPECT_EQ(sdk.GetSubChannel(), std::nullopt);
}

TEST_F(AndroidRolesJniTest, TheSplashEventFromJavaMarksTheSplashFinished) {
    Engine::GameObject::Create("DeviceReceiver")->AddComponent<Dev::DeviceReceiver>();
    // Another event goes first to show that the flag follows the splash event alone and not just
    // any device event.
    java->CallStaticVoid(engineClass, "sendDeviceEvent", {"ReceiveRunAppUri"});
    DeliverAnswers();
    EXPECT_FALSE(Dev::DeviceReceiver::SplashOK);
    java->CallStaticVoid(engineClass, "sendDeviceEvent", {"SplashScreenOk"});
    DeliverAnswers();
    EXPECT_TRUE(Dev::DeviceReceiver::SplashOK);
}
