/*
 * Lets one object be passed wherever a role interface is wanted, while the accessor pairs let a
 * builder install, replace or clear the object behind each role. The role is looked up again on
 * each forwarded call, so a replacement takes effect from the next one. Ownership is shared: a
 * role object lives on while anyone else keeps a pointer to it. The bundle must not be installed
 * as one of its own roles, because the forwarding would then call itself without end.
 */
#pragma once
// The bundle of the seven SDK roles a builder fills. Each role may be empty; the bundle itself
// implements every role interface by forwarding to its role object, and answers a call to an
// empty role with the neutral result (nothing, -1, false, or no string) instead of failing.
// Errors raised inside a role pass through untouched.
#include "framework/sdk/IAdSDK.h"
#include "framework/sdk/IChannelSDK.h"
#include "framework/sdk/ICrashLogSDK.h"
#include "framework/sdk/ILogSDK.h"
#include "framework/sdk/ISDK.h"
#include "framework/sdk/IShareSDK.h"
#include "framework/sdk/IUserSDK.h"

#include <memory>

namespace Kestrel::Framework::SDK {

// Method signatures should stay distinct across the seven interfaces: if two declared the same
// one, the single override here would answer for both and could no longer tell which role was
// meant.
class SDK : public Interface::ISDK,
            public Interface::IChannelSDK,
            public Interface::IUserSDK,
            public Interface::ILogSDK,
            public Interface::IAdSDK,
            public Interface::ICrashLogSDK,
            public Interface::IShareSDK {
public:
    // Returns true; nothing to set up.
    bool Init() { return true; }

    // The roles (readable and writable; empty is allowed).
    const std::shared_ptr<Interface::ISDK>& SDKSDK() const { return m_SDKSDK; }
    // Passing null empties the role. The previous object is released here and dies if nobody else
    // holds it. The getter of the same name returns a reference into the bundle, so it shows the
    // new role after a set and dangles once the bundle is gone; copy the pointer to keep a role.
    // The other six pairs work the same way.
    void SDKSDK(std::shared_ptr<Interface::ISDK> role) { m_SDKSDK = std::move(role); }
    const std::shared_ptr<Interface::IChannelSDK>& ChannelSDK() const { return m_ChannelSDK; }
    void ChannelSDK(std::shared_ptr<Interface::IChannelSDK> role) { m_ChannelSDK = std::move(role); }
    const std::shared_ptr<Interface::IUserSDK>& UserSDK() const { return m_UserSDK; }
    void UserSDK(std::shared_ptr<Interface::IUserSDK> role) { m_UserSDK = std::move(role); }
    const std::shared_ptr<Interface::ILogSDK>& LogSDK() const { return m_LogSDK; }
    void LogSDK(std::shared_ptr<Interface::ILogSDK> role) { m_LogSDK = std::move(role); }
    const std::shared_ptr<Interface::IAdSDK>& AdSDK() const { return m_AdSDK; }
    void AdSDK(std::shared_ptr<Interface::IAdSDK> role) { m_AdSDK = std::move(role); }
    const std::shared_ptr<Interface::ICrashLogSDK>& CrashLogSDK() const { return m_CrashLogSDK; }
    void CrashLogSDK(std::shared_ptr<Interface::ICrashLogSDK> role) { m_CrashLogSDK = std::move(role); }
    const std::shared_ptr<Interface::IShareSDK>& ShareSDK() const { return m_ShareSDK; }
    void ShareSDK(std::shared_ptr<Interface::IShareSDK> role) { m_ShareSDK = std::move(role); }

    // ISDK.
    void SetLogLevel(int minLevel) override;
    // Reaches only the base role; with StandaloneSDK nothing happens, so the application still has
    // to quit by itself.
    void ExitGame() override;

    // IChannelSDK.
    int GetChannelId() override;
    std::optional<std::string> GetChannelAppId() override;
    std::optional<std::string> GetChannelName() override;
    std::optional<std::string> GetChannelCustomParams() override;

    // IUserSDK.
    void Login() override;
    void LoginWithoutRealnameAuth() override;
    void Logout() override;
    bool IsLogin() override;
    std::optional<std::string> GetSid() override;
    // The view is passed along without a copy, so the text must stay valid until the call returns.
    // Whether a saved id can be read back is up to the role: OfficalUserSDK ignores it and keeps
    // answering "1".
    void SaveSid(std::string_view sid) override;
    std::optional<std::string> GetUid() override;
    void SaveUid(std::string_view uid) override;
    std::optional<std::string> GetChannelLoginParams() override;
    void ShowAgreementWithLicence() override;
    void ShowAgreementWithPrivacy() override;

    // ILogSDK.
    std::optional<std::string> GetSubChannel() override;
    void SetUserUniqueID(std::string_view uuid) override;
    void OnEventRegister(std::string_view method, bool suc) override;
    void OnGameAddiction(std::string_view eventName, std::string_view jsonParams) override;
    void OnEventPurchase(std::string_view productType, std::string_view prodcutName,
                         std::string_view productId, int productNum, std::string_view productChannel,
                         std::string_view productCoinType, int productCoin, bool suc) override;
    void AdButtonClick(std::string_view ad_type, std::string_view ad_position_type,
                       std::string_view ad_position) override;
    void AdShow(std::string_view ad_type, std::string_view ad_position_type,
                std::string_view ad_position) override;
    void AdShowEnd(std::string_view ad_type, std::string_view ad_position_type, std::string_view ad_position,
                   std::string_view result) override;

    // IAdSDK.
    void LoadAd(SdkType adType, std::string_view jsonData, int extraParam) override;
    void HideAd(SdkType adType) override;
    void ShowAd(SdkType adType) override;
    // One request to the ad role, not LoadAd followed by ShowAd from here; the role decides the
    // sequence.
    void LoadAndShowAd(SdkType adType, std::string_view jsonData, int extraParam) override;

    // ICrashLogSDK.
    void ReportException(int type, std::string_view name, std::string_view reason,
                         std::string_view stackTrace, bool quitProgram) override;

    // IShareSDK.
    bool ShareContent(SharePlatormType platform, const Framework::SDK::ShareContent& content) override;
    bool IsSupportPlatform(SharePlatormType platform) override;

private:
    // All seven start out null. Members are destroyed in reverse order of declaration, so the
    // bundle lets go of the share role first and the base role last.
    std::shared_ptr<Interface::ISDK> m_SDKSDK;
    std::shared_ptr<Interface::IChannelSDK> m_ChannelSDK;
    std::shared_ptr<Interface::IUserSDK> m_UserSDK;
    std::shared_ptr<Interface::ILogSDK> m_LogSDK;
    std::shared_ptr<Interface::IAdSDK> m_AdSDK;
    std::shared_ptr<Interface::ICrashLogSDK> m_CrashLogSDK;
    std::shared_ptr<Interface::IShareSDK> m_ShareSDK;
};

} // namespace Kestrel::Framework::SDK
