#pragma once
// The mission-event bus of the game scene: progress reports by mission kind (a merge, an item
// made, a bonus collected), kept apart from the game-action bus. Listeners register per kind;
// a post calls every listener registered at that moment, in registration order, with the
// post's payload (an item level for OwnItem, none for the others). One per scene (Singleton);
// the board, boxes and bonuses reach it through MissionManagerExtension, whose service it is
// while it is awake.
//
// Listeners are kept per key text of the kind (MissionEnums::GetKey). A key whose last listener
// was removed keeps an empty entry until the next post of that kind deletes it; keys are never
// deleted while a post is running. A listener may register or remove listeners during a post:
// one added is first called by the next post, one removed is not called later in that post.
// Posting allocates nothing and builds no string.
#include "engine/core/Delegate.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/scene/Singleton.h"
#include "game/core/MissionEnums.h"
#include "game/core/MissionManagerExtension.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

class MissionEventDispatcher : public Singleton<MissionEventDispatcher>, private IMissionService {
public:
    using Payload = std::optional<std::int32_t>;
    using Listener = Engine::Delegate<void(Payload)>;

    MissionEventDispatcher() = default;
    // A copy starts with no listeners and installs itself when it wakes.
    MissionEventDispatcher(const MissionEventDispatcher& other)
        : Singleton<MissionEventDispatcher>(other), IMissionService() {}

    // Each returns the dispatcher. A kind outside the key table is ignored.
    MissionEventDispatcher* RegisterEvent(MissionEnums::MissionId id, Listener callback);
    // Removes the most recently added equal listener (same target and method); the entry stays.
    MissionEventDispatcher* RemoveEvent(MissionEnums::MissionId id, const Listener& callback);
    MissionEventDispatcher* PostEvent(MissionEnums::MissionId id, Payload payload = std::nullopt);
    MissionEventDispatcher* Clear();

    // State (tests and tools).
    bool HasKey(MissionEnums::MissionId id) const;
    std::size_t ListenerCount(MissionEnums::MissionId id) const;

    void Awake() override;
    void OnDestroy() override;

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Handler = Engine::MulticastDelegate<void(Payload)>;

    void PostMissionEvent(MissionEnums::MissionId id, std::optional<std::int32_t> payload) override;

    std::unordered_map<std::string, Handler, KeyHash, std::equal_to<>> _PoolEvent;
    int m_PostDepth = 0;
    MissionFront::Token m_FrontToken; // while awake
};
