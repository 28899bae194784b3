#pragma once
// The mission model of the game scene, one per scene (Singleton): the live missions, at most one
// per mission kind, built from the two mission tables (the daily quests and the normal
// missions) and the saved progress and level of each kind; the counting of progress reported
// on the mission-event bus; the claiming of a completed level's rewards; and the daily reset.
//
// A kind is live while its saved level is within its chain; its level is in progress or, once
// Quantity reached QuantityTarget (IsMax), waits to be claimed. Progress never passes the
// target. Claiming pays the level's rewards in order and moves the kind to its next level with
// progress 0, or takes it out after its last level. Only a completed level can be claimed.
//
// Daily reset: the saved date of the last reset (PlayerData::_LastTimeDailyQuest, "MM/dd/yyyy")
// is compared with today's UTC date at start-up and whenever the countdown to the next UTC
// midnight runs out; on a later date every daily kind goes back to level 0 with progress 0 and
// the date is saved. The countdown (_NextTimeForDailyQuest) steps once a second on a timed
// sequence and raises OnUpdateTime with its text ("hh:mm:ss"); it is recomputed from the clock
// at start-up and on every return from the background (RefreshTime), never more than a day. When
// it runs out the reset happens and the next day's countdown starts at once.
//
// Rewards: X5RewardCoins adds seconds of multiplied coins (GameActionManager); Diamonds and Cash
// go through the Wallet (saved at once) and are shown when their flying effect reaches the HUD;
// SpeedUp goes through SpeedUpManagerExtension; Box drops that many reward boxes on the board.
// A reward whose manager is not in the scene is skipped; diamonds and cash are always paid.
//
// Announcements (game actions): UpdateMissionValue with the kind after progress is counted;
// RefreshLayoutMission after a claim and after a daily reset; RefreshUICompleteMission (the HUD
// badge) at start-up, when a level becomes complete, after a claim and after a daily reset.
// While awake the manager answers the HUD's "is a mission completed" question.
#include "engine/core/MulticastDelegate.h"
#include "engine/scene/Singleton.h"
#include "game/core/HudLinks.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "game/core/MissionData.h"
#include "game/core/MissionEnums.h"
#include "game/core/MissionIcon.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class MissionManager : public Singleton<MissionManager>, public HudLinks::IMissionQuery {
public:
    // The live state of one mission kind.
    struct Mission {
        const ::MissionData::MissionProperty* MissionProperty = &::MissionData::NoProperty(); // current level
        MissionEnums::MissionId MissionId = MissionEnums::MissionId::None;
        std::int32_t Quantity = 0; // 0 .. QuantityTarget
        bool IsMax = false;        // the level waits to be claimed
        bool IsRefresh = false;    // the level was just advanced; the record is reloaded
    };

    MissionManager() = default;
    MissionManager(const MissionManager& other); // the scene data only

    // ---- Scene data (set before the object wakes) --------------------------------------------
    const std::vector<::MissionData>* DailyQuest = nullptr;  // reset every UTC day
    const std::vector<::MissionData>* MissionData = nullptr; // kept
    const ::MissionIcon* MissionIcon = nullptr;
    std::shared_ptr<const void> _SceneData; // keeps the tables alive

    // ---- State -------------------------------------------------------------------------------
    std::vector<Mission> _Missions;
    double _NextTimeForDailyQuest = 0.0; // seconds to the next daily reset
    bool _IsUpdateTime = false;          // the countdown sequence runs
    // The countdown text, once a second.
    Engine::MulticastDelegate<void(const std::string&)> OnUpdateTime;

    // ---- Questions ---------------------------------------------------------------------------
    std::int32_t GetQuantity(MissionEnums::MissionId id) const;       // 0 without a live mission
    std::int32_t GetQuantityTarget(MissionEnums::MissionId id) const; // 0 without a live mission
    const Mission* GetMissionData(MissionEnums::MissionId id) const;  // nullptr without one
    // The description in the current language ("" for None and Tutorial).
    std::string GetDescription(MissionEnums::MissionId id,
                               const ::MissionData::MissionProperty& property) const;
    bool IsSameLevelTarget(MissionEnums::MissionId id, std::int32_t level) const;
    // Every table entry of the kind is past its last level at level (true without an entry).
    bool IsMaxMission(MissionEnums::MissionId id, std::int32_t level) const;
    bool IsHaveMissionCompleted() const override;
    const std::string& GetTimeDailyQuest() const; // "hh:mm:ss"
    // The kind has a chain in the daily table.
    bool IsDailyQuest(MissionEnums::MissionId id) const;

    // ---- Changes -----------------------------------------------------------------------------
    void SetQuantity(MissionEnums::MissionId id, std::int32_t amount);
    // Pays the rewards of the kind's completed level and advances it; nothing for a level that
    // is not complete or a kind without a live mission.
    void OnGetReward(MissionEnums::MissionId id);
    // Recomputes the countdown from the clock and starts it when it is not running.
    void RefreshTime();

    // ---- Life cycle --------------------------------------------------------------------------
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    HudLinks::MissionQueryFront::Token m_HudQueryToken; // the HUD badge's answer while awake
    // The steps of start-up and of the daily reset.
    void RefreshSave();     // daily check, then the live list from the save
    void RefreshInstance(); // live missions for kinds that have none
    void RefreshData();     // reloads the records of advanced missions
    Engine::Sequence UpdateTime();
    void ComputeTimeDailyQuest(); // _NextTimeForDailyQuest from the clock and the stored date
    Mission* Find(MissionEnums::MissionId id);
    const Mission* Find(MissionEnums::MissionId id) const;
    void PayReward(const ::MissionData::MissionReward& reward);

    // Listeners of the mission-event bus.
    void OnMerge(std::optional<std::int32_t> payload);
    void OnGetBonus(std::optional<std::int32_t> payload);
    void OnOwnItem(std::optional<std::int32_t> payload);
    void OnTutorial(std::optional<std::int32_t> payload);
    void RegisterMissionEvents(bool isRegister);

    Engine::SequenceHandle m_HandleUpdateTime;
};
