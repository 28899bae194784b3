/*
 * Keeps one multicast handler per mission key and runs the matching one on each post. Registering
 * creates the entry, while removing a listener only empties it. A depth counter, raised around
 * each handler call, tells nested posts and clears that a handler may still be running, so map
 * entries are erased only at depth 0. Posts from other game code arrive through the front
 * installed on waking and end in the same lookup.
 */
#include "game/features/missions/MissionEventDispatcher.h"

MissionEventDispatcher* MissionEventDispatcher::RegisterEvent(MissionEnums::MissionId id, Listener callback) {
    const std::string_view key = MissionEnums::GetKey(id);
    if (key.empty() || callback.IsEmpty())
        return this;
    // The lookup works on the string view; an owning key string is built only for a kind that has
    // no entry yet.
    auto it = _PoolEvent.find(key);
    if (it == _PoolEvent.end())
        it = _PoolEvent.emplace(std::string(key), Handler()).first;
    it->second.Add(std::move(callback));
    return this;
}

MissionEventDispatcher* MissionEventDispatcher::RemoveEvent(MissionEnums::MissionId id,
                                                            const Listener& callback) {
    const auto it = _PoolEvent.find(MissionEnums::GetKey(id));
    if (it != _PoolEvent.end())
        it->second.Remove(callback);
    return this;
}

MissionEventDispatcher* MissionEventDispatcher::PostEvent(MissionEnums::MissionId id, Payload payload) {
    const auto it = _PoolEvent.find(MissionEnums::GetKey(id));
    if (it == _PoolEvent.end())
        return this;
    // A listener may remove itself and post the same kind again. The handler is then empty but
    // still executing, so erasing it here would destroy it in mid-call; a later post at depth 0
    // deletes it.
    if (it->second.IsEmpty()) {
        if (m_PostDepth == 0)
            _PoolEvent.erase(it);
        return this;
    }
    ++m_PostDepth;
    try {
        // Map nodes stay put when other keys are added, so the handler outlives its own call.
        it->second.Invoke(payload);
    } catch (...) {
        // Without this a throwing listener would leave the depth above 0 for good, and no entry
        // would ever be erased again.
        --m_PostDepth;
        throw;
    }
    --m_PostDepth;
    return this;
}

MissionEventDispatcher* MissionEventDispatcher::Clear() {
    if (m_PostDepth == 0) {
        _PoolEvent.clear();
    } else {
        // During a post only the listeners go; the nodes stay because one of these handlers is
        // being invoked.
        for (auto& entry : _PoolEvent)
            entry.second.Clear();
    }
    return this;
}

bool MissionEventDispatcher::HasKey(MissionEnums::MissionId id) const {
    // True also for an entry whose listeners have all been removed; ListenerCount tells the two
    // apart.
    return _PoolEvent.find(MissionEnums::GetKey(id)) != _PoolEvent.end();
}

std::size_t MissionEventDispatcher::ListenerCount(MissionEnums::MissionId id) const {
    const auto it = _PoolEvent.find(MissionEnums::GetKey(id));
    return it != _PoolEvent.end() ? it->second.Count() : 0;
}

void MissionEventDispatcher::PostMissionEvent(MissionEnums::MissionId id,
                                              std::optional<std::int32_t> payload) {
    PostEvent(id, payload);
}

void MissionEventDispatcher::Awake() {
    m_FrontToken = MissionFront::Install(*this);
}

void MissionEventDispatcher::OnDestroy() {
    m_FrontToken.Reset();
}
