#pragma once
// The static front of the game-action bus. Each call looks up the scene's dispatcher
// (Singleton::InstanceLookup: the known one, else the one found in the loaded scenes) and
// forwards to it; with no dispatcher it does nothing and returns nullptr. `owner` is the
// calling object and only identifies the caller; given with one of its member functions it is
// also the listener's object.
//
// The action is a template argument; its payload type is fixed by ActionTraits:
//   ActionManagerExtension::RegisterActionEvent<ActionEnums::ActionID::SpeedUp>(this, &Racer::OnSpeedUp);
//   ActionManagerExtension::PostActionEvent<ActionEnums::ActionID::SpeedUp>(this, true);
#include "game/core/ActionEnums.h"
#include "game/core/ActionEventDispatcher.h"
#include "game/core/ActionTraits.h"

#include <type_traits>
#include <utility>

class ActionManagerExtension {
public:
    using ActionID = ActionEnums::ActionID;

    template <ActionID id, ActionListenerFor<id> L>
    static ActionEventDispatcher* RegisterActionEvent(const void* owner, L&& callback) {
        (void)owner;
        ActionEventDispatcher* dispatcher = Dispatcher();
        return dispatcher != nullptr ? dispatcher->RegisterEvent<id>(std::forward<L>(callback)) : nullptr;
    }
    template <ActionID id, typename T>
    static ActionEventDispatcher* RegisterActionEvent(T* owner, ActionMethod<id, T> callback) {
        ActionEventDispatcher* dispatcher = Dispatcher();
        return dispatcher != nullptr ? dispatcher->RegisterEvent<id>(owner, callback) : nullptr;
    }

    template <ActionID id, ActionListenerFor<id> L>
    static ActionEventDispatcher* RemoveActionEvent(const void* owner, const L& callback) {
        (void)owner;
        ActionEventDispatcher* dispatcher = Dispatcher();
        return dispatcher != nullptr ? dispatcher->RemoveEvent<id>(callback) : nullptr;
    }
    template <ActionID id, typename T>
    static ActionEventDispatcher* RemoveActionEvent(T* owner, ActionMethod<id, T> callback) {
        ActionEventDispatcher* dispatcher = Dispatcher();
        return dispatcher != nullptr ? dispatcher->RemoveEvent<id>(owner, callback) : nullptr;
    }

    template <ActionID id>
    requires std::is_void_v<ActionPayload_t<id>>
    static ActionEventDispatcher* PostActionEvent(const void* owner) {
        (void)owner;
        ActionEventDispatcher* dispatcher = Dispatcher();
        return dispatcher != nullptr ? dispatcher->PostEvent<id>() : nullptr;
    }
    template <ActionID id, ActionPayloadFor<id> A>
    static ActionEventDispatcher* PostActionEvent(const void* owner, A&& param) {
        (void)owner;
        ActionEventDispatcher* dispatcher = Dispatcher();
        return dispatcher != nullptr ? dispatcher->PostEvent<id>(std::forward<A>(param)) : nullptr;
    }

private:
    static ActionEventDispatcher* Dispatcher();
};
