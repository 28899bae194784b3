#pragma once
// What the game scene shows: the shipped tables and the picture tables derived from them.
// The scene builder makes it once; the board controller and the screens built with the scene
// (the shop, the missions) keep it alive as long as the scene.
#include "game/board/ItemNodeImage.h"
#include "game/core/BoxData.h"
#include "game/core/GameTables.h"
#include "game/core/MissionIcon.h"
#include "game/core/RewardIcon.h"

struct GameSceneData {
    GameTables Tables;
    ItemNodeImage BoardImages;   // car_NN
    ItemNodeImage MovingImages;  // racer_NN
    ItemNodeImage DisplayImages; // car_NN
    ItemNodeImage GhostImages;   // ghost_NN
    BoxData Boxes;               // box_random, box_reward, box_shop
    RewardIcon RewardIcons;      // mission and wheel rewards
    MissionIcon MissionIcons;    // missions screen rows
};
