/*
 * Simulates the Java plug-in: it defines a Java class whose methods are lambdas on this object and
 * answers calls from settable values. Getters return at once, while login, logout and ad calls
 * post JSON messages for the named receiver to the message queue. AnswerAd picks the ad result
 * codes from the configured outcome; with a view attached, a show stops where the viewer takes
 * over, and ViewFinished and ViewClosed send the rest. The lambdas capture this, so the object
 * must outlive any call made into the class.
 */
#include "framework/sdk/simulated/SimulatedSDKPlugin.h"

#include <nlohmann/json.hpp>

namespace Kestrel::Framework::SDK {

namespace {
using Engine::JavaType;
using Engine::JavaValue;
using Args = Engine::SimulatedJavaClass::Args;
// Short names for the signature lists below: {I, S, I}, V is a method that takes int, String, int
// and returns nothing.
constexpr JavaType I = JavaType::Int;
constexpr JavaType S = JavaType::String;
constexpr JavaType Z = JavaType::Boolean;
constexpr JavaType V = JavaType::Void;

// Passes the optional on whole, so a missing answer stays distinct from an empty one.
JavaValue Text(const std::optional<std::string>& value) {
    return JavaValue::String(value);
}
JavaValue None() {
    return {};
}

// The newest instance. Each one remembers its predecessor in m_previous, which forms a stack;
// there is no lock around it.
SimulatedSDKPlugin* g_Current = nullptr;

// One table serves the lookup in both directions. The error text in ApplyOutcomeText lists the
// names by hand and has to follow a change here.
constexpr struct {
    const char* name;
    AnySDKDefine::SdkType type;
} kAdKinds[] = {
    {"rewarded", AnySDKDefine::SdkType::RewardVideo}, {"interstitial", AnySDKDefine::SdkType::Interstitial},
    {"banner", AnySDKDefine::SdkType::Banner},        {"feed", AnySDKDefine::SdkType::Feed},
    {"splash", AnySDKDefine::SdkType::Splash},
};

// Strips spaces and tabs only. The result is a view into the caller's text and must not outlive
// it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}
} // namespace

SimulatedSDKPlugin::SimulatedSDKPlugin(Engine::SimulatedJavaInterop& java, Engine::JavaMessageQueue& messages,
                                       std::string receiver)
    : m_messages(messages), m_receiver(std::move(receiver)), m_previous(g_Current) {
    g_Current = this;
    auto& cls = java.DefineClass(ClassName);
    m_instance = cls.NewInstance();
    using Self = Engine::SimulatedJavaObject;
    // getInstance hands out the one object made above, so calls on it work on this plug-in's
    // state. Lambdas read arguments by position in the declared list, so changing a signature
    // means checking the a[n] indices too.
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
                    // Answers with the same configured outcome as login; the real-name step makes
                    // no difference here.
                    AnswerLogin("onLoginResult", m_login);
                    return None();
                })
        .Method("logout", {}, V,
                [this](Self&, Args) {
                    // Logout has no configurable outcome. The flag is cleared by hand because
                    // AnswerLogin touches it only for onLoginResult.
                    m_loggedIn = false;
                    AnswerLogin("onLogoutResult", LoginOutcome{0, "0", "logout ok"});
                    return None();
                })
        .Method("isLogin", {}, Z, [this](Self&, Args) { return JavaValue::Boolean(m_loggedIn); })
        .Method("getSid", {}, S, [this](Self&, Args) { return Text(m_answers.sid); })
        .Method("saveSid", {S}, V,
                [this](Self&, Args a) {
                    // Overwrites the configured answer, so the next getSid returns the saved text;
                    // saveUid does the same for getUid.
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
                    // Only the ad type counts; the JSON data and the extra parameter are not read.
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
                    // The stack trace and the quit flag (a[3] and a[4]) are not used, so the
                    // program runs on whatever the caller asked for.
                    return None();
                })
        .Method("share", {I, S}, Z, [this](Self&, Args) { return JavaValue::Boolean(m_answers.share); })
        .Method("isSupportPlatform", {I}, Z,
                [this](Self&, Args) { return JavaValue::Boolean(m_answers.supportPlatform); });
}

// Made as A then B, destroying B brings A back as current. Destroy instances in this reverse
// order, since a newer one's m_previous is not updated when an older one goes.
SimulatedSDKPlugin::~SimulatedSDKPlugin() {
    if (g_Current == this)
        g_Current = m_previous;
}

SimulatedSDKPlugin* SimulatedSDKPlugin::Current() {
    return g_Current;
}

// An ad kind without a configured outcome counts as filled.
SimulatedSDKPlugin::AdOutcome SimulatedSDKPlugin::GetAdOutcome(AnySDKDefine::SdkType type) const {
    auto it = m_adOutcomes.find(static_cast<int>(type));
    return it != m_adOutcomes.end() ? it->second : AdOutcome::Filled();
}

// The match is exact and case-sensitive. type is written only on success.
bool SimulatedSDKPlugin::ParseAdKind(std::string_view text, AnySDKDefine::SdkType& type) {
    for (const auto& kind : kAdKinds) {
        if (text == kind.name) {
            type = kind.type;
            return true;
        }
    }
    return false;
}

const char* SimulatedSDKPlugin::AdKindName(AnySDKDefine::SdkType type) {
    for (const auto& kind : kAdKinds) {
        if (kind.type == type)
            return kind.name;
    }
    return "unknown";
}

// outcome is written only on success and error only on failure; error may be null.
bool SimulatedSDKPlugin::ParseAdOutcome(std::string_view text, AdOutcome& outcome, std::string* error) {
    text = Trim(text);
    if (text == "fill") {
        outcome = AdOutcome::Filled();
        return true;
    }
    if (text == "nofill") {
        outcome = AdOutcome::NotFilled();
        return true;
    }
    if (text == "noclose") {
        outcome = AdOutcome::NeverClosed();
        return true;
    }
    // substr clamps its length, so texts shorter than five characters are simply compared whole.
    // The code must be set off from the word: "error 1001" and "error=1001" both give 1001, while
    // "error1001" has its code blanked and "error 10 01" still holds a space, so both end in the
    // message below.
    if (text.substr(0, 5) == "error") {
        std::string_view code = text.substr(5);
        if (!code.empty() && (code.front() == ' ' || code.front() == '=' || code.front() == '\t'))
            code = Trim(code.substr(1));
        else if (!code.empty())
            code = {};
        if (!code.empty() && code.find_first_of(" \t") == std::string_view::npos) {
            outcome = AdOutcome::Failed(std::string(code), "test ad error");
            return true;
        }
        if (error)
            *error = "error takes a code: error CODE";
        return false;
    }
    if (error)
        *error = "outcome is fill, nofill, error CODE or noclose, not \"" + std::string(text) + "\"";
    return false;
}

// Splits at the first =, space or tab: "rewarded=error=7" gives the kind rewarded and the outcome
// text "error=7", hence code 7. A blank before the = becomes the separator itself, so "banner =
// fill" leaves "= fill" and is refused. No outcome is stored unless both halves parse.
bool SimulatedSDKPlugin::ApplyOutcomeText(std::string_view text, std::string* error) {
    text = Trim(text);
    const std::size_t split = text.find_first_of("= \t");
    if (split == std::string_view::npos) {
        if (error)
            *error = "expected KIND=OUTCOME, not \"" + std::string(text) + "\"";
        return false;
    }
    AnySDKDefine::SdkType type;
    if (!ParseAdKind(text.substr(0, split), type)) {
        if (error)
            *error = "ad kind is rewarded, interstitial, banner, feed or splash, not \"" +
                     std::string(text.substr(0, split)) + "\"";
        return false;
    }
    AdOutcome outcome;
    // split + 1 is at most the text's length, so "banner=" yields an empty outcome and an error
    // message, not an exception from substr.
    if (!ParseAdOutcome(text.substr(split + 1), outcome, error))
        return false;
    SetAdOutcome(type, std::move(outcome));
    return true;
}

// Uses find because operator[] would insert an entry and can't be called on a const map; a kind
// never shown counts as not presented.
bool SimulatedSDKPlugin::IsPresented(AnySDKDefine::SdkType type) const {
    auto it = m_presented.find(static_cast<int>(type));
    return it != m_presented.end() && it->second;
}

// Sends the reward only for a rewarded video that is on screen. The presented flag stays set until
// ViewClosed, so call this once per showing and before ViewClosed.
void SimulatedSDKPlugin::ViewFinished(AnySDKDefine::SdkType type) {
    if (type == AnySDKDefine::SdkType::RewardVideo && IsPresented(type))
        SendAd(static_cast<int>(type), AnySDKDefine::SDK_AD_RESULT_REWARD, "0", "");
}

void SimulatedSDKPlugin::ViewClosed(AnySDKDefine::SdkType type) {
    if (!IsPresented(type))
        return;
    // Cleared before sending, so a second close for the same showing sends nothing.
    m_presented[static_cast<int>(type)] = false;
    SendAd(static_cast<int>(type), AnySDKDefine::SDK_AD_RESULT_CLOSE, "0", "");
}

// The constructor doesn't send this, so the owner chooses when the game hears that the SDK is
// ready.
void SimulatedSDKPlugin::SendInitSucceed() {
    m_messages.Post(m_receiver, "onSDKInitSucceed", "");
}

// The flag changes before the message is queued, so isLogin already gives the new state when the
// receiver handles it. Only code 0 counts as logged in, and a failed login also ends an earlier
// one. Logout posts {"code":0,"sdkCode":"0","sdkMsg":"logout ok"}; sdkCode is text here but a
// number in OfficalUserSDK.
void SimulatedSDKPlugin::AnswerLogin(const char* method, const LoginOutcome& outcome) {
    if (std::string_view(method) == "onLoginResult")
        m_loggedIn = outcome.code == 0;
    nlohmann::ordered_json json;
    json["code"] = outcome.code;
    json["sdkCode"] = outcome.sdkCode;
    json["sdkMsg"] = outcome.sdkMsg;
    m_messages.Post(m_receiver, method, json.dump());
}

// Lists the codes of a filled ad in sending order. A rewarded LoadAndShow with a click gives LOAD,
// CACHE, SHOW, CLICK, REWARD, CLOSE; an interstitial one without a click gives LOAD, SHOW, CLOSE;
// a banner Show gives SHOW alone, and its CLOSE comes from a later Hide.
std::vector<int> SimulatedSDKPlugin::FilledCodes(int adType, AdStep step, bool click) {
    const bool rewarded = adType == static_cast<int>(AnySDKDefine::SdkType::RewardVideo);
    const bool closesItself = adType == static_cast<int>(AnySDKDefine::SdkType::Interstitial) ||
                              adType == static_cast<int>(AnySDKDefine::SdkType::Splash);
    const bool stays = adType == static_cast<int>(AnySDKDefine::SdkType::Banner) ||
                       adType == static_cast<int>(AnySDKDefine::SdkType::Feed);
    std::vector<int> codes;
    if (step == AdStep::Hide) {
        // Only banner and feed wait for the caller to take them down; for the other kinds a hide
        // yields no code.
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

// The order of the tests matters. Hide comes before the failure check, so hiding an ad that never
// filled sends no error; failure comes before the view, so a failed ad is never presented.
void SimulatedSDKPlugin::AnswerAd(int adType, AdStep step) {
    const AdOutcome outcome = GetAdOutcome(static_cast<AnySDKDefine::SdkType>(adType));
    if (step == AdStep::Hide) {
        if (IsPresented(static_cast<AnySDKDefine::SdkType>(adType))) {
            // Cleared before Dismiss, so a view that calls ViewClosed from inside it doesn't add a
            // second CLOSE to the one sent below.
            m_presented[adType] = false;
            if (m_view)
                m_view->Dismiss(static_cast<AnySDKDefine::SdkType>(adType));
        }
        // The never-closing outcome is included: an explicit hide of a banner or feed still sends
        // CLOSE, whether or not the ad was presented.
        if (outcome.kind == AdOutcome::Kind::Fill || outcome.kind == AdOutcome::Kind::NoClose) {
            for (int code : FilledCodes(adType, step, false))
                SendAd(adType, code, "0", "");
        }
        return;
    }
    if (outcome.kind == AdOutcome::Kind::NoFill || outcome.kind == AdOutcome::Kind::Error) {
        SendAd(adType, AnySDKDefine::SDK_AD_RESULT_ERROR, outcome.sdkCode, outcome.sdkMsg);
        return;
    }
    // A plain load has nothing to present and takes the path below even with a view. Without a
    // view, the whole run up to REWARD and CLOSE is queued at once.
    if (m_view != nullptr && step != AdStep::Load) {
        PresentAd(adType, step, outcome);
        return;
    }
    for (int code : FilledCodes(adType, step, outcome.click)) {
        // An ad that never closes stops right after it is shown.
        if (outcome.kind == AdOutcome::Kind::NoClose &&
            (code == AnySDKDefine::SDK_AD_RESULT_REWARD || code == AnySDKDefine::SDK_AD_RESULT_CLOSE))
            continue;
        SendAd(adType, code, "0", "");
    }
}

// Needs a non-null m_view, which AnswerAd has checked. For a rewarded LoadAndShow without a click
// it sends LOAD, CACHE and SHOW; REWARD and CLOSE follow from ViewFinished and ViewClosed.
void SimulatedSDKPlugin::PresentAd(int adType, AdStep step, const AdOutcome& outcome) {
    for (int code : FilledCodes(adType, step, outcome.click)) {
        // What follows the show is the viewer's part.
        if (code == AnySDKDefine::SDK_AD_RESULT_REWARD || code == AnySDKDefine::SDK_AD_RESULT_CLOSE)
            continue;
        SendAd(adType, code, "0", "");
    }
    // Set before Present, so a view that finishes or closes the ad inside that call already finds
    // it marked as presented.
    m_presented[adType] = true;
    m_view->Present(static_cast<AnySDKDefine::SdkType>(adType), outcome.kind != AdOutcome::Kind::NoClose);
}

// Ad results are all posted here. Successful steps carry sdkCode "0" and an empty sdkMsg; a failed
// ad carries the texts of its configured outcome.
void SimulatedSDKPlugin::SendAd(int adType, int code, const std::string& sdkCode, const std::string& sdkMsg) {
    nlohmann::ordered_json json;
    json["type"] = adType;
    json["code"] = code;
    json["sdkCode"] = sdkCode;
    json["sdkMsg"] = sdkMsg;
    m_messages.Post(m_receiver, "onAdResult", json.dump());
}

} // namespace Kestrel::Framework::SDK
