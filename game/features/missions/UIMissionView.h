#pragma once
// The widgets of the missions screen, made in code on a canvas of their own between the HUD's
// bars, in the shop's style: a dimmed cover that keeps touches off the board, a dark panel with
// the selected tab's title on the ribbon, the close button and the two tab buttons; per tab a
// list of light mission cards (the kind's picture, the description, a progress bar with
// "current/target", the rewards with their pictures and amounts, and the claim button: green
// with a tick when the level can be claimed, grey with a lock when not) and the notice shown
// while the list is empty (on the daily tab with the time left until the quests come back).
//
// Also made here: the mission model (MissionManager) with its event bus, and the pool register
// of the row and reward templates (pools Mission_Layout and Reward_Layout).
//
// Names for scripted input: "missions.close", "missions.tab.daily", "missions.tab.normal",
// "missions.claim.<kind>" (the claim button of the row of mission kind <kind>), and
// "missions.title", "missions.notice.daily", "missions.notice.normal", "missions.time",
// "missions.row.<kind>". Pictures come from the sprite registry; a missing one draws as a plain
// colour.
#include "game/board/GameSceneData.h"

#include <memory>

namespace Engine {
class Transform;
}

class UIMissionManager;

class UIMissionView {
public:
    static constexpr int CanvasSortingOrder = 10;
    static constexpr float RowHeight = 180.0f;
    static constexpr float RowDistance = 14.0f;

    // Builds the missions screen and model in the scene being built, hidden, and returns the
    // screen (awake once the scene's objects wake).
    static UIMissionManager* Build(const std::shared_ptr<const GameSceneData>& data);
    // The same under a given canvas (or a widget filling one).
    static UIMissionManager* Build(Engine::Transform& canvas,
                                   const std::shared_ptr<const GameSceneData>& data);
};
