/*
 * Answers login and logout locally: each call first updates the logged-in flag, then builds a
 * fixed success JSON and hands it straight to the live callback receiver.
 */
#include "framework/sdk/OfficalUserSDK.h"

#include "framework/log/KSLog.h"
#include "framework/sdk/AnySDKReceiver.h"

#include <nlohmann/json.hpp>

namespace Kestrel::Framework::SDK {

namespace {
std::string ResultJson(const char* message) {
    // ordered_json keeps insertion order, so the text reads code, sdkCode, sdkMsg as assigned.
    nlohmann::ordered_json json;
    json["code"] = 0;
    json["sdkCode"] = 0;
    json["sdkMsg"] = message;
    return json.dump();
}
} // namespace

std::string OfficalUserSDK::LoginResultJson() {
    return ResultJson("offical Login Success");
}
std::string OfficalUserSDK::LogoutResultJson() {
    return ResultJson("offical Logout Success");
}

void OfficalUserSDK::Login() {
    // Set before the receiver runs, so a login handler that asks IsLogin already sees true; it
    // stays true even when the result is lost.
    m_loggedIn = true;
    if (AnySDKReceiver::Instance == nullptr) {
        Utility::KSLog::Error("OfficalUserSDK: no AnySDKReceiver, login result lost");
        return;
    }
    AnySDKReceiver::Instance->onLoginResult(LoginResultJson());
}

void OfficalUserSDK::LoginWithoutRealnameAuth() {
    Login();
}

void OfficalUserSDK::Logout() {
    m_loggedIn = false;
    if (AnySDKReceiver::Instance == nullptr) {
        Utility::KSLog::Error("OfficalUserSDK: no AnySDKReceiver, logout result lost");
        return;
    }
    AnySDKReceiver::Instance->onLogoutResult(LogoutResultJson());
}

} // namespace Kestrel::Framework::SDK
