#pragma once
// Keyboard and wheel input for the UI, next to Input's pointer: typed UTF-8 text (what the
// platform's text input produced, composed characters included), editing keys and wheel
// scrolls. The window back end, tests and scripted runs inject; the event system hands the
// text and keys to the selected widget and the wheel to the widget under the pointer, at its
// tick of the frame. Events queued while nothing is selected are dropped.
#include "engine/core/Vector2.h"
#include "engine/ui/PointerEvent.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class UIInput {
public:
    struct Event {
        enum class Kind { Text, Key, Scroll } kind = Kind::Text;
        std::string text;
        UIKey key = UIKey::Enter;
        Vector2 scroll;
        Vector2 screenPosition; // where the pointer was (scrolls)
    };

    // Injection.
    static void InjectText(std::string_view utf8);
    static void InjectKey(UIKey key);
    static void InjectScroll(Vector2 delta, Vector2 screenPosition);

    // Engine side: takes the queued events (out is cleared first, its storage reused).
    static void Drain(std::vector<Event>& out);
    static bool HasQueuedEvents();
    static void Reset();
};

} // namespace Engine
