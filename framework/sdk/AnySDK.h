#pragma once
// The one facade over the native SDK: everything the game asks of it (login and user identity,
// channel identity, analytics, ads, crash reports, sharing, log level, quitting) goes through
// here, to the role bundle a builder made when the facade was created.
//
// Which builder: AndroidSDKBuilder in the phone build, StandaloneSDKBuilder otherwise, unless a
// builder factory was set before the facade's creation (tests and desktop runs with the
// simulated plug-in do). A missing bundle or role never fails a call: void operations do
// nothing, GetChannelId gives -1, IsLogin and the share operations false, the channel and user
// texts "" (also when the role gave no string), and GetSubChannel no string at all. Arguments
// pass through unchanged; errors raised inside a role reach the caller. If building the roles
// fails, the error is logged and the facade stays with no bundle, so every call is neutral.
//
// Results the native side delivers later (login, ads) come back as messages (AnySDKReceiver).
// Main thread only.
#include "framework/sdk/AnySDKDefine.h"
#include "framework/sdk/ISDKBuilder.h"
#include "framework/sdk/SDK.h"
#include "framework/util/TSingleton.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Kestrel::Framework::SDK {

class AnySDK : public Utility::TSingleton<AnySDK> {
public:
    using BuilderFactory = std::function<std::unique_ptr<Interface::ISDKBuilder>()>;
    using SdkType = AnySDKDefine::SdkType;
    using LogLevel = AnySDKDefine::LogLevel;
    using SharePlatormType = AnySDKDefine::SharePlatormType;

    // Creation: builds the bundle with the builder of this build (or the factory's), then sets
    // the native log level to Debug.
    void Init() override;
    // The builder of the next facade created; empty restores the build's own builder.
    static void SetBuilderFactory(BuilderFactory factory);
    static std::unique_ptr<Interface::ISDKBuilder> MakeDefaultBuilder();

    // The bundle; null when building failed or nothing was built.
    SDK* sdk() const { return m_sdk.get(); }

    // Base.
    void SetLogLevel(LogLevel minLevel);
    void ExitGame();

    // Channel.
    int GetChannelId();
    std::string GetChannelAppId();
    std::string GetChannelName();
    std::string GetChannelCustomParams();

    // User.
    void Login();
    void LoginWithoutRealnameAuth();
    void Logout();
    bool IsLogin();
    std::string GetSid();
    void SaveSid(std::string_view sid);
    std::string GetUid();
    void SaveUid(std::string_view uid);
    std::string GetChannelLoginParams();
    void ShowAgreementWithLicence();
    void ShowAgreementWithPrivacy();

    // Ads. HasAdRole: whether the build has an ad SDK at all (the stand-alone build has none, so
    // nothing would ever answer a request).
    bool HasAdRole() const;
    void LoadAd(SdkType adType, std::string_view jsonData, int extraParam);
    void HideAd(SdkType adType);
    void ShowAd(SdkType adType);
    void LoadAndShowAd(SdkType adType, std::string_view jsonData, int extraParam);

    // Crash reports.
    void ReportException(int type, std::string_view name, std::string_view reason,
                         std::string_view stackTrace, bool quitProgram);

    // Analytics.
    std::optional<std::string> GetSubChannel(); // no string when missing, not ""
    void SetUserUniqueID(std::string_view uuid);
    void OnEventRegister(std::string_view method, bool suc);
    void OnGameAddiction(std::string_view eventName, std::string_view jsonParams);
    void OnEventPurchase(std::string_view productType, std::string_view prodcutName,
                         std::string_view productId, int productNum, std::string_view productChannel,
                         std::string_view productCoinType, int productCoin, bool suc);
    void AdButtonClick(std::string_view ad_type, std::string_view ad_position_type,
                       std::string_view ad_position);
    void AdShow(std::string_view ad_type, std::string_view ad_position_type, std::string_view ad_position);
    void AdShowEnd(std::string_view ad_type, std::string_view ad_position_type, std::string_view ad_position,
                   std::string_view result);

    // Sharing.
    bool ShareContent(SharePlatormType platform, const Framework::SDK::ShareContent& content);
    bool IsSupportPlatform(SharePlatormType platform);

private:
    friend class Utility::TSingleton<AnySDK>;
    AnySDK() = default;

    static BuilderFactory& Factory();

    std::unique_ptr<SDK> m_sdk;
};

} // namespace Kestrel::Framework::SDK
