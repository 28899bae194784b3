// The device service over its implementations, and the device receiver.
#include "tests/framework/sdk/SdkTestSupport.h"

#include "engine/resources/Application.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace SdkTestSupport;
using Dev::Device;
using Dev::DeviceDefine;
using Dev::DeviceReceiver;

namespace {

// Tests the Device service from both directions: calls going down to the implementation chosen for
// the build, and plug-in messages coming back to DeviceReceiver. A test that picks a build or
// factory, or alters the plug-in's start-up behaviour, does so before it first calls
// Device::Instance(), where the implementation comes into being. The Java side is simulated, and
// its counters and call list show what reached it. Messages are queued and take effect when a
// frame or a pump delivers them.
class DeviceTest : public SdkFixture {};

} // namespace

TEST_F(DeviceTest, TheStandaloneDeviceAnswersLocallyAndStoresInThePreferences) {
    UseStandaloneBuild();
    Device& device = Device::Instance();
    EXPECT_EQ(device.DeviceType(), DeviceDefine::DeviceType::Windows);
    EXPECT_EQ(device.GetVersionCode(), 1000);
    EXPECT_EQ(device.GetAppVersionCode(), 1000);
    EXPECT_EQ(device.GetVersionName(), std::string(Engine::Application::version()));
    EXPECT_EQ(device.GetAppVersionName(), std::string(Engine::Application::version()));
    EXPECT_EQ(device.ReadData("never-saved"), 0) << "a key never saved reads 0";
    device.SaveData("native-key", 17);
    // The default of -1 differs both from 17 and from the 0 that ReadData gives for a missing key,
    // so a lost write would show.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("native-key", -1), 17) << "written through the preference store";
    Engine::PlayerPrefs::Close(); // saved at once: a reopened store still has it
    Engine::PlayerPrefs::Open(m_prefsDir.Path());
    EXPECT_EQ(device.ReadData("native-key"), 17);
    device.EraseData("native-key");
    // An erased key reads the same as one never saved, so callers cannot tell a stored 0 from no
    // value.
    EXPECT_EQ(device.ReadData("native-key"), 0);
    EXPECT_TRUE(device.CheckPermission(DeviceDefine::DevicePermissionType::Storage))
        << "desktops grant everything";
    EXPECT_FALSE(device.JumpToAppMarket("market"));
    EXPECT_FALSE(device.IsNewVersion());
    EXPECT_FALSE(device.ResetApp());
    // Checked last so that it covers the calls above as well.
    EXPECT_TRUE(java->Calls().empty()) << "no Java at all";
}

TEST_F(DeviceTest, GameStartReachesThePlatformOnlyOnce) {
    UseAndroidBuild();
    Device& device = Device::Instance();
    EXPECT_FALSE(device.isGameStart());
    device.GameStart();
    // The second call is the point of the test: the service remembers that the game has started
    // and does not pass it on again.
    device.GameStart();
    EXPECT_TRUE(device.isGameStart());
    EXPECT_EQ(enginePlugin->gameStarts(), 1) << "the plug-in's gameStart is called once";
}

TEST_F(DeviceTest, OnThePhoneTheVersionNameIsFixedWhileTheAppVersionNameIsInstalled) {
    UseAndroidBuild();
    enginePlugin->answers().versionName = "4.5.6";
    Device& device = Device::Instance();
    // The plug-in's 4.5.6 must not show here; the two getters have different sources on the phone.
    EXPECT_EQ(device.GetVersionName(), "1.0.0");
    EXPECT_EQ(device.GetAppVersionName(), "4.5.6");
    // An empty optional makes the simulated plug-in answer null. The same Device then gives a new
    // answer, so the installed name is asked for on each of these calls and not kept.
    enginePlugin->answers().versionName.reset();
    EXPECT_EQ(device.GetAppVersionName(), "") << "a null name from Java reads as empty";
}

TEST_F(DeviceTest, RestartIsSkippedWithoutAPluginObject) {
    UseAndroidBuild();
    // Redefines the plug-in's static accessor to return a null object. It has to happen before the
    // Device is made, so that the bridge finds no plug-in to call.
    java->DefineClass(Dev::SimulatedEnginePlugin::ClassName)
        .Static("instance", {}, Engine::JavaType::Object, [](auto) { return Engine::JavaValue::Object({}); });
    Device::Instance().RestartApp();
    EXPECT_EQ(enginePlugin->restarts(), 0);
}

TEST_F(DeviceTest, WithoutAnImplementationTheServiceIsNeutral) {
    // The capture must exist before the service is made, because the exception is logged at that
    // moment.
    LogCapture log;
    // The service has to catch and log this exception; if it escaped, the test would end at
    // Device::Instance().
    Device::SetImplementationFactory(
        []() -> std::unique_ptr<Dev::IDevice> { throw std::runtime_error("no device"); });
    Device& device = Device::Instance();
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "no device")) << "the failure is logged";
    EXPECT_EQ(device.mDevice(), nullptr);
    EXPECT_EQ(device.DeviceType(), DeviceDefine::DeviceType::UnKnow);
    EXPECT_EQ(device.ReadData("k"), 0);
    EXPECT_EQ(device.GetAppVersionName(), "");
    EXPECT_FALSE(device.CheckPermission(DeviceDefine::DevicePermissionType::Camera));
    // These three calls have no result to compare; the test passes if they return without an
    // implementation to forward to.
    device.SaveData("k", 1);
    device.GameStart();
    device.Vibrate(10);
}

TEST_F(DeviceTest, DisposeDropsTheImplementation) {
    UseStandaloneBuild();
    Device& device = Device::Instance();
    ASSERT_NE(device.mDevice(), nullptr);
    device.Dispose();
    EXPECT_EQ(device.mDevice(), nullptr);
    // The reference stays usable after Dispose(): the getter falls back to its neutral value and
    // does not create a new implementation.
    EXPECT_EQ(device.DeviceType(), DeviceDefine::DeviceType::UnKnow);
}

TEST_F(DeviceTest, ThePluginsSplashEventMarksTheSplashFinished) {
    UseAndroidBuild();
    // Set before the Device exists, since the plug-in sends its splash event while the bridge
    // starts.
    enginePlugin->answers().splashOnInstance = true;
    CreateDeviceReceiver();
    Device::Instance(); // starts the bridge: the plug-in's splash ends
    EXPECT_FALSE(DeviceReceiver::SplashOK) << "not before the message is delivered";
    Step();
    EXPECT_TRUE(DeviceReceiver::SplashOK);
}

TEST_F(DeviceTest, DeviceEventsOtherThanTheSplashAndMalformedOnesChangeNothing) {
    CreateDeviceReceiver();
    struct Case {
        const char* payload;
        const char* logged; // "" when nothing is logged
    };
    // The first two payloads are well-formed and are ignored in silence, the second having no
    // event at all. The other three are logged: bare text that is not JSON, JSON that is an array,
    // and an event that is an object instead of a string.
    const Case cases[] = {
        {R"({"type":"device","event":"ReceiveRunAppUri"})", ""},
        {R"({"type":"device"})", ""},
        {"SplashScreenOk", "DeviceReceiver.OnDeviceEvent"},
        {R"(["SplashScreenOk"])", "not a JSON object"},
        {R"({"event":{"name":"SplashScreenOk"}})", "\"event\""},
    };
    for (const Case& c : cases) {
        // A fresh capture for each payload, so that an entry logged for one case cannot satisfy or
        // spoil the next.
        LogCapture log;
        // The message is addressed by object name and method name, as the Java side does it, and
        // waits in the queue until Pump() delivers it.
        Engine::JavaInterop::Messages().Post(DeviceReceiver::MessageObjectName, "OnDeviceEvent", c.payload);
        Pump();
        EXPECT_FALSE(DeviceReceiver::SplashOK) << c.payload;
        if (*c.logged)
            EXPECT_TRUE(log.Contains(Engine::LogType::Exception, c.logged))
                << c.payload << ": an exception entry, which exception reporting takes";
        else
            EXPECT_TRUE(log.entries.empty()) << c.payload;
    }
    // A valid event at the end proves that the flag stayed false because of the payloads and not
    // because the receiver had stopped listening.
    enginePlugin->SendDeviceEvent("SplashScreenOk");
    Pump();
    EXPECT_TRUE(DeviceReceiver::SplashOK) << "the receiver still works after bad payloads";
}

TEST_F(DeviceTest, ASecondDeviceReceiverDestroysItself) {
    DeviceReceiver* first = CreateDeviceReceiver();
    // The second receiver destroys itself while it is being added, so AddComponent has nothing to
    // return, and the static Instance must still name the first.
    EXPECT_EQ(Engine::GameObject::Create("Other")->AddComponent<DeviceReceiver>(), nullptr);
    EXPECT_EQ(DeviceReceiver::Instance, first);
}
