// The phone build's SDK roles and device service over the simulated plug-ins: every operation's
// Java call, argument list and result; the bridge start-up; share content conversion.
#include "tests/framework/sdk/PluginCallCases.h"
#include "tests/framework/sdk/SdkTestSupport.h"

#include "engine/java/JavaException.h"
#include "framework/sdk/AndroidSDK.h"
#include "framework/sdk/AndroidShareSDK.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace SdkTestSupport;
using SDK::AnySDK;
using SDK::AnySDKDefine;

namespace {

// Runs the phone build's roles and device service against simulated Java plug-ins and compares the
// Java calls they record with expected text. The set-up selects the Android build and loads the
// plug-in's prepared answers; RunTable then performs each case of a table and looks at what was
// added to the call record. Several other tests redefine a plug-in class or replace the whole
// interop first, which has to happen before anything uses the bridge, because the bridge starts
// once and is shared by the roles and the device.
class AndroidRolesTest : public SdkFixture {
protected:
    // The answers are loaded last because SetAnswer dereferences sdkPlugin, which must be in place
    // by then.
    void SetUp() override {
        SdkFixture::SetUp();
        UseAndroidBuild();
        for (const auto& answer : PluginCases::SdkAnswers())
            SetAnswer(answer.key, answer.value);
    }

    // Turns a textual answer into the typed field behind its key. The channel id goes through
    // std::stoi, which throws on text that is not a number. The two flags are true for the exact
    // text "true" and false for anything else, such as "True" or "1". An unknown key records a
    // fatal failure, but that leaves this function alone and the loop in SetUp carries on.
    void SetAnswer(std::string_view key, std::string value) {
        auto& a = sdkPlugin->answers();
        if (key == "channelId")
            a.channelId = std::stoi(value);
        else if (key == "channelAppId")
            a.channelAppId = value;
        else if (key == "channelName")
            a.channelName = value;
        else if (key == "channelCustomParams")
            a.channelCustomParams = value;
        else if (key == "sid")
            a.sid = value;
        else if (key == "uid")
            a.uid = value;
        else if (key == "loginParams")
            a.loginParams = value;
        else if (key == "subChannel")
            a.subChannel = value;
        else if (key == "share")
            a.share = value == "true";
        else if (key == "supportPlatform")
            a.supportPlatform = value == "true";
        else
            FAIL() << "unknown answer " << key;
    }

    // Compares the call record of one class before and after each case, so calls left by start-up
    // or by earlier cases do not matter. An empty expectedCall means that the operation must
    // answer without reaching Java.
    void RunTable(const std::vector<PluginCases::Case>& cases, std::string_view className) {
        for (const auto& c : cases) {
            const std::size_t before = CallsOf(className).size();
            const std::string result = c.call();
            const auto calls = CallsOf(className);
            EXPECT_EQ(result, c.expectedResult) << c.what << ": result";
            if (c.expectedCall.empty()) {
                EXPECT_EQ(calls.size(), before) << c.what << ": answered without a plug-in call";
            } else {
                // Also protects the back() below from an empty list. A failure here leaves
                // RunTable, so the remaining cases of the table do not run.
                ASSERT_EQ(calls.size(), before + 1) << c.what << ": exactly one plug-in call";
                EXPECT_EQ(calls.back(), c.expectedCall) << c.what << ": method and arguments";
            }
        }
    }
};

} // namespace

TEST_F(AndroidRolesTest, EverySdkRoleOperationMakesItsJavaCallAndReturnsItsResult) {
    // Creating the facade already talks to the plug-in, for example to set the log level. Doing it
    // here keeps those calls out of the first case's count.
    AnySDK::Instance();
    RunTable(PluginCases::SdkCases(), SDK::SimulatedSDKPlugin::ClassName);
}

TEST_F(AndroidRolesTest, EveryDeviceOperationMakesItsJavaCallAndReturnsItsResult) {
    // Creates the device service ahead of the table, so its start-up calls fall before the first
    // count.
    Dev::Device::Instance();
    RunTable(PluginCases::DeviceCases(), Dev::SimulatedEnginePlugin::ClassName);
}

TEST_F(AndroidRolesTest, TheBridgeStartsOnceWithInstanceThenContextThenTheSdkPlugin) {
    AnySDK::Instance();
    Dev::Device::Instance();
    std::vector<std::string> startup;
    // Repeated calls are kept in the list, so a second start-up would show up as extra entries
    // rather than pass unnoticed.
    for (const auto& call : java->Calls())
        if (call.method == "instance" || call.method == "getContext" || call.method == "getInstance")
            startup.push_back(call.method);
    EXPECT_EQ(startup, (std::vector<std::string>{"instance", "getContext", "getInstance"}))
        << "one start-up, in this order, shared by the seven roles and the device";
    EXPECT_FALSE(SDK::AndroidHelper::GetActivity().IsNull()) << "the context was kept";
    EXPECT_EQ(SDK::AndroidHelper::GetSDKPlugin().As<Engine::SimulatedJavaObject>()->Class().Name(),
              "me.kestrel.sdktool.SDKPlugin");
}

TEST_F(AndroidRolesTest, ANullDevicePluginSkipsTheContext) {
    // Makes the static instance call return a null object. It must be redefined before
    // GetSDKPlugin below, which is what starts the bridge.
    java->DefineClass(Dev::SimulatedEnginePlugin::ClassName)
        .Static("instance", {}, Engine::JavaType::Object, [](auto) { return Engine::JavaValue::Object({}); });
    SDK::AndroidHelper::GetSDKPlugin();
    EXPECT_TRUE(SDK::AndroidHelper::GetPlugin().IsNull());
    EXPECT_TRUE(java->CallsOf("getContext").empty()) << "getContext is only asked of a plug-in object";
    EXPECT_FALSE(SDK::AndroidHelper::GetSDKPlugin().IsNull()) << "the SDK plug-in is still fetched";
}

TEST_F(AndroidRolesTest, AMissingPluginClassFailsTheStartUpAndLeavesTheBridgeUnstarted) {
    // A new interop without any class definitions replaces the one from the set-up, so the plug-in
    // class cannot be found when the bridge starts.
    java = std::make_shared<Engine::SimulatedJavaInterop>();
    Engine::JavaInterop::Install(java);
    EXPECT_THROW(SDK::AndroidHelper::GetSDKPlugin(), Engine::JavaException);
    EXPECT_FALSE(SDK::AndroidHelper::IsStarted());
}

TEST_F(AndroidRolesTest, WithoutAnSdkPluginObjectTheRolesAnswerNeutrallyWithoutCalling) {
    java->DefineClass(SDK::SimulatedSDKPlugin::ClassName)
        .Static("getInstance", {}, Engine::JavaType::Object,
                [](auto) { return Engine::JavaValue::Object({}); });
    AnySDK& sdk = AnySDK::Instance();
    // Drops the calls made while the facade was created, so that the empty record at the end
    // speaks for the role operations alone.
    java->ClearCalls();
    sdk.SetLogLevel(AnySDKDefine::LogLevel::Info);
    sdk.ExitGame();
    EXPECT_FALSE(sdk.ShareContent(AnySDKDefine::SharePlatormType::WeChat, SDK::ShareContent()));
    EXPECT_FALSE(sdk.IsSupportPlatform(AnySDKDefine::SharePlatormType::WeChat));
    EXPECT_EQ(sdk.GetChannelId(), -1);
    EXPECT_EQ(sdk.GetUid(), "");
    sdk.LoadAd(AnySDKDefine::SdkType::RewardVideo, "{}", 0);
    EXPECT_TRUE(java->Calls().empty()) << "nothing reaches Java without a plug-in object";
}

TEST_F(AndroidRolesTest, ShareContentConvertsToFourStringsChosenByKind) {
    struct Case {
        const char* what;
        int kind;
        const char* imagePath;
        const char* content;
        const char* comment;
        const char* title;
    };
    // Each row names the kind, the image path and the three texts expected from the conversion;
    // the record's other fields are the same in every row.
    const Case cases[] = {
        {"text", 1, "", "text", "", ""},
        {"image with a path", 2, "/sd/p.png", "/sd/p.png", "text", ""},
        {"image without a path uses the URL", 2, "", "https://img", "text", ""},
        {"music", 3, "", "https://music", "text", ""},
        {"video", 4, "", "https://url", "", ""},
        {"web page", 5, "", "https://url", "text", "title"},
        {"unknown kind", 8, "", "", "", ""},
    };
    // Every source field except the image path is filled for each kind, so an empty expected text
    // shows that the conversion left a field out on purpose, not that it had nothing to copy. For
    // kind 2 the path wins over the URL when both are there.
    for (const Case& c : cases) {
        SDK::ShareContent content;
        content.SetTitle("title");
        content.SetText("text");
        content.SetUrl("https://url");
        content.SetImagePath(c.imagePath);
        content.SetImageUrl("https://img");
        content.SetMusicUrl("https://music");
        content.SetShareContentType(c.kind);
        const std::string json = GameUtil::SDK::AndroidShareSDK::ConvertShareContent(content);
        // The comparison is on text, so key order counts. ordered_json keeps the order written
        // here, whereas plain nlohmann::json would sort the keys and put comment first.
        const std::string expected = nlohmann::ordered_json{
            {"type", std::to_string(c.kind)},
            {"content", c.content},
            {"comment", c.comment},
            {"title", c.title}}.dump();
        EXPECT_EQ(json, expected) << c.what;
    }
    EXPECT_EQ(GameUtil::SDK::AndroidShareSDK::ConvertShareContent(SDK::ShareContent()),
              R"({"type":"5","content":"","comment":"","title":""})")
        << "a new record is a web page with empty texts, its type a string";
}

TEST_F(AndroidRolesTest, TheShareResultIsJavasAnswer) {
    AnySDK& sdk = AnySDK::Instance();
    // The answer is changed between two calls on the same facade, so a result remembered from the
    // first call would fail the second check.
    sdkPlugin->answers().share = false;
    EXPECT_FALSE(sdk.ShareContent(AnySDKDefine::SharePlatormType::QQ, SDK::ShareContent()));
    sdkPlugin->answers().share = true;
    EXPECT_TRUE(sdk.ShareContent(AnySDKDefine::SharePlatormType::QQ, SDK::ShareContent()));
}
