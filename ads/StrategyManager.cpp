/*
 * Decides whether an ad kind may be requested and supplies its slot text. Backend records enter
 * through AddInvitation, SetActiveInvitation copies one of them into the active record, and
 * HasStrategy and GetStrategy take their slots from that copy. The cool-down and the banner time
 * are read from preferences, run down in OnUpdate and written back when their whole second
 * changes; the rewarded count is written at each draw and each use. RefreshLimitTimes draws from
 * the active record's limits, so a record should be active before it runs. Until it has run the
 * count is 0 and rewarded videos are refused.
 */
#include "ads/StrategyManager.h"

#include "ads/AdManager.h"
#include "ads/AdSession.h"
#include "ads/LocalDateTimeText.h"
#include "engine/core/Random.h"
#include "engine/time/UtcClock.h"
#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"
#include "framework/log/KSLog.h"
#include "framework/setting/DefineConfigMgr.h"
#include "framework/update/InviationCode.h"

#include <algorithm>
#include <stdexcept>

using Kestrel::Framework::Device::PrefsDataManager;
using Kestrel::Framework::Device::PrefsDefine;
using Kestrel::Framework::Utility::KSLog;

namespace {

// Both are seconds. 1800, half an hour, serves when no banner time is stored and again when the
// session gives none at a daily reset.
constexpr int kDefaultBannerLife = 1800;
constexpr int kDefaultRVInterval = 90;

// Record fields may be plain or nullable; both read the same here.
std::string_view Text(const std::string& value) {
    return value;
}
std::string_view Text(const std::optional<std::string>& value) {
    return value ? std::string_view(*value) : std::string_view();
}
int Number(int value) {
    return value;
}
int Number(const std::optional<int>& value) {
    return value.value_or(0);
}

bool HasSlot(std::string_view slots) {
    return !slots.empty();
}

} // namespace

void StrategyManager::Init() {
    m_dicInvitationData.clear();
    m_switchesToken = AdStrategyFront::Install(m_switches);
    // true subtracts the time the game was closed; SetCool passes false because its time starts
    // now.
    CheckAdCoolTime(true);
}

// ---- Invitation codes ---------------------------------------------------------------------------

InvitationData StrategyManager::BuildInvitation(const Kestrel::Framework::Update::InviationCode& code) {
    InvitationData data;
    data.invitationCode = std::string(Text(code.invitationCode));
    data.lowerLimit = Number(code.lowerLimit);
    data.upperLimit = Number(code.upperLimit);
    const int interval = AdSession::SlotIntervalSeconds();
    // The views here and in kinds point into the strings of code and copy nothing, so they hold
    // only while code is alive and unchanged.
    const std::string_view appID = Text(code.appID);
    const std::string_view appType = Text(code.appType);
    const struct {
        StrategyType type;
        const char* desc;
        std::string_view slots;
    } kinds[] = {
        {StrategyType::Banner, "banner", Text(code.bannerSlots)},
        {StrategyType::Feed, "feed", Text(code.feedSlots)},
        {StrategyType::RewardVideo, "reward", Text(code.rewardVideoSlots)},
        {StrategyType::Interstitial, "inter", Text(code.interSlots)},
        {StrategyType::Splash, "splash", Text(code.splashSlots)},
    };
    for (const auto& kind : kinds) {
        // A kind with no slots gets no entry at all, and HasConfig later reports that absence.
        // Only empty text counts as no slots; a list of a single comma still gets a configuration.
        if (HasSlot(kind.slots))
            data.strategys[kind.type] =
                StrategyConfig::Build(kind.desc, appID, appType, kind.slots, interval);
    }
    return data;
}

void StrategyManager::AddInvitation(const Kestrel::Framework::Update::InviationCode& code) {
    // Replacing in place keeps the record's position, which matters because the front record is
    // the fallback of SetActiveInvitation. The active record is a separate copy, so refreshing a
    // known code leaves it unchanged until SetActiveInvitation is called again.
    InvitationData data = BuildInvitation(code);
    for (InvitationData& known : m_dicInvitationData) {
        if (known.invitationCode == data.invitationCode) {
            known = std::move(data);
            return;
        }
    }
    m_dicInvitationData.push_back(std::move(data));
}

void StrategyManager::SetActiveInvitation(std::string_view code) {
    for (const InvitationData& known : m_dicInvitationData) {
        if (known.invitationCode == code) {
            m_activeInvitationData = known;
            return;
        }
    }
    // An unknown code does not fail: the first record added becomes active, or a default one when
    // none is known.
    m_activeInvitationData = m_dicInvitationData.empty() ? InvitationData{} : m_dicInvitationData.front();
}

bool StrategyManager::HasInvitation(std::string_view code) const {
    return std::any_of(m_dicInvitationData.begin(), m_dicInvitationData.end(),
                       [code](const InvitationData& known) { return known.invitationCode == code; });
}

const InvitationData& StrategyManager::GetInvitation(std::string_view code) const {
    // The reference returned points into the vector, so a later AddInvitation or ClearInvitations
    // can leave it dangling; copy the record to keep it.
    for (const InvitationData& known : m_dicInvitationData) {
        if (known.invitationCode == code)
            return known;
    }
    throw std::out_of_range("invitation code not found: " + std::string(code));
}

void StrategyManager::ClearInvitations() {
    // The active copy survives this, so HasStrategy keeps answering from it.
    m_dicInvitationData.clear();
}

// ---- May a kind be requested --------------------------------------------------------------------

bool StrategyManager::HasStrategy(StrategyType type) const {
    if (m_bBan)
        return false;
    // RewardAdEnable already includes the global switch besides the count left and the cool-down,
    // so only the other kinds test the switch here.
    if (type == StrategyType::RewardVideo) {
        if (!RewardAdEnable())
            return false;
    } else if (!m_bEnableAd) {
        return false;
    }
    return HasConfig(type);
}

bool StrategyManager::HasConfig(StrategyType type) const {
    return m_activeInvitationData.strategys.count(type) != 0;
}

std::string StrategyManager::GetStrategy(StrategyType type) const {
    return m_activeInvitationData.strategys.at(type).ToString();
}

// ---- Cool-down ----------------------------------------------------------------------------------

void StrategyManager::SetCool(int coolTime, AdCoolType coolType) {
    // The preferences come first because CheckAdCoolTime reads time and type back from them;
    // called earlier it would restart the old values.
    PrefsDataManager::WriteData(PrefsDefine::AppAdCoolTime, coolTime);
    PrefsDataManager::WriteData(PrefsDefine::AppAdCoolType, static_cast<int>(coolType));
    PrefsDataManager::Save();
    m_storedCoolTime = coolTime;
    CheckAdCoolTime(false);
}

bool StrategyManager::IsCoolEnable() const {
    return Kestrel::Framework::Setting::DefineConfigMgr::SupportOfflineVersion();
}

void StrategyManager::CheckAdCoolTime(bool first) {
    m_fAdCoolTime = static_cast<float>(PrefsDataManager::ReadInt(PrefsDefine::AppAdCoolTime, -1));
    // A missing value reads as -1. Anything below one second starts nothing and leaves m_bAdCool
    // and the type as they were; a cool-down already running is then ended by OnUpdate.
    if (m_fAdCoolTime < 1.0f)
        return;
    if (first) {
        // Time spent closed counts towards the cool-down: 300 s stored and a close date 120 s ago
        // leave 180 s. Without a readable date the full stored time runs.
        const std::string closed = PrefsDataManager::ReadString(PrefsDefine::AppLastCloseDate, "");
        if (const auto parsed = LocalDateTimeText::Parse(closed)) {
            const auto elapsed =
                std::chrono::duration_cast<std::chrono::seconds>(Engine::UtcClock::Now() - parsed->moment);
            m_fAdCoolTime -= static_cast<float>(elapsed.count());
        }
    }
    m_bAdCool = m_fAdCoolTime > 0.0f;
    m_adCoolType = static_cast<AdCoolType>(PrefsDataManager::ReadInt(PrefsDefine::AppAdCoolType, 0));
    // The baseline for OnUpdate: with 180 here, the frame that brings the timer to 179.98
    // truncates to 179 and is written.
    m_storedCoolTime = static_cast<int>(m_fAdCoolTime);
}

void StrategyManager::SaveLastCloseDate() {
    // CheckAdCoolTime(true) measures the closed time from this date, so it belongs at the point
    // where play stops.
    PrefsDataManager::WriteData(PrefsDefine::AppLastCloseDate, LocalDateTimeText::Now());
    PrefsDataManager::Save();
}

// ---- Daily budgets ------------------------------------------------------------------------------

void StrategyManager::InitBannerLife() {
    if (!IsCoolEnable())
        return; // the online version has no banner budget
    // A stored 0 is kept, so a spent budget stays spent after a restart; only a missing value
    // gives the default.
    m_bannerLife =
        static_cast<float>(PrefsDataManager::ReadInt(PrefsDefine::AppBannerLife, kDefaultBannerLife));
    m_storedBannerLife = static_cast<int>(m_bannerLife);
}

void StrategyManager::ResetBannerLife() {
    if (!IsCoolEnable())
        return;
    // Nothing is written here; OnUpdate stores the new time once its whole second differs from
    // m_storedBannerLife.
    m_bannerLife = static_cast<float>(AdSession::BannerLife().value_or(kDefaultBannerLife));
}

int StrategyManager::DrawDailyCount() const {
    const int low = std::min(m_activeInvitationData.lowerLimit, m_activeInvitationData.upperLimit);
    const int high = std::max(m_activeInvitationData.lowerLimit, m_activeInvitationData.upperLimit);
    // Limits of 5 and 3 are ordered to low 3 and high 5, and Range is called with 3 and 6.
    return Engine::Random::Range(low, high + 1);
}

void StrategyManager::RefreshLimitTimes() {
    const std::string last = PrefsDataManager::ReadString(PrefsDefine::AppLastDate, "");
    // With no earlier date to compare, the first run counts as a new day.
    if (last.empty()) {
        RefreshLimitTimes(true);
        PrefsDataManager::WriteData(PrefsDefine::AppLastDate, LocalDateTimeText::Now());
        return;
    }
    bool changed = false;
    // The test is for a later day, not merely a different one, so a clock set back brings no fresh
    // count.
    if (const auto parsed = LocalDateTimeText::Parse(last))
        changed =
            LocalDateTimeText::LocalDateKey(Engine::UtcClock::Now()) > LocalDateTimeText::DateKey(*parsed);
    else
        changed = true; // a date that cannot be read cannot prove that today was drawn
    if (changed)
        PrefsDataManager::WriteData(PrefsDefine::AppLastDate, LocalDateTimeText::Now());
    RefreshLimitTimes(changed);
}

void StrategyManager::RefreshLimitTimes(bool isCrossDay) {
    const std::string& code = m_activeInvitationData.invitationCode;
    if (isCrossDay) {
        m_nLeftRVTimes = DrawDailyCount();
        PrefsDataManager::WriteData(PrefsDefine::AppRVLeftTimes, m_nLeftRVTimes);
        ResetBannerLife();
        KSLog::InfoFormat("RefreshLimitTimes isCrossDay:true, RV Left Times:{0}, invitation code:{1}",
                          m_nLeftRVTimes, code);
        return;
    }
    const int stored = PrefsDataManager::ReadInt(PrefsDefine::AppRVLeftTimes, -1);
    // -1 stands for never drawn, while 0 is a real count meaning today's videos are used up, so 0
    // must not lead to a new draw.
    if (stored == -1) {
        m_nLeftRVTimes = DrawDailyCount();
        PrefsDataManager::WriteData(PrefsDefine::AppRVLeftTimes, m_nLeftRVTimes);
        KSLog::InfoFormat("New Device, RV Left Times:{0}, invitation code:{1}", m_nLeftRVTimes, code);
    } else {
        m_nLeftRVTimes = stored;
        KSLog::InfoFormat("RefreshLimitTimes isCrossDay:false, RV Left Times:{0}, invitation code:{1}",
                          m_nLeftRVTimes, code);
    }
}

void StrategyManager::ConsumeRVTime() {
    // Without this stop a count of 0 would be stored as -1, which RefreshLimitTimes takes for a
    // new device and answers with a new draw.
    if (m_nLeftRVTimes <= 0)
        return;
    --m_nLeftRVTimes;
    KSLog::InfoFormat("RV Consume And Left Times is {0}, invitation code:{1}", m_nLeftRVTimes,
                      m_activeInvitationData.invitationCode);
    PrefsDataManager::WriteData(PrefsDefine::AppRVLeftTimes, m_nLeftRVTimes);
}

int StrategyManager::GetRVInterval() const {
    return AdSession::RvInterval().value_or(kDefaultRVInterval);
}

// ---- Every frame --------------------------------------------------------------------------------

void StrategyManager::OnUpdate(float elapseTime) {
    if (m_bAdCool) {
        m_fAdCoolTime -= elapseTime;
        // The stored value is the remaining whole seconds; it changes once a second.
        const int whole = static_cast<int>(m_fAdCoolTime);
        if (whole != m_storedCoolTime) {
            PrefsDataManager::WriteData(PrefsDefine::AppAdCoolTime, whole);
            m_storedCoolTime = whole;
        }
        // Runs once per cool-down, since the block is not entered again until CheckAdCoolTime
        // raises m_bAdCool. By now the preference holds 0 or less, which the next start reads as
        // no cool-down.
        if (m_fAdCoolTime < 0.0f) {
            m_bAdCool = false;
            m_adCoolType = AdCoolType::None;
            if (AdManager* ads = AdManager::Instance)
                ads->SetADErrorTip("");
        }
    }
    // The first test stops the countdown once the budget is spent, so HideBanner is not called on
    // every later frame.
    if (m_bannerLife > 0.0f && IsCoolEnable()) {
        m_bannerLife -= elapseTime;
        const int whole = static_cast<int>(m_bannerLife);
        if (whole != m_storedBannerLife) {
            PrefsDataManager::WriteData(PrefsDefine::AppBannerLife, whole);
            m_storedBannerLife = whole;
        }
        if (m_bannerLife < 0.0f) {
            if (AdManager* ads = AdManager::Instance)
                ads->HideBanner();
        }
    }
}
