#pragma once
// The framework's preference keys. The texts are stored on players' devices: never change one.
// The value format of each key is documented where it is read and written (login state and
// backend records, the retry queue, the ad strategy).
#include <string_view>

namespace Kestrel::Framework::Device {

class PrefsDefine {
public:
    // Login, update check and bound records.
    static constexpr std::string_view AutoLogin = "NewAutoLogin";
    static constexpr std::string_view AppVersion = "NewAppVersion";
    static constexpr std::string_view AppReuseVersion = "NewAppReuseVersion";
    static constexpr std::string_view AppFirstLogin = "NewAppFirstLogin";
    static constexpr std::string_view AppData = "NewAppData";
    static constexpr std::string_view AppDenyPermission = "NewAppDenyPermission";
    static constexpr std::string_view AppBindTeam = "NewAppBindTeam";
    static constexpr std::string_view AppBindTeamData = "NewAppBindTeamData";
    static constexpr std::string_view AppBindAccount = "NewAppBindAccount";
    static constexpr std::string_view AppBindAccountData = "NewAppBindAccountData";

    // Retry queue of backend reports.
    static constexpr std::string_view AppRetryData = "NewAppRetryData";

    // Ad strategy: daily budget, cool-down and banner life.
    static constexpr std::string_view AppLastDate = "NewAppLastDateEx";
    static constexpr std::string_view AppRVLeftTimes = "NewAppRVLeftTimes";
    static constexpr std::string_view AppLastCloseDate = "NewAppLastCloseDate";
    static constexpr std::string_view AppAdCoolType = "NewAppAdCoolType";
    static constexpr std::string_view AppAdCoolTime = "NewAppAdCoolTime";
    static constexpr std::string_view AppBannerLife = "NewAppBannerLife";
};

} // namespace Kestrel::Framework::Device
