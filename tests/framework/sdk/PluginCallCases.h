/*
 * Builds two ordered tables of test rows, one for the SDK facade and one for the device service.
 * Each row pairs a closure, which performs one operation and turns its result into text, with the
 * call text and the result text expected from it. A runner has to walk a table from top to bottom
 * against one plug-in, because some rows read state that earlier rows left behind, such as a saved
 * sid, a stored number or a granted permission. The closures look up the service only when they
 * run, so building a table touches neither singleton.
 */
#pragma once
// Every SDK role operation and every device operation of the phone build, with the plug-in call
// it must make (in the call-log text both the simulated plug-in and the Java stand-ins write)
// and the result it must return once the answers below are configured. Run against the
// simulated plug-in (test_framework) and against the Java stand-ins over JNI (test_jni).
#include "framework/device/Device.h"
#include "framework/sdk/AnySDK.h"
#include "framework/sdk/ShareContent.h"

#include <functional>
#include <string>
#include <vector>

namespace PluginCases {

using Kestrel::Framework::Device::Device;
using Kestrel::Framework::Device::DeviceDefine;
using Kestrel::Framework::SDK::AnySDK;
using Kestrel::Framework::SDK::AnySDKDefine;

// One row of a table. Numbers, booleans and strings are all compared as text, so operations with
// different return types fit in one list. An empty expectedCall is itself a check: the operation
// must leave no record at the plug-in.
struct Case {
    const char* what;
    std::function<std::string()> call; // runs the operation; its result as text ("" for void)
    std::string expectedCall;          // the plug-in's record of the call; "" = no plug-in call
    std::string expectedResult;
};

// A key and its reply, both held as plain pointers without ownership. The rows below use string
// literals, which live for the whole run; a pointer into a temporary string would dangle once the
// vector is returned.
struct Answer {
    const char* key;
    const char* value;
};

// The SDK plug-in's answers for the table (keys of SDKPlugin.setAnswer).
inline std::vector<Answer> SdkAnswers() {
    // These values reappear as expected results in SdkCases, so change both together. Replies are
    // text even where the facade returns another type: "42" comes back from GetChannelId as the
    // integer 42. The two boolean replies differ, true for share and false for supportPlatform, so
    // mixing up their keys fails a row.
    return {{"channelId", "42"},
            {"channelAppId", "app-42"},
            {"channelName", "渠道"},
            {"channelCustomParams", "{\"p\":1}"},
            {"sid", "s-9"},
            {"uid", "u-9"},
            {"loginParams", "{\"t\":2}"},
            {"subChannel", "sub-9"},
            {"share", "true"},
            {"supportPlatform", "false"}};
}

// Gives the same lower-case words that the call log uses for boolean arguments, as in the
// OnEventRegister row.
inline std::string Text(bool value) {
    return value ? "true" : "false";
}

// The order of the rows is part of the test. IsLogin expects false because Logout ran just before
// it, and GetSid first expects the configured "s-9", then "s-10" once SaveSid has stored that.
// Moving or dropping one of these rows changes what the later ones should expect.
inline std::vector<Case> SdkCases() {
    using T = AnySDKDefine::SdkType;
    using P = AnySDKDefine::SharePlatormType;
    // Captures nothing and fetches the facade anew at each call. The closures below copy this
    // small lambda through [=], so they stay valid after this function returns; capturing by
    // reference would leave them pointing at a dead local.
    auto sdk = [] { return &AnySDK::Instance(); };
    return {
        {"SetLogLevel",
         [=] {
             // Enum arguments are recorded as their numeric value, so Warning has to show up as 2.
             sdk()->SetLogLevel(AnySDKDefine::LogLevel::Warning);
             return std::string();
         },
         "setLogLevel(2)", ""},
        {"ExitGame",
         [=] {
             sdk()->ExitGame();
             return std::string();
         },
         "exitGame()", ""},
        {"GetChannelId", [=] { return std::to_string(sdk()->GetChannelId()); }, "getChannelID()", "42"},
        {"GetChannelAppId", [=] { return sdk()->GetChannelAppId(); }, "getChannelAppId()", "app-42"},
        {"GetChannelName", [=] { return sdk()->GetChannelName(); }, "getChannelName()", "渠道"},
        {"GetChannelCustomParams", [=] { return sdk()->GetChannelCustomParams(); },
         "getChannelCustomParams()", "{\"p\":1}"},
        {"Login",
         [=] {
             sdk()->Login();
             return std::string();
         },
         "login()", ""},
        {"LoginWithoutRealnameAuth",
         [=] {
             sdk()->LoginWithoutRealnameAuth();
             return std::string();
         },
         "loginWithoutRealnameAuth()", ""},
        {"Logout",
         [=] {
             sdk()->Logout();
             return std::string();
         },
         "logout()", ""},
        {"IsLogin after logout", [=] { return Text(sdk()->IsLogin()); }, "isLogin()", "false"},
        {"GetSid", [=] { return sdk()->GetSid(); }, "getSid()", "s-9"},
        {"SaveSid",
         [=] {
             // Changes the sid held on the plug-in side; the GetSid row that follows proves that
             // the saved value replaces the configured answer.
             sdk()->SaveSid("s-10");
             return std::string();
         },
         "saveSid(\"s-10\")", ""},
        {"GetSid after SaveSid", [=] { return sdk()->GetSid(); }, "getSid()", "s-10"},
        {"GetUid", [=] { return sdk()->GetUid(); }, "getUid()", "u-9"},
        {"SaveUid",
         [=] {
             sdk()->SaveUid("u-10");
             return std::string();
         },
         "saveUid(\"u-10\")", ""},
        {"GetChannelLoginParams", [=] { return sdk()->GetChannelLoginParams(); }, "getChannelLoginParams()",
         "{\"t\":2}"},
        {"ShowAgreementWithLicence",
         [=] {
             sdk()->ShowAgreementWithLicence();
             return std::string();
         },
         "showAgreementWithLicence()", ""},
        {"ShowAgreementWithPrivacy",
         [=] {
             sdk()->ShowAgreementWithPrivacy();
             return std::string();
         },
         "showAgreementWithPrivacy()", ""},
        {"GetSubChannel", [=] { return sdk()->GetSubChannel().value_or("<null>"); }, "getSubChannel()",
         "sub-9"},
        {"SetUserUniqueID",
         [=] {
             sdk()->SetUserUniqueID("uuid-1");
             return std::string();
         },
         "setUserUniqueID(\"uuid-1\")", ""},
        {"OnEventRegister",
         [=] {
             sdk()->OnEventRegister("yyb", true);
             return std::string();
         },
         "onEventRegister(\"yyb\", true)", ""},
        {"OnGameAddiction",
         [=] {
             // The log wraps a string argument in quotes but does not escape quotes inside it. The
             // recorded text is therefore onGameAddiction("addiction", "{"a":1}"); the backslashes
             // in the expectation belong to the C++ literal only.
             sdk()->OnGameAddiction("addiction", "{\"a\":1}");
             return std::string();
         },
         "onGameAddiction(\"addiction\", \"{\"a\":1}\")", ""},
        {"OnEventPurchase",
         [=] {
             // Covers a long mixed argument list: strings appear in quotes, while 3, 600 and false
             // appear bare. The Chinese item name checks that text outside ASCII arrives
             // unchanged, and the distinct values make swapped arguments visible.
             sdk()->OnEventPurchase("coin", "大礼包", "p1", 3, "store", "CNY", 600, false);
             return std::string();
         },
         "onEventPurchase(\"coin\", \"大礼包\", \"p1\", 3, \"store\", \"CNY\", 600, false)", ""},
        {"AdButtonClick",
         [=] {
             sdk()->AdButtonClick("reward", "bonus", "car");
             return std::string();
         },
         "adButtonClick(\"reward\", \"bonus\", \"car\")", ""},
        {"AdShow",
         [=] {
             sdk()->AdShow("reward", "bonus", "car");
             return std::string();
         },
         "adShow(\"reward\", \"bonus\", \"car\")", ""},
        {"AdShowEnd",
         [=] {
             sdk()->AdShowEnd("reward", "bonus", "car", "ok");
             return std::string();
         },
         "adShowEnd(\"reward\", \"bonus\", \"car\", \"ok\")", ""},
        {"LoadAd",
         [=] {
             // Ad types are recorded by number: RewardVideo is 25, Interstitial 26, Banner 28 and
             // Feed 29. Renumbering the enum breaks this row and the three ad rows after it. The
             // JSON and the last number pass through as given.
             sdk()->LoadAd(T::RewardVideo, "{\"slots\":[1]}", 0);
             return std::string();
         },
         "loadAd(25, \"{\"slots\":[1]}\", 0)", ""},
        {"HideAd",
         [=] {
             sdk()->HideAd(T::Banner);
             return std::string();
         },
         "hideAd(28)", ""},
        {"ShowAd",
         [=] {
             sdk()->ShowAd(T::Interstitial);
             return std::string();
         },
         "showAd(26)", ""},
        {"LoadAndShowAd",
         [=] {
             sdk()->LoadAndShowAd(T::Feed, "{}", 480);
             return std::string();
         },
         "loadAndShowAd(29, \"{}\", 480)", ""},
        {"ReportException",
         [=] {
             sdk()->ReportException(4, "NullReference", "boom", "at A.B()", false);
             return std::string();
         },
         "reportException(4, \"NullReference\", \"boom\", \"at A.B()\", false)", ""},
        {"ShareContent",
         [=] {
             // The content is sent as one JSON string in which the URL becomes "content", the text
             // becomes "comment" and the title keeps its name. The "type" of "5" is not set by
             // this row, yet it is expected in the output. The comparison is on text, so the order
             // of the keys counts as well. WeChat is recorded as 1.
             Kestrel::Framework::SDK::ShareContent content;
             content.SetTitle("T");
             content.SetText("hi");
             content.SetUrl("https://x");
             return Text(sdk()->ShareContent(P::WeChat, content));
         },
         "share(1, \"{\"type\":\"5\",\"content\":\"https://x\",\"comment\":\"hi\",\"title\":\"T\"}\")",
         "true"},
        {"IsSupportPlatform", [=] { return Text(sdk()->IsSupportPlatform(P::QQ)); }, "isSupportPlatform(3)",
         "false"},
    };
}

// The device plug-in's answers for the table are its defaults: version 321 / "3.2.1", market
// page opens, no newer version, reset works, nothing granted, requests granted.
inline std::vector<Case> DeviceCases() {
    using Type = DeviceDefine::DevicePermissionType;
    using Code = DeviceDefine::DevicePermissionCode;
    // Works like the lookup lambda in SdkCases: it is copied into each closure and finds the
    // device service only when a row runs.
    auto device = [] { return &Device::Instance(); };
    // These rows also depend on their order. The rows with an empty call text, such as DeviceType
    // and the two marked as answered locally, must return their result without reaching the
    // plug-in.
    return {
        {"DeviceType", [=] { return std::to_string(static_cast<int>(device()->DeviceType())); }, "", "1"},
        {"SaveData",
         [=] {
             // Stores 5 under "coins" for the read that follows. After EraseData the same read has
             // to give 0, so the three operations must share one store and one key.
             device()->SaveData("coins", 5);
             return std::string();
         },
         "saveData(\"coins\", 5)", ""},
        {"ReadData", [=] { return std::to_string(device()->ReadData("coins")); }, "readData(\"coins\")", "5"},
        {"EraseData",
         [=] {
             device()->EraseData("coins");
             return std::string();
         },
         "eraseData(\"coins\")", ""},
        {"ReadData after erase", [=] { return std::to_string(device()->ReadData("coins")); },
         "readData(\"coins\")", "0"},
        {"Vibrate",
         [=] {
             device()->Vibrate(250);
             return std::string();
         },
         "vibrate(250)", ""},
        {"GetVersionCode (answered locally)", [=] { return std::to_string(device()->GetVersionCode()); }, "",
         "0"},
        {"GetVersionName (answered locally)", [=] { return device()->GetVersionName(); }, "", "1.0.0"},
        {"GetAppVersionCode", [=] { return std::to_string(device()->GetAppVersionCode()); },
         "getVersionCode()", "321"},
        {"GetAppVersionName", [=] { return device()->GetAppVersionName(); }, "getVersionName()", "3.2.1"},
        {"GameStart",
         [=] {
             device()->GameStart();
             return std::string();
         },
         "gameStart()", ""},
        {"GameStart again",
         [=] {
             // The first GameStart reaches the plug-in; this repeat must leave no record. Running
             // the row without the one before it would fail, since the call would then be the
             // first.
             device()->GameStart();
             return std::string();
         },
         "", ""},
        {"RestartApp",
         [=] {
             device()->RestartApp();
             return std::string();
         },
         "restartApp()", ""},
        {"JumpToAppMarket", [=] { return Text(device()->JumpToAppMarket("com.market")); },
         "jumpToAppMarket(\"com.market\")", "true"},
        {"IsNewVersion", [=] { return Text(device()->IsNewVersion()); }, "isNewVersion()", "false"},
        {"CheckPermission before the request", [=] { return Text(device()->CheckPermission(Type::Storage)); },
         "checkPermission(25165824)", "false"},
        {"RequestPermission",
         [=] {
             // The simulated user grants the request, so the same permission check gives false
             // before this row and true after it. The permission type is logged as 25165824 and
             // the request code as 0.
             device()->RequestPermission(Type::Storage, Code::Storage);
             return std::string();
         },
         "requestPermission(25165824, 0)", ""},
        {"CheckPermission after the request", [=] { return Text(device()->CheckPermission(Type::Storage)); },
         "checkPermission(25165824)", "true"},
        {"GotoPermissionSetting",
         [=] {
             // Type 4 and code 3 differ, so passing them in the wrong order would show in the
             // record.
             device()->GotoPermissionSetting(Type::ScanQrCode, Code::ScanQrCode);
             return std::string();
         },
         "gotoPermissionSetting(4, 3)", ""},
        {"ResetApp", [=] { return Text(device()->ResetApp()); }, "resetApp()", "true"},
    };
}

} // namespace PluginCases
