#pragma once
// The SDK plug-in "me.kestrel.sdktool.SDKPlugin" played in-process: its whole method table
// defined on a SimulatedJavaInterop, so that the phone build's SDK roles run unchanged on the
// desktop and in tests. Calls answer at once; login and ad progress is posted as messages to
// the SDK receiver (JavaMessageQueue), delivered by the next pump like the real plug-in's.
//
// Ad progress per call, in order (codes of AnySDKDefine), when the kind's outcome is Fill:
//   loadAd         rewarded: LOAD, CACHE; other kinds: LOAD
//   showAd         rewarded: SHOW, [CLICK], REWARD, CLOSE; interstitial, splash: SHOW, [CLICK], CLOSE;
//                  banner, feed: SHOW, [CLICK]
//   loadAndShowAd  LOAD (and CACHE for rewarded), then what showAd sends
//   hideAd         banner, feed: CLOSE; other kinds: nothing
// NoFill sends one ERROR with sdk code "99_20001" ("no fill"); Error one ERROR with the given
// sdk code and message. CLICK appears when the outcome asks for a click.
//
// reportException posts the plug-in log line "[SDKPlugin] reportException type=T name=N reason=R",
// which the receiver writes to the engine log, as the phone's plug-in logs what it hands on.
#include "engine/java/JavaMessageQueue.h"
#include "engine/java/simulated/SimulatedJavaInterop.h"
#include "framework/sdk/AnySDKDefine.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Kestrel::Framework::SDK {

class SimulatedSDKPlugin {
public:
    static constexpr std::string_view ClassName = "me.kestrel.sdktool.SDKPlugin";

    struct AdOutcome {
        enum class Kind { Fill, NoFill, Error };
        Kind kind = Kind::Fill;
        std::string sdkCode;
        std::string sdkMsg;
        bool click = false;

        static AdOutcome Filled(bool clicked = false) { return {Kind::Fill, "0", "", clicked}; }
        static AdOutcome NotFilled() { return {Kind::NoFill, "99_20001", "no fill", false}; }
        static AdOutcome Failed(std::string code, std::string message) {
            return {Kind::Error, std::move(code), std::move(message), false};
        }
    };
    struct LoginOutcome {
        int code = 0;
        std::string sdkCode = "0";
        std::string sdkMsg = "login ok";
    };
    // What the synchronous methods answer; null strings allowed.
    struct Answers {
        int channelId = 7;
        std::optional<std::string> channelAppId = "app-7";
        std::optional<std::string> channelName = "Simulated";
        std::optional<std::string> channelCustomParams = "{}";
        std::optional<std::string> sid = "sid-1";
        std::optional<std::string> uid = "uid-1";
        std::optional<std::string> loginParams = "{}";
        std::optional<std::string> subChannel = "sub-1";
        bool share = true;
        bool supportPlatform = true;
    };

    // Defines the class on `java`; messages go to the object `receiver` of `messages`. The class's
    // methods refer to this object, which must outlive every call on them.
    SimulatedSDKPlugin(Engine::SimulatedJavaInterop& java, Engine::JavaMessageQueue& messages,
                       std::string receiver = "AnySDKReceiver");

    // Configuration.
    Answers& answers() { return m_answers; }
    void SetAdOutcome(AnySDKDefine::SdkType type, AdOutcome outcome) {
        m_adOutcomes[static_cast<int>(type)] = outcome;
    }
    void SetLoginOutcome(LoginOutcome outcome) { m_login = std::move(outcome); }
    // Posts onSDKInitSucceed, as the plug-in does once its SDK is up.
    void SendInitSucceed();

    // What the game asked for.
    int logLevel() const { return m_logLevel; }
    bool exitRequested() const { return m_exitRequested; }
    bool loggedIn() const { return m_loggedIn; }

    // The ad codes of one call for one kind with a filled outcome (see the header's table).
    enum class AdStep { Load, Show, LoadAndShow, Hide };
    static std::vector<int> FilledCodes(int adType, AdStep step, bool click);

private:
    void AnswerLogin(const char* method, const LoginOutcome& outcome);
    void AnswerAd(int adType, AdStep step);
    void SendAd(int adType, int code, const std::string& sdkCode, const std::string& sdkMsg);

    Engine::JavaMessageQueue& m_messages;
    std::string m_receiver;
    Engine::JavaObject m_instance; // held here, not by the class table, which would make a cycle
    Answers m_answers;
    LoginOutcome m_login;
    std::map<int, AdOutcome> m_adOutcomes;
    int m_logLevel = -1;
    bool m_exitRequested = false;
    bool m_loggedIn = false;
};

} // namespace Kestrel::Framework::SDK
