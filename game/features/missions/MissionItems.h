#pragma once
// One row of the missions screen: the mission kind's picture, the description of its current
// level, a progress bar with "current/target", the rewards of the level (MissionReward views from
// the Reward_Layout pool) and the claim button, renamed "missions.claim.<kind>" for the kind
// the row shows (scripted input finds it so).
//
// Status (RefreshStatus): the row is completed exactly when its progress equals its target.
// A completed row unlocks its claim button (green, with the tick) and tells the HUD to look at
// its badge again; the moment a row becomes completed, the "mission complete" notice shows with
// the mission's picture (once per completion, not again on every later report of the same kind).
// A row that is not completed locks its button (grey, with the lock); a locked button still
// answers a tap, with the not-complete message.
//
// Claiming (OnTouchReceiveReward): the model pays and advances the completed level; a tap on a
// row that is not completed shows the not-complete message and changes nothing.
#include "engine/scene/Component.h"
#include "game/core/MissionData.h"
#include "game/core/MissionEnums.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Button;
class Sprite;
class Text;
class Transform;
class UIImage;
} // namespace Engine

class MissionReward;

class MissionItems : public Engine::Component {
public:
    MissionItems() = default;
    MissionItems(const MissionItems& other); // the scene data only

    // ---- Scene data --------------------------------------------------------------------------
    Engine::UIImage* _IconMission = nullptr;
    Engine::Text* _TextDescription = nullptr;
    Engine::UIImage* _ImageProcess = nullptr; // filled horizontally
    Engine::Text* _TextProcess = nullptr;     // "current/target"
    Engine::Transform* _RewardList = nullptr; // parent of the reward views
    Engine::Button* _ButtonClaim = nullptr;
    Engine::UIImage* _IconClaim = nullptr; // tick or lock on the button
    // Button looks: unlocked (can be claimed) and locked.
    const Engine::Sprite* _SpriteUnlock = nullptr;
    const Engine::Sprite* _SpriteLock = nullptr;
    const Engine::Sprite* _SpriteIconUnlock = nullptr;
    const Engine::Sprite* _SpriteIconLock = nullptr;
    float _RewardWidth = 110.0f; // canvas pixels between two reward views

    // ---- Filling -----------------------------------------------------------------------------
    void SetMissionId(MissionEnums::MissionId id); // also names the claim button
    void SetDescription(std::string text);
    void SetTarget(std::int32_t target);
    void SetProcess(std::int32_t current);
    void SetIcon(const Engine::Sprite* icon);
    void SetReward(const MissionData::MissionProperty& record);
    void RefreshStatus();

    // ---- Buttons and visibility --------------------------------------------------------------
    void OnTouchReceiveReward();
    void Enable();
    void Disable();
    void Lock();
    void Unlock();

    // ---- State (tests and tools) -------------------------------------------------------------
    MissionEnums::MissionId GetMissionId() const { return m_MissionId; }
    bool IsCompleted() const { return m_IsCompleted; }
    bool IsLocked() const { return m_IsLocked; }
    std::int32_t Current() const { return m_Current; }
    std::int32_t Target() const { return m_Target; }
    int RewardViewCount() const { return static_cast<int>(m_Rewards.size()); }
    MissionReward* RewardView(int index) const;

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    MissionEnums::MissionId m_MissionId = MissionEnums::MissionId::None;
    std::int32_t m_Current = 0;
    std::int32_t m_Target = 0;
    bool m_IsCompleted = false;
    bool m_IsLocked = false;
    bool m_IsClickBound = false;
    const Engine::Sprite* m_Icon = nullptr;
    std::vector<MissionReward*> m_Rewards;
    std::string m_ProcessText;
};
