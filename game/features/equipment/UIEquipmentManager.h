#pragma once
// The HUD strip of the equipment: one icon per ability of the icon table, each with its
// multiplier ("x1.10"), and the running multiplied-coin period -- the MultiRewardCoins icon is
// shown only while the period runs, glowing, with the seconds left under it.
//
// Multipliers: an ability of percentage p shows p + 1, except MultiRewardCoins, which shows
// what a lap is multiplied by while the period runs, 1 + Contains::MultiRewardCoins = p + 2
// (showing p + 1 would promise less than the laps pay).
//
// The period (RefreshStatusEquipments): remaining = PlayerData::TotalTimeMultiRewardCoins less
// the seconds since PlayerData::_LastTimeMultiRewardCoins, at least 0. While it is above 0 the
// strip sets Contains::MultiRewardCoins = 1 + the MultiRewardCoins percentage and counts the
// seconds down once a second; when it reaches 0, Contains::MultiRewardCoins goes back to 0, the
// saved total becomes 0 and the start time "never" (the next grant starts a new period).
//
// A clock set back never lengthens a period: a start time in the future counts as elapsed 0,
// and the period is re-anchored at now with no more seconds than it had left, so later
// evaluations cannot grant it again. The period is evaluated when the strip wakes, on every
// RefreshUIEquipments (a grant, a purchase), once a second while it runs and on every return
// from the background, so laps pay multiplied exactly while it runs.
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "engine/time/UtcClock.h"
#include "game/core/EquipmentEnums.h"

#include <array>
#include <cstdint>
#include <string>

namespace Engine {
class GameObject;
class Text;
class Transform;
class UIImage;
} // namespace Engine

class EquipmentIconData;

class UIEquipmentManager : public Engine::Component {
public:
    UIEquipmentManager() = default;
    UIEquipmentManager(const UIEquipmentManager& other); // the scene data only

    // ---- Scene data ----------------------------------------------------------------------------
    const EquipmentIconData* _EquipmentIconData = nullptr;
    Engine::GameObject* _IconTemplate = nullptr; // children "icon" (UIImage), "value", "time" (Text)
    Engine::Transform* _Strip = nullptr;
    float _OffSetDistance = 76.0f;              // canvas pixels between icons
    Engine::GameObject* FxMultiCoins = nullptr; // the glow behind the running multiplier

    // ---- The period ----------------------------------------------------------------------------
    void RefreshStatusEquipments();
    bool IsMultiRewardRunning() const { return m_Remaining > 0; }
    int RemainingSeconds() const { return m_Remaining; }

    // ---- State (tests and tools) ---------------------------------------------------------------
    // The icon of an ability, nullptr when the table has none.
    Engine::GameObject* Icon(EquipmentEnums::AbilityId id) const;
    const std::string& IconText(EquipmentEnums::AbilityId id) const;
    // The multiplier an icon shows for a percentage.
    static float ShownMultiplier(EquipmentEnums::AbilityId id, float percent);

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    struct IconView {
        Engine::GameObject* object = nullptr;
        Engine::Text* value = nullptr;
        Engine::Text* time = nullptr;
        std::string text;
    };

    void OnRefreshUIEquipments(const std::string& key);
    void UpdateIconText(EquipmentEnums::AbilityId id);
    int Evaluate();
    void ApplyRunning();
    void EndPeriod();
    void ShowTime();
    Engine::Sequence CountDown();

    std::array<IconView, EquipmentEnums::EquipmentKey.size()> _IconTransform{};
    Engine::SequenceHandle m_Handle;
    Engine::UtcClock::TimePoint m_Start{};
    int m_Remaining = 0;
};
