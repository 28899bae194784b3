/*
 * Turns injected pointer events into a state that holds still for a whole frame. The Inject calls
 * only append to a queue; Update applies the queue in order to the pointer list, and the mouse and
 * touch queries read that list. Queries therefore see new events only after the next Update. Each
 * Update drops the pointers released in the last one, clears the one-frame flags, then applies
 * events until the queue ends or one pointer would go both down and up in the same frame. The
 * mouse is the pointer at the front of the list.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

enum class EventKind { Press, Move, Release, ReleaseInPlace };

struct Event {
    EventKind kind;
    int pointerId;
    Vector2 position;
};

struct Pointer {
    int id = 0;
    Vector2 position;
    // Position when the frame began, so deltaPosition sums all moves of the frame: x going 10, 14,
    // 20 gives 10.
    Vector2 previous;
    bool down = false; // pressed and not released
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool moved = false;
};

struct InputState {
    std::vector<Event> queue;
    std::vector<Event> carry;      // events left for the next frame
    std::vector<Pointer> pointers; // in the order they went down
    std::vector<int> ignored;      // pointers refused while multi-touch is off
    // Keeps mousePosition at the last known place once the pointer list is empty.
    Vector2 lastPrimaryPosition;
    bool multiTouch = false;
};

InputState& State() {
    static InputState state;
    return state;
}

Pointer* FindPointer(int id) {
    for (auto& pointer : State().pointers)
        if (pointer.id == id)
            return &pointer;
    return nullptr;
}

bool IsIgnored(int id) {
    const auto& ignored = State().ignored;
    return std::find(ignored.begin(), ignored.end(), id) != ignored.end();
}

// When the front pointer is released and removed, the next one down becomes the mouse. It moves up
// without pressedThisFrame, so no new button press is reported for it.
const Pointer* Primary() {
    const auto& pointers = State().pointers;
    return pointers.empty() ? nullptr : &pointers.front();
}

} // namespace

bool Input::GetMouseButtonDown(int button) {
    const Pointer* p = Primary();
    return button == 0 && p && p->pressedThisFrame;
}

bool Input::GetMouseButton(int button) {
    const Pointer* p = Primary();
    return button == 0 && p && p->down;
}

bool Input::GetMouseButtonUp(int button) {
    const Pointer* p = Primary();
    return button == 0 && p && p->releasedThisFrame;
}

Vector3 Input::mousePosition() {
    const Pointer* p = Primary();
    return Vector3(p ? p->position : State().lastPrimaryPosition, 0.0f);
}

int Input::touchCount() {
    return static_cast<int>(State().pointers.size());
}

Touch Input::GetTouch(int index) {
    const auto& pointers = State().pointers;
    if (index < 0 || index >= static_cast<int>(pointers.size()))
        return {};
    const Pointer& p = pointers[static_cast<std::size_t>(index)];
    Touch touch;
    touch.fingerId = p.id;
    touch.position = p.position;
    touch.deltaPosition = p.position - p.previous;
    // The order of the tests matters: a pointer that also moved in the frame it went down or up
    // still reports Began or Ended, and the movement shows only in deltaPosition.
    touch.phase = p.pressedThisFrame    ? TouchPhase::Began
                  : p.releasedThisFrame ? TouchPhase::Ended
                  : p.moved             ? TouchPhase::Moved
                                        : TouchPhase::Stationary;
    return touch;
}

bool Input::multiTouchEnabled() {
    return State().multiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    State().multiTouch = enabled;
}

void Input::InjectPress(Vector2 screenPosition, int pointerId) {
    State().queue.push_back({EventKind::Press, pointerId, screenPosition});
}
void Input::InjectMove(Vector2 screenPosition, int pointerId) {
    State().queue.push_back({EventKind::Move, pointerId, screenPosition});
}
void Input::InjectRelease(Vector2 screenPosition, int pointerId) {
    State().queue.push_back({EventKind::Release, pointerId, screenPosition});
}
void Input::InjectRelease(int pointerId) {
    State().queue.push_back({EventKind::ReleaseInPlace, pointerId, {}});
}

bool Input::HasQueuedEvents() {
    return !State().queue.empty();
}

void Input::Update() {
    InputState& s = State();
    // Last frame's releases are gone; the rest start the frame unchanged.
    s.pointers.erase(std::remove_if(s.pointers.begin(), s.pointers.end(),
                                    [](const Pointer& p) { return p.releasedThisFrame; }),
                     s.pointers.end());
    for (auto& p : s.pointers) {
        p.pressedThisFrame = false;
        p.moved = false;
        // Has to happen before the queue is applied, or this frame's moves would be missing from
        // the delta.
        p.previous = p.position;
    }
    std::size_t applied = 0;
    for (; applied < s.queue.size(); ++applied) {
        const Event& e = s.queue[applied];
        // Looked up again for each event, because push_back below may move the vector's elements
        // and leave an earlier pointer dangling.
        Pointer* p = FindPointer(e.pointerId);
        if (e.kind == EventKind::Press) {
            if (p != nullptr) {
                if (p->releasedThisFrame)
                    break; // the second change of this pointer waits for the next frame
                // A second press of a pointer that is already down counts as a move, so it never
                // reports Began twice. Once set, moved stays true for the frame even if the
                // pointer returns to where it was.
                p->moved = p->moved || !(p->position == e.position);
                p->position = e.position;
                continue;
            }
            // With multi-touch off, a press is refused while the list holds a pointer. Later moves
            // and the release of the refused one find no entry under its id and change nothing.
            if (!s.multiTouch && !s.pointers.empty()) {
                s.ignored.push_back(e.pointerId);
                continue;
            }
            s.ignored.erase(std::remove(s.ignored.begin(), s.ignored.end(), e.pointerId), s.ignored.end());
            Pointer fresh;
            fresh.id = e.pointerId;
            fresh.position = fresh.previous = e.position;
            fresh.down = true;
            fresh.pressedThisFrame = true;
            s.pointers.push_back(fresh);
            continue;
        }
        if (p == nullptr || !p->down) {
            if (e.kind != EventKind::Move && IsIgnored(e.pointerId))
                s.ignored.erase(std::remove(s.ignored.begin(), s.ignored.end(), e.pointerId),
                                s.ignored.end());
            if (p != nullptr && p->releasedThisFrame && e.kind == EventKind::Move)
                continue;
            continue; // nothing down under that id
        }
        if (e.kind == EventKind::Move) {
            p->moved = p->moved || !(p->position == e.position);
            p->position = e.position;
            continue;
        }
        // Release.
        if (p->pressedThisFrame)
            break; // down and up are never seen in the same frame
        // ReleaseInPlace carries no position; its empty one must not be copied, so the pointer
        // ends where it last was.
        if (e.kind == EventKind::Release) {
            p->moved = p->moved || !(p->position == e.position);
            p->position = e.position;
        }
        // The entry stays in the list until the next Update, so GetMouseButtonUp and GetTouch can
        // report the release; touchCount still includes it this frame.
        p->down = false;
        p->releasedThisFrame = true;
    }
    // Events from the stopping point on stay queued in order, those of other pointers too. For
    // press, move and release queued together, applied is 2 and the release waits for the next
    // Update.
    s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(applied));
    if (const Pointer* primary = Primary())
        s.lastPrimaryPosition = primary->position;
}

// Pointers that are down vanish without a reported release, and events still queued are lost.
void Input::Reset() {
    InputState& s = State();
    s.queue.clear();
    s.pointers.clear();
    s.ignored.clear();
    s.lastPrimaryPosition = {};
    s.multiTouch = false;
}

} // namespace Engine
