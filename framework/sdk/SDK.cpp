/*
 * Routes each facade call to the one role that serves it, with a null check on every call because
 * a role can be emptied or replaced through the setters at any time. Void calls to an empty role
 * vanish silently, so a caller can't tell them from delivered ones. Arguments and results pass
 * through unchanged; nothing is cached or locked here.
 */
#include "framework/sdk/SDK.h"

namespace Kestrel::Framework::SDK {

void SDK::SetLogLevel(int minLevel) {
    if (m_SDKSDK)
        m_SDKSDK->SetLogLevel(minLevel);
}

void SDK::ExitGame() {
    if (m_SDKSDK)
        m_SDKSDK->ExitGame();
}

// -1 means no channel role is installed; the standalone role answers 31, so the two can be told
// apart.
int SDK::GetChannelId() {
    return m_ChannelSDK ? m_ChannelSDK->GetChannelId() : -1;
}

// Nullopt means either no role or a role that had no text, while the standalone role gives an
// empty string; test for both where it matters.
std::optional<std::string> SDK::GetChannelAppId() {
    return m_ChannelSDK ? m_ChannelSDK->GetChannelAppId() : std::nullopt;
}

std::optional<std::string> SDK::GetChannelName() {
    return m_ChannelSDK ? m_ChannelSDK->GetChannelName() : std::nullopt;
}

std::optional<std::string> SDK::GetChannelCustomParams() {
    return m_ChannelSDK ? m_ChannelSDK->GetChannelCustomParams() : std::nullopt;
}

// With OfficalUserSDK the login result reaches the receiver before this returns. With no user role
// nothing is sent from here, so a caller must not wait for an answer.
void SDK::Login() {
    if (m_UserSDK)
        m_UserSDK->Login();
}

void SDK::LoginWithoutRealnameAuth() {
    if (m_UserSDK)
        m_UserSDK->LoginWithoutRealnameAuth();
}

void SDK::Logout() {
    if (m_UserSDK)
        m_UserSDK->Logout();
}

bool SDK::IsLogin() {
    return m_UserSDK ? m_UserSDK->IsLogin() : false;
}

std::optional<std::string> SDK::GetSid() {
    return m_UserSDK ? m_UserSDK->GetSid() : std::nullopt;
}

void SDK::SaveSid(std::string_view sid) {
    if (m_UserSDK)
        m_UserSDK->SaveSid(sid);
}

std::optional<std::string> SDK::GetUid() {
    return m_UserSDK ? m_UserSDK->GetUid() : std::nullopt;
}

void SDK::SaveUid(std::string_view uid) {
    if (m_UserSDK)
        m_UserSDK->SaveUid(uid);
}

std::optional<std::string> SDK::GetChannelLoginParams() {
    return m_UserSDK ? m_UserSDK->GetChannelLoginParams() : std::nullopt;
}

void SDK::ShowAgreementWithLicence() {
    if (m_UserSDK)
        m_UserSDK->ShowAgreementWithLicence();
}

void SDK::ShowAgreementWithPrivacy() {
    if (m_UserSDK)
        m_UserSDK->ShowAgreementWithPrivacy();
}

// Served by the log role, not the channel role, so a standalone bundle has a channel name but
// answers nullopt here.
std::optional<std::string> SDK::GetSubChannel() {
    return m_LogSDK ? m_LogSDK->GetSubChannel() : std::nullopt;
}

void SDK::SetUserUniqueID(std::string_view uuid) {
    if (m_LogSDK)
        m_LogSDK->SetUserUniqueID(uuid);
}

void SDK::OnEventRegister(std::string_view method, bool suc) {
    if (m_LogSDK)
        m_LogSDK->OnEventRegister(method, suc);
}

void SDK::OnGameAddiction(std::string_view eventName, std::string_view jsonParams) {
    if (m_LogSDK)
        m_LogSDK->OnGameAddiction(eventName, jsonParams);
}

// Five of the eight arguments are string views, so two swapped ones still compile; keep the order
// equal to the one ILogSDK declares.
void SDK::OnEventPurchase(std::string_view productType, std::string_view prodcutName,
                          std::string_view productId, int productNum, std::string_view productChannel,
                          std::string_view productCoinType, int productCoin, bool suc) {
    if (m_LogSDK)
        m_LogSDK->OnEventPurchase(productType, prodcutName, productId, productNum, productChannel,
                                  productCoinType, productCoin, suc);
}

void SDK::AdButtonClick(std::string_view ad_type, std::string_view ad_position_type,
                        std::string_view ad_position) {
    if (m_LogSDK)
        m_LogSDK->AdButtonClick(ad_type, ad_position_type, ad_position);
}

void SDK::AdShow(std::string_view ad_type, std::string_view ad_position_type, std::string_view ad_position) {
    if (m_LogSDK)
        m_LogSDK->AdShow(ad_type, ad_position_type, ad_position);
}

void SDK::AdShowEnd(std::string_view ad_type, std::string_view ad_position_type, std::string_view ad_position,
                    std::string_view result) {
    if (m_LogSDK)
        m_LogSDK->AdShowEnd(ad_type, ad_position_type, ad_position, result);
}

void SDK::LoadAd(SdkType adType, std::string_view jsonData, int extraParam) {
    if (m_AdSDK)
        m_AdSDK->LoadAd(adType, jsonData, extraParam);
}

void SDK::HideAd(SdkType adType) {
    if (m_AdSDK)
        m_AdSDK->HideAd(adType);
}

void SDK::ShowAd(SdkType adType) {
    if (m_AdSDK)
        m_AdSDK->ShowAd(adType);
}

void SDK::LoadAndShowAd(SdkType adType, std::string_view jsonData, int extraParam) {
    if (m_AdSDK)
        m_AdSDK->LoadAndShowAd(adType, jsonData, extraParam);
}

// quitProgram is handed on and not acted on here: with no crash-log role the report is dropped and
// the program runs on.
void SDK::ReportException(int type, std::string_view name, std::string_view reason,
                          std::string_view stackTrace, bool quitProgram) {
    if (m_CrashLogSDK)
        m_CrashLogSDK->ReportException(type, name, reason, stackTrace, quitProgram);
}

// The type needs its Framework::SDK prefix because inside this class plain ShareContent finds the
// method, and SDK finds the class itself.
bool SDK::ShareContent(SharePlatormType platform, const Framework::SDK::ShareContent& content) {
    return m_ShareSDK ? m_ShareSDK->ShareContent(platform, content) : false;
}

bool SDK::IsSupportPlatform(SharePlatormType platform) {
    return m_ShareSDK ? m_ShareSDK->IsSupportPlatform(platform) : false;
}

} // namespace Kestrel::Framework::SDK
