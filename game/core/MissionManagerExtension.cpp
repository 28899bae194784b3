/*
 * Hands a mission event's kind and payload to the installed service, dropping the owner.
 */
#include "game/core/MissionManagerExtension.h"

void MissionManagerExtension::PostMissionEvent(const void* owner, MissionEnums::MissionId id,
                                               std::optional<std::int32_t> payload) {
    (void)owner;
    MissionFront::Call(&IMissionService::PostMissionEvent, id, payload);
}
