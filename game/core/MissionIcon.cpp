/*
 * Looks up a mission kind's picture by scanning the records in order.
 */
#include "game/core/MissionIcon.h"

// The pointer refers into _MissionIcons, so changing that vector can leave it dangling.
const std::string* MissionIcon::GetIcon(MissionEnums::MissionId id) const {
    for (const MissionIconProperty& icon : _MissionIcons)
        if (icon.MissionId == id)
            return &icon.Icon;
    return nullptr;
}
