// The runtime-permission request through the device service: the simulated plug-in's dialog
// answers each asked permission as a message to the device receiver, which calls the open
// request's callback; without a platform every permission counts as granted.
#include "framework/device/RuntimePermission.h"
#include "tests/framework/sdk/SdkTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Kestrel::Framework::Device::RuntimePermission;
using Answer = RuntimePermission::Answer;

// Two permissions, so a request that has to show dialogs raises the dialog count by two.
const std::vector<std::string> kAsked{"android.permission.READ_PHONE_STATE", "android.permission.INTERNET"};

class RuntimePermissionTest : public SdkTestSupport::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        UseAndroidBuild();
        // The permission state is reached through static calls and outlives a fixture object, so
        // it is reset before and after each test.
        RuntimePermission::Reset();
        // The object's name is the address of the plug-in's messages: the last test posts to
        // "DeviceReceiver" by this text, so the two must agree.
        Engine::GameObject::Create("DeviceReceiver")
            ->AddComponent<Kestrel::Framework::Device::DeviceReceiver>();
        Step();
    }
    void TearDown() override {
        RuntimePermission::Reset();
        SdkFixture::TearDown();
    }

    // Asks for kAsked and returns the answers delivered within a few frames, by permission.
    std::map<std::string, std::string> Ask() {
        // The callbacks hold a reference to this local map, so the answers have to arrive before
        // Ask returns. A second answer for the same permission would replace the first, so the
        // size counts permissions and not calls.
        std::map<std::string, std::string> answers;
        RuntimePermission::RequestUserPermissions(
            kAsked, {[&answers](const std::string& name) { answers[name] = "granted"; },
                     [&answers](const std::string& name) { answers[name] = "denied"; },
                     [&answers](const std::string& name) { answers[name] = "denied_forever"; }});
        // Answers travel as messages, so frames must run before a callback is called.
        Step(3);
        return answers;
    }
};

// One configured dialog answer with its expected effects; delivered is the word that the matching
// callback in Ask writes into the map.
struct AnswerCase {
    const char* name;
    Answer answer;
    const char* delivered;
    bool grantedAfter;
    int dialogsOnSecondRequest; // dialogs shown in all after asking twice
};

class RuntimePermissionAnswerTest : public RuntimePermissionTest,
                                    public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(RuntimePermissionAnswerTest, EveryAskedPermissionGetsTheConfiguredAnswer) {
    const AnswerCase& c = GetParam();
    enginePlugin->answers().permissionAnswer = c.answer;
    const auto first = Ask();
    // An ASSERT, because at() below would throw for a permission without an answer.
    ASSERT_EQ(first.size(), kAsked.size()) << "one answer per asked permission";
    for (const std::string& name : kAsked) {
        EXPECT_EQ(first.at(name), c.delivered) << name;
        EXPECT_EQ(RuntimePermission::HasUserAuthorizedPermission(name), c.grantedAfter) << name;
    }
    // One dialog for each of the two permissions. The plug-in's count is not reset before the
    // second request, so the later figure is a total.
    EXPECT_EQ(enginePlugin->permissionDialogs(), 2);

    const auto second = Ask();
    for (const std::string& name : kAsked)
        EXPECT_EQ(second.at(name), c.delivered) << "asked again: " << name;
    EXPECT_EQ(enginePlugin->permissionDialogs(), c.dialogsOnSecondRequest)
        << "granted and denied-for-ever permissions are answered without a dialog";
}

// Grant and DenyForever stay at 2 dialogs because the second request is answered without one. A
// plain denial may be asked again, so its total is 2 + 2 = 4. The last argument turns each case
// name into the test's suffix, so names must be unique.
INSTANTIATE_TEST_SUITE_P(Answers, RuntimePermissionAnswerTest,
                         ::testing::Values(AnswerCase{"Grant", Answer::Granted, "granted", true, 2},
                                           AnswerCase{"Deny", Answer::Denied, "denied", false, 4},
                                           AnswerCase{"DenyForever", Answer::DeniedAndDontAskAgain,
                                                      "denied_forever", false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RuntimePermissionTest, WithoutAPlatformEveryPermissionIsGrantedAtOnce) {
    enginePlugin.reset(); // takes its dialog with it
    EXPECT_TRUE(RuntimePermission::HasUserAuthorizedPermission("android.permission.INTERNET"));
    std::vector<std::string> granted;
    // No Step follows, so the callbacks must run inside this call. The two denial callbacks are
    // null because a grant is the one answer expected here.
    RuntimePermission::RequestUserPermissions(
        kAsked, {[&](const std::string& name) { granted.push_back(name); }, nullptr, nullptr});
    // Comparing the whole vector also fixes the order and that each permission is answered once.
    EXPECT_EQ(granted, kAsked) << "answered in the call";
}

TEST_F(RuntimePermissionTest, AnUnknownResultIsLoggedAndAnswersNothing) {
    LogCapture log;
    // The three callbacks share one counter, so an answer of whichever kind is noticed.
    int answers = 0;
    RuntimePermission::RequestUserPermissions({"p"}, {[&](const std::string&) { ++answers; },
                                                      [&](const std::string&) { ++answers; },
                                                      [&](const std::string&) { ++answers; }});
    // Drops what the request has already queued, so that a regular answer for "p" cannot raise the
    // counter and the hand-written message below is the one handled.
    Engine::JavaInterop::Messages().DiscardPending();
    Engine::JavaInterop::Messages().Post("DeviceReceiver", "OnPermissionResult",
                                         R"({"permission":"p","result":"maybe"})");
    Step(2);
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "unknown permission result \"maybe\""))
        << "a malformed plug-in answer is logged as an exception, so the report path sees it";
}

} // namespace
