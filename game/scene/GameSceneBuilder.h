#pragma once
// Builds the game scene, "Scene-Game": the camera, the race track with its waypoints, the race
// line and finish marker, the merge board, the board's services (application services,
// game-action bus, frame tick, game-progress operations, pools, the board controller, the path
// runner and the earnings keeper) and the templates its pools copy (items, racers, payout
// texts, stars, shines, fireworks, the cell).
//
// The camera frames the world between the HUD's top bar and its bottom bar, which stands on the
// banner strip (HudSceneParts); the background covers all the camera sees, its lawn edge level
// with the track's.
//
// The numbers -- camera size, background size, cell sizes and gap, largest board, race-line rectangle,
// indicator sizes, start waypoint, pool sizes, effect sizes -- are the "values" of
// data/scenes/Scene-Game.json; positions (grid centre, line, finish, waypoints) are its objects. A missing or
// malformed value is reported with its file and place and its default is used, so that a slip in the layout
// never stops the game.
//
// Pictures are art catalogue names built from the item level: "car_07" on the board,
// "racer_07" on the race line, "ghost_07" for the ghost icon of a lifted item.
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLayout.h"
#include "game/board/GameSceneData.h"
#include "game/core/GameTables.h"

#include <memory>
#include <string_view>

class GameSceneBuilder {
public:
    static constexpr std::string_view SceneName = "Scene-Game";

    // What the scene shows (game/board/GameSceneData.h).
    using Data = GameSceneData;

    // The picture tables for every level of the item table.
    static std::shared_ptr<const Data> MakeData(GameTables tables);

    // Registers the scene's builder with SceneManager under SceneName.
    static void Register(std::shared_ptr<const Data> data);
    static void Register(GameTables tables) { Register(MakeData(std::move(tables))); }

    // The builder's body: adds the components and templates to the layout's objects.
    static void Build(Engine::Scene& scene, const Engine::SceneLayout& layout,
                      const std::shared_ptr<const Data>& data);
};
