#pragma once
// Login, the session and user ids, and the agreements. Login and logout answer later by
// message (AnySDKReceiver), not through these calls. Text results are nullopt for Java null.
#include <optional>
#include <string>
#include <string_view>

namespace Kestrel::Framework::Interface {

class IUserSDK {
public:
    virtual ~IUserSDK() = default;
    virtual void Login() = 0;
    virtual void LoginWithoutRealnameAuth() = 0;
    virtual void Logout() = 0;
    virtual bool IsLogin() = 0;
    virtual std::optional<std::string> GetSid() = 0;
    virtual void SaveSid(std::string_view sid) = 0;
    virtual std::optional<std::string> GetUid() = 0;
    virtual void SaveUid(std::string_view uid) = 0;
    virtual std::optional<std::string> GetChannelLoginParams() = 0;
    virtual void ShowAgreementWithLicence() = 0;
    virtual void ShowAgreementWithPrivacy() = 0;
};

} // namespace Kestrel::Framework::Interface
