// The input side of the board controller: one finger's press, drag and release every frame,
// the drop resolution (merge, swap, move, race line, return) and the merge completion.
#include "game/board/GameManager.h"

#include "engine/anim/TimedSystems.h"
#include "engine/input/Input.h"
#include "game/core/AudioEnums.h"
#include "game/core/PoolExtension.h"
#include "game/core/SoundManagerExtension.h"
#include "game/board/BoardLinks.h"
#include "game/core/GameActionManager.h"
#include "game/core/GameConfig.h"
#include "game/board/NodeComponent.h"
#include "game/core/PlayerData.h"
#include "game/core/SpriteView.h"
#include "game/core/TextView.h"

namespace {
constexpr std::int32_t kSoundMergeCompleted = static_cast<std::int32_t>(AudioEnums::SoundId::MergeCompleted);
constexpr std::int32_t kSoundBackward = static_cast<std::int32_t>(AudioEnums::SoundId::Backward);
constexpr std::int32_t kSoundStars = static_cast<std::int32_t>(AudioEnums::SoundId::Stars);
} // namespace

// One step of the press, hold and release cycle per call. Nothing is read while _IsReady is off,
// which is how the drop animations keep a new press from reaching items that are still moving.
void GameManager::UpdateTouch() {
    if (!_IsReady || !_IsTouchReady || !m_Started)
        return;
    if (m_InputState == InputState::Idle) {
        if (Engine::Input::GetMouseButtonDown(0))
            OnPress();
    } else if (!Engine::Input::GetMouseButtonUp(0)) {
        // Any state but Idle means an item was pressed, so OnHeld and OnRelease can count on
        // _NodeComponentInDrag being set.
        OnHeld();
    } else {
        OnRelease();
    }
}

void GameManager::OnPress() {
    BoardLinks::PostTapAnyWhere();
    _SetPosition = ConvertScreenTouchToPosition();
    _PreviousIndex =
        Vector2Int{GetIndexXWithPositionX(_SetPosition.x), GetIndexYWithPositionY(_SetPosition.y)};
    _NodeComponentInDrag = GetNodeInGrid(_PreviousIndex.x, _PreviousIndex.y);
    // A press on an empty cell leaves the state Idle, so holding and releasing the finger
    // afterwards does nothing.
    if (_NodeComponentInDrag == nullptr)
        return;
    const bool busy = _NodeComponentInDrag->IsBusy();
    m_InputState = busy ? InputState::PressedBusy : InputState::Pressed;
    _TransformInDrag = _NodeComponentInDrag->transform();
    const Engine::Vector3 at = _NodeComponentInDrag->GetPosition();
    // The distance from the item's centre to the finger. With the item at x = 2.0 and the finger
    // at 2.3 it is 0.3, and ResolveDrop takes it off again to find where the item, not the finger,
    // was dropped.
    _OffsetPosition = {_SetPosition.x - at.x, _SetPosition.y - at.y, 0.0f};
    if (!busy)
        SetEnableNodeIconItem(_NodeComponentInDrag->GetLevel(), _PreviousIndex.x, _PreviousIndex.y);
}

void GameManager::OnHeld() {
    const Engine::Vector3 pointer = ConvertScreenTouchToPosition();
    _DragPosition = {pointer.x, pointer.y, 0.0f};
    switch (m_InputState) {
    case InputState::Dragging:
    case InputState::DragPending:
        // Every held frame of a drag ends in DragPending with a new _DragPosition, whether the
        // state was Dragging or still pending.
        m_InputState = InputState::DragPending;
        return;
    case InputState::Pressed:
    case InputState::PressedBusy:
        break;
    default:
        return; // a busy item never follows the finger
    }
    // Measured from the press point, not from the last frame, so a slow drag adds up: ten frames
    // of 0.1 in one direction count as 1.0.
    const Engine::Vector2 travel{pointer.x - _SetPosition.x, pointer.y - _SetPosition.y};
    if (travel.magnitude() < kDragThreshold)
        return;
    if (m_InputState == InputState::PressedBusy) {
        // Past the threshold the press no longer counts as a tap, so OnRelease leaves without
        // calling TouchBusy.
        m_InputState = InputState::DraggedBusy;
        return;
    }
    EnableOutlineSelected(_NodeComponentInDrag->GetId(), _NodeComponentInDrag->GetLevel());
    SetDragSorting(_NodeComponentInDrag, true);
    m_InputState = InputState::DragPending;
}

void GameManager::OnRelease() {
    const InputState released = m_InputState;
    // Reset before anything else, so that each early return below leaves the input ready for the
    // next press. The old state is kept in a local to choose the branch.
    m_InputState = InputState::Idle;
    if (_IsEnableOutline)
        DisableOutlineSelected();
    NodeComponent* pressed = _NodeComponentInDrag;
    if (released == InputState::PressedBusy) {
        pressed->TouchBusy();
        BoardLinks::PostCompletedTutorial(this, TutorialEnums::TutorialId::HowToPlayGame);
        return;
    }
    if (released == InputState::DraggedBusy)
        return;
    // A short tap on an idle item also comes this way, although it was never lifted;
    // SetDragSorting then changes nothing and the drop resolves on the cell it landed on.
    SetDragSorting(pressed, false);
    ResolveDrop();
}

void GameManager::ResolveDrop() {
    const Engine::Vector3 pointer = ConvertScreenTouchToPosition();
    // From here on _SetPosition is the item's centre, no longer the press point: a finger at x =
    // 5.3 with an offset of 0.3 drops the item at 5.0.
    _SetPosition = pointer - _OffsetPosition;
    _LastIndex = Vector2Int{GetIndexXWithPositionX(_SetPosition.x), GetIndexYWithPositionY(_SetPosition.y)};
    _NodeComponentMerge = GetNodeInGrid(_LastIndex.x, _LastIndex.y);
    NodeComponent* dragged = _NodeComponentInDrag;
    NodeComponent* other = _NodeComponentMerge;

    BoardModel::DropFacts facts;
    facts.hasTarget = other != nullptr;
    // An item stays registered on its cell while it is dragged, so dropping it at home finds the
    // item itself as the target.
    facts.targetIsDragged = other == dragged;
    facts.targetIsBusy = other != nullptr && other->IsBusy();
    facts.draggedLevel = dragged->GetLevel();
    facts.targetLevel = other != nullptr ? other->GetLevel() : -1;
    facts.maxLevel = GameConfig::_MaxLevelItem;
    facts.dropCellUsable = m_Board.IsUsable(_LastIndex.x, _LastIndex.y);
    facts.onLineWithRoom = IsSetItemForMinerGold(_SetPosition);
    facts.interactGame = _IsInteractGame;

    // The rules live in the model, which sees only the facts gathered above; this method merely
    // carries out the answer.
    switch (BoardModel::ResolveDrop(facts)) {
    case BoardModel::DropAction::Merge:
        DropMerge(other, dragged);
        return;
    case BoardModel::DropAction::Swap:
        DropSwap(dragged, other);
        // The dragged item is already on its new cell; the return settles it there.
        DropReturn(dragged);
        return;
    case BoardModel::DropAction::Move:
        DropMove(dragged);
        return;
    case BoardModel::DropAction::RaceLine:
        // The line can still turn the item down after the facts spoke for it. Then the case breaks
        // out to the return below instead of leaving the item where it was let go.
        if (SetItemForMinerGold(dragged)) {
            BoardLinks::PostCompletedTutorial(this, TutorialEnums::TutorialId::HowToPlayGame);
            return;
        }
        // No racer left: the item goes home.
        SoundManagerExtension::PlayAudioSound(this, kSoundBackward);
        break;
    case BoardModel::DropAction::Return:
        break;
    }
    DropReturn(dragged);
}

void GameManager::DropMerge(NodeComponent* first, NodeComponent* second) {
    // The dragged item comes in as second and is the one used up; the target, first, stays and
    // takes the next level. The cell is emptied now, while second still knows its index, though
    // the item itself lives on until the animation ends.
    SetNodeInGrid(second->GetIndexX(), second->GetIndexY(), nullptr);
    SetFreeIndexGrid(second->GetIndexX(), second->GetIndexY());
    // Input stays off through both the merge motion and the growth that OnMergeCompleted starts;
    // the end of that growth turns it back on.
    _IsReady = false;
    FxMergeTwo(GetPositionWithIndex(first->GetIndexX(), first->GetIndexY()), first, second,
               [this, first, second] { OnMergeCompleted(first, second); });
    SetDisableNodeIconItem(_PreviousIndex.x, _PreviousIndex.y);
    BoardLinks::PostMissionEvent(this, MissionEnums::MissionId::Merge);
}

void GameManager::DropSwap(NodeComponent* dragged, NodeComponent* other) {
    // Copies, because the completion below runs later and must not depend on members that the next
    // press overwrites.
    const Vector2Int press = _PreviousIndex;
    const Vector2Int drop = _LastIndex;
    _IsReady = false;
    SetNodeInGrid(press.x, press.y, other);
    SetUnFreeIndexGrid(press.x, press.y);
    SetNodeInGrid(drop.x, drop.y, dragged);
    SetUnFreeIndexGrid(drop.x, drop.y);
    // The dragged item gets its new index at once, since the DropReturn that follows glides it to
    // the cell this index names. The other item keeps its old index until its own glide ends.
    dragged->SetIndex(drop.x, drop.y);
    dragged->SetPosition(GetPositionWithIndex(drop.x, drop.y));
    FxMoveNode(GetPositionWithIndex(press.x, press.y), other, [this, other, press] {
        other->SetIndex(press.x, press.y);
        other->SetPosition(GetPositionWithIndex(press.x, press.y));
        SetNodeInGrid(press.x, press.y, other);
        _IsReady = true;
    });
    SetDisableNodeIconItem(press.x, press.y);
    SetDisableNodeIconItem(drop.x, drop.y);
}

void GameManager::DropMove(NodeComponent* dragged) {
    // The old cell has to be read before SetIndex below replaces it; otherwise the new cell would
    // be emptied and the old one would keep the item.
    const Vector2Int from{dragged->GetIndexX(), dragged->GetIndexY()};
    SetNodeInGrid(from.x, from.y, nullptr);
    SetFreeIndexGrid(from.x, from.y);
    dragged->SetIndex(_LastIndex.x, _LastIndex.y);
    dragged->SetPosition(GetPositionWithIndex(_LastIndex.x, _LastIndex.y));
    // _IsReady stays on here, unlike in the other drops, so the next press may come while the item
    // is still settling.
    FxPutNode(dragged);
    SetNodeInGrid(_LastIndex.x, _LastIndex.y, dragged);
    SetUnFreeIndexGrid(_LastIndex.x, _LastIndex.y);
    SetDisableNodeIconItem(_PreviousIndex.x, _PreviousIndex.y);
    SoundManagerExtension::PlayAudioSound(this, kSoundBackward);
}

void GameManager::DropReturn(NodeComponent* dragged) {
    // Switched off before the move is started: FxMoveNode may call its completion at once, and
    // that has to be the last word on the flag.
    _IsReady = false;
    SetDisableNodeIconItem(_PreviousIndex.x, _PreviousIndex.y);
    FxMoveNode(GetPositionWithIndex(dragged->GetIndexX(), dragged->GetIndexY()), dragged, [this, dragged] {
        _IsReady = true;
        // The centre is taken now: the board may have re-centred during the glide.
        dragged->SetPosition(GetPositionWithIndex(dragged->GetIndexX(), dragged->GetIndexY()));
    });
    SoundManagerExtension::PlayAudioSound(this, kSoundBackward);
}

void GameManager::OnMergeCompleted(NodeComponent* merged, NodeComponent* consumed) {
    // The used-up item goes back to its pool and must not be touched after this. It was also the
    // dragged one, so the pointer to it is cleared next.
    PoolExtension::SetPool(consumed->GetPoolId(), consumed->transform());
    _NodeComponentInDrag = nullptr;

    Engine::Transform& body = *merged->transform();
    Engine::TweenManager& tweens = Engine::Tweens();
    // At scale zero the change of item further down is not seen; the merged item then grows in
    // with its new look.
    body.SetLocalScale(Engine::Vector3::zero());
    tweens.Scale(body, 1.0f, kMergeGrowSeconds)
        ->SetEase(Engine::Ease::OutBack)
        ->SetLink(this)
        ->OnComplete([this] { _IsReady = true; });
    SoundManagerExtension::PlayAudioSound(this, kSoundMergeCompleted);

    // Two items of level 3 become one of level 4. Everything below that asks for experience or
    // level depends on this call having come first.
    merged->Init(GetItemDefinition(merged->GetLevel() + 1));
    const std::int32_t experience = merged->GetExp();
    // The experience is taken now and credited when the star arrives, so a later change to the
    // item does not alter the amount.
    FxStarsExp(merged->GetPosition(), BoardLinks::GetPositionHubExp(_HubExpPosition), [this, experience] {
        if (GameActionManager* actions = GameActionManager::InstanceLookup())
            actions->SetExp(experience);
        SoundManagerExtension::PlayAudioSound(this, kSoundStars);
    });
    // Same item, same cell, but the model and the cell object still hold the old level until it is
    // set again.
    SetNodeInGrid(merged->GetIndexX(), merged->GetIndexY(), merged);
    const std::int32_t level = merged->GetLevel();
    // With a record of 4, the first level 5 item passes and is saved; the next level 5 item does
    // not.
    if (level > PlayerData::LastLevelUnlocked)
        SetUnlockHighItem(level);
    FXSunshine(merged->GetPosition());
    BoardLinks::PostCompletedTutorial(this, TutorialEnums::TutorialId::HowToPlayGame);
    BoardLinks::PostMissionEvent(this, MissionEnums::MissionId::OwnItem, level);
}

void GameManager::SetDragSorting(NodeComponent* node, bool lifted) {
    if (node == nullptr)
        return;
    // The picture and the level number in its badge pass over the other items together.
    Engine::Renderer* parts[] = {node->GetComponentInChildren<SpriteView>(true),
                                 node->GetComponentInChildren<TextView>(true)};
    for (Engine::Renderer* part : parts) {
        if (part == nullptr)
            continue;
        // The boost doubles as the mark of a lifted part, so repeated calls neither add nor
        // subtract it twice. This holds only while resting orders stay from 0 up to below
        // kDragSortingBoost: with a boost of 100, say, 5 becomes 105 and later 5 again.
        const bool isLifted = part->sortingOrder() >= kDragSortingBoost;
        if (lifted && !isLifted)
            part->SetSortingOrder(part->sortingOrder() + kDragSortingBoost);
        else if (!lifted && isLifted)
            part->SetSortingOrder(part->sortingOrder() - kDragSortingBoost);
    }
}
