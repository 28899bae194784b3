/*
 * Runs the tutorial as coroutines that show a hand or a message and then wait on a flag. Outside
 * calls raise those flags: IsPostCompleted ends a locked step and IsTapAnyWhere ends a free hint
 * or a message. Two sequences can exist, m_Run for requested tutorials and messages and m_Idle for
 * the idle loop, and _TutorialId tells the loop when to hold back. A step waits for dialogs to
 * close, looks for its target, and only then locks input and shows the hand; after the wait it
 * undoes both.
 */
#include "game/features/tutorial/TutorialManager.h"

#include "ads/AdManagerExtension.h"
#include "engine/anim/TimedSystems.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Random.h"
#include "engine/input/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "game/board/GameManager.h"
#include "game/board/GameMovingManager.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/PlayerData.h"
#include "game/core/Vector.h"
#include "game/hud/UIGameManager.h"
#include "game/services/ApplicationLanguage.h"
#include "game/services/ApplicationManager.h"

#include <vector>

namespace {

using ActionID = ActionEnums::ActionID;
using Engine::Sequence;

constexpr float kDialogSettle = 0.5f;  // after the last dialog closed
constexpr float kMaskFade = 0.35f;     // the message board's mask, in
constexpr float kMaskFadeOut = 0.2f;   // and out
constexpr float kGrow = 0.2f;          // pictures and the bubble growing or shrinking
constexpr float kMoveSeconds = 1.0f;   // one pass of the moving hand
constexpr float kPressSeconds = 0.35f; // one press of the pressing hand
// The hand shrinks to 82% and grows back, so a full press and release lasts two passes, 0.7 s.
constexpr float kPressScale = 0.82f;

// The comparison is exact: a position counts as missing when it carries the marker's very values,
// not when it lies near them.
bool IsNull(const Engine::Vector3& position) {
    return position.x == Vector::Vector3Null.x && position.y == Vector::Vector3Null.y &&
           position.z == Vector::Vector3Null.z;
}

} // namespace

// --- Life ----------------------------------------------------------------------------------------

void TutorialManager::Awake() {
    // The token is held for the manager's whole life and given up first in OnDestroy.
    m_Front = TutorialFront::Install(*this);
    if (_ButtonNext != nullptr)
        _ButtonNext->onClick += Engine::Delegate<void()>(this, &TutorialManager::OnNext);
    // The scene may have been saved with the hand or its marks visible.
    DisableHand();
    if (_TransformBoardMessage != nullptr)
        _TransformBoardMessage->SetActive(false);
    // The flag is read here once to start the loop. Clearing it later ends the loop, but setting
    // it again does not bring the loop back.
    if (IsAutoTutorials)
        m_Idle = Engine::StartSequence(this, IdleHints());
}

// The front goes first, then both sequences, since their coroutines use this object's fields.
void TutorialManager::OnDestroy() {
    m_Front.Reset();
    IsAutoTutorials = false;
    Engine::StopSequence(m_Idle);
    Engine::StopSequence(m_Run);
    Engine::Tweens().Kill(m_HandMove);
}

// --- The game's calls ----------------------------------------------------------------------------

void TutorialManager::ExecuteTutorial(TutorialId id) {
    // Asking again for the running tutorial leaves it undisturbed instead of restarting its hand
    // and its wait.
    if (id == _TutorialId)
        return;
    switch (id) {
    case TutorialId::HowToPlayGame:
        // The id is set before the start because the idle loop pauses on it and
        // OnCompletedTutorial saves under it.
        _TutorialId = id;
        Engine::StopSequence(m_Run);
        m_Run = Engine::StartSequence(this, HowToPlayGame());
        break;
    case TutorialId::HowToTouchBox:
    case TutorialId::HowToMerge:
    case TutorialId::HowToEarningCoins:
        // FreeHint compares this id when it ends, so it has to be in place before the sequence
        // starts.
        _TutorialId = id;
        Engine::StopSequence(m_Run);
        m_Run = Engine::StartSequence(this, FreeHint(id));
        break;
    default:
        // Nothing runs for this id (HowToTouchItemBack has no hint of its own outside the first
        // run): keeping it as the running id would hold the idle hints back for good.
        _TutorialId = TutorialId::None;
        break;
    }
}

// Reports for another id are dropped. Through the whole first run the id is HowToPlayGame,
// whatever step is shown; SetStateCompleted sets the flag without this test.
void TutorialManager::PostCompleted(TutorialId id) {
    if (id == _TutorialId)
        IsPostCompleted = true;
}

// One touch does two things: it ends a pending tap wait and starts the idle count again from zero.
void TutorialManager::PostTapAnyWhere() {
    IsTapAnyWhere = true;
    _TimeRecall = 0.0f;
}

void TutorialManager::OnNext() {
    // The bubble takes the touch the board would otherwise report.
    PostTapAnyWhere();
}

void TutorialManager::OnCompletedTutorial() {
    // The id is the key of the saved flag, so it must be read before the next line clears it.
    PlayerData::SaveTutorial(_TutorialId, true);
    _TutorialId = TutorialId::None;
}

std::string_view TutorialManager::StepName() const {
    switch (m_Step) {
    case Step::Message:
        return "message";
    case Step::TouchBox:
        // The enum value indexes the name table, so the table has to keep the order of TutorialId.
        return TutorialEnums::TutorialString[static_cast<std::size_t>(TutorialId::HowToTouchBox)];
    case Step::Merge:
        return TutorialEnums::TutorialString[static_cast<std::size_t>(TutorialId::HowToMerge)];
    case Step::EarningCoins:
        return TutorialEnums::TutorialString[static_cast<std::size_t>(TutorialId::HowToEarningCoins)];
    case Step::TouchItemBack:
        return TutorialEnums::TutorialString[static_cast<std::size_t>(TutorialId::HowToTouchItemBack)];
    case Step::None:
        break;
    }
    return "none";
}

// --- Sequences -----------------------------------------------------------------------------------

Sequence TutorialManager::HowToPlayGame() {
    std::vector<std::string> welcome;
    welcome.push_back(ApplicationLanguage::Text_description_welcome_racer);
    welcome.push_back(ApplicationLanguage::Text_description_racing);
    welcome.push_back(ApplicationLanguage::Text_description_go_go);
    co_await Messages(std::move(welcome));
    // Two boxes are opened before the merge step, which ends at once if the board offers no pair.
    co_await HowToTouchBox(true);
    co_await HowToTouchBox(true);
    // The car state is read again at each branch because the player's actions change it. If no car
    // races here, merge and send run, and a car sent by then makes the next test true, so the
    // call-back step follows in the same run.
    if (!IsMovingCars()) {
        co_await HowToMerge(true);
        co_await HowToEarningCoins(true);
    }
    if (IsMovingCars()) {
        co_await Engine::Wait(3.0f);
        co_await HowToTouchItemBack(true);
    }
    co_await HowToTouchBox(true);
    co_await HowToTouchBox(true);
    if (!IsMovingCars()) {
        co_await HowToMerge(true);
        // The board stays usable during the merge step, so the player may have sent a car
        // meanwhile; then the second merge and the send step are skipped.
        if (!IsMovingCars()) {
            co_await HowToMerge(true);
            co_await HowToEarningCoins(true);
        }
    }
    // _TutorialId is still HowToPlayGame here, so that is the tutorial marked as completed.
    OnCompletedTutorial();
    AdManagerExtension::ExecuteBanner(this);
}

// Runs one step in free mode. At the end it clears the id only if it is still its own, because a
// different id belongs to a later request.
Sequence TutorialManager::FreeHint(TutorialId id) {
    switch (id) {
    case TutorialId::HowToTouchBox:
        co_await HowToTouchBox(false);
        break;
    case TutorialId::HowToMerge:
        co_await HowToMerge(false);
        break;
    case TutorialId::HowToEarningCoins:
        co_await HowToEarningCoins(false);
        break;
    default:
        break;
    }
    // A hint that ended lets the idle hints count again.
    if (_TutorialId == id)
        _TutorialId = TutorialId::None;
}

Sequence TutorialManager::WaitNoDialog() {
    co_await Engine::WaitUntil(&TutorialManager::NoDialog);
}

Sequence TutorialManager::WaitForStep(bool locked) {
    if (locked) {
        // Cleared before the wait, so the report that ended the previous step cannot end this one.
        // The first run opens two boxes in a row and relies on this.
        IsPostCompleted = false;
        co_await Engine::WaitUntil({this, &TutorialManager::IsStepReported});
    } else {
        // The pause comes before the flag is cleared, so a touch already under way when the hint
        // appears does not dismiss it.
        co_await Engine::Wait(0.3f);
        IsTapAnyWhere = false;
        co_await Engine::WaitUntil({this, &TutorialManager::IsTapped});
    }
}

// The list is taken by value so that it lives in the coroutine's frame across the waits; a
// reference could outlast the caller's list.
Sequence TutorialManager::Messages(std::vector<std::string> messages) {
    // Set before the first wait, so ExecuteMessage calls are already ignored while this one is
    // still waiting for a dialog to close.
    _IsShowingMessage = true;
    m_Step = Step::Message;
    co_await WaitNoDialog();
    co_await Engine::Wait(kDialogSettle);
    LockInterface(true, true, false);
    Engine::TweenManager& tweens = Engine::Tweens();
    if (_TransformBoardMessage != nullptr) {
        _TransformBoardMessage->SetActive(true);
        // A previous run ends with the board shrunk to zero, so the scale has to be restored or
        // the board would stay invisible.
        _TransformBoardMessage->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    if (_PanelMaskMessage != nullptr) {
        _PanelMaskMessage->SetAlpha(0.0f);
        tweens.Fade(*_PanelMaskMessage, 1.0f, kMaskFade);
    }
    co_await Engine::Wait(kMaskFade);
    // A picture that is already active is neither grown again nor waited for. Otherwise the 1 s
    // wait covers the 0.2 s growth and a short hold.
    if (_TransformCars != nullptr && !_TransformCars->activeSelf()) {
        _TransformCars->SetActive(true);
        _TransformCars->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
        tweens.Scale(_TransformCars->transform(), 1.0f, kGrow)->SetEase(Engine::Ease::OutBack);
        co_await Engine::Wait(1.0f);
    }
    // The bubble starts at zero size and the loop below grows it for the first message.
    if (_TransformMessagePanel != nullptr && !_TransformMessagePanel->activeSelf()) {
        _TransformMessagePanel->SetActive(true);
        _TransformMessagePanel->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    }
    // An empty list skips the loop, so the board opens and closes without waiting for a touch.
    for (const std::string& message : messages) {
        if (_TransformMessagePanel != nullptr)
            tweens.Scale(_TransformMessagePanel->transform(), 1.0f, kGrow)->SetEase(Engine::Ease::OutBack);
        if (_TextMessageDisplay != nullptr)
            _TextMessageDisplay->SetText(message);
        co_await Engine::Wait(0.5f);
        // Touches during the first half second are discarded: one at 0.3 s, while the message has
        // just grown, does not skip it, and one at 0.6 s does.
        IsTapAnyWhere = false;
        co_await Engine::WaitUntil({this, &TutorialManager::IsTapped});
        if (_TransformMessagePanel != nullptr)
            tweens.Scale(_TransformMessagePanel->transform(), 0.0f, kGrow)->SetEase(Engine::Ease::InBack);
        // The wait matches the shrink time, so the next text is set while the bubble has no size
        // and the change is not seen.
        co_await Engine::Wait(kGrow);
    }
    if (_TransformBoardMessage != nullptr)
        tweens.Scale(_TransformBoardMessage->transform(), 0.0f, kGrow)->SetEase(Engine::Ease::InBack);
    co_await Engine::Wait(kGrow);
    if (_TransformCars != nullptr)
        _TransformCars->SetActive(false);
    if (_TransformMessagePanel != nullptr)
        _TransformMessagePanel->SetActive(false);
    if (_PanelMaskMessage != nullptr)
        tweens.Fade(*_PanelMaskMessage, 0.0f, kMaskFadeOut);
    // The board holds the mask, so it is switched off after the fade has had its time.
    co_await Engine::Wait(kMaskFadeOut);
    if (_TransformBoardMessage != nullptr)
        _TransformBoardMessage->SetActive(false);
    // Input returns once the board is gone, so the closing touch cannot also act on the game
    // below.
    LockInterface(true, true, true);
    if (_TextMessageDisplay != nullptr)
        _TextMessageDisplay->SetText(std::string());
    _IsShowingMessage = false;
    m_Step = Step::None;
}

void TutorialManager::ExecuteMessage(std::initializer_list<std::string_view> messages) {
    if (_IsShowingMessage)
        return;
    // The views are copied into strings because the sequence reads them long after the caller's
    // text may have gone.
    std::vector<std::string> texts;
    for (std::string_view message : messages)
        texts.emplace_back(message);
    // m_Run holds one sequence at a time, so what it was running gives way to the messages.
    Engine::StopSequence(m_Run);
    m_Run = Engine::StartSequence(this, Messages(std::move(texts)));
}

Sequence TutorialManager::HowToTouchBox(bool locked) {
    co_await WaitNoDialog();
    co_await Engine::Wait(kDialogSettle);
    // Checked a second time because a dialog may have opened during the half second.
    co_await WaitNoDialog();
    GameManager* board = GameManager::InstanceLookup();
    // Leaving here is free of side effects: the step, the lock and the hand are still untouched,
    // so nothing has to be undone.
    if (board == nullptr || !board->IsFreeIndexGrid())
        co_return;
    m_Step = Step::TouchBox;
    // Both the interface and the board are locked, unlike the merge and send steps, which need the
    // board for the drag.
    if (locked)
        LockInterface(true, true, false);
    const UIGameManager* hud = UIGameManager::InstanceLookup();
    // Without a HUD the hand falls back to the world's origin.
    SetHandPress(hud != nullptr ? hud->GetPositionTouchBox() : Engine::Vector3{});
    co_await WaitForStep(locked);
    if (locked) {
        co_await Engine::Wait(0.25f);
        // The board is looked up again because the wait can be long and the earlier pointer may no
        // longer be valid.
        if (GameManager* now = GameManager::InstanceLookup())
            now->ForceUnlockAllBoxes();
        LockInterface(true, true, true);
    }
    DisableHand();
    m_Step = Step::None;
}

Sequence TutorialManager::HowToMerge(bool locked) {
    co_await WaitNoDialog();
    co_await Engine::Wait(kDialogSettle);
    co_await WaitNoDialog();
    GameManager* board = GameManager::InstanceLookup();
    if (board == nullptr)
        co_return;
    // Done before the pair is chosen, so the search sees the board as it is after the unlocking.
    board->ForceUnlockAllBoxes();
    const std::vector<Engine::Vector3> pair = board->GetRandomFreeToUseItemNode();
    // The hand needs two ends, and pair[0] and pair[1] are read below without a further test.
    if (pair.size() < 2)
        co_return;
    m_Step = Step::Merge;
    // Only the interface is locked; the player has to drag on the board to finish the step. The
    // unlock below passes the same selection, so the board's state is never touched.
    if (locked)
        LockInterface(true, false, false);
    SetHandMoving(pair[0], pair[1]);
    co_await WaitForStep(locked);
    if (locked)
        LockInterface(true, false, true);
    DisableHand();
    m_Step = Step::None;
}

Sequence TutorialManager::HowToEarningCoins(bool locked) {
    co_await WaitNoDialog();
    co_await Engine::Wait(kDialogSettle);
    co_await WaitNoDialog();
    GameManager* board = GameManager::InstanceLookup();
    if (board == nullptr)
        co_return;
    board->ForceUnlockAllBoxes();
    const Engine::Vector3 item = board->GetPositionFreeItemNode();
    // The marker value means there is no item to send, and the hint ends before it locks anything.
    if (IsNull(item))
        co_return;
    m_Step = Step::EarningCoins;
    if (locked)
        LockInterface(true, false, false);
    // The hand travels from the item to the start line, the drag that the player should copy.
    SetHandMoving(item, board->GetPositionStartLine());
    co_await WaitForStep(locked);
    if (locked)
        LockInterface(true, false, true);
    DisableHand();
    m_Step = Step::None;
}

Sequence TutorialManager::HowToTouchItemBack(bool locked) {
    co_await WaitNoDialog();
    co_await Engine::Wait(kDialogSettle);
    GameManager* board = GameManager::InstanceLookup();
    if (board == nullptr)
        co_return;
    board->ForceUnlockAllBoxes();
    const Engine::Vector3 slot = board->GetPositionBusyItemNode();
    // With no busy cell there is nothing to call back, and the step ends unseen.
    if (IsNull(slot))
        co_return;
    m_Step = Step::TouchItemBack;
    // The touch to be taught lands on a board cell, so the board stays open while the interface is
    // locked.
    if (locked)
        LockInterface(true, false, false);
    SetHandPress(slot);
    co_await WaitForStep(locked);
    if (locked)
        LockInterface(true, false, true);
    DisableHand();
    m_Step = Step::None;
}

Sequence TutorialManager::IdleHints() {
    static constexpr TutorialId kHints[] = {TutorialId::HowToTouchBox, TutorialId::HowToMerge,
                                            TutorialId::HowToEarningCoins};
    while (IsAutoTutorials) {
        // While a tutorial runs, the loop looks again at the next frame and the idle time stands
        // still.
        if (_TutorialId != TutorialId::None) {
            co_await Engine::NextFrame();
            continue;
        }
        co_await Engine::Wait(1.0f);
        // Idle time is counted in whole seconds. With the default of 20, a hint comes after 20
        // passes; a touch at 12 puts the count back to 0 and 20 more are needed.
        _TimeRecall += 1.0f;
        if (_TimeRecall < _TimeForRecallBack)
            continue;
        _TimeRecall = 0.0f;
        // ExecuteTutorial may have set an id during the one-second wait above, so the test at the
        // top of the loop is not enough.
        if (_TutorialId != TutorialId::None) {
            co_await Engine::Wait(1.0f);
            continue;
        }
        // The bound 3 is the length of kHints and has to change along with it.
        const TutorialId hint = kHints[Engine::Random::Range(0, 3)];
        // Claiming the id keeps ExecuteTutorial from starting the same hint beside this one.
        _TutorialId = hint;
        co_await FreeHint(hint);
        _TutorialId = TutorialId::None;
        co_await Engine::Wait(1.0f);
    }
}

// --- Helpers -------------------------------------------------------------------------------------

bool TutorialManager::NoDialog() {
    const ApplicationManager* application = ApplicationManager::InstanceLookup();
    // A scene without an ApplicationManager counts as free of dialogs, so the waits do not hang
    // there.
    return application == nullptr || !application->IsDialogEnable;
}

bool TutorialManager::IsMovingCars() {
    const GameMovingManager* runner = GameMovingManager::InstanceLookup();
    // Without a runner no car can be moving, and the first run takes its merge branches.
    return runner != nullptr && runner->IsMovingCars();
}

// The first two arguments choose which side is told, and state is the value sent.
// LockInterface(true, false, false) switches the interface off and posts nothing to the board.
void TutorialManager::LockInterface(bool ui, bool game, bool state) {
    if (ui)
        ActionManagerExtension::PostActionEvent<ActionID::SetStateInteractUI>(this, state);
    if (game)
        ActionManagerExtension::PostActionEvent<ActionID::SetStateInteractGame>(this, state);
}

// --- The hand ------------------------------------------------------------------------------------

namespace {

// A world point as a point of the hand's canvas (pixels from its bottom-left corner).
Engine::Vector2 CanvasPointOf(const Engine::GameObject& widget, Engine::Vector3 world) {
    const Engine::Canvas* canvas = Engine::UILayout::CanvasOf(widget);
    const Engine::Camera* camera = Engine::Camera::main();
    // Without a canvas or a camera, one world unit counts as 100 pixels and the world's origin as
    // the middle of the reference canvas: (1, -2) lands 100 right of the middle and 200 below it.
    if (canvas == nullptr || camera == nullptr)
        return {world.x * 100.0f + Engine::Canvas::kReferenceWidth / 2.0f,
                world.y * 100.0f + Engine::Canvas::kReferenceHeight / 2.0f};
    const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return canvas->ScreenToCanvasPoint({screen.x, screen.y});
}

} // namespace

void TutorialManager::PlaceHand(Engine::Vector3 world) {
    if (_TransformHand == nullptr)
        return;
    _TransformHand->SetActive(true);
    // Stops the endless pulse or move of the previous gesture, which would go on beside the new
    // one. The scale is reset next because a pulse can stop anywhere between 1 and 0.82.
    Engine::Tweens().Kill(&_TransformHand->transform());
    _TransformHand->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (auto* rect = _TransformHand->GetComponent<Engine::RectTransform>())
        rect->SetAnchoredPosition(CanvasPointOf(*_TransformHand, world));
}

void TutorialManager::ShowMark(Engine::GameObject* mark, Engine::Vector3 world) {
    if (mark == nullptr)
        return;
    // The depth is set to 0 whatever the target's own depth is.
    mark->transform().SetPosition({world.x, world.y, 0.0f});
    mark->SetActive(true);
}

void TutorialManager::HandPulse(bool press) {
    if (_TransformHand == nullptr || !press)
        return;
    // Loops without end from the present scale, so it must follow PlaceHand, which resets the
    // scale and would kill a pulse started earlier. A later PlaceHand or DisableHand ends it.
    Engine::Tweens()
        .Scale(_TransformHand->transform(), kPressScale, kPressSeconds)
        ->SetEase(Engine::Ease::InOutSine)
        ->SetLoops(-1, Engine::LoopType::Yoyo);
}

void TutorialManager::SetHandPress(Engine::Vector3 position) {
    PlaceHand(position);
    HandPulse(true);
    ShowMark(_TransformHandFrom, position);
    // A press has no end point, so a mark left from an earlier move is hidden.
    if (_TransformHandTo != nullptr)
        _TransformHandTo->SetActive(false);
}

// Same placing and marks as SetHandPress, but the hand stays still.
void TutorialManager::SetHandNormal(Engine::Vector3 position) {
    PlaceHand(position);
    ShowMark(_TransformHandFrom, position);
    if (_TransformHandTo != nullptr)
        _TransformHandTo->SetActive(false);
}

void TutorialManager::SetHandMoving(Engine::Vector3 start, Engine::Vector3 end) {
    PlaceHand(start);
    ShowMark(_TransformHandFrom, start);
    ShowMark(_TransformHandTo, end);
    if (_TransformHand == nullptr)
        return;
    // Both ends are converted once, so the path does not follow a camera that moves during the
    // gesture.
    m_MoveFrom = CanvasPointOf(*_TransformHand, start);
    m_MoveTo = CanvasPointOf(*_TransformHand, end);
    // Each pass runs t from 0 to 1 in one second and then jumps back to the start. The target lets
    // PlaceHand and DisableHand stop the tween through the hand's transform, and the handle lets
    // OnDestroy stop it by itself.
    m_HandMove = Engine::Tweens()
                     .Float(0.0f, 1.0f, kMoveSeconds, {this, &TutorialManager::MoveHandStep})
                     ->SetEase(Engine::Ease::InOutSine)
                     ->SetLoops(-1, Engine::LoopType::Restart)
                     ->SetTarget(&_TransformHand->transform())
                     ->Handle();
}

void TutorialManager::MoveHandStep(float t) {
    if (_TransformHand == nullptr)
        return;
    // t arrives already eased, so a plain linear blend is enough: from x = 100 to x = 300, t =
    // 0.25 gives 150.
    if (auto* rect = _TransformHand->GetComponent<Engine::RectTransform>())
        rect->SetAnchoredPosition(
            {m_MoveFrom.x + (m_MoveTo.x - m_MoveFrom.x) * t, m_MoveFrom.y + (m_MoveTo.y - m_MoveFrom.y) * t});
}

void TutorialManager::DisableHand() {
    if (_TransformHand != nullptr) {
        // The gestures loop for good, so hiding the hand alone would leave them running.
        Engine::Tweens().Kill(&_TransformHand->transform());
        _TransformHand->SetActive(false);
    }
    for (Engine::GameObject* mark : {_TransformHandFrom, _TransformHandTo})
        if (mark != nullptr)
            mark->SetActive(false);
}

bool TutorialManager::IsHandShown() const {
    // Tests the whole parent chain, so a hand on a hidden canvas counts as not shown.
    return _TransformHand != nullptr && _TransformHand->activeInHierarchy();
}
