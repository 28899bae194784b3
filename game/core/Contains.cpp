/*
 * Defines the shared run-time values, which are all zero at program start.
 */
#include "game/core/Contains.h"

std::int32_t Contains::StartIndexPoint = 0;
std::int32_t Contains::ExpNeedReach = 0;
std::int32_t Contains::NumberTimeOpenShop = 0;
float Contains::LastTimeShowFSAShop = 0.0f;
float Contains::MultiRewardCoins = 0.0f;
