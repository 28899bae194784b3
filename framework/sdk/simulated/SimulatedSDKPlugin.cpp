#include "framework/sdk/simulated/SimulatedSDKPlugin.h"

#include <nlohmann/json.hpp>

namespace Kestrel::Framework::SDK {

namespace {
using Engine::JavaType;
using Engine::JavaValue;
using Args = Engine::SimulatedJavaClass::Args;
constexpr JavaType I = JavaType::Int;
constexpr JavaType S = JavaType::String;
constexpr JavaType Z = JavaType::Boolean;
constexpr JavaType V = JavaType::Void;

JavaValue Text(const std::optional<std::string>& value) {
    return JavaValue::String(value);
}
JavaValue None() {
    return {};
}
} // namespace

SimulatedSDKPlugin::SimulatedSDKPlugin(Engine::SimulatedJavaInterop& java, Engine::JavaMessageQueue& messages,
                                       std::string receiver)
    : m_messages(messages), m_receiver(std::move(receiver)) {
    auto& cls = java.DefineClass(ClassName);
    m_instance = cls.NewInstance();
    using Self = Engine::SimulatedJavaObject;
    cls.Static("getInstance", {}, JavaType::Object, [this](Args) { return JavaValue::Object(m_instance); })
        // Base.
        .Method("setLogLevel", {I}, V,
                [this](Self&, Args a) {
                    m_logLevel = a[0].AsInt();
                    return None();
                })
        .Method("exitGame", {}, V,
                [this](Self&, Args) {
                    m_exitRequested = true;
                    return None();
                })
        // Channel.
        .Method("getChannelID", {}, I, [this](Self&, Args) { return JavaValue::Int(m_answers.channelId); })
        .Method("getChannelAppId", {}, S, [this](Self&, Args) { return Text(m_answers.channelAppId); })
        .Method("getChannelName", {}, S, [this](Self&, Args) { return Text(m_answers.channelName); })
        .Method("getChannelCustomParams", {}, S,
                [this](Self&, Args) { return Text(m_answers.channelCustomParams); })
        // User.
        .Method("login", {}, V,
                [this](Self&, Args) {
                    AnswerLogin("onLoginResult", m_login);
                    return None();
                })
        .Method("loginWithoutRealnameAuth", {}, V,
                [this](Self&, Args) {
                    AnswerLogin("onLoginResult", m_login);
                    return None();
                })
        .Method("logout", {}, V,
                [this](Self&, Args) {
                    m_loggedIn = false;
                    AnswerLogin("onLogoutResult", LoginOutcome{0, "0", "logout ok"});
                    return None();
                })
        .Method("isLogin", {}, Z, [this](Self&, Args) { return JavaValue::Boolean(m_loggedIn); })
        .Method("getSid", {}, S, [this](Self&, Args) { return Text(m_answers.sid); })
        .Method("saveSid", {S}, V,
                [this](Self&, Args a) {
                    m_answers.sid = std::string(a[0].AsString());
                    return None();
                })
        .Method("getUid", {}, S, [this](Self&, Args) { return Text(m_answers.uid); })
        .Method("saveUid", {S}, V,
                [this](Self&, Args a) {
                    m_answers.uid = std::string(a[0].AsString());
                    return None();
                })
        .Method("getChannelLoginParams", {}, S, [this](Self&, Args) { return Text(m_answers.loginParams); })
        .Method("showAgreementWithLicence", {}, V, [](Self&, Args) { return None(); })
        .Method("showAgreementWithPrivacy", {}, V, [](Self&, Args) { return None(); })
        // Analytics: recorded by the interop, nothing to answer.
        .Method("getSubChannel", {}, S, [this](Self&, Args) { return Text(m_answers.subChannel); })
        .Method("setUserUniqueID", {S}, V, [](Self&, Args) { return None(); })
        .Method("onEventRegister", {S, Z}, V, [](Self&, Args) { return None(); })
        .Method("onGameAddiction", {S, S}, V, [](Self&, Args) { return None(); })
        .Method("onEventPurchase", {S, S, S, I, S, S, I, Z}, V, [](Self&, Args) { return None(); })
        .Method("adButtonClick", {S, S, S}, V, [](Self&, Args) { return None(); })
        .Method("adShow", {S, S, S}, V, [](Self&, Args) { return None(); })
        .Method("adShowEnd", {S, S, S, S}, V, [](Self&, Args) { return None(); })
        // Ads.
        .Method("loadAd", {I, S, I}, V,
                [this](Self&, Args a) {
                    AnswerAd(a[0].AsInt(), AdStep::Load);
                    return None();
                })
        .Method("showAd", {I}, V,
                [this](Self&, Args a) {
                    AnswerAd(a[0].AsInt(), AdStep::Show);
                    return None();
                })
        .Method("loadAndShowAd", {I, S, I}, V,
                [this](Self&, Args a) {
                    AnswerAd(a[0].AsInt(), AdStep::LoadAndShow);
                    return None();
                })
        .Method("hideAd", {I}, V,
                [this](Self&, Args a) {
                    AnswerAd(a[0].AsInt(), AdStep::Hide);
                    return None();
                })
        // Crash reports and sharing.
        .Method("reportException", {I, S, S, S, Z}, V,
                [this](Self&, Args a) {
                    // The crash service would take it from here; the stand-in says so in the log.
                    m_messages.Post(m_receiver, "onLogInfo",
                                    "[SDKPlugin] reportException type=" + std::to_string(a[0].AsInt()) +
                                        " name=" + std::string(a[1].AsString()) +
                                        " reason=" + std::string(a[2].AsString()));
                    return None();
                })
        .Method("share", {I, S}, Z, [this](Self&, Args) { return JavaValue::Boolean(m_answers.share); })
        .Method("isSupportPlatform", {I}, Z,
                [this](Self&, Args) { return JavaValue::Boolean(m_answers.supportPlatform); });
}

void SimulatedSDKPlugin::SendInitSucceed() {
    m_messages.Post(m_receiver, "onSDKInitSucceed", "");
}

void SimulatedSDKPlugin::AnswerLogin(const char* method, const LoginOutcome& outcome) {
    if (std::string_view(method) == "onLoginResult")
        m_loggedIn = outcome.code == 0;
    nlohmann::ordered_json json;
    json["code"] = outcome.code;
    json["sdkCode"] = outcome.sdkCode;
    json["sdkMsg"] = outcome.sdkMsg;
    m_messages.Post(m_receiver, method, json.dump());
}

std::vector<int> SimulatedSDKPlugin::FilledCodes(int adType, AdStep step, bool click) {
    const bool rewarded = adType == static_cast<int>(AnySDKDefine::SdkType::RewardVideo);
    const bool closesItself = adType == static_cast<int>(AnySDKDefine::SdkType::Interstitial) ||
                              adType == static_cast<int>(AnySDKDefine::SdkType::Splash);
    const bool stays = adType == static_cast<int>(AnySDKDefine::SdkType::Banner) ||
                       adType == static_cast<int>(AnySDKDefine::SdkType::Feed);
    std::vector<int> codes;
    if (step == AdStep::Hide) {
        if (stays)
            codes.push_back(AnySDKDefine::SDK_AD_RESULT_CLOSE);
        return codes;
    }
    if (step == AdStep::Load || step == AdStep::LoadAndShow) {
        codes.push_back(AnySDKDefine::SDK_AD_RESULT_LOAD);
        if (rewarded)
            codes.push_back(AnySDKDefine::SDK_AD_RESULT_CACHE);
    }
    if (step == AdStep::Show || step == AdStep::LoadAndShow) {
        codes.push_back(AnySDKDefine::SDK_AD_RESULT_SHOW);
        if (click)
            codes.push_back(AnySDKDefine::SDK_AD_RESULT_CLICK);
        if (rewarded) {
            codes.push_back(AnySDKDefine::SDK_AD_RESULT_REWARD);
            codes.push_back(AnySDKDefine::SDK_AD_RESULT_CLOSE);
        } else if (closesItself) {
            codes.push_back(AnySDKDefine::SDK_AD_RESULT_CLOSE);
        }
    }
    return codes;
}

void SimulatedSDKPlugin::AnswerAd(int adType, AdStep step) {
    auto it = m_adOutcomes.find(adType);
    const AdOutcome outcome = it != m_adOutcomes.end() ? it->second : AdOutcome::Filled();
    if (outcome.kind != AdOutcome::Kind::Fill) {
        if (step != AdStep::Hide)
            SendAd(adType, AnySDKDefine::SDK_AD_RESULT_ERROR, outcome.sdkCode, outcome.sdkMsg);
        return;
    }
    for (int code : FilledCodes(adType, step, outcome.click))
        SendAd(adType, code, "0", "");
}

void SimulatedSDKPlugin::SendAd(int adType, int code, const std::string& sdkCode, const std::string& sdkMsg) {
    nlohmann::ordered_json json;
    json["type"] = adType;
    json["code"] = code;
    json["sdkCode"] = sdkCode;
    json["sdkMsg"] = sdkMsg;
    m_messages.Post(m_receiver, "onAdResult", json.dump());
}

} // namespace Kestrel::Framework::SDK
