/*
 * Turns the plug-in's named text messages into engine log lines and UI events, and runs the
 * follow-up work of a login. OnMessage picks a handler by name; result handlers parse the payload
 * with ParseObject, read its fields with ReadInt and ReadText, and only then raise the event, so a
 * bad field stops the message before a listener sees it. Parsing errors travel as exceptions back
 * up to OnMessage. Awake must run before messages can arrive, and OnDestroy undoes its
 * registration.
 */
#include "framework/sdk/AnySDKReceiver.h"

#include "engine/java/JavaInterop.h"
#include "engine/log/Debug.h"
#include "engine/log/Exception.h"
#include "engine/log/LogExcerpt.h"
#include "framework/device/PrefsDataManager.h"
#include "framework/event/UIEventDefine.h"
#include "framework/event/UIEventManager.h"
#include "framework/log/JCsLogger.h"
#include "framework/log/KSLog.h"
#include "framework/sdk/AnySDK.h"
#include "framework/sdk/ReportExceptionArgs.h"
#include "framework/util/TEventArgs.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <mutex>
#include <stdexcept>

namespace Kestrel::Framework::SDK {

using Event::UIEventDefine;
using Event::UIEventManager;
using Utility::KSLog;
using ResultPool = Utility::TEventArgs<AnySDKDefine::SDKResultArgs>;

namespace {
// Preference key used when no getter or setter replaces the stored flag.
constexpr std::string_view FirstLoginKey = "IsFirstLogin";

// Held as a function-local static, so it exists from the first use on, even when a setter runs
// during another object's static initialisation.
AnySDKReceiver::FirstLoginFlag& FirstLogin() {
    static AnySDKReceiver::FirstLoginFlag flag;
    return flag;
}

AnySDKReceiver::LoggerFactory& Loggers() {
    static AnySDKReceiver::LoggerFactory factory;
    return factory;
}

// A preference never written reads as the default 1 and so counts as a first login; a stored value
// other than 1 does not.
bool IsFirstLogin() {
    if (FirstLogin().get)
        return FirstLogin().get();
    return Device::PrefsDataManager::ReadInt(FirstLoginKey, 1) == 1;
}

// Getter and setter are tested separately: with only a getter installed, this still writes the
// preference while IsFirstLogin goes on asking the getter.
void SetFirstLogin(bool value) {
    if (FirstLogin().set)
        FirstLogin().set(value);
    else
        Device::PrefsDataManager::WriteData(FirstLoginKey, value ? 1 : 0);
}

// Quotes the key for error texts, which name the field but leave out its value.
std::string Field(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// Int32.Parse's reading: blanks around, one optional sign, decimal digits only.
int ParseIntText(std::string_view text, std::string_view key) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A digit must follow the one sign taken above. Without this check from_chars would accept a
    // minus of its own, and "+-5" would pass as -5.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        throw std::invalid_argument(Field(key) + ": not an integer text");
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Tested before the range: on overflow from_chars still moves past all the digits, so
    // "99999999999999999999" reaches the range error below, while "12a" stops at the letter and is
    // refused here.
    if (end != text.data() + text.size())
        throw std::invalid_argument(Field(key) + ": not an integer text");
    if (negative)
        value = -value;
    // The value is parsed as long long, so the sign can be applied before the 32-bit limits are
    // tested: "-2147483648" fits although 2147483648 alone would not. When the digits overflow
    // even long long, value stays 0, so the error code has to be tested too.
    if (error == std::errc::result_out_of_range || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        throw std::out_of_range(Field(key) + ": out of the 32-bit range");
    return static_cast<int>(value);
}
} // namespace

// Set at construction so that the flag is already in place when Awake runs.
AnySDKReceiver::AnySDKReceiver() {
    _IsPersistent = true;
}

void AnySDKReceiver::SetFirstLoginFlag(FirstLoginFlag flag) {
    FirstLogin() = std::move(flag);
}
void AnySDKReceiver::SetLoggerFactory(LoggerFactory factory) {
    Loggers() = std::move(factory);
}

// The facade is created first, because handlers reached through the registration use it. The
// logging back end is installed before the first KSLog line, so that line goes to it; when a
// factory returns null, KSLog is left as it was.
void AnySDKReceiver::Awake() {
    AnySDK::Instance();
    Engine::JavaInterop::Messages().Register(
        std::string(MessageObjectName),
        [this](std::string_view method, std::string_view payload) { OnMessage(method, payload); });
    m_registered = true;
    std::unique_ptr<Utility::IJCsLogger> logger =
        Loggers() ? Loggers()() : std::make_unique<Utility::JCsLogger>();
    if (logger)
        KSLog::Init(std::move(logger));
    KSLog::Info("GameApp Init");
}

// The registered callback holds this pointer, so it has to go before the object does. The flag
// keeps a receiver that never registered from removing the handler another one holds under the
// same name.
void AnySDKReceiver::OnDestroy() {
    if (m_registered) {
        Engine::JavaInterop::Messages().Unregister(MessageObjectName);
        m_registered = false;
    }
}

// Names are matched exactly, including case. A new plug-in message needs a branch here as well as
// a handler, or it ends as an error line.
void AnySDKReceiver::OnMessage(std::string_view method, std::string_view payload) {
    try {
        if (method == "onLoginResult")
            onLoginResult(payload);
        else if (method == "onLogoutResult")
            onLogoutResult(payload);
        else if (method == "onLoginStateChange")
            onLoginStateChange(payload);
        else if (method == "onSDKInitSucceed")
            onSDKInitSucceed();
        else if (method == "onAdResult")
            onAdResult(payload);
        else if (method == "onLogDebug")
            onLogDebug(payload);
        else if (method == "onLogInfo")
            onLogInfo(payload);
        else if (method == "onLogError")
            onLogError(payload);
        else if (method == "onLogWarning")
            onLogWarning(payload);
        else
            Engine::Debug::LogError("AnySDKReceiver: no message method '" + Engine::Excerpt(method) + "'");
    } catch (const std::exception& e) {
        // An exception entry, not an error line: exception reporting takes only those, and a
        // payload the plug-in should never send is a fault its makers must hear of.
        Engine::Debug::LogException(
            Engine::FormatException("AnySDKReceiver." + std::string(method) + " failed: " + e.what()));
    }
}

nlohmann::json AnySDKReceiver::ParseObject(std::string_view jsonStr) {
    // With exceptions turned off, bad or empty text gives a discarded value, so the error raised
    // here can state the size alone instead of a parser message that may quote the payload.
    nlohmann::json object = nlohmann::json::parse(jsonStr, nullptr, false);
    if (object.is_discarded())
        throw std::runtime_error("payload is not JSON (" + std::to_string(jsonStr.size()) + " bytes)");
    if (!object.is_object())
        throw std::runtime_error("payload is not a JSON object");
    return object;
}

int AnySDKReceiver::ReadInt(const nlohmann::json& object, std::string_view key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return 0;
    const nlohmann::json& value = *it;
    if (value.is_number_integer() || value.is_number_unsigned()) {
        // Checked before the cast to long long, where an unsigned value above that type's maximum
        // would turn negative and be judged as another number.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<int>::max())
            throw std::out_of_range(Field(key) + ": out of the 32-bit range");
        const auto number = value.is_number_unsigned() ? static_cast<long long>(value.get<std::uint64_t>())
                                                       : value.get<long long>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            throw std::out_of_range(Field(key) + ": out of the 32-bit range");
        return static_cast<int>(number);
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // Whole floats are accepted, so 3.0 reads as 3 while 3.5 is refused. The range test below
        // must come before the cast, since casting a double outside int's range is undefined.
        if (!std::isfinite(number) || std::trunc(number) != number)
            throw std::invalid_argument(Field(key) + ": not a whole number");
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            throw std::out_of_range(Field(key) + ": out of the 32-bit range");
        return static_cast<int>(number);
    }
    if (value.is_string())
        return ParseIntText(value.get_ref<const std::string&>(), key);
    throw std::invalid_argument(Field(key) + ": not a number (" + value.type_name() + ")");
}

std::string AnySDKReceiver::ReadText(const nlohmann::json& object, std::string_view key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return {};
    const nlohmann::json& value = *it;
    if (value.is_string())
        return value.get<std::string>();
    // dump gives the JSON spelling, so 12 becomes "12" and true becomes "true". Objects and arrays
    // are refused below.
    if (value.is_number() || value.is_boolean())
        return value.dump();
    throw std::invalid_argument(Field(key) + ": not a text (" + value.type_name() + ")");
}

void AnySDKReceiver::RaiseResult(int eventType, AnySDKDefine::SdkType type, int code, std::string sdkCode,
                                 std::string sdkMsg) {
    // Taken from the pool; each field is assigned here, so nothing depends on what the record held
    // earlier.
    std::unique_ptr<AnySDKDefine::SDKResultArgs> args = ResultPool::AutoCreate();
    args->type = type;
    args->Code = code;
    args->SdkCode = std::move(sdkCode);
    args->SdkMsg = std::move(sdkMsg);
    // Back to the pool however the raise ends; listeners' own failures are the bus's to log.
    struct Recycle {
        // Refers to args rather than owning it, so args must be declared first: locals are
        // destroyed in reverse order, and the record is handed back while args still exists.
        std::unique_ptr<AnySDKDefine::SDKResultArgs>& record;
        ~Recycle() { ResultPool::Recycle(std::move(record)); }
    } recycle{args};
    // The payload is a plain SDKResultArgs pointer, so a listener has to any_cast to exactly that
    // pointer type.
    UIEventManager::Instance().RaiseUIEvent(eventType, std::any(args.get()));
}

// Shared by login, logout and login-state messages, which all carry the type UserLogin; listeners
// tell them apart by the event.
void AnySDKReceiver::RaiseUserResult(int eventType, std::string_view jsonStr) {
    const nlohmann::json object = ParseObject(jsonStr);
    const int code = ReadInt(object, "code");
    const int sdkCode = ReadInt(object, "sdkCode");
    std::string sdkMsg = ReadText(object, "sdkMsg");
    RaiseResult(eventType, AnySDKDefine::SdkType::UserLogin, code, std::to_string(sdkCode),
                std::move(sdkMsg));
}

void AnySDKReceiver::AfterLogin() {
    AnySDK& sdk = AnySDK::Instance();
    sdk.SetUserUniqueID(sdk.GetUid());
    if (IsFirstLogin()) {
        // Cleared before the event is sent, so an exception from the analytics role cannot make
        // the next login register again.
        SetFirstLogin(false);
        sdk.OnEventRegister("yyb", true);
    }
}

// Listeners run first, so GetUid in AfterLogin is asked once they have handled the result. A
// payload that fails to parse skips both steps.
void AnySDKReceiver::onLoginResult(std::string_view jsonStr) {
    RaiseUserResult(UIEventDefine::NormalEvent::SDK_LOGIN, jsonStr);
    AfterLogin();
}

void AnySDKReceiver::onLogoutResult(std::string_view jsonStr) {
    RaiseUserResult(UIEventDefine::NormalEvent::SDK_LOGOUT, jsonStr);
}

void AnySDKReceiver::onLoginStateChange(std::string_view jsonStr) {
    RaiseUserResult(UIEventDefine::NormalEvent::SDK_LOGIN_STATE_CHANGE, jsonStr);
}

void AnySDKReceiver::onSDKInitSucceed() {
    UIEventManager::Instance().RaiseUIEvent(UIEventDefine::NormalEvent::SDK_INIT_SUCCEED);
}

void AnySDKReceiver::onAdResult(std::string_view jsonStr) {
    const nlohmann::json object = ParseObject(jsonStr);
    const int type = ReadInt(object, "type");
    const int code = ReadInt(object, "code");
    std::string sdkCode = ReadText(object, "sdkCode");
    std::string sdkMsg = ReadText(object, "sdkMsg");
    // The number is cast unchecked: 25 becomes RewardVideo, and one with no enumerator reaches
    // listeners unchanged.
    RaiseResult(UIEventDefine::NormalEvent::SDK_AD_RESULT, static_cast<AnySDKDefine::SdkType>(type), code,
                std::move(sdkCode), std::move(sdkMsg));
}

void AnySDKReceiver::onLogDebug(std::string_view msg) {
    Engine::Debug::Log(msg);
}
void AnySDKReceiver::onLogInfo(std::string_view msg) {
    Engine::Debug::Log(msg);
}
void AnySDKReceiver::onLogError(std::string_view msg) {
    Engine::Debug::LogError(msg);
}
void AnySDKReceiver::onLogWarning(std::string_view msg) {
    Engine::Debug::LogWarning(msg);
}

void AnySDKReceiver::ReportException(std::exception_ptr e, std::string message) {
    // One mutex shared by all calls of this function; code that calls RaiseAsyncEvent directly is
    // not held back by it.
    static std::mutex producers;
    std::lock_guard lock(producers);
    UIEventManager::Instance().RaiseAsyncEvent(
        UIEventDefine::NormalEvent::REPORT_EXCEPTION,
        std::any(ReportExceptionArgs{std::move(e), std::move(message)}));
}

} // namespace Kestrel::Framework::SDK
