#pragma once
// Pointer input of the frame. Pointers are fingers (or the mouse, which is pointer 0); the
// primary pointer is the first finger down (pointer 0 for the mouse). Its state this frame is
// read with the mouse-button calls on button 0: down (pressed this frame), held, up (released
// this frame), and its screen position.
//
// Screen positions are pixels, origin at the bottom-left, y up (Camera converts to the world).
//
// Events arrive through the injection API (the window back end, tests, scripted runs) and are
// applied at the start of the next frame (Input::Update). A pointer changes state at most once
// per frame: a press and a release queued for the same frame are spread over two frames, so a
// tap is always seen as down in one frame and up in a later one.
//
// With multi-touch off (the default the game sets) only the primary pointer exists: presses of
// other pointers while it is down are ignored.
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Primary pointer (button 0; other buttons always false).
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition(); // z = 0

    // Fingers down or released this frame, in the order they went down.
    static int touchCount();
    static Touch GetTouch(int index); // a default Touch when out of range
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Injection, applied at the start of the next frame.
    static void InjectPress(Vector2 screenPosition, int pointerId = 0);
    static void InjectMove(Vector2 screenPosition, int pointerId = 0);
    static void InjectRelease(Vector2 screenPosition, int pointerId = 0);
    static void InjectRelease(int pointerId = 0); // at the pointer's last position
    static bool HasQueuedEvents();

    // Engine side: applies the queued events of this frame.
    static void Update();
    // Drops all state and queued events (tests).
    static void Reset();
};

} // namespace Engine
