/*
 * Holds the three run-time settings; the maxima start at 0.
 */
#include "game/core/GameConfig.h"

std::int32_t GameConfig::_DiamondBuySpeedUp = 3;
std::int32_t GameConfig::_MaxLevel = 0;
std::int32_t GameConfig::_MaxLevelItem = 0;
