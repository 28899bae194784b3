#pragma once
// The reward parts of the game scene, added by the scene builder after the board: the box
// template and its pool, the flying diamond icon and its pool, the box-content tables linked
// into the application services, and the bonus car with its controller.
//
// Layout (data/scenes/Scene-Game.json): the object "Bonus" holds the controller, "Bonus/Route"
// the car's route (its children's positions, a closed loop) and "Bonus/Driver/bonus.car" the car
// itself. "values.bonus" gives the tap area (width, height), the car's picture size (carSize)
// and seconds per lap (lapSeconds); "values.grid.itemSize" the box size, "values.pools.boxes" and
// "values.pools.flyingDiamonds" how many boxes and flying diamond icons the pools hold at start,
// "values.effects.flyingIconSize" the size of a flying diamond. Missing or malformed values are reported with
// file and place and their defaults are used.
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLayout.h"
#include "game/scene/GameSceneBuilder.h"

#include <memory>

class RewardSceneParts {
public:
    // Picture of the bonus car and of its gift badge (art catalogue names).
    static constexpr const char* CarSprite = "racer_46";
    static constexpr const char* GiftSprite = "box_reward";

    static void Build(Engine::Scene& scene, const Engine::SceneLayout& layout,
                      const std::shared_ptr<const GameSceneBuilder::Data>& data);
};
