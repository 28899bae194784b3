/*
 * Runs the login, id and agreement calls against the Java plug-in. Methods without arguments that
 * return nothing or a string go through CallVoid and CallString, which hold the plug-in test.
 * IsLogin, SaveSid and SaveUid need another result type or an argument, so they make that test
 * themselves.
 */
#include "framework/sdk/AndroidUserSDK.h"

#include "engine/java/JavaInterop.h"
#include "framework/sdk/AndroidHelper.h"

namespace Kestrel::Framework::SDK {

AndroidUserSDK::AndroidUserSDK() : plugin(AndroidHelper::GetSDKPlugin()) {}

// method is the Java method name as text, so a misspelled name still compiles.
void AndroidUserSDK::CallVoid(const char* method) {
    if (!plugin.IsNull())
        Engine::JavaInterop::Get().CallVoid(plugin, method);
}

std::optional<std::string> AndroidUserSDK::CallString(const char* method) {
    return plugin.IsNull() ? std::nullopt : Engine::JavaInterop::Get().CallString(plugin, method);
}

void AndroidUserSDK::Login() {
    CallVoid("login");
}
void AndroidUserSDK::LoginWithoutRealnameAuth() {
    CallVoid("loginWithoutRealnameAuth");
}
void AndroidUserSDK::Logout() {
    CallVoid("logout");
}

// False can also mean that there is no plug-in object to ask.
bool AndroidUserSDK::IsLogin() {
    return plugin.IsNull() ? false : Engine::JavaInterop::Get().CallBool(plugin, "isLogin");
}

std::optional<std::string> AndroidUserSDK::GetSid() {
    return CallString("getSid");
}

// The id is not kept on the C++ side; GetSid asks Java again.
void AndroidUserSDK::SaveSid(std::string_view sid) {
    if (!plugin.IsNull())
        Engine::JavaInterop::Get().CallVoid(plugin, "saveSid", {sid});
}

std::optional<std::string> AndroidUserSDK::GetUid() {
    return CallString("getUid");
}

void AndroidUserSDK::SaveUid(std::string_view uid) {
    if (!plugin.IsNull())
        Engine::JavaInterop::Get().CallVoid(plugin, "saveUid", {uid});
}

std::optional<std::string> AndroidUserSDK::GetChannelLoginParams() {
    return CallString("getChannelLoginParams");
}
void AndroidUserSDK::ShowAgreementWithLicence() {
    CallVoid("showAgreementWithLicence");
}
void AndroidUserSDK::ShowAgreementWithPrivacy() {
    CallVoid("showAgreementWithPrivacy");
}

} // namespace Kestrel::Framework::SDK
