// The race-line side of the board controller: capacity and slot indicators, sending items
// racing and calling them back, restoring the saved racers, and the finish effects.
#include "game/board/GameManager.h"

#include "engine/anim/TimedSystems.h"
#include "engine/core/Random.h"
#include "engine/log/Debug.h"
#include "engine/log/LogExcerpt.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/PoolExtension.h"
#include "game/board/BasePlaneComponent.h"
#include "game/board/BasePlaneMoving.h"
#include "game/core/OfflineManagerExtension.h"
#include "game/core/EquipmentManagerExtension.h"
#include "game/core/Contains.h"
#include "game/board/EarningManager.h"
#include "game/board/FXCoin.h"
#include "game/core/PlayerData.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace {
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;
// The payout text rises from a little before the finish, so that it does not cover the marker.
constexpr float kPayoutOffsetMin = 0.25f;
constexpr float kPayoutOffsetMax = 0.5f;
// Payouts that come while the last one still rises start one text lower each, so that racers
// finishing close together never pile their texts: all rise alike, so a text started later and
// lower stays at least one lane below the earlier ones.
constexpr int kPayoutLanes = 3;
// The lane, 0 to 2, multiplies this step, so successive texts start 0, 0.34 and 0.68 below the
// finish.
constexpr float kPayoutLaneStep = 0.34f;
} // namespace

// True when the position lies strictly inside the rectangle centred on _PositionLine and at least
// one place is free. With a width of 4, an x exactly 2 away from the centre is already outside.
bool GameManager::IsSetItemForMinerGold(Engine::Vector3 position) const {
    return std::fabs(position.x - _PositionLine.x) < _WidthLine / 2.0f &&
           std::fabs(position.y - _PositionLine.y) < _HeightLine / 2.0f && _MaxBaseActive > _NumberBaseActive;
}

// ---- capacity and indicators -----------------------------------------------------------------

void GameManager::InitBaseActive() {
    _RendererBaseActive.clear();
    // The count must be zero before the indicators are painted, so that they all start as empty.
    // LoadBaseMoving then counts the restored racers up from here, and it needs the capacity that
    // InstanceBaseActive sets.
    _NumberBaseActive = 0;
    InstanceBaseActive();
    UpdateBaseActiveForEarning();
}

void GameManager::InstanceBaseActive() {
    if (_LevelData == nullptr)
        return;
    _MaxBaseActive = _LevelData->GetMaxItemInPlayWithLevel(PlayerData::Level);
    // The list only grows, so a later call adds just what is missing: with 3 indicators and a new
    // capacity of 5 it creates Slot-3 and Slot-4.
    while (static_cast<std::int32_t>(_RendererBaseActive.size()) < _MaxBaseActive) {
        Engine::GameObject* indicator =
            Engine::GameObject::Create("Slot-" + std::to_string(_RendererBaseActive.size()), _TransformLine);
        SpriteView* picture =
            indicator->AddComponent<SpriteView>(_SpriteBaseDeActive, _SortingOrderBaseActive);
        picture->SetSize({_SizeBaseActive, _SizeBaseActive});
        _RendererBaseActive.push_back(picture);
    }
    // Every indicator is placed again, not only the new ones, because the offset of the first
    // depends on how many there are.
    PlaceBaseActive();
}

// Stacks the indicators upwards from a start offset, with the text one step above the last. With h
// = 1, d = 0.5 and 4 indicators, they sit at y = -2.5, -1, 0.5 and 2, and the text at 3.5.
void GameManager::PlaceBaseActive() {
    const float h = _OffsetHeightSpriteBaseActive;
    const float d = _OffsetDistanceEachBase;
    const auto n = static_cast<float>(_RendererBaseActive.size());
    for (std::size_t i = 0; i < _RendererBaseActive.size(); ++i)
        _RendererBaseActive[i]->transform()->SetLocalPosition(
            {0.0f, (h + d) * static_cast<float>(i) - (n * h / 2.0f + d), 0.0f});
    if (_TextBaseActive != nullptr)
        _TextBaseActive->transform()->SetLocalPosition({0.0f, (h + d) * n - (n * h / 2.0f + d), 0.0f});
}

// Repaints indicators, counter text and end line from _NumberBaseActive and _MaxBaseActive, then
// saves the count. Code that changes the count has to call this afterwards, or both the display
// and the saved total lag behind.
void GameManager::UpdateBaseActiveForEarning() {
    const Engine::Color colour =
        EquipmentManagerExtension::GetColor(EquipmentEnums::AbilityId::IncreaseEarnCoins, 1);
    // Taking the smaller number keeps the index inside the list when the capacity exceeds the
    // indicators built, and leaves indicators beyond the capacity untouched.
    const std::int32_t shown =
        std::min<std::int32_t>(_MaxBaseActive, static_cast<std::int32_t>(_RendererBaseActive.size()));
    for (std::int32_t i = 0; i < shown; ++i) {
        SpriteView* indicator = _RendererBaseActive[static_cast<std::size_t>(i)];
        const std::string& wanted = i < _NumberBaseActive ? _SpriteBaseActive : _SpriteBaseDeActive;
        // The appear effect plays only for an indicator whose picture changes. Going from 2 to 3
        // racers animates the third one alone, while the colour is refreshed on all those shown.
        if (indicator->spriteName() != wanted) {
            indicator->SetSpriteName(wanted);
            FxAppear(indicator->transform());
        }
        indicator->SetColor(colour);
    }
    if (_TextBaseActive != nullptr) {
        // The formatter appends to this reused buffer, so without the clear "2/5" followed by
        // "3/5" would read "2/53/5".
        m_CountText.clear();
        fmt::format_to(std::back_inserter(m_CountText), "{0}/{1}", _NumberBaseActive, _MaxBaseActive);
        _TextBaseActive->SetText(m_CountText);
        _TextBaseActive->SetColor(colour);
    }
    if (_EndLineRenderer != nullptr)
        _EndLineRenderer->SetColor(colour);
    PlayerData::SaveTotalItemMoving(_NumberBaseActive);
}

void GameManager::MinusBaseActive() {
    // A count of 3 becomes 2, and 0 stays 0. The inner max keeps the upper bound from falling
    // below the lower one, which std::clamp does not allow.
    _NumberBaseActive = std::clamp(_NumberBaseActive - 1, 0, std::max(0, _NumberBaseActive));
    UpdateBaseActiveForEarning();
}

// ---- racers ----------------------------------------------------------------------------------

void GameManager::LinkRacer(BasePlaneComponent* item, BasePlaneMoving* racer) {
    const std::int32_t level = item->GetLevel();
    // The item stays on its cell, disabled and busy, while the racer runs in its place.
    // SetItemBackToNode reverses both settings.
    item->SetDisable();
    item->SetBusy(true);
    item->SetPlaneMoving(racer);
    // Both callers link before they call Register, so the racer has its definition and picture by
    // the time it joins the race.
    racer->SetItemData(GetItemDefinition(level), _BaseMovingItemImage != nullptr
                                                     ? _BaseMovingItemImage->GetSpriteWithLevel(level)
                                                     : nullptr);
}

// Sends a parked item racing and returns whether it started. Capacity is not tested here, so the
// caller has to ask IsSetItemForMinerGold first.
bool GameManager::SetItemForMinerGold(NodeComponent* node) {
    Engine::Transform* taken = PoolExtension::GetPool(PoolEnums::PoolId::BaseItemMoving, true);
    BasePlaneMoving* racer =
        taken != nullptr ? taken->gameObject()->GetComponent<BasePlaneMoving>() : nullptr;
    auto* item = dynamic_cast<BasePlaneComponent*>(node);
    if (racer == nullptr || item == nullptr) {
        // A racer taken for an item that cannot race goes straight back.
        if (taken != nullptr)
            PoolExtension::SetPool(PoolEnums::PoolId::BaseItemMoving, taken);
        return false;
    }
    const std::int32_t x = item->GetIndexX();
    const std::int32_t y = item->GetIndexY();
    // The place is counted only after racer and item have both been found, so a failed attempt
    // leaves the count and the save as they were.
    ++_NumberBaseActive;
    UpdateBaseActiveForEarning();
    SetEnableNodeIconBack(x, y);
    LinkRacer(item, racer);
    // GameMovingManager::Awake fills in this start waypoint. An index of 0 or more makes the racer
    // start at once, without the random wait of restored ones.
    racer->Register(Contains::StartIndexPoint);
    if (Engine::Transform* firework = PoolExtension::GetPool(PoolEnums::PoolId::FxExplose_Firework, false)) {
        firework->SetPosition(_TransformLine != nullptr ? _TransformLine->position() : _PositionLine);
        firework->gameObject()->SetActive(true);
    }
    // The entry is keyed by the item's cell, which is how LoadBaseMoving finds the item again.
    PlayerData::SaveItemMoving(item->GetLevel(), x, y);
    return true;
}

// Restores racers from the entries saved per cell. The items must already be on the grid, since an
// entry whose cell holds no raceable item is passed over.
void GameManager::LoadBaseMoving() {
    for (std::int32_t x = 0; x < GetColumn(); ++x) {
        // An unusable cell ends its column instead of being skipped: if y = 3 is unusable, y = 4
        // is not looked at.
        for (std::int32_t y = 0; y < GetRow() && m_Board.IsUsable(x, y); ++y) {
            // The value -1 means that no racer was saved for the cell. Any other value only marks
            // that there was one, as the racer's level is taken from the item itself.
            const std::int32_t saved = PlayerData::LoadItemMoving(x, y);
            if (saved == -1)
                continue;
            auto* item = dynamic_cast<BasePlaneComponent*>(GetNodeInGrid(x, y));
            if (item == nullptr)
                continue;
            if (_NumberBaseActive >= _MaxBaseActive) {
                // More racers saved than the line has places would earn beyond its capacity: the
                // surplus stays parked, and its entry is cleared so that the save agrees.
                Engine::Debug::LogWarning(fmt::format(
                    "GameManager: stored {} \"{}\" is beyond the race line's {} places; the item "
                    "stays parked on its cell",
                    PlayerData::ItemMovingKey(x, y), Engine::Excerpt(std::to_string(saved)), _MaxBaseActive));
                PlayerData::SaveItemMoving(-1, x, y);
                continue;
            }
            Engine::Transform* taken = PoolExtension::GetPool(PoolEnums::PoolId::BaseItemMoving, true);
            BasePlaneMoving* racer =
                taken != nullptr ? taken->gameObject()->GetComponent<BasePlaneMoving>() : nullptr;
            if (racer == nullptr)
                continue;
            ++_NumberBaseActive;
            UpdateBaseActiveForEarning();
            SetEnableNodeIconBack(x, y);
            SetEnableNodeIconItem(item->GetLevel(), x, y);
            LinkRacer(item, racer);
            // A negative index marks a restored racer, which begins at a random waypoint after a
            // random wait.
            racer->Register(-1);
        }
    }
}

void GameManager::LoadRevenueOffline() {
    if (const EarningManager* earnings = EarningManager::InstanceLookup())
        OfflineManagerExtension::EnableOfflineProfit(earnings->ProfitPerSec(), earnings->ProfitUnit());
}

void GameManager::SetItemBackToNode(std::int32_t indexX, std::int32_t indexY, BasePlaneMoving* racer,
                                    NodeComponent* item) {
    if (item == nullptr)
        return;
    // The flag stays false while the item glides home and is set again only when the move
    // completes. The captured item and racer are plain pointers, so both must live until then.
    _IsReady = false;
    Engine::Tweens()
        .Move(*item->transform(), GetPositionWithIndex(indexX, indexY), kBackToNodeSeconds)
        ->SetLink(this)
        ->OnComplete([this, indexX, indexY, racer, item] {
            SetDisableNodeIconBack(indexX, indexY);
            SetDisableNodeIconItem(indexX, indexY);
            _IsReady = true;
            item->SetEnable();
            item->SetBusy(false);
            // The position is worked out again and set outright, so the item ends exactly on its
            // cell.
            item->SetPosition(GetPositionWithIndex(indexX, indexY));
            // A null racer is accepted: the item still returns to its cell, and there is nothing
            // to hand back.
            if (racer != nullptr)
                racer->ReturnToPools();
        });
}

// ---- finish effects --------------------------------------------------------------------------

void GameManager::ShakeEndLine() {
    if (_TransformEndLine == nullptr)
        return;
    // An assigned animation takes precedence, and the tweened shake is the fallback.
    if (_AnimationEndLine != nullptr) {
        _AnimationEndLine->Play();
        return;
    }
    Engine::TweenManager& tweens = Engine::Tweens();
    // The running shake is stopped and the scale reset first, so that finishes in quick succession
    // do not start from a half-shaken size.
    tweens.Kill(_TransformEndLine);
    _TransformEndLine->SetLocalScale(Engine::Vector3::one());
    tweens.ShakeScale(*_TransformEndLine, kShakeEndLineSeconds, Contains::ShakeScale, kShakeVibrato,
                      kShakeRandomness, true);
}

void GameManager::ShakeCoins() {
    if (_AnimationCoin != nullptr)
        _AnimationCoin->Play();
}

void GameManager::FxExploseGold() {
    if (_FxExploseGold != nullptr)
        _FxExploseGold->Play();
}

void GameManager::OnLapPaid(std::string_view text) {
    ShakeEndLine();
    ShakeCoins();
    FxExploseGold();
    const Engine::Vector3 finish = GetPositionEndLine();
    const float offset = Engine::Random::Range(kPayoutOffsetMin, kPayoutOffsetMax);
    const float now = Engine::Time::time();
    // Payouts that each follow the last within the rise time take lanes 0, 1, 2, 0 and so on; a
    // longer gap starts again at lane 0. A negative last time means that nothing has been paid
    // yet.
    m_PayoutLane = m_LastPayoutTime >= 0.0f && now - m_LastPayoutTime < FXCoin::kRiseSeconds
                       ? (m_PayoutLane + 1) % kPayoutLanes
                       : 0;
    m_LastPayoutTime = now;
    FxDisplayGold(
        {finish.x - offset, finish.y - kPayoutLaneStep * static_cast<float>(m_PayoutLane), finish.z}, text);
}

// Shows one payout text from the pool. When the pool gives nothing, the text is simply dropped.
void GameManager::FxDisplayGold(Engine::Vector3 position, std::string_view text) {
    Engine::Transform* taken = PoolExtension::GetPool(PoolEnums::PoolId::FxRaiseGold, true);
    if (taken == nullptr)
        return;
    if (FXCoin* coin = taken->gameObject()->GetComponent<FXCoin>())
        coin->Enable(position, text);
}

Engine::Vector3 GameManager::GetPositionStartLine() const {
    return _TransformLine != nullptr ? _TransformLine->position() : _PositionLine;
}

Engine::Vector3 GameManager::GetPositionEndLine() const {
    return _TransformEndLine != nullptr ? _TransformEndLine->position() : _PositionEndLine;
}
