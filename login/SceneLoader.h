#pragma once
// The login controller's process-wide state: the backend's URL formats, action numbers and retry
// types, the records the login obtained and the in-flight flags. The login flow writes it; the
// ad side, the retry service and the invitation-code screen read it. It is plain static state,
// usable before (and without) the login scene.
//
// URL building: a format's {n} are replaced in order by the given values, each percent-encoded
// as a query component (RFC 3986 unreserved characters kept, everything else %XX, a space as
// %20), and the result is appended to BackendSettings::BaseUrl(). The channel id is the SDK
// facade's (-1 without an SDK).
#include "framework/update/UpdateBindAccountData.h"
#include "framework/update/UpdateData.h"

#include <initializer_list>
#include <string>
#include <string_view>

class SceneLoader {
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
};
