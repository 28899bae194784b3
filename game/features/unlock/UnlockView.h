#pragma once
// The widgets of the new-car announcement, made in code on a canvas of their own, in the shop's
// look: a dimmed cover that keeps touches off the board, a dark panel with "Unlocked" on the
// ribbon, the car's picture on a glow, its name, the speed and earning bars with their labels,
// and the close button (the share button of the design has nothing to share and is left out).
#include "game/board/GameSceneData.h"

#include <memory>

namespace Engine {
class Transform;
}

class UnlockManager;

class UnlockView {
public:
    // Over the diamond shop and the shop: the announcement comes while the board is played.
    static constexpr int CanvasSortingOrder = 11;

    static UnlockManager* Build(const std::shared_ptr<const GameSceneData>& data);
    static UnlockManager* Build(Engine::Transform& canvas, const std::shared_ptr<const GameSceneData>& data);
};
