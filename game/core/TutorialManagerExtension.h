#pragma once
// The calls of the board and the HUD into the tutorial (TutorialManager), a feature of its own:
// the board starts the first-run tutorial and reports touches and guided steps, the HUD reports
// its touch-box payout. The tutorial feature installs its ITutorialManager when it wakes and
// keeps the token for as long as it lives. Without it, ExecuteTutorial starts nothing and the
// reports go nowhere; completion is the saved flag in PlayerData, answered with or without a
// tutorial. `owner` is the calling object and only identifies the caller.
#include "framework/interface/Front.h"
#include "game/core/TutorialEnums.h"

// The tutorial as the rest of the game sees it (TutorialManager's operations of the same names).
class ITutorialManager {
public:
    virtual ~ITutorialManager() = default;
    virtual void ExecuteTutorial(TutorialEnums::TutorialId id) = 0; // nothing if it already runs
    virtual void SetStateCompleted(bool state) = 0;                 // the guided step's report flag
    virtual void PostCompleted(TutorialEnums::TutorialId id) = 0;   // the step of a running id is done
    virtual void PostTapAnyWhere() = 0;                             // a touch: the idle count restarts
};
using TutorialFront = Kestrel::Framework::Interface::Front<ITutorialManager>;

class TutorialManagerExtension {
public:
    static void ExecuteTutorial(const void* owner, TutorialEnums::TutorialId id);
    // The saved completion flag.
    static bool IsTutorialCompleted(const void* owner, TutorialEnums::TutorialId id);
    // Saves the flag, then tells the running tutorial whether its step counts as done.
    static void SetStateTutorial(const void* owner, TutorialEnums::TutorialId id, bool isCompleted);
    static void PostCompletedTutorial(const void* owner, TutorialEnums::TutorialId id);
    static void PostTapAnyWhere(const void* owner);
};
