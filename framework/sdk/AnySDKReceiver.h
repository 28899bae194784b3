#pragma once
// The persistent scene component that takes the native SDK's messages. The Java plug-in sends
// them to the engine object named MessageObjectName ("AnySDKReceiver"); the engine delivers
// them on the main thread, once per frame, in order (Engine::JavaMessageQueue).
//
// Login, logout and login-state results raise SDK_LOGIN, SDK_LOGOUT and SDK_LOGIN_STATE_CHANGE,
// ad results SDK_AD_RESULT, each with a pooled SDKResultArgs record (its pointer as payload)
// that is cleared and returned right after the raise; SDK start-up raises SDK_INIT_SUCCEED. The
// plug-in's log lines go to the engine log. After every login result, successful or not, the
// user id is handed to analytics, and the very first one sends the registration event.
//
// Field reading: "code", "type" and the login messages' "sdkCode" are 32-bit integers (a JSON
// number or a decimal string as Int32.Parse reads it, surrounding blanks and a sign allowed); a
// login's integer sdk code becomes its decimal text, so "007" arrives as "7". The ad message's
// "sdkCode" and every "sdkMsg" are text as sent (numbers as their decimal text). A missing key
// or null reads as 0 or "". A payload that is not a JSON object, or a value of the wrong type
// or out of range, raises no event: it is logged as an exception entry (FormatException, naming
// the message), the kind exception reporting takes, and the receiver goes on with the next
// message. Payloads are not written to the log, since login
// results may carry session data.
//
// Creation: a second receiver destroys itself (Singleton<T>); the first creates the SDK facade,
// registers for messages, survives scene loads, installs the logging back end and logs
// "GameApp Init".
#include "engine/scene/Singleton.h"
#include "framework/log/IJCsLogger.h"
#include "framework/log/ILogWriteListener.h"
#include "framework/sdk/AnySDKDefine.h"
#include "framework/sdk/ISDKEvent.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Kestrel::Framework::SDK {

class AnySDKReceiver : public Singleton<AnySDKReceiver>,
                       public Interface::ISDKEvent,
                       public Utility::ILogWriteListener {
public:
    static constexpr std::string_view MessageObjectName = "AnySDKReceiver";

    AnySDKReceiver();

    // Lifecycle.
    void Awake() override;
    void OnDestroy() override;

    // The message entry: routes a plug-in message to its handler; never throws.
    void OnMessage(std::string_view method, std::string_view payload);

    // ISDKEvent. These throw std::runtime_error on a malformed payload (OnMessage logs it).
    void onLoginResult(std::string_view jsonStr) override;
    void onLogoutResult(std::string_view jsonStr) override;
    void onLoginStateChange(std::string_view jsonStr) override;
    void onSDKInitSucceed() override;
    void onAdResult(std::string_view jsonStr) override;

    // ILogWriteListener: debug and info lines as information, then errors and warnings.
    void onLogDebug(std::string_view msg) override;
    void onLogInfo(std::string_view msg) override;
    void onLogError(std::string_view msg) override;
    void onLogWarning(std::string_view msg) override;

    // Any thread: queues REPORT_EXCEPTION (ReportExceptionArgs by value) for the bus's next
    // pump. Callers on several threads are serialised, as the bus takes one producer at a time.
    static void ReportException(std::exception_ptr e, std::string message);

    // Settings (tests and start-up). The player's first-login flag lives with the game's save
    // state; by default it is the preference "IsFirstLogin" (1 until cleared).
    struct FirstLoginFlag {
        std::function<bool()> get;
        std::function<void(bool)> set;
    };
    static void SetFirstLoginFlag(FirstLoginFlag flag); // empty members restore the default
    using LoggerFactory = std::function<std::unique_ptr<Utility::IJCsLogger>()>;
    static void SetLoggerFactory(LoggerFactory factory); // null result: no back end installed

    // Field reading (see the header's prose); `key` names the field in errors.
    static int ReadInt(const nlohmann::json& object, std::string_view key);
    static std::string ReadText(const nlohmann::json& object, std::string_view key);
    static nlohmann::json ParseObject(std::string_view jsonStr);

private:
    void RaiseUserResult(int eventType, std::string_view jsonStr);
    static void RaiseResult(int eventType, AnySDKDefine::SdkType type, int code, std::string sdkCode,
                            std::string sdkMsg);
    static void AfterLogin();

    bool m_registered = false;
};

} // namespace Kestrel::Framework::SDK
