#pragma once
// The tutorial's widgets, made in code on a canvas of its own over the HUD and the dialogs (the
// toasts stay above): the message board -- a dimming mask over the whole screen, a row of the
// game's cars and the speech bubble with the message ("tutorial.next": a tap on it goes on) --
// and the pointing hand, which never takes a touch. The gesture's start and end are two world
// objects beside it ("TutorialHandFrom", "TutorialHandTo").
namespace Engine {
class Transform;
}

class TutorialManager;

class TutorialView {
public:
    static constexpr int CanvasSortingOrder = 30;

    // Idle hints when autoHints, after idleSeconds without a touch.
    static TutorialManager* Build(bool autoHints, float idleSeconds);
    static TutorialManager* Build(Engine::Transform& canvas, bool autoHints, float idleSeconds);
};
