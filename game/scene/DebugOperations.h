#pragma once
// The operations of the on-screen debug controls: shortcuts through the game's progress that no
// player control offers. They sit at the scene level, above every library they reach into, so
// that no service carries code only a developer calls. Each does nothing that its target does
// not do itself: with no game actions in the loaded scenes the level-up and the multiplied coins
// do nothing.
#include <cstdint>

class DebugOperations {
public:
    static void AddGold(double value, std::int32_t unit); // adds coins, saves, posts RefreshUICoins
    static void AddDiamonds(std::int32_t value);          // adds diamonds, saves, posts RefreshUIDiamonds
    static void LevelUp();                                // one level up (GameActionManager)
    static void AddMultiRewardCoins(int time);            // seconds of multiplied coins (GameActionManager)
    static void ClearPlayerData();                        // deletes every stored preference
};
