/*
 * Gives the game one front for all SDK roles, whether or not an SDK stands behind it. Init picks a
 * builder, lets SDKDirector assemble the roles and takes the finished object into m_sdk; the role
 * calls then forward to it. While m_sdk is null, as after a failed Init, actions do nothing and
 * queries return a neutral value. Most string queries also turn a missing string into an empty
 * one.
 */
#include "framework/sdk/AnySDK.h"

#include "engine/log/Debug.h"
#include "framework/sdk/AndroidSDKBuilder.h"
#include "framework/sdk/SDKDirector.h"
#include "framework/sdk/StandaloneSDKBuilder.h"

#include <exception>

namespace Kestrel::Framework::SDK {

namespace {
// Takes the optional by value so that the string can be moved out instead of copied.
std::string TextOrEmpty(std::optional<std::string> text) {
    return text ? std::move(*text) : std::string();
}
} // namespace

// The static is shared by all AnySDK objects and built on first use, so a factory can be set
// before any of them exists.
AnySDK::BuilderFactory& AnySDK::Factory() {
    static BuilderFactory factory;
    return factory;
}

// Takes effect at the next Init; an SDK that is already built stays in place. Setting an empty
// factory brings back the default builder, because Init tests for one.
void AnySDK::SetBuilderFactory(BuilderFactory factory) {
    Factory() = std::move(factory);
}

// The choice is made at compile time, so a build contains one of the two returns.
std::unique_ptr<Interface::ISDKBuilder> AnySDK::MakeDefaultBuilder() {
#if defined(__ANDROID__)
    return std::make_unique<AndroidSDKBuilder>();
#else
    return std::make_unique<StandaloneSDKBuilder>();
#endif
}

void AnySDK::Init() {
    // Covers choosing the builder as well as building. A failure also drops the SDK of an earlier
    // successful Init, so no old or partly built set of roles stays in use.
    try {
        std::unique_ptr<Interface::ISDKBuilder> builder = Factory() ? Factory()() : MakeDefaultBuilder();
        SDKDirector::Construct(*builder);
        // Has to follow Construct: the Android builder gives its SDK away here and has none left
        // for further build steps.
        m_sdk = builder->GetSDK();
    } catch (const std::exception& e) {
        // The game goes on with neutral answers; the log stream carries the failure to the
        // exception report.
        m_sdk.reset();
        Engine::Debug::LogException(e);
        return;
    }
    // A builder may return no SDK without throwing; there is then nothing to start.
    if (m_sdk) {
        (void)m_sdk->Init();
        // Comes after the SDK's own Init and is not tied to its result, which is ignored.
        SetLogLevel(LogLevel::Debug);
    }
}

// The SDK takes a plain int, so the numeric values of LogLevel are what the platform receives.
void AnySDK::SetLogLevel(LogLevel minLevel) {
    if (m_sdk)
        m_sdk->SetLogLevel(static_cast<int>(minLevel));
}

void AnySDK::ExitGame() {
    if (m_sdk)
        m_sdk->ExitGame();
}

// The same -1 that AndroidChannelSDK gives without a plug-in object, so callers see one value in
// both cases.
int AnySDK::GetChannelId() {
    return m_sdk ? m_sdk->GetChannelId() : -1;
}
// No SDK, no string from the role and a truly empty string all read as "" to the caller.
std::string AnySDK::GetChannelAppId() {
    return m_sdk ? TextOrEmpty(m_sdk->GetChannelAppId()) : std::string();
}
std::string AnySDK::GetChannelName() {
    return m_sdk ? TextOrEmpty(m_sdk->GetChannelName()) : std::string();
}
std::string AnySDK::GetChannelCustomParams() {
    return m_sdk ? TextOrEmpty(m_sdk->GetChannelCustomParams()) : std::string();
}

void AnySDK::Login() {
    if (m_sdk)
        m_sdk->Login();
}

void AnySDK::LoginWithoutRealnameAuth() {
    if (m_sdk)
        m_sdk->LoginWithoutRealnameAuth();
}

void AnySDK::Logout() {
    if (m_sdk)
        m_sdk->Logout();
}

bool AnySDK::IsLogin() {
    return m_sdk ? m_sdk->IsLogin() : false;
}
std::string AnySDK::GetSid() {
    return m_sdk ? TextOrEmpty(m_sdk->GetSid()) : std::string();
}

// Without an SDK the id is dropped, not held back for a later Init.
void AnySDK::SaveSid(std::string_view sid) {
    if (m_sdk)
        m_sdk->SaveSid(sid);
}

std::string AnySDK::GetUid() {
    return m_sdk ? TextOrEmpty(m_sdk->GetUid()) : std::string();
}

void AnySDK::SaveUid(std::string_view uid) {
    if (m_sdk)
        m_sdk->SaveUid(uid);
}

std::string AnySDK::GetChannelLoginParams() {
    return m_sdk ? TextOrEmpty(m_sdk->GetChannelLoginParams()) : std::string();
}

void AnySDK::ShowAgreementWithLicence() {
    if (m_sdk)
        m_sdk->ShowAgreementWithLicence();
}

void AnySDK::ShowAgreementWithPrivacy() {
    if (m_sdk)
        m_sdk->ShowAgreementWithPrivacy();
}

// Nothing tells the caller that a request was dropped; HasAdRole can be asked beforehand.
void AnySDK::LoadAd(SdkType adType, std::string_view jsonData, int extraParam) {
    if (m_sdk)
        m_sdk->LoadAd(adType, jsonData, extraParam);
}

void AnySDK::HideAd(SdkType adType) {
    if (m_sdk)
        m_sdk->HideAd(adType);
}

void AnySDK::ShowAd(SdkType adType) {
    if (m_sdk)
        m_sdk->ShowAd(adType);
}

// True means that an ad role is installed, not that ads will appear: AndroidAdSDK may still lack a
// plug-in object and ignore its calls.
bool AnySDK::HasAdRole() const {
    return m_sdk && m_sdk->AdSDK() != nullptr;
}

void AnySDK::LoadAndShowAd(SdkType adType, std::string_view jsonData, int extraParam) {
    if (m_sdk)
        m_sdk->LoadAndShowAd(adType, jsonData, extraParam);
}

void AnySDK::ReportException(int type, std::string_view name, std::string_view reason,
                             std::string_view stackTrace, bool quitProgram) {
    if (m_sdk)
        m_sdk->ReportException(type, name, reason, stackTrace, quitProgram);
}

// Keeps the optional, unlike the other string queries, so the caller can tell a missing
// sub-channel from an empty one.
std::optional<std::string> AnySDK::GetSubChannel() {
    return m_sdk ? m_sdk->GetSubChannel() : std::nullopt;
}

void AnySDK::SetUserUniqueID(std::string_view uuid) {
    if (m_sdk)
        m_sdk->SetUserUniqueID(uuid);
}

void AnySDK::OnEventRegister(std::string_view method, bool suc) {
    if (m_sdk)
        m_sdk->OnEventRegister(method, suc);
}

void AnySDK::OnGameAddiction(std::string_view eventName, std::string_view jsonParams) {
    if (m_sdk)
        m_sdk->OnGameAddiction(eventName, jsonParams);
}

void AnySDK::OnEventPurchase(std::string_view productType, std::string_view prodcutName,
                             std::string_view productId, int productNum, std::string_view productChannel,
                             std::string_view productCoinType, int productCoin, bool suc) {
    if (m_sdk)
        m_sdk->OnEventPurchase(productType, prodcutName, productId, productNum, productChannel,
                               productCoinType, productCoin, suc);
}

void AnySDK::AdButtonClick(std::string_view ad_type, std::string_view ad_position_type,
                           std::string_view ad_position) {
    if (m_sdk)
        m_sdk->AdButtonClick(ad_type, ad_position_type, ad_position);
}

void AnySDK::AdShow(std::string_view ad_type, std::string_view ad_position_type,
                    std::string_view ad_position) {
    if (m_sdk)
        m_sdk->AdShow(ad_type, ad_position_type, ad_position);
}

void AnySDK::AdShowEnd(std::string_view ad_type, std::string_view ad_position_type,
                       std::string_view ad_position, std::string_view result) {
    if (m_sdk)
        m_sdk->AdShowEnd(ad_type, ad_position_type, ad_position, result);
}

// The content type is qualified because plain ShareContent would name this member function inside
// the class.
bool AnySDK::ShareContent(SharePlatormType platform, const Framework::SDK::ShareContent& content) {
    return m_sdk ? m_sdk->ShareContent(platform, content) : false;
}

// False covers both an unsupported platform and a missing SDK.
bool AnySDK::IsSupportPlatform(SharePlatormType platform) {
    return m_sdk ? m_sdk->IsSupportPlatform(platform) : false;
}

} // namespace Kestrel::Framework::SDK
