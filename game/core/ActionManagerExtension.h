#pragma once
// The static front of the game-action bus. Each call looks up the scene's dispatcher
// (Singleton::InstanceLookup: the known one, else the one found in the loaded scenes) and
// forwards to it; with no dispatcher it does nothing and returns nullptr. `owner` is the
// calling object and only identifies the caller.
#include "engine/core/Delegate.h"
#include "game/core/ActionEnums.h"

#include <any>

class ActionEventDispatcher;

class ActionManagerExtension {
public:
    static ActionEventDispatcher* RegisterActionEvent(const void* owner, ActionEnums::ActionID actionID,
                                                      Engine::AnyDelegate callback);
    static ActionEventDispatcher* RemoveActionEvent(const void* owner, ActionEnums::ActionID actionID,
                                                    const Engine::AnyDelegate& callback);
    static ActionEventDispatcher* PostActionEvent(const void* owner, ActionEnums::ActionID actionID,
                                                  const std::any& param = {});
};
