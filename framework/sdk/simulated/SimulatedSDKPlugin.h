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
// sdk code and message; NoClose shows the ad and then sends nothing more (rewarded: no REWARD,
// no CLOSE; interstitial, splash: no CLOSE). CLICK appears when the outcome asks for a click.
//
// With a view attached (SetView), the ad is really shown: a show sends what comes before the
// viewer's part (LOAD, CACHE, SHOW), hands the ad to the view, and the rest follows the viewer -
// REWARD once a rewarded video has played to its end (ViewFinished), CLOSE when the viewer
// closes it (ViewClosed). hideAd takes the ad off the view; it sends CLOSE for banner and feed
// only, as above.
//
// Outcomes as text, for the command line and scripts: a kind (rewarded, interstitial, banner,
// feed, splash) and an outcome (fill, nofill, error CODE, noclose).
//
// reportException posts the plug-in log line "[SDKPlugin] reportException type=T name=N reason=R",
// which the receiver writes to the engine log, as the phone's plug-in logs what it hands on.
#include "engine/java/JavaMessageQueue.h"
#include "engine/java/simulated/SimulatedJavaInterop.h"
#include "framework/sdk/AnySDKDefine.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrel::Framework::SDK {

class SimulatedSDKPlugin {
public:
    static constexpr std::string_view ClassName = "me.kestrel.sdktool.SDKPlugin";

    struct AdOutcome {
        enum class Kind { Fill, NoFill, Error, NoClose };
        Kind kind = Kind::Fill;
        std::string sdkCode;
        std::string sdkMsg;
        bool click = false;

        static AdOutcome Filled(bool clicked = false) { return {Kind::Fill, "0", "", clicked}; }
        static AdOutcome NotFilled() { return {Kind::NoFill, "99_20001", "no fill", false}; }
        static AdOutcome Failed(std::string code, std::string message) {
            return {Kind::Error, std::move(code), std::move(message), false};
        }
        static AdOutcome NeverClosed() { return {Kind::NoClose, "0", "", false}; }
    };

    // What draws the test ads. Present is called when an ad goes on screen, Dismiss when it is
    // taken off by the game (hideAd) or ends.
    class IAdView {
    public:
        virtual ~IAdView() = default;
        virtual void Present(AnySDKDefine::SdkType type, bool closable) = 0;
        virtual void Dismiss(AnySDKDefine::SdkType type) = 0;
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
    AdOutcome GetAdOutcome(AnySDKDefine::SdkType type) const;
    // "rewarded", "interstitial", "banner", "feed", "splash"; false for anything else.
    static bool ParseAdKind(std::string_view text, AnySDKDefine::SdkType& type);
    static const char* AdKindName(AnySDKDefine::SdkType type);
    // "fill", "nofill", "error CODE" (or "error=CODE"), "noclose"; false (and `error` says why)
    // for anything else.
    static bool ParseAdOutcome(std::string_view text, AdOutcome& outcome, std::string* error = nullptr);
    // "KIND=OUTCOME" or "KIND OUTCOME" (the command line's and the script's form) applied here.
    bool ApplyOutcomeText(std::string_view text, std::string* error = nullptr);

    // The viewer's side (see the header's prose). Null detaches; the view must outlive its use.
    void SetView(IAdView* view) { m_view = view; }
    IAdView* view() const { return m_view; }
    void ViewFinished(AnySDKDefine::SdkType type); // a rewarded video played to its end
    void ViewClosed(AnySDKDefine::SdkType type);   // the viewer closed the ad
    // Which kinds are on the view right now.
    bool IsPresented(AnySDKDefine::SdkType type) const;

    // The plug-in of this process, while one exists (the newest one made).
    static SimulatedSDKPlugin* Current();
    ~SimulatedSDKPlugin();
    SimulatedSDKPlugin(const SimulatedSDKPlugin&) = delete;
    SimulatedSDKPlugin& operator=(const SimulatedSDKPlugin&) = delete;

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
    void PresentAd(int adType, AdStep step, const AdOutcome& outcome);

    Engine::JavaMessageQueue& m_messages;
    std::string m_receiver;
    Engine::JavaObject m_instance; // held here, not by the class table, which would make a cycle
    Answers m_answers;
    LoginOutcome m_login;
    std::map<int, AdOutcome> m_adOutcomes;
    IAdView* m_view = nullptr;
    std::map<int, bool> m_presented;          // kinds on the view
    SimulatedSDKPlugin* m_previous = nullptr; // the plug-in that was Current before this one
    int m_logLevel = -1;
    bool m_exitRequested = false;
    bool m_loggedIn = false;
};

} // namespace Kestrel::Framework::SDK
