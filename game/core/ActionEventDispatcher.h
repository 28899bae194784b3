#pragma once
// The game-action bus of the game scene: listeners register per action, posters announce an
// action with an optional payload, and every listener registered at that moment is called at
// once, in registration order (there is no queue and no replay). One per scene (Singleton);
// reached through ActionManagerExtension.
//
// Listeners are kept per key text (ActionEnums), each key holding one multicast handler. A key
// whose last listener was removed keeps an empty handler until the next post of that action
// deletes it.
//
// Re-entrance: a listener may register or remove listeners and post actions. A listener added
// during a post is first called by the next post; one removed during a post is not called
// later in that post (its object may be on its way out). Keys are never deleted while a post
// is running, so the handler being called stays in place. A listener's exception leaves the
// post and reaches the poster; the bus stays consistent.
//
// Posting allocates nothing and builds no string: the key is a view of the static key table,
// looked up by its hash.
#include "engine/core/Delegate.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/scene/Singleton.h"
#include "game/core/ActionEnums.h"

#include <any>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

class ActionEventDispatcher : public Singleton<ActionEventDispatcher> {
public:
    using Listener = Engine::AnyDelegate;
    using Handler = Engine::MulticastDelegate<void(const std::any&)>;

    // Each returns the dispatcher.
    ActionEventDispatcher* RegisterEvent(ActionEnums::ActionID actionID, Listener action);
    // Removes the most recently added equal listener (same target and method); a listener that
    // was never registered changes nothing.
    ActionEventDispatcher* RemoveEvent(ActionEnums::ActionID actionID, const Listener& action);
    ActionEventDispatcher* PostEvent(ActionEnums::ActionID actionID, const std::any& param);
    ActionEventDispatcher* Clear();

    // State (tests and tools).
    bool HasKey(ActionEnums::ActionID actionID) const;
    std::size_t ListenerCount(ActionEnums::ActionID actionID) const;
    std::size_t KeyCount() const { return _PoolEvent.size(); }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };

    std::unordered_map<std::string, Handler, KeyHash, std::equal_to<>> _PoolEvent;
    int m_PostDepth = 0; // posts running (nested ones included)
};
