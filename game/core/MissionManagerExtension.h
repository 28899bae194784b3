#pragma once
// The progress reports of the board, the boxes and the bonus into the missions (MissionManager),
// a feature of its own. The missions feature installs its IMissionEvents when it wakes and keeps
// the token for as long as it lives; it keys the reports by kind to its own listeners. Without
// it a report goes nowhere, as a report for a kind without a live mission does. `owner` is the
// calling object and only identifies the caller.
#include "framework/interface/Front.h"
#include "game/core/MissionEnums.h"

#include <cstdint>

class IMissionEvents {
public:
    virtual ~IMissionEvents() = default;
    // One report of kind `id`; `payload` is the item level for OwnItem, -1 for none.
    virtual void PostMissionEvent(MissionEnums::MissionId id, std::int32_t payload) = 0;
};
using MissionFront = Kestrel::Framework::Interface::Front<IMissionEvents>;

class MissionManagerExtension {
public:
    // OwnItem with the new item's level; Merge and GetBonus without payload.
    static void PostMissionEvent(const void* owner, MissionEnums::MissionId id, std::int32_t payload = -1);
};
