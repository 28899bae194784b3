#pragma once
// The widgets of the offline-earnings panel, made in code on a canvas of their own between the
// HUD's bars (like the shop): a dimmed cover that keeps touches off the board, a light panel with
// the title on a ribbon, "You earned" over a big coin in a glow and the amount in gold, and two
// buttons side by side -- the green collect button with the coin and the amount
// ("offline.collect") and the purple doubling button with the advertisement's icon and "Get x2"
// ("offline.watch"). Also the template and pool of the coins that fly to the HUD when the
// amount is paid (PoolEnums::PoolId::FxItem_Coins, ten at start).
//
// Pictures come from the sprite registry (the generated panels, buttons, ribbon, glow and
// icons); a missing picture draws as a plain colour.
#include "game/board/GameSceneData.h"

#include <memory>

class OfflineManager;

class UIOfflineView {
public:
    // Over the HUD's main canvas and under its top bar, so the coin counter stays readable.
    static constexpr int CanvasSortingOrder = 10;
    // World size of a flying coin and how many the pool holds at start.
    static constexpr float FlyingCoinSize = 0.45f;
    static constexpr int FlyingCoinPool = 10;

    // Builds the panel, hidden, and its controller (awake once the scene's objects wake), in the
    // scene being built. The controller keeps data alive.
    static OfflineManager* Build(const std::shared_ptr<const GameSceneData>& data);
};
