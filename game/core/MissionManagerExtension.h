#pragma once
// The static front through which the board, the boxes and the bonus car report mission progress
// (a merge, an item made with its level, a bonus collected): each call goes to the installed
// IMissionService -- the mission-event bus of the missions feature, installed while it is awake --
// and does nothing while none is installed, so a scene without missions simply counts nothing.
// `owner` is the calling object and only identifies the caller.
#include "framework/interface/Front.h"
#include "game/core/MissionEnums.h"

#include <cstdint>
#include <optional>

class IMissionService {
public:
    virtual ~IMissionService() = default;
    // Calls the listeners of the kind with the payload (MissionEventDispatcher::PostEvent).
    virtual void PostMissionEvent(MissionEnums::MissionId id, std::optional<std::int32_t> payload) = 0;
};
using MissionFront = Kestrel::Framework::Interface::Front<IMissionService>;

class MissionManagerExtension {
public:
    // OwnItem with the new item's level; Merge and GetBonus without payload.
    static void PostMissionEvent(const void* owner, MissionEnums::MissionId id,
                                 std::optional<std::int32_t> payload = std::nullopt);
};
