/*
 * Counts progress for the live missions, pays completed levels and resets the daily kinds. Events
 * from the mission bus reach SetQuantity, which caps progress at the target, saves it and marks
 * the level claimable; OnGetReward then pays it, saves the next level and lets RefreshData load
 * that level's record. PlayerData holds the lasting state and _Missions is a working list built
 * from it, so the save is written before the list is reloaded. At start-up and when the countdown
 * runs out, RefreshSave has to run before ComputeTimeDailyQuest, because the countdown is measured
 * from the date RefreshSave stores.
 */
#include "game/features/missions/MissionManager.h"

#include "engine/sequence/SequenceScheduler.h"
#include "game/board/GameManager.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/GameActionManager.h"
#include "game/core/GameConfig.h"
#include "game/core/Helper.h"
#include "game/core/HudLinks.h"
#include "game/core/PlayerData.h"
#include "game/core/SpeedUpManagerExtension.h"
#include "game/core/UIGameManagerExtension.h"
#include "game/core/Wallet.h"
#include "game/features/missions/MissionEventDispatcher.h"
#include "game/services/ApplicationLanguage.h"

#include <algorithm>
#include <chrono>
#include <string_view>

namespace {

using MissionId = MissionEnums::MissionId;
using ActionID = ActionEnums::ActionID;

// Where reward effects fly to when the scene has no HUD.
constexpr Engine::Vector3 kHubCoinsFallback{0.0f, 1.4f, 0.0f};
constexpr Engine::Vector3 kHubDiamondsFallback{2.4f, 5.9f, 0.0f};

// A language text with its "{0}" and "{1}" replaced.
std::string Format(std::string_view pattern, std::int32_t first, std::int32_t second) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // The bound on i + 2 keeps a "{" near the end of the text from reading past it. With 3 and
        // 5, "Own {0} of level {1}" becomes "Own 3 of level 5", while "{2}" or a lone brace is
        // copied unchanged.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
            (pattern[i + 1] == '0' || pattern[i + 1] == '1')) {
            out += std::to_string(pattern[i + 1] == '0' ? first : second);
            // Together with the loop's own step this passes the three characters of the
            // placeholder. Inserted digits go straight to out and are not scanned again.
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// A stored date ("MM/dd/yyyy", or a full time text) as the UTC day it names; nothing when it
// cannot be read.
std::optional<std::chrono::sys_days> Day(std::string_view text) {
    Helper::TimePoint moment;
    if (!Helper::TryParseTime(text, moment))
        return std::nullopt;
    // Flooring drops the time of day, so 17:30 becomes 00:00 of the same day and two dates can be
    // compared in whole days.
    return std::chrono::floor<std::chrono::days>(moment);
}

} // namespace

// The live missions, the countdown and the OnUpdateTime subscribers are left at their defaults in
// a copy, which builds its own in Awake.
MissionManager::MissionManager(const MissionManager& other)
    : Singleton<MissionManager>(other), DailyQuest(other.DailyQuest), MissionData(other.MissionData),
      MissionIcon(other.MissionIcon), _SceneData(other._SceneData) {}

// ---- Questions ------------------------------------------------------------------------------------

MissionManager::Mission* MissionManager::Find(MissionId id) {
    // Returns a pointer into _Missions, so it is good only until the vector is cleared, erased
    // from or reallocated. Look the mission up again after such a change.
    for (Mission& mission : _Missions)
        if (mission.MissionId == id)
            return &mission;
    return nullptr;
}

const MissionManager::Mission* MissionManager::Find(MissionId id) const {
    for (const Mission& mission : _Missions)
        if (mission.MissionId == id)
            return &mission;
    return nullptr;
}

std::int32_t MissionManager::GetQuantity(MissionId id) const {
    const Mission* mission = Find(id);
    return mission != nullptr ? mission->Quantity : 0;
}

std::int32_t MissionManager::GetQuantityTarget(MissionId id) const {
    const Mission* mission = Find(id);
    // MissionProperty can be read without a null check: a new record starts at NoProperty() and is
    // afterwards only pointed at a property of a table entry.
    return mission != nullptr ? mission->MissionProperty->QuantityTarget : 0;
}

const MissionManager::Mission* MissionManager::GetMissionData(MissionId id) const {
    return Find(id);
}

std::string MissionManager::GetDescription(MissionId id,
                                           const ::MissionData::MissionProperty& property) const {
    switch (id) {
    case MissionId::OwnItem:
        return Format(ApplicationLanguage::Text_description_mission_own_item, property.QuantityTarget,
                      property.LevelTarget);
    case MissionId::Merge:
        // The merge and bonus texts take one number; the 0 would appear only if the text held a
        // "{1}".
        return Format(ApplicationLanguage::Text_description_mission_merge, property.QuantityTarget, 0);
    case MissionId::GetBonus:
        return Format(ApplicationLanguage::Text_description_mission_get_bonus, property.QuantityTarget, 0);
    case MissionId::None:
    case MissionId::Tutorial:
        break;
    }
    return {};
}

bool MissionManager::IsSameLevelTarget(MissionId id, std::int32_t level) const {
    const Mission* mission = Find(id);
    return mission != nullptr && mission->MissionProperty->LevelTarget == level;
}

// One table entry of the kind that still has levels is enough to answer false. A kind with no
// entry in either table answers true, which is how RefreshSave leaves it out of the live list.
bool MissionManager::IsMaxMission(MissionId id, std::int32_t level) const {
    for (const std::vector<::MissionData>* table : {DailyQuest, MissionData}) {
        if (table == nullptr)
            continue;
        for (const ::MissionData& entry : *table)
            if (entry.GetId() == id && !entry.IsMaxLevel(level))
                return false;
    }
    return true;
}

// Equality is enough here because SetQuantity and RefreshSave cap progress at the target, so a
// finished level sits exactly on it.
bool MissionManager::IsHaveMissionCompleted() const {
    for (const Mission& mission : _Missions)
        if (mission.MissionId != MissionId::None &&
            mission.Quantity == mission.MissionProperty->QuantityTarget)
            return true;
    return false;
}

const std::string& MissionManager::GetTimeDailyQuest() const {
    return Helper::ConvertToTime(_NextTimeForDailyQuest);
}

bool MissionManager::IsDailyQuest(MissionId id) const {
    if (DailyQuest != nullptr)
        for (const ::MissionData& entry : *DailyQuest)
            if (entry.GetId() == id)
                return true;
    return false;
}

// ---- Changes ----------------------------------------------------------------------------------

void MissionManager::SetQuantity(MissionId id, std::int32_t amount) {
    Mission* mission = Find(id);
    // A level waiting to be claimed takes no more progress; whatever is reported before the claim
    // is not carried into the next level.
    if (mission == nullptr || mission->IsMax)
        return;
    mission->Quantity += amount;
    const std::int32_t target = mission->MissionProperty->QuantityTarget;
    // With a target of 10 and progress 8, an amount of 5 gives 13, which is cut back to 10 and
    // marks the level complete.
    if (mission->Quantity >= target) {
        mission->Quantity = target;
        mission->IsMax = true;
    }
    // Saved before the announcement, so listeners that react to it find the save and the live
    // record in agreement. IsMax itself is not saved; RefreshSave derives it again from the
    // progress.
    PlayerData::SaveMissionValue(id, mission->Quantity);
    if (mission->IsMax)
        ActionManagerExtension::PostActionEvent<ActionID::RefreshUICompleteMission>(this);
}

void MissionManager::OnGetReward(MissionId id) {
    Mission* mission = Find(id);
    // An incomplete level pays nothing: its rewards would be paid again at every call, with the
    // level never advancing.
    if (mission == nullptr || !mission->IsMax)
        return;
    // The rewards may drop boxes or start effects, but nothing here changes _Missions before the
    // level is advanced.
    for (const ::MissionData::MissionReward& reward : mission->MissionProperty->_MissionReward)
        PayReward(reward);

    // From here the level is advanced: the new level is saved first, because both IsMaxMission and
    // RefreshData work from it. A kind with levels left is only flagged, and RefreshData below
    // does the reloading; a kind past its last level leaves the list. The erase turns the pointer
    // into an index, so a pointer to the third record gives 2, and mission must not be used after
    // it.
    mission = Find(id);
    if (mission != nullptr && mission->IsMax) {
        const std::int32_t level = PlayerData::GetMissionLevel(id) + 1;
        PlayerData::SaveMissionLevel(id, level);
        if (IsMaxMission(id, level))
            _Missions.erase(_Missions.begin() + (mission - _Missions.data()));
        else
            mission->IsRefresh = true;
    }
    RefreshData();
    // Posted after RefreshData, so a window that rebuilds its rows on this reads the new level's
    // target and zero progress.
    ActionManagerExtension::PostActionEvent<ActionID::RefreshLayoutMission>(this,
                                                                            static_cast<std::int32_t>(id));
    ActionManagerExtension::PostActionEvent<ActionID::RefreshUICompleteMission>(this);
}

// Each kind of reward goes to its own manager. Diamonds and cash reach the wallet whether or not
// GameActionManager exists; its absence only removes the flying effect.
void MissionManager::PayReward(const ::MissionData::MissionReward& reward) {
    using RewardId = RewardEnums::RewardId;
    GameActionManager* actions = GameActionManager::InstanceLookup();
    switch (reward.RewardId) {
    case RewardId::X5RewardCoins:
        if (actions != nullptr)
            actions->SetMultiRewardCoins(reward.Value);
        break;
    case RewardId::Diamonds:
        if (actions == nullptr) {
            Wallet::AddDiamonds(reward.Value);
            break;
        }
        // Saved now, shown when the diamonds reach their counter.
        Wallet::AddDiamonds(reward.Value, Wallet::Announce::Later);
        // The amount is already in the wallet, so the effect's callback must only announce the
        // change. Adding the diamonds there as well would pay them twice.
        actions->InstanceFxDiamonds(
            Engine::Vector3{}, UIGameManagerExtension::GetPositionHubDiamonds(kHubDiamondsFallback),
            reward.Value, [] { Wallet::AnnounceChange(CurrencyEnums::CurrencyId::Diamonds); });
        break;
    case RewardId::SpeedUp:
        SpeedUpManagerExtension::AddSpeedUP(reward.Value);
        break;
    case RewardId::Box:
        // One board reward for each unit of the value, so a value of 3 asks the board three times
        // and a value of 0 asks for none.
        for (std::int32_t i = 0; i < reward.Value; ++i)
            if (GameManager* board = GameManager::InstanceLookup())
                board->SetRandomReward();
        break;
    case RewardId::Cash: {
        // The table stores cash as a number with a unit, and the two are joined into one BigNumber
        // before anything is paid.
        const BigNumber cash = BigNumber(static_cast<double>(reward.Value), reward.Unit).NormaliseUp();
        if (actions == nullptr) {
            Wallet::AddCoins(cash);
            break;
        }
        // Through the wallet, so the coins are saved now and not at the next lap's write.
        Wallet::AddCoins(cash, Wallet::Announce::Later);
        // The number of flying pieces is a fixed maximum and does not depend on the amount, unlike
        // the diamond effect, which is given the reward's value.
        actions->InstanceFxCoins(Engine::Vector3{},
                                 UIGameManagerExtension::GetPositionHubCoins(kHubCoinsFallback),
                                 GameActionManager::kMaxFlyingPieces,
                                 [] { Wallet::AnnounceChange(CurrencyEnums::CurrencyId::Cash); });
        break;
    }
    }
}

// Can be called at any time: the countdown is recomputed on each call, but a second sequence is
// not started while one runs. Two of them would take two seconds off the countdown every second. A
// running sequence picks up the new value at its next step.
void MissionManager::RefreshTime() {
    ComputeTimeDailyQuest();
    if (!_IsUpdateTime) {
        // Set before the sequence starts, because the loop in UpdateTime runs only while this flag
        // is true.
        _IsUpdateTime = true;
        m_HandleUpdateTime = Engine::StartSequence(this, UpdateTime());
    }
}

// Counts from 00:00 UTC of the stored day. With a period of 86400 seconds and a clock at 18:00 on
// that day, 64800 have passed and 21600 are left. If the day is already over, or the stored date
// cannot be read, the result is 0 and the sequence does the reset at its next step.
void MissionManager::ComputeTimeDailyQuest() {
    using namespace std::chrono;
    const double period = GameConfig::MaxTimeForNextDailyQuest;
    const std::optional<sys_days> stored = Day(PlayerData::_LastTimeDailyQuest);
    double left = 0.0;
    if (stored.has_value()) {
        const double elapsed = duration<double>(Helper::GetUtcTime() - sys_time<seconds>(*stored)).count();
        // A stored day after today (the clock was set back) waits no more than one day.
        left = std::clamp(period - elapsed, 0.0, period);
    }
    _NextTimeForDailyQuest = left;
}

Engine::Sequence MissionManager::UpdateTime() {
    while (_IsUpdateTime) {
        if (_NextTimeForDailyQuest > 0.0) {
            // The second is taken off before the wait, so 2.5 runs as 1.5, 0.5 and 0 with a wait
            // after each. The reset thus comes three seconds later, rounded up and not down, which
            // keeps it from running ahead of the date change.
            _NextTimeForDailyQuest = std::max(0.0, _NextTimeForDailyQuest - 1.0);
            if (!OnUpdateTime.IsEmpty())
                OnUpdateTime.Invoke(Helper::ConvertToTime(_NextTimeForDailyQuest));
            co_await Engine::Wait(1.0f);
            continue;
        }
        // Same order as in Awake: the reset and the live list first, then the announcements, so
        // that listeners read the new state.
        RefreshSave();
        RefreshInstance();
        ActionManagerExtension::PostActionEvent<ActionID::RefreshLayoutMission>(this, std::nullopt);
        // The reset may have taken away a completed daily level: the badge follows.
        ActionManagerExtension::PostActionEvent<ActionID::RefreshUICompleteMission>(this);
        // The next day's countdown starts at once: left at 0 until the next return from the
        // background, it would show 00:00:00 and miss the next day's reset.
        ComputeTimeDailyQuest();
        // The loop must suspend on every pass. If the new countdown is still 0, for instance
        // because the date did not move on, this wait keeps it from spinning without ever giving
        // control back.
        if (_NextTimeForDailyQuest <= 0.0)
            co_await Engine::Wait(1.0f);
    }
}

// ---- Start-up steps -----------------------------------------------------------------------------

void MissionManager::RefreshSave() {
    const std::string today = Helper::GetUtcTimeStringNonHours();
    const std::optional<std::chrono::sys_days> now = Day(today);
    const std::optional<std::chrono::sys_days> last = Day(PlayerData::_LastTimeDailyQuest);
    // An unreadable stored date counts as long ago.
    if (now.has_value() && (!last.has_value() || (*now - *last).count() > 0)) {
        PlayerData::_LastTimeDailyQuest = today;
        PlayerData::SaveTimeDailyQuest();
        // Levels and progress go back to 0 in the save, not in the list, because the list is built
        // from the save just below. The normal missions are left as they are.
        if (DailyQuest != nullptr)
            for (const ::MissionData& entry : *DailyQuest) {
                PlayerData::SaveMissionLevel(entry.GetId(), 0);
                PlayerData::SaveMissionValue(entry.GetId(), 0);
            }
    }

    // Drops every live record, so pointers obtained from Find or GetMissionData before this call
    // are no longer valid.
    _Missions.clear();
    for (int i = 1; i < MissionEnums::GetSize(); ++i) {
        const auto id = static_cast<MissionId>(i);
        // Kinds whose chain is finished, and kinds without a table entry, get no record and so
        // count as not live everywhere else.
        if (IsMaxMission(id, PlayerData::GetMissionLevel(id)))
            continue;
        Mission mission;
        mission.MissionId = id;
        mission.Quantity = PlayerData::GetMissionValue(id);
        _Missions.push_back(mission);
    }
    for (const std::vector<::MissionData>* table : {DailyQuest, MissionData}) {
        if (table == nullptr)
            continue;
        for (const ::MissionData& entry : *table)
            for (Mission& mission : _Missions)
                if (mission.MissionId == entry.GetId()) {
                    // Points at the property instead of copying it, so the tables must outlive the
                    // list; _SceneData holds them for that.
                    mission.MissionProperty =
                        &entry.GetMissionProperty(PlayerData::GetMissionLevel(entry.GetId()));
                    // A save with more progress than the target (a table edited since) waits to
                    // be claimed at the target.
                    mission.Quantity =
                        std::clamp(mission.Quantity, 0, mission.MissionProperty->QuantityTarget);
                    // Derived from the progress, so a level completed but not claimed before the
                    // game was closed can still be claimed after a restart.
                    mission.IsMax = mission.Quantity == mission.MissionProperty->QuantityTarget;
                }
    }
}

// Kinds already in the list are passed over, which makes a repeated call harmless and keeps one
// record per kind. A record added here starts with progress 0.
void MissionManager::RefreshInstance() {
    for (const std::vector<::MissionData>* table : {DailyQuest, MissionData}) {
        if (table == nullptr)
            continue;
        for (const ::MissionData& entry : *table) {
            const std::int32_t level = PlayerData::GetMissionLevel(entry.GetId());
            if (Find(entry.GetId()) != nullptr || entry.IsMaxLevel(level))
                continue;
            Mission mission;
            mission.MissionId = entry.GetId();
            mission.MissionProperty = &entry.GetMissionProperty(level);
            _Missions.push_back(mission);
        }
    }
}

// Acts only on records that OnGetReward flagged. The new level must already be in the save, since
// the property is chosen by the saved level. Clearing the flag keeps a later call from wiping
// progress made in the meantime.
void MissionManager::RefreshData() {
    for (const std::vector<::MissionData>* table : {DailyQuest, MissionData}) {
        if (table == nullptr)
            continue;
        for (const ::MissionData& entry : *table) {
            Mission* mission = Find(entry.GetId());
            if (mission == nullptr || !mission->IsRefresh)
                continue;
            mission->Quantity = 0;
            mission->MissionProperty = &entry.GetMissionProperty(PlayerData::GetMissionLevel(entry.GetId()));
            mission->IsMax = false;
            mission->IsRefresh = false;
            PlayerData::SaveMissionValue(entry.GetId(), 0);
        }
    }
}

// ---- Mission events -----------------------------------------------------------------------------

void MissionManager::OnMerge(std::optional<std::int32_t> payload) {
    (void)payload;
    // The count is changed before the announcement, because listeners read the new quantity back
    // through GetQuantity.
    SetQuantity(MissionId::Merge, 1);
    ActionManagerExtension::PostActionEvent<ActionID::UpdateMissionValue>(
        this, static_cast<std::int32_t>(MissionId::Merge));
}

void MissionManager::OnGetBonus(std::optional<std::int32_t> payload) {
    (void)payload;
    SetQuantity(MissionId::GetBonus, 1);
    ActionManagerExtension::PostActionEvent<ActionID::UpdateMissionValue>(
        this, static_cast<std::int32_t>(MissionId::GetBonus));
}

void MissionManager::OnOwnItem(std::optional<std::int32_t> payload) {
    // The payload is compared with the current level's LevelTarget and must match exactly: with a
    // target of 5, reports of 4 or 6 do not count. A report without a payload is ignored.
    if (!payload.has_value() || !IsSameLevelTarget(MissionId::OwnItem, *payload))
        return;
    SetQuantity(MissionId::OwnItem, 1);
    ActionManagerExtension::PostActionEvent<ActionID::UpdateMissionValue>(
        this, static_cast<std::int32_t>(MissionId::OwnItem));
}

void MissionManager::OnTutorial(std::optional<std::int32_t> payload) {
    (void)payload;
}

// Adding and removing share one table, so a listener added here is removed under the same kind and
// method. Extend this table when a new kind needs a listener.
void MissionManager::RegisterMissionEvents(bool isRegister) {
    MissionEventDispatcher* dispatcher = MissionEventDispatcher::InstanceLookup();
    if (dispatcher == nullptr)
        return;
    using Listener = MissionEventDispatcher::Listener;
    const std::pair<MissionId, Listener> listeners[] = {
        {MissionId::Merge, Listener(this, &MissionManager::OnMerge)},
        {MissionId::GetBonus, Listener(this, &MissionManager::OnGetBonus)},
        {MissionId::OwnItem, Listener(this, &MissionManager::OnOwnItem)},
        {MissionId::Tutorial, Listener(this, &MissionManager::OnTutorial)}};
    for (const auto& [id, listener] : listeners) {
        if (isRegister)
            dispatcher->RegisterEvent(id, listener);
        else
            dispatcher->RemoveEvent(id, listener);
    }
}

// ---- Life cycle ---------------------------------------------------------------------------------

void MissionManager::Awake() {
    // Room for one record per kind up front, so filling the list does not reallocate it.
    _Missions.reserve(static_cast<std::size_t>(MissionEnums::GetSize()));
    RegisterMissionEvents(true);
    // RefreshSave comes first because it may store a new reset date. With the old date,
    // RefreshTime would compute 0 left and start with another reset.
    RefreshSave();
    RefreshInstance();
    RefreshTime();
    // Installed once the list is ready, and before the announcement below, so a badge that asks in
    // response gets a true answer.
    m_HudQueryToken = HudLinks::InstallMissionQuery(*this);
    ActionManagerExtension::PostActionEvent<ActionID::RefreshUICompleteMission>(this);
}

void MissionManager::OnDestroy() {
    RegisterMissionEvents(false);
    // The flag ends the loop and StopSequence ends a pending wait; otherwise the sequence could
    // resume on a destroyed object.
    _IsUpdateTime = false;
    Engine::StopSequence(m_HandleUpdateTime);
    m_HudQueryToken.Reset();
}

void MissionManager::OnApplicationPause(bool paused) {
    // Each countdown step takes off a fixed second whatever the real delay, so the clock has to be
    // read again after time in the background.
    if (!paused)
        RefreshTime();
}
