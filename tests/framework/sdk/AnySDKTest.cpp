// The SDK facade, its bundle and the construction sequence.
#include "tests/framework/sdk/SdkTestSupport.h"

#include "engine/java/JavaException.h"
#include "framework/sdk/SDKDirector.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace SdkTestSupport;
using SDK::AnySDK;
using SDK::AnySDKDefine;

namespace {

// Records the order of the build steps and builds nothing.
class StepRecorder : public Kestrel::Framework::Interface::ISDKBuilder {
public:
    // Each build step appends its name, so the contents are the order of the calls. GetSDK leaves
    // no entry.
    std::vector<std::string> steps;
    void BuildSDK() override { steps.push_back("SDK"); }
    void BuildChannelSDK() override { steps.push_back("Channel"); }
    void BuildUserSDK() override { steps.push_back("User"); }
    void BuildLogSDK() override { steps.push_back("Log"); }
    void BuildAdSDK() override { steps.push_back("Ad"); }
    void BuildCrashLogSDK() override { steps.push_back("CrashLog"); }
    void BuildShareSDK() override { steps.push_back("Share"); }
    // Handing over nothing is a valid result that the facade has to cope with; tests that need a
    // bundle override this.
    std::unique_ptr<SDK::SDK> GetSDK() override { return nullptr; }
};

// Adds no set-up of its own and picks no build. Each test chooses a builder or build first and
// then calls AnySDK::Instance, because the first call is what constructs the bundle.
class AnySDKTest : public SdkFixture {};

// What every facade operation answers when nothing stands behind it.
void ExpectNeutral(AnySDK& sdk, const char* why) {
    using P = AnySDKDefine::SharePlatormType;
    // The neutral number is -1, while the texts are empty and the yes-or-no questions answer
    // false.
    EXPECT_EQ(sdk.GetChannelId(), -1) << why;
    EXPECT_EQ(sdk.GetChannelAppId(), "") << why;
    EXPECT_EQ(sdk.GetChannelName(), "") << why;
    EXPECT_EQ(sdk.GetChannelCustomParams(), "") << why;
    EXPECT_FALSE(sdk.IsLogin()) << why;
    EXPECT_EQ(sdk.GetSid(), "") << why;
    EXPECT_EQ(sdk.GetUid(), "") << why;
    EXPECT_EQ(sdk.GetChannelLoginParams(), "") << why;
    EXPECT_EQ(sdk.GetSubChannel(), std::nullopt) << why << ": no string, not \"\"";
    EXPECT_FALSE(sdk.ShareContent(P::WeChat, SDK::ShareContent())) << why;
    EXPECT_FALSE(sdk.IsSupportPlatform(P::QQ)) << why;
    // The void operations must simply do nothing.
    sdk.SetLogLevel(AnySDKDefine::LogLevel::Error);
    // These calls return nothing to compare, so they fail the test by throwing or crashing. The
    // arguments are arbitrary, as no role is there to receive them.
    sdk.ExitGame();
    sdk.Login();
    sdk.LoginWithoutRealnameAuth();
    sdk.Logout();
    sdk.SaveSid("s");
    sdk.SaveUid("u");
    sdk.ShowAgreementWithLicence();
    sdk.ShowAgreementWithPrivacy();
    sdk.LoadAd(AnySDKDefine::SdkType::RewardVideo, "{}", 0);
    sdk.HideAd(AnySDKDefine::SdkType::Banner);
    sdk.ShowAd(AnySDKDefine::SdkType::Feed);
    sdk.LoadAndShowAd(AnySDKDefine::SdkType::Splash, "{}", 0);
    sdk.ReportException(4, "n", "r", "s", false);
    sdk.SetUserUniqueID("u");
    sdk.OnEventRegister("yyb", true);
    sdk.OnGameAddiction("e", "{}");
    sdk.OnEventPurchase("t", "n", "i", 1, "c", "y", 2, true);
    sdk.AdButtonClick("a", "b", "c");
    sdk.AdShow("a", "b", "c");
    sdk.AdShowEnd("a", "b", "c", "d");
}

} // namespace

TEST_F(AnySDKTest, TheDirectorRunsTheSevenStepsInOrderEvenWhenTheyDoNothing) {
    StepRecorder builder;
    // Construct drives the builder through all the steps without asking for a product, so a
    // builder that makes nothing is enough to observe the order.
    SDK::SDKDirector::Construct(builder);
    EXPECT_EQ(builder.steps,
              (std::vector<std::string>{"SDK", "Channel", "User", "Log", "Ad", "CrashLog", "Share"}));
}

TEST_F(AnySDKTest, WithoutABundleEveryOperationIsNeutral) {
    // Must be set before the first Instance call, which runs the factory's builder and keeps
    // whatever bundle it returns.
    AnySDK::SetBuilderFactory([] { return std::make_unique<StepRecorder>(); });
    AnySDK& sdk = AnySDK::Instance();
    EXPECT_EQ(sdk.sdk(), nullptr) << "the builder handed over no bundle";
    ExpectNeutral(sdk, "empty sdk");
}

TEST_F(AnySDKTest, ABundleWithEmptyRolesIsNeutralToo) {
    class EmptyRoles : public StepRecorder {
        // Here the bundle exists but none of its roles was set, so the facade has to check each
        // role as well as the bundle itself.
        std::unique_ptr<SDK::SDK> GetSDK() override { return std::make_unique<SDK::SDK>(); }
    };
    AnySDK::SetBuilderFactory([] { return std::make_unique<EmptyRoles>(); });
    AnySDK& sdk = AnySDK::Instance();
    ASSERT_NE(sdk.sdk(), nullptr);
    ExpectNeutral(sdk, "empty roles");
}

TEST_F(AnySDKTest, TheStandaloneBuildAnswersLocallyAndLeavesFourRolesEmpty) {
    UseStandaloneBuild();
    // Read before the facade exists, because building the stand-alone user role is what sets this
    // static flag.
    EXPECT_FALSE(Dev::DeviceReceiver::SplashOK);
    AnySDK& sdk = AnySDK::Instance();
    ASSERT_NE(sdk.sdk(), nullptr);
    EXPECT_TRUE(Dev::DeviceReceiver::SplashOK) << "the stand-alone user role marks the splash as finished";
    EXPECT_EQ(sdk.GetChannelId(), 31);
    EXPECT_EQ(sdk.GetChannelName(), "Standalone");
    EXPECT_EQ(sdk.GetChannelAppId(), "");
    EXPECT_EQ(sdk.GetUid(), "1");
    EXPECT_EQ(sdk.GetSid(), "1");
    // The base, channel and user roles are present in this build; the four roles checked here are
    // not, and their operations fall back to the neutral answers.
    EXPECT_EQ(sdk.sdk()->LogSDK(), nullptr);
    EXPECT_EQ(sdk.sdk()->AdSDK(), nullptr);
    EXPECT_EQ(sdk.sdk()->CrashLogSDK(), nullptr);
    EXPECT_EQ(sdk.sdk()->ShareSDK(), nullptr);
    EXPECT_FALSE(sdk.ShareContent(AnySDKDefine::SharePlatormType::WeChat, SDK::ShareContent()));
    EXPECT_FALSE(sdk.IsSupportPlatform(AnySDKDefine::SharePlatormType::WeChat));
    EXPECT_EQ(sdk.GetSubChannel(), std::nullopt) << "no analytics role";
    // The simulated interop is still installed, so an empty record shows that no call was made,
    // not that none could be recorded.
    EXPECT_TRUE(java->Calls().empty()) << "the stand-alone build never touches Java";
}

TEST_F(AnySDKTest, CreationSetsTheNativeLogLevelToDebugThroughTheBaseRole) {
    UseAndroidBuild();
    // Nothing sets a level explicitly in this test, so the value the plug-in holds afterwards
    // comes from the creation of the facade.
    AnySDK::Instance();
    EXPECT_EQ(sdkPlugin->logLevel(), 1) << "LogLevel::Debug";
}

TEST_F(AnySDKTest, NullStringsFromARoleBecomeEmptyExceptTheSubChannel) {
    UseAndroidBuild();
    // An answer that is reset stands for a Java null, as opposed to an empty Java string. The
    // facade turns it into "" for most texts but keeps the difference for the sub-channel, whose
    // result is optional.
    sdkPlugin->answers().channelAppId.reset();
    sdkPlugin->answers().uid.reset();
    sdkPlugin->answers().subChannel.reset();
    AnySDK& sdk = AnySDK::Instance();
    EXPECT_EQ(sdk.GetChannelAppId(), "") << "Java null reads as \"\"";
    EXPECT_EQ(sdk.GetUid(), "");
    EXPECT_EQ(sdk.GetSubChannel(), std::nullopt) << "Java null stays no string";
}

TEST_F(AnySDKTest, AFailedBuildIsLoggedAndLeavesTheFacadeNeutral) {
    // The capture has to exist before Instance is called, since the failure is logged during that
    // call and not thrown to the caller.
    LogCapture log;
    UseAndroidBuild();
    // Replaced after UseAndroidBuild, so the Android builder stays selected while the classes it
    // needs are gone. Installing it earlier would not guarantee that combination.
    java = std::make_shared<Engine::SimulatedJavaInterop>(); // no plug-in classes at all
    Engine::JavaInterop::Install(java);
    AnySDK& sdk = AnySDK::Instance();
    EXPECT_EQ(sdk.sdk(), nullptr) << "no role is built from a bridge that did not start";
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "ClassNotFoundException"))
        << "the failure is logged";
    ExpectNeutral(sdk, "failed build");
    // A failed build does not undo the creation, so callers keep one facade that answers
    // neutrally.
    EXPECT_TRUE(AnySDK::HasInstance()) << "the facade stays";
}

// Failures are treated differently by stage: one during the build is logged and swallowed, while
// one during a later operation passes through the facade with its Java class name and message
// intact.
TEST_F(AnySDKTest, ErrorsRaisedInsideARoleReachTheCaller) {
    UseAndroidBuild();
    // Only the channel id method is replaced, and it throws when called and not when defined, so
    // the bridge still starts and the facade is built normally.
    java->DefineClass(SDK::SimulatedSDKPlugin::ClassName)
        .Method("getChannelID", {}, Engine::JavaType::Int,
                [](Engine::SimulatedJavaObject&, auto) -> Engine::JavaValue {
                    // The body never returns a value, so the lambda names its return type;
                    // deduced, it would be void and not a JavaValue.
                    throw Engine::JavaException("java.lang.IllegalStateException", "channel broken");
                });
    AnySDK& sdk = AnySDK::Instance();
    try {
        sdk.GetChannelId();
        // Reached only if the call returned, for example with the neutral -1, which would mean
        // that the facade had hidden the error.
        ADD_FAILURE() << "the Java exception must reach the caller";
    } catch (const Engine::JavaException& e) {
        EXPECT_EQ(e.ClassName(), "java.lang.IllegalStateException");
        EXPECT_EQ(e.Message(), "channel broken");
    }
}
