#pragma once
// The tutorial, one per game scene (Singleton), in two modes, each a timed sequence:
//
// - The first-run tutorial (HowToPlayGame), started by the board when the game scene starts on a
//   save that never completed it: three welcome messages (each waits for a touch; the board and
//   the HUD are locked meanwhile), then the guided steps in locked mode -- open a box twice,
//   merge and send a car racing (or, with one already racing, call it back), open a box twice
//   more, merge until a car races -- each waiting until the board (or the HUD's touch-box
//   button) reports the step done. At the end the completion flag is saved and the banner
//   starts. A run interrupted by closing the app is not saved and starts again next time.
// - Idle hints (IsAutoTutorials): after _TimeForRecallBack seconds without a touch, one of the
//   open-a-box, merge and send-to-race hints, chosen at random, in free mode (nothing locked)
//   until the next touch.
//
// Every hint first waits until no dialog is open, then half a second; a hint that has nothing to
// point at (no free cell, no mergeable pair, no car to send or call back) ends at once. The hand
// shows the gesture: a press on the button or cell, or a move from one point to another that
// repeats every second. The hand's start and end points are also world objects
// (_TransformHandFrom, _TransformHandTo), shown while the hand shows them, so that scripts can
// name them.
#include "engine/core/Vector2.h"
#include "engine/anim/TweenTypes.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Singleton.h"
#include "engine/sequence/Sequence.h"
#include "game/core/TutorialEnums.h"
#include "game/core/TutorialManagerExtension.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
} // namespace Engine

class TutorialManager : public Singleton<TutorialManager>, public ITutorialManager {
public:
    using TutorialId = TutorialEnums::TutorialId;

    // ---- Scene data ----------------------------------------------------------------------------
    Engine::GameObject* _TransformHand = nullptr;         // a widget on the tutorial's canvas
    Engine::GameObject* _TransformBoardMessage = nullptr; // the message board, full screen
    Engine::CanvasGroup* _PanelMaskMessage = nullptr;     // its dimming mask
    Engine::GameObject* _TransformCars = nullptr;         // the cars picture
    Engine::GameObject* _TransformMessagePanel = nullptr; // the bubble ("tutorial.next")
    Engine::Text* _TextMessageDisplay = nullptr;
    Engine::Button* _ButtonNext = nullptr;            // the bubble's button
    Engine::GameObject* _TransformHandFrom = nullptr; // world: the gesture's start
    Engine::GameObject* _TransformHandTo = nullptr;   // world: the gesture's end (moves only)
    bool IsAutoTutorials = true;
    float _TimeForRecallBack = 20.0f;

    // ---- State ---------------------------------------------------------------------------------
    TutorialId _TutorialId = TutorialId::None;
    bool IsPostCompleted = false;
    bool IsTapAnyWhere = false;
    float _TimeRecall = 0.0f;
    bool _IsShowingMessage = false;

    // ITutorialManager.
    void ExecuteTutorial(TutorialId id) override;
    void SetStateCompleted(bool state) override { IsPostCompleted = state; }
    void PostCompleted(TutorialId id) override;
    void PostTapAnyWhere() override;

    // Messages one after another, each until a touch; ignored while a message sequence runs.
    void ExecuteMessage(std::initializer_list<std::string_view> messages);
    // The hand.
    void SetHandPress(Engine::Vector3 position);
    void SetHandNormal(Engine::Vector3 position);
    void SetHandMoving(Engine::Vector3 start, Engine::Vector3 end);
    void DisableHand();
    void OnCompletedTutorial();

    // What runs now, for the state file: the hint shown ("how_to_touch_box", ...), "message"
    // while a message is shown, "none" otherwise.
    std::string_view StepName() const;
    bool IsHandShown() const;

    void Awake() override;
    void OnDestroy() override;

private:
    enum class Step { None, Message, TouchBox, Merge, EarningCoins, TouchItemBack };

    Engine::Sequence HowToPlayGame();
    Engine::Sequence Messages(std::vector<std::string> messages);
    Engine::Sequence HowToTouchBox(bool locked);
    Engine::Sequence HowToMerge(bool locked);
    Engine::Sequence HowToEarningCoins(bool locked);
    Engine::Sequence HowToTouchItemBack(bool locked);
    Engine::Sequence FreeHint(TutorialId id);
    Engine::Sequence IdleHints();
    // The end of every hint: locked, until the board reports the step; free, until a touch.
    Engine::Sequence WaitForStep(bool locked);
    Engine::Sequence WaitNoDialog();

    static bool NoDialog();
    static bool IsMovingCars();
    bool IsStepReported() const { return IsPostCompleted; }
    bool IsTapped() const { return IsTapAnyWhere; }
    void OnNext();
    void LockInterface(bool ui, bool game, bool state);
    void PlaceHand(Engine::Vector3 world);
    void ShowMark(Engine::GameObject* mark, Engine::Vector3 world);
    void MoveHandStep(float t);
    void HandPulse(bool press);

    TutorialFront::Token m_Front;
    Engine::SequenceHandle m_Run;  // the first-run tutorial or a free hint
    Engine::SequenceHandle m_Idle; // the idle-hint loop
    Step m_Step = Step::None;
    Engine::Vector2 m_MoveFrom; // canvas pixels of the moving hand
    // The hand's move calls back into this manager, so it must not outlive it.
    Engine::TweenHandle m_HandMove;
    Engine::Vector2 m_MoveTo;
};
