#include "game/core/ActionManagerExtension.h"

#include "game/core/ActionEventDispatcher.h"

ActionEventDispatcher* ActionManagerExtension::RegisterActionEvent(const void* owner,
                                                                   ActionEnums::ActionID actionID,
                                                                   Engine::AnyDelegate callback) {
    (void)owner;
    ActionEventDispatcher* dispatcher = Singleton<ActionEventDispatcher>::InstanceLookup();
    return dispatcher != nullptr ? dispatcher->RegisterEvent(actionID, std::move(callback)) : nullptr;
}

ActionEventDispatcher* ActionManagerExtension::RemoveActionEvent(const void* owner,
                                                                 ActionEnums::ActionID actionID,
                                                                 const Engine::AnyDelegate& callback) {
    (void)owner;
    ActionEventDispatcher* dispatcher = Singleton<ActionEventDispatcher>::InstanceLookup();
    return dispatcher != nullptr ? dispatcher->RemoveEvent(actionID, callback) : nullptr;
}

ActionEventDispatcher* ActionManagerExtension::PostActionEvent(const void* owner,
                                                               ActionEnums::ActionID actionID,
                                                               const std::any& param) {
    (void)owner;
    ActionEventDispatcher* dispatcher = Singleton<ActionEventDispatcher>::InstanceLookup();
    return dispatcher != nullptr ? dispatcher->PostEvent(actionID, param) : nullptr;
}
