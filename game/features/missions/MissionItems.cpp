/*
 * Fills one mission row and turns its numbers into a locked or claimable state. The setters store
 * values and update the widgets, but completion is decided only in RefreshStatus, which therefore
 * comes last. The target has to be set before the progress, since the bar and the text are
 * computed from both when the progress arrives, and the icon before the refresh, since the notice
 * shows it. A tap acts on the completion flag of the last refresh and hands the claim to the
 * mission manager. Widget pointers may be null and are checked before use.
 */
#include "game/features/missions/MissionItems.h"

#include "engine/graphics/Sprites.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/AudioEnums.h"
#include "game/core/PoolExtension.h"
#include "game/core/SoundManagerExtension.h"
#include "game/features/missions/MissionManager.h"
#include "game/features/missions/MissionReward.h"
#include "game/services/ApplicationLanguage.h"
#include "game/services/ApplicationManager.h"
#include "game/services/MessageManager.h"

#include <algorithm>
#include <string_view>

// Run-time state stays at its defaults. Copying the click flag would make the clone's Awake skip
// binding its own button, and copying the reward list would make two rows drive the same views.
MissionItems::MissionItems(const MissionItems& other)
    : Engine::Component(other), _IconMission(other._IconMission), _TextDescription(other._TextDescription),
      _ImageProcess(other._ImageProcess), _TextProcess(other._TextProcess), _RewardList(other._RewardList),
      _ButtonClaim(other._ButtonClaim), _IconClaim(other._IconClaim), _SpriteUnlock(other._SpriteUnlock),
      _SpriteLock(other._SpriteLock), _SpriteIconUnlock(other._SpriteIconUnlock),
      _SpriteIconLock(other._SpriteIconLock), _RewardWidth(other._RewardWidth) {}

// Redirects the copied widget pointers through the clone map, so the clone drives its own
// children. The sprites and the reward width are left as copied, as they are not part of the
// cloned tree.
void MissionItems::OnCloned(const Engine::CloneMap& map) {
    _IconMission = map.MapComponent(_IconMission);
    _TextDescription = map.MapComponent(_TextDescription);
    _ImageProcess = map.MapComponent(_ImageProcess);
    _TextProcess = map.MapComponent(_TextProcess);
    _RewardList = map.Map(_RewardList);
    _ButtonClaim = map.MapComponent(_ButtonClaim);
    _IconClaim = map.MapComponent(_IconClaim);
}

void MissionItems::Awake() {
    // Enough for the longest text: two 32-bit numbers with signs and the slash take 11 + 1 + 11 =
    // 23 characters.
    m_ProcessText.reserve(24);
    // The flag keeps a repeated Awake from adding the handler twice, which would run the claim
    // twice per tap.
    if (_ButtonClaim != nullptr && !m_IsClickBound) {
        _ButtonClaim->onClick += Engine::Delegate<void()>(this, &MissionItems::OnTouchReceiveReward);
        m_IsClickBound = true;
    }
    Lock();
}

// ---- Filling ------------------------------------------------------------------------------------

void MissionItems::SetMissionId(MissionEnums::MissionId id) {
    // Setting the same kind again keeps the completion flag, so refilling a completed row does not
    // show its notice again. A different kind clears the flag and may notify afresh.
    if (id == m_MissionId)
        return;
    m_MissionId = id;
    m_IsCompleted = false;
    if (_ButtonClaim != nullptr)
        _ButtonClaim->gameObject()->SetName("missions.claim." +
                                            std::to_string(static_cast<std::int32_t>(id)));
    gameObject()->SetName("missions.row." + std::to_string(static_cast<std::int32_t>(id)));
}

void MissionItems::SetDescription(std::string text) {
    if (_TextDescription != nullptr)
        _TextDescription->SetText(std::move(text));
}

// Stores the number only; the bar and the text follow at the next SetProcess.
void MissionItems::SetTarget(std::int32_t target) {
    m_Target = target;
}

void MissionItems::SetProcess(std::int32_t current) {
    m_Current = current;
    // The bar is clamped and the text is not: 3 of 12 fills 0.25, while 15 of 12 fills 1.0 and
    // reads "15/12". A target of 0 or less gives an empty bar and avoids the division.
    if (_ImageProcess != nullptr)
        _ImageProcess->SetFillAmount(
            m_Target > 0 ? std::clamp(static_cast<float>(current) / static_cast<float>(m_Target), 0.0f, 1.0f)
                         : 0.0f);
    if (_TextProcess != nullptr) {
        m_ProcessText.clear();
        m_ProcessText += std::to_string(current);
        m_ProcessText += '/';
        m_ProcessText += std::to_string(m_Target);
        _TextProcess->SetText(m_ProcessText);
    }
}

void MissionItems::SetIcon(const Engine::Sprite* icon) {
    m_Icon = icon;
    if (_IconMission != nullptr)
        _IconMission->SetSprite(icon);
}

// Reuses the views the row already has and takes more from the pool only when a level has more
// rewards than any level shown before. Views are never handed back here; surplus ones stay in the
// list, hidden.
void MissionItems::SetReward(const MissionData::MissionProperty& record) {
    const std::vector<MissionData::MissionReward>& rewards = record._MissionReward;
    while (m_Rewards.size() < rewards.size()) {
        Engine::Transform* taken = PoolExtension::GetPool(PoolEnums::PoolId::Reward_Layout, true);
        MissionReward* view = taken != nullptr ? taken->gameObject()->GetComponent<MissionReward>() : nullptr;
        // When the pool yields no usable view the loop stops, and the rewards beyond the views at
        // hand are left out.
        if (view == nullptr)
            break;
        // A pooled object can carry the position and scale of its earlier use, so both are reset
        // under the new parent.
        taken->SetParent(_RewardList != nullptr ? _RewardList : transform(), false);
        taken->SetLocalPosition(Engine::Vector3::zero());
        taken->SetLocalScale(Engine::Vector3::one());
        m_Rewards.push_back(view);
    }
    // Hides everything first, so going from three rewards to two does not leave the third on
    // screen.
    for (MissionReward* view : m_Rewards)
        view->Disable();
    ApplicationManager* application = ApplicationManager::InstanceLookup();
    const std::size_t shown = std::min(rewards.size(), m_Rewards.size());
    for (std::size_t i = 0; i < shown; ++i) {
        const MissionData::MissionReward& reward = rewards[i];
        MissionReward& view = *m_Rewards[i];
        // The unit matters for cash only, and there it is part of the amount: 1682 of unit 1 is
        // 1682K, not 1682.
        const std::int32_t unit = reward.RewardId == RewardEnums::RewardId::Cash ? reward.Unit : 0;
        view.SetValue(application != nullptr ? application->AppendFromUnit(reward.Value, unit)
                                             : std::to_string(reward.Value));
        const std::string* icon =
            application != nullptr ? application->GetIconReward(reward.RewardId) : nullptr;
        view.SetIcon(icon != nullptr ? Engine::Sprites::Get(*icon) : nullptr);
        // With the default width of 110 the views sit at x = 0, 110, 220.
        if (auto* rect = view.gameObject()->GetComponent<Engine::RectTransform>())
            rect->SetAnchoredPosition({static_cast<float>(i) * _RewardWidth, 0.0f});
        view.Enable();
    }
}

void MissionItems::RefreshStatus() {
    // The old flag is read before it is overwritten, because the notice needs the change from not
    // completed to completed.
    const bool wasCompleted = m_IsCompleted;
    // The test for a positive target keeps an unfilled row, 0 of 0, from counting as completed.
    m_IsCompleted = m_Target > 0 && m_Current == m_Target;
    if (!m_IsCompleted) {
        Lock();
        return;
    }
    Unlock();
    // Sent on every refresh of a completed row, unlike the notice below.
    ActionManagerExtension::PostActionEvent<ActionEnums::ActionID::RefreshUICompleteMission>(this);
    if (!wasCompleted)
        if (MessageManager* messages = MessageManager::InstanceLookup())
            messages->ShowNotice(ApplicationLanguage::Text_completed_mission, m_Icon);
}

// ---- Buttons and visibility ---------------------------------------------------------------------

void MissionItems::OnTouchReceiveReward() {
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    // Uses the flag from the last RefreshStatus, not a new comparison, so progress set without a
    // refresh cannot be claimed yet.
    if (m_IsCompleted) {
        if (MissionManager* missions = MissionManager::InstanceLookup())
            missions->OnGetReward(m_MissionId);
        // Posted after the claim, so listeners look at the missions as the claim left them.
        ActionManagerExtension::PostActionEvent<ActionEnums::ActionID::RefreshUICompleteMission>(this);
        return;
    }
    if (ApplicationManager* application = ApplicationManager::InstanceLookup())
        application->AlertCompletedMission();
}

void MissionItems::Enable() {
    gameObject()->SetActive(true);
}

void MissionItems::Disable() {
    gameObject()->SetActive(false);
}

// Changes the look and the locked flag only. The button stays tappable, and whether a tap claims
// depends on the completion flag, so calling Lock or Unlock directly does not change what a tap
// does.
void MissionItems::Lock() {
    m_IsLocked = true;
    if (_ButtonClaim != nullptr)
        if (auto* image = _ButtonClaim->GetComponent<Engine::UIImage>())
            image->SetSprite(_SpriteLock);
    if (_IconClaim != nullptr)
        _IconClaim->SetSprite(_SpriteIconLock);
}

void MissionItems::Unlock() {
    m_IsLocked = false;
    if (_ButtonClaim != nullptr)
        if (auto* image = _ButtonClaim->GetComponent<Engine::UIImage>())
            image->SetSprite(_SpriteUnlock);
    if (_IconClaim != nullptr)
        _IconClaim->SetSprite(_SpriteIconUnlock);
}

// The index runs over all views taken so far, including hidden ones: after a level with three
// rewards and then one with two, index 2 still returns a view. Outside the range the result is
// null.
MissionReward* MissionItems::RewardView(int index) const {
    return index >= 0 && index < RewardViewCount() ? m_Rewards[static_cast<std::size_t>(index)] : nullptr;
}
