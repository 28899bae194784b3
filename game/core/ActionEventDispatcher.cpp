#include "game/core/ActionEventDispatcher.h"

ActionEventDispatcher* ActionEventDispatcher::RegisterEvent(ActionEnums::ActionID actionID, Listener action) {
    const std::string_view key = ActionEnums::GetActionString(actionID);
    if (key.empty() || action.IsEmpty())
        return this;
    auto it = _PoolEvent.find(key);
    if (it == _PoolEvent.end())
        it = _PoolEvent.emplace(std::string(key), Handler{}).first;
    it->second.Add(std::move(action));
    return this;
}

ActionEventDispatcher* ActionEventDispatcher::RemoveEvent(ActionEnums::ActionID actionID,
                                                          const Listener& action) {
    if (const auto it = _PoolEvent.find(ActionEnums::GetActionString(actionID)); it != _PoolEvent.end())
        it->second.Remove(action);
    return this;
}

ActionEventDispatcher* ActionEventDispatcher::PostEvent(ActionEnums::ActionID actionID,
                                                        const std::any& param) {
    const auto it = _PoolEvent.find(ActionEnums::GetActionString(actionID));
    if (it == _PoolEvent.end())
        return this;
    Handler& handler = it->second;
    if (handler.IsEmpty()) {
        if (m_PostDepth == 0)
            _PoolEvent.erase(it);
        return this;
    }
    struct DepthGuard {
        int& depth;
        explicit DepthGuard(int& d) : depth(d) { ++depth; }
        ~DepthGuard() { --depth; }
    } guard(m_PostDepth);
    // Map nodes stay put when other keys are added, so the handler outlives its own call.
    handler.Invoke(param);
    return this;
}

ActionEventDispatcher* ActionEventDispatcher::Clear() {
    if (m_PostDepth == 0) {
        _PoolEvent.clear();
    } else {
        // A handler is running: empty every handler now, delete the keys at their next post.
        for (auto& entry : _PoolEvent)
            entry.second.Clear();
    }
    return this;
}

bool ActionEventDispatcher::HasKey(ActionEnums::ActionID actionID) const {
    return _PoolEvent.find(ActionEnums::GetActionString(actionID)) != _PoolEvent.end();
}

std::size_t ActionEventDispatcher::ListenerCount(ActionEnums::ActionID actionID) const {
    const auto it = _PoolEvent.find(ActionEnums::GetActionString(actionID));
    return it == _PoolEvent.end() ? 0 : it->second.Count();
}
