/*
 * Holds the parts of the bus that need no payload type: key lookup, counting and deletion.
 * Deletion depends on m_PostDepth, because a running post holds a reference to a handler inside
 * the map.
 */
#include "game/core/ActionEventDispatcher.h"

ActionHandlers* ActionEventDispatcher::Find(ActionID actionID) {
    const auto it = _PoolEvent.find(ActionEnums::GetActionString(actionID));
    return it != _PoolEvent.end() ? &it->second : nullptr;
}

// The key must be present, as erasing the end iterator is undefined; Dispatch calls this only
// after Find succeeded.
void ActionEventDispatcher::EraseEmpty(ActionID actionID) {
    if (m_PostDepth == 0)
        _PoolEvent.erase(_PoolEvent.find(ActionEnums::GetActionString(actionID)));
}

ActionEventDispatcher* ActionEventDispatcher::Clear() {
    if (m_PostDepth == 0) {
        _PoolEvent.clear();
    } else {
        // A handler is running: empty every handler now, delete the keys at their next post.
        for (auto& entry : _PoolEvent)
            std::visit([](auto& handler) { handler.Clear(); }, entry.second);
    }
    return this;
}

bool ActionEventDispatcher::HasKey(ActionID actionID) const {
    return _PoolEvent.find(ActionEnums::GetActionString(actionID)) != _PoolEvent.end();
}

// Gives 0 both for a missing key and for an emptied handler; HasKey tells them apart.
std::size_t ActionEventDispatcher::ListenerCount(ActionID actionID) const {
    const auto it = _PoolEvent.find(ActionEnums::GetActionString(actionID));
    return it == _PoolEvent.end()
               ? 0
               : std::visit([](const auto& handler) { return handler.Count(); }, it->second);
}
