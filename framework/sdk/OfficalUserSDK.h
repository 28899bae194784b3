#pragma once
// The user role of a build without the Java plug-in. Login (with or without the real-name
// step) succeeds at once: {"code": 0, "sdkCode": 0, "sdkMsg": "offical Login Success"} goes to
// the callback receiver's onLoginResult on the caller's stack, so the login event is raised
// before Login returns; Logout does the same with "offical Logout Success" and
// onLogoutResult. Without a live receiver the result is logged as lost. Session and user ids
// are "1"; saving them, the agreements and the login parameters are empty operations.
//
// IsLogin answers from this role's own state (logged in after Login, out after Logout); it must
// not ask the facade, which would lead straight back here.
#include "framework/sdk/IUserSDK.h"

#include <string>

namespace Kestrel::Framework::SDK {

class OfficalUserSDK : public Interface::IUserSDK {
public:
    void Login() override;
    void LoginWithoutRealnameAuth() override;
    void Logout() override;
    bool IsLogin() override { return m_loggedIn; }
    std::optional<std::string> GetSid() override { return std::string("1"); }
    void SaveSid(std::string_view sid) override { (void)sid; }
    std::optional<std::string> GetUid() override { return std::string("1"); }
    void SaveUid(std::string_view uid) override { (void)uid; }
    std::optional<std::string> GetChannelLoginParams() override { return std::string(); }
    void ShowAgreementWithLicence() override {}
    void ShowAgreementWithPrivacy() override {}

    // The result texts handed to the receiver.
    static std::string LoginResultJson();
    static std::string LogoutResultJson();

private:
    bool m_loggedIn = false;
};

} // namespace Kestrel::Framework::SDK
