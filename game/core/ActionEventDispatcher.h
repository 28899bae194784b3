#pragma once
// The game-action bus of the game scene: listeners register per action, posters announce an
// action with its payload, and every listener registered at that moment is called at once, in
// registration order (there is no queue and no replay). One per scene (Singleton); reached
// through ActionManagerExtension.
//
// The action is a template argument, and its payload type comes from ActionTraits: a listener
// or a payload of another type does not compile. Listeners are kept per key text (ActionEnums),
// each key holding one multicast handler of its action's signature. A key whose last listener
// was removed keeps an empty handler until the next post of that action deletes it.
//
// Re-entrance: a listener may register or remove listeners and post actions. A listener added
// during a post is first called by the next post; one removed during a post is not called
// later in that post (its object may be on its way out). Keys are never deleted while a post
// is running, so the handler being called stays in place. A listener's exception leaves the
// post and reaches the poster; the bus stays consistent.
//
// Posting allocates nothing and builds no string: the key is a view of the static key table,
// looked up by its hash, and the payload reaches the listeners as it was passed.
#include "engine/scene/Singleton.h"
#include "game/core/ActionEnums.h"
#include "game/core/ActionTraits.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>

class ActionEventDispatcher : public Singleton<ActionEventDispatcher> {
public:
    using ActionID = ActionEnums::ActionID;

    // Each returns the dispatcher. A listener is an ActionListener<id>, a function or a lambda
    // taking the action's payload, or an object with one of its member functions.
    template <ActionID id, ActionListenerFor<id> L> ActionEventDispatcher* RegisterEvent(L&& action) {
        return Register<id>(ActionListener<id>(std::forward<L>(action)));
    }
    template <ActionID id, typename T>
    ActionEventDispatcher* RegisterEvent(T* object, ActionMethod<id, T> method) {
        return Register<id>(ActionListener<id>(object, method));
    }
    // Removes the most recently added equal listener (same target and method); a listener that
    // was never registered changes nothing.
    template <ActionID id, ActionListenerFor<id> L> ActionEventDispatcher* RemoveEvent(const L& action) {
        if constexpr (std::is_same_v<L, ActionListener<id>>)
            return Remove<id>(action);
        else
            return Remove<id>(ActionListener<id>(action));
    }
    template <ActionID id, typename T>
    ActionEventDispatcher* RemoveEvent(T* object, ActionMethod<id, T> method) {
        return Remove<id>(ActionListener<id>(object, method));
    }
    // An action without payload is posted with none, any other with its payload.
    template <ActionID id>
    requires std::is_void_v<ActionPayload_t<id>> ActionEventDispatcher* PostEvent() { return Dispatch<id>(); }
    template <ActionID id, ActionPayloadFor<id> A> ActionEventDispatcher* PostEvent(A&& param) {
        if constexpr (std::is_same_v<std::remove_cvref_t<A>, ActionPayload_t<id>>) {
            return Dispatch<id>(param);
        } else {
            const ActionPayload_t<id> payload(std::forward<A>(param));
            return Dispatch<id>(payload);
        }
    }
    ActionEventDispatcher* Clear();

    // State (tests and tools).
    bool HasKey(ActionID actionID) const;
    std::size_t ListenerCount(ActionID actionID) const;
    std::size_t KeyCount() const { return _PoolEvent.size(); }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    struct PostGuard {
        int& depth;
        explicit PostGuard(int& d) : depth(d) { ++depth; }
        ~PostGuard() { --depth; }
        PostGuard(const PostGuard&) = delete;
        PostGuard& operator=(const PostGuard&) = delete;
    };

    // The listeners under the action's key; nullptr when the key is missing.
    ActionHandlers* Find(ActionID actionID);
    // Deletes a key whose handler is empty, unless a post is running.
    void EraseEmpty(ActionID actionID);

    // The key always holds its own action's handler type: the key table maps one action to one
    // key, and only that action's entry points create it.
    template <ActionID id> static ActionHandler<id>& HandlerOf(ActionHandlers& handlers) {
        return *std::get_if<ActionHandler<id>>(&handlers);
    }

    template <ActionID id> ActionEventDispatcher* Register(ActionListener<id> action) {
        const std::string_view key = ActionEnums::GetActionString(id);
        if (key.empty() || action.IsEmpty())
            return this;
        auto it = _PoolEvent.find(key);
        if (it == _PoolEvent.end())
            it = _PoolEvent.emplace(std::string(key), ActionHandlers(std::in_place_type<ActionHandler<id>>))
                     .first;
        HandlerOf<id>(it->second).Add(std::move(action));
        return this;
    }
    template <ActionID id> ActionEventDispatcher* Remove(const ActionListener<id>& action) {
        if (ActionHandlers* handlers = Find(id))
            HandlerOf<id>(*handlers).Remove(action);
        return this;
    }
    template <ActionID id, typename... P> ActionEventDispatcher* Dispatch(const P&... payload) {
        ActionHandlers* handlers = Find(id);
        if (handlers == nullptr)
            return this;
        ActionHandler<id>& handler = HandlerOf<id>(*handlers);
        if (handler.IsEmpty()) {
            EraseEmpty(id);
            return this;
        }
        PostGuard guard(m_PostDepth);
        // Map nodes stay put when other keys are added, so the handler outlives its own call.
        handler.Invoke(payload...);
        return this;
    }

    std::unordered_map<std::string, ActionHandlers, KeyHash, std::equal_to<>> _PoolEvent;
    int m_PostDepth = 0; // posts running (nested ones included)
};
