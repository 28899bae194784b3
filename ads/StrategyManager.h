#pragma once
// Whether an ad of a kind may be requested, and with which slots. The slots come from the
// invitation codes the backend hands out; every known code is kept by its text and one of them
// is active. On top sit the switches that gate ads: the global switch, the ban flag, the
// cool-down (time and type), the rewarded videos left today and, in the offline version, the
// day's banner time. The timers advance from the ad manager's per-frame call with scaled time,
// so they stand still while a rewarded video holds the game at time scale 0. Their state
// survives restarts under the strategy's preference keys (PrefsDefine).
//
// The cool-down and the daily count gate rewarded videos only; every kind is refused while the
// account is banned or ads are off.
//
// A reversed daily range (lowerLimit above upperLimit) draws from the ordered range instead.
// Main thread only.
#include "ads/InvitationData.h"
#include "framework/util/TSingleton.h"
#include "login/AdStrategyFront.h"

#include <string>
#include <string_view>
#include <vector>

namespace Kestrel::Framework::Update {
class InviationCode;
}

class StrategyManager : public Kestrel::Framework::Utility::TSingleton<StrategyManager> {
public:
    // Creation: an empty code map, then the stored cool-down is restored (CheckAdCoolTime(true)).
    void Init() override;

    // Invitation codes.
    void AddInvitation(const Kestrel::Framework::Update::InviationCode& code);
    void SetActiveInvitation(std::string_view code);
    bool HasInvitation(std::string_view code) const;
    const InvitationData& GetInvitation(std::string_view code) const; // throws std::out_of_range
    void ClearInvitations();
    const InvitationData& ActiveInvitation() const { return m_activeInvitationData; }

    // May the kind be requested, and its slot configuration (the kind must be present).
    bool HasStrategy(StrategyType type) const;
    std::string GetStrategy(StrategyType type) const;
    // Whether the active record configures the kind at all, whatever the switches say.
    bool HasConfig(StrategyType type) const;

    // Cool-down.
    void SetCool(int coolTime, AdCoolType coolType);
    bool IsCoolEnable() const; // the interval cool-down applies (offline version)
    void CheckAdCoolTime(bool first);
    void SaveLastCloseDate();

    // Switches.
    void SetBan(bool ban) { m_bBan = ban; }
    void SetAdEnable(bool enable) { m_bEnableAd = enable; }

    // Daily budgets.
    void InitBannerLife();
    void ResetBannerLife();
    void RefreshLimitTimes();
    void RefreshLimitTimes(bool isCrossDay);
    void ConsumeRVTime();
    int GetRVInterval() const; // seconds

    // Every frame, scaled seconds.
    void OnUpdate(float elapseTime);

    // Read-only views.
    bool IsAdCool() const { return m_bAdCool; }
    bool IsLimitCool() const { return m_bAdCool && m_adCoolType == AdCoolType::Limit; }
    bool IsBan() const { return m_bBan; }
    int AdCoolTime() const { return static_cast<int>(m_fAdCoolTime); }
    AdCoolType GetAdCoolType() const { return m_adCoolType; }
    bool AdEnable() const { return m_bEnableAd; }
    bool RewardAdEnable() const { return m_bEnableAd && m_nLeftRVTimes > 0 && !m_bAdCool; }
    bool NotLeftRVTimes() const { return m_nLeftRVTimes <= 0; }
    bool AdBannerEnable() const { return m_bannerLife > 0; }
    int LeftRVTimes() const { return m_nLeftRVTimes; }
    float BannerLife() const { return m_bannerLife; }

    // The slot configurations of one code (also used to build records for tests and tools).
    static InvitationData BuildInvitation(const Kestrel::Framework::Update::InviationCode& code);

private:
    friend class Kestrel::Framework::Utility::TSingleton<StrategyManager>;
    StrategyManager() = default;

    int DrawDailyCount() const;

    std::vector<InvitationData> m_dicInvitationData; // in the order added; codes are unique
    InvitationData m_activeInvitationData;
    int m_nLeftRVTimes = 0;
    bool m_bEnableAd = false;
    float m_fAdCoolTime = 0.0f;
    bool m_bAdCool = false;
    AdCoolType m_adCoolType = AdCoolType::None;
    bool m_bBan = false;
    float m_bannerLife = 0.0f;
    // The login side's way to the two switches (AdStrategyFront), installed while this lives.
    class Switches : public IAdStrategySwitch {
    public:
        explicit Switches(StrategyManager& owner) : m_owner(owner) {}
        void SetAdEnable(bool enable) override { m_owner.SetAdEnable(enable); }
        void SetBan(bool banned) override { m_owner.SetBan(banned); }

    private:
        StrategyManager& m_owner;
    };
    Switches m_switches{*this};
    AdStrategyFront::Token m_switchesToken;
    int m_storedCoolTime = -1; // last whole seconds written, to write only on change
    int m_storedBannerLife = -1;
};
