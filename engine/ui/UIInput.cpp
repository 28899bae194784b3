/*
 * Collects UI input events in one process-wide queue until a consumer drains them in the order
 * they were injected. Empty text is dropped at the door.
 */
#include "engine/ui/UIInput.h"

#include <utility>

namespace Engine {

namespace {
std::vector<UIInput::Event>& Queue() {
    static std::vector<UIInput::Event> queue;
    return queue;
}
} // namespace

void UIInput::InjectText(std::string_view utf8) {
    if (utf8.empty())
        return;
    Event e;
    e.kind = Event::Kind::Text;
    e.text.assign(utf8);
    Queue().push_back(std::move(e));
}

void UIInput::InjectKey(UIKey key) {
    Event e;
    e.kind = Event::Kind::Key;
    e.key = key;
    Queue().push_back(std::move(e));
}

void UIInput::InjectScroll(Vector2 delta, Vector2 screenPosition) {
    Event e;
    e.kind = Event::Kind::Scroll;
    e.scroll = delta;
    e.screenPosition = screenPosition;
    Queue().push_back(std::move(e));
}

void UIInput::Drain(std::vector<Event>& out) {
    // Clearing before the swap keeps old events out of the queue, and the emptied buffer becomes
    // the queue's next storage.
    out.clear();
    std::swap(out, Queue());
}

bool UIInput::HasQueuedEvents() {
    return !Queue().empty();
}

void UIInput::Reset() {
    Queue().clear();
}

} // namespace Engine
