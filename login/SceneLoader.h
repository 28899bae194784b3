#pragma once
// The login controller of the first scene ("Scene-Init") and the login's process-wide state.
//
// The component runs the login sequence once per process (SceneLoader_Flow.cpp): the define
// switches, the update check, the default invitation code, the team (online version) or
// account (offline version) binding, the review-build decision, the native splash and the
// progress bar, the login panel with the agreement, the permissions, the SDK login, the
// splash ad, and the retry service before it leaves for "Scene-Loading". Its panels are scene
// data set by the login view before the component wakes; any of them may be missing.
//
// Every wait is a per-frame poll. Three of them are bounded, so a silent platform or backend
// cannot hold the game at the login: the HTTP requests by the web component's time-out, the
// native splash by SplashWaitSeconds, and the answer to each SDK login call by
// LoginWaitSeconds; past the last two the flow logs it and goes on (a login that never answers
// goes on without a login and with ads off). A failed login is tried again after a delay that
// starts at 0.02 s and doubles up to 30 s. A reply that leaves no usable update record (no
// invitation code) is taken like a failed update check: no network, ads off.
//
// The static part is usable before (and without) the login scene: the records the login
// obtained, the URL formats, action numbers and retry types, and the in-flight flags, which
// the ad side, the retry service and the invitation-code screen read.
//
// URL building: a format's {n} are replaced in order by the given values, each percent-encoded
// as a query component (RFC 3986 unreserved characters kept, everything else %XX, a space as
// %20), and the result is appended to BackendSettings::BaseUrl(). The channel id is the SDK
// facade's (-1 without an SDK).
#include "engine/scene/Singleton.h"
#include "engine/sequence/Sequence.h"
#include "framework/update/UpdateBindAccountData.h"
#include "framework/update/UpdateBindTeamData.h"
#include "framework/update/UpdateData.h"

#include <any>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {
class GameObject;
class Slider;
class Text;
class Toggle;
} // namespace Engine

class SceneLoader : public Singleton<SceneLoader> {
public:
    // Team endpoint actions.
    static constexpr int ACTION_BINDTEAM = 2;
    static constexpr int ACTION_CHECKTEAM = 3;
    // Account endpoint actions.
    static constexpr int ACTION_CHECKACCOUNTSTATE = 1;
    static constexpr int ACTION_BINDACCOUNT = 2;
    static constexpr int ACTION_BANACCOUNT = 3;
    static constexpr int ACTION_VIEWAD = 4;
    static constexpr int ACTION_20001 = 5;
    static constexpr int ACTION_RETRY = 6;
    // Retry types, sent as `type` with ACTION_RETRY.
    static constexpr int RETRY_BAN = 1;
    static constexpr int RETRY_VIEWAD = 2;
    static constexpr int RETRY_20001 = 3;
    // The permissions the online version asks for.
    static constexpr std::string_view READ_PHONE_STATE_PERMISSION = "android.permission.READ_PHONE_STATE";
    static constexpr std::string_view ACCESS_WIFI_STATE_PERMISSION = "android.permission.ACCESS_WIFI_STATE";
    static constexpr std::string_view ACCESS_NETWORK_STATE_PERMISSION =
        "android.permission.ACCESS_NETWORK_STATE";
    static constexpr std::string_view INTERNET_PERMISSION = "android.permission.INTERNET";

    // The URL formats: paths and queries below the base URL (the defaults, then the fields).
    static constexpr std::string_view GameUpdateUrlDefault =
        "/backendNew/classes/action/update.act.php?v={0}&channelId={1}";
    static constexpr std::string_view BindTeamUrlDefault =
        "/backendNew/classes/action/team.act.php?action={0}&channelId={1}";
    static constexpr std::string_view CheckTeamUrlDefault =
        "/backendNew/classes/action/team.act.php?action={0}&channelId={1}&teamId={2}";
    static constexpr std::string_view ActAccountUrlDefault =
        "/backendNew/classes/action/account.act.php?action={0}&account={1}&channelId={2}";
    static constexpr std::string_view RetryAccountUrlDefault =
        "/backendNew/classes/action/account.act.php?action={0}&account={1}&channelId={2}&type={3}&num={4}";
    static inline std::string gameUpdateUrlFmt{GameUpdateUrlDefault};
    static inline std::string bindTeamUrlFmt{BindTeamUrlDefault};
    static inline std::string checkTeamUrlFmt{CheckTeamUrlDefault};
    static inline std::string actAccountUrlFmt{ActAccountUrlDefault};
    static inline std::string retryAccountUrlFmt{RetryAccountUrlDefault};

    // The current records: the update record, and the account record (no account when unbound).
    static inline Kestrel::Framework::Update::UpdateData gameUpdateData;
    static inline Kestrel::Framework::Update::UpdateBindAccountData gameUpdateAccountData;

    // Login and in-flight flags.
    static inline bool UserLogin = false;
    static inline bool Updating = false;
    static inline bool BindTeaming = false;
    static inline bool CheckTeaming = false;
    static inline bool CheckingAccountState = false;
    static inline bool AutoLoginWithRealName = false;

    // --- URL building ---
    // A format filled with encoded values, behind the base URL.
    static std::string FormatUrl(std::string_view format, std::initializer_list<std::string_view> values);
    // One value encoded as a query component.
    static std::string EscapeQueryValue(std::string_view value);
    // The SDK facade's channel id as the URLs carry it.
    static int ChannelId();
    // The five requests.
    static std::string UpdateUrl(int dataVersion);
    static std::string BindTeamUrl();
    static std::string CheckTeamUrl(std::string_view teamId);
    static std::string AccountActionUrl(int action, std::string_view account);
    static std::string RetryAccountUrl(std::string_view account, int type, int num);

    // --- the bound account ---
    // Whether an account record with an account name is current, and that name ("" if none).
    static bool HasBoundAccount() { return gameUpdateAccountData.HasAccountName(); }
    static const std::string& BoundAccountName();
    // Marks the current account banned (state 2) and stores the record as "NewAppBindAccountData".
    static void StoreAccountBanned();

    // Back to the start-up state: formats, records and flags (tests).
    static void ResetSession();

    // ---- the login controller ----

    // The bounded waits and the retry delays, seconds of real time (settings; tests shorten them).
    struct Settings {
        double SplashWaitSeconds = 10.0; // for the native splash's end
        double LoginWaitSeconds = 30.0;  // for the answer to one SDK login call
        double LoginRetryFirstSeconds = 0.02;
        double LoginRetryMaxSeconds = 30.0;
    };
    static Settings& GetSettings();
    // Runs the login as an automatic login whatever "NewAutoLogin" says, with the agreement
    // ticked and no panel shown (scripts that begin in the game scene).
    static inline bool ForceAutoLogin = false;

    // Where the sequence is (state file, tests).
    enum class LoginStep {
        NotStarted,
        LoadingConfiguration,
        CheckingUpdate,
        ApplyingUpdate,
        Binding,
        WaitingForNativeSplash,
        WaitingForProgressBar,
        LoginPanel,
        Permissions,
        WaitingForLogin,
        SplashAd,
        Done,
    };
    static const char* StepName(LoginStep step);

    SceneLoader();

    // Scene data (the login view).
    Engine::Text* version = nullptr;
    Engine::GameObject* gameLogin = nullptr;
    Engine::GameObject* gameConfirm = nullptr;
    Engine::GameObject* gameCheck = nullptr;
    Engine::GameObject* gamePermissionTip = nullptr;
    Engine::Toggle* toggle = nullptr;
    Engine::Slider* slider = nullptr;

    // Per-instance state.
    bool autoLogin = false;
    bool checkPermission = false;

    // Lifecycle: Awake is the creation step (auto-login, URL formats, version line), Start
    // begins the login; the SDK results are heard while enabled.
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Buttons and dialogs of the login screen.
    void Login();
    void OnPrivacyPolicyClick();
    void OnUserAgreementClick();
    void OnAgreePrivacyAndUser();
    void OnCancle();

    // SDK results (SDK_LOGIN, SDK_LOGOUT).
    void OnSDKLogin(const std::any& data);
    void OnSDKLogout(const std::any& data);

    // The sequence's operations.
    void CheckUpdate();
    void ApplyUpdate();
    void BindTeam();
    void CheckTeam(const Kestrel::Framework::Update::UpdateBindTeamData& stored);
    void ApplyBindTeam(const Kestrel::Framework::Update::Team* team);
    void CheckAccountState(const std::string& account);
    void ApplyBindAccount(const Kestrel::Framework::Update::Account* account);
    void ShowLogin();
    bool hasPermission() const;
    bool canRequestPermission() const;
    void CheckPermissions();
    void ProcessAfterLogin();

    // State.
    LoginStep step() const { return m_step; }
    bool preloadFinish() const { return _preloadFinish; }
    bool netEnabled() const { return _netEnabled; }
    double loginRetryDelay() const { return m_retryDelay; } // the delay of the next retry

private:
    Engine::Sequence LoginSequence();
    void StartLogin();
    void RequestLogin(); // the SDK call of Login(), without the check-box test
    void OnPreloadFinished();
    void OnSplashHide(const std::any& data);
    void RetryLogin();
    static void ActivateUpdateInvitation();
    static bool UpdateAdEnable();

    bool _preloadFinish = false;
    bool _netEnabled = true;
    LoginStep m_step = LoginStep::NotStarted;
    bool m_listening = false;
    bool m_splashListening = false;
    bool m_loginOutstanding = false; // an SDK login call has not answered yet
    double m_loginCalledAt = 0.0;    // real time of that call
    double m_retryDelay = 0.02;
};
