/*
 * Finds a kind's picture by linear scan, returning a pointer into _RewardIcons.
 */
#include "game/core/RewardIcon.h"

const std::string* RewardIcon::GetIcon(RewardEnums::RewardId id) const {
    for (const RewardIconProperty& icon : _RewardIcons)
        if (icon.Id == id)
            return &icon.Icon;
    return nullptr;
}
