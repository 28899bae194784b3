#pragma once
// The user role of the phone build: "login", "loginWithoutRealnameAuth" and "logout" (their
// results arrive later as messages), "isLogin" (boolean), the session and user ids ("getSid",
// "saveSid", "getUid", "saveUid"), "getChannelLoginParams" and the two agreement screens.
// Each call is one instance call on the SDK plug-in object (AndroidHelper::GetSDKPlugin, copied at
// construction) through the engine's Java interop; Java's results come back unchanged and its
// errors reach the caller.
// Without a plug-in object calls do nothing and results are neutral (false, no string).
#include "engine/java/JavaObject.h"
#include "framework/sdk/IUserSDK.h"

namespace Kestrel::Framework::SDK {

class AndroidUserSDK : public Interface::IUserSDK {
public:
    AndroidUserSDK();
    void Login() override;
    void LoginWithoutRealnameAuth() override;
    void Logout() override;
    bool IsLogin() override;
    std::optional<std::string> GetSid() override;
    void SaveSid(std::string_view sid) override;
    std::optional<std::string> GetUid() override;
    void SaveUid(std::string_view uid) override;
    std::optional<std::string> GetChannelLoginParams() override;
    void ShowAgreementWithLicence() override;
    void ShowAgreementWithPrivacy() override;

    Engine::JavaObject plugin;

private:
    void CallVoid(const char* method);
    std::optional<std::string> CallString(const char* method);
};

} // namespace Kestrel::Framework::SDK
