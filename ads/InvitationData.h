#pragma once
// One invitation code as the strategy keeps it: the daily range of rewarded videos and the slot
// configuration of every ad kind that has slots (a kind without slots has no entry).
#include "ads/StrategyConfig.h"
#include "ads/StrategyEnums.h"

#include <map>
#include <string>

struct InvitationData {
    std::string invitationCode;
    int lowerLimit = 0;
    int upperLimit = 0;
    std::map<StrategyType, StrategyConfig> strategys;
};
