#pragma once
// The widgets of the shop, made in code on a canvas of their own between the HUD's bars: a
// dimmed cover that keeps touches off the board, a dark panel with the title on a ribbon, the
// close button, the two tab buttons and, per tab, a scrolled list; the item rows are light
// cards with the car's picture and level, name, earning per second, speed and earning bars, and
// a green buy button with the price and its currency's icon (a discount banner above it while
// equipment lowers prices).
//
// The equipment rows are light cards too: the record's picture on a disc of its level's colour
// with the level under it, name and what it gives, and the buy button (or the owned plate).
//
// Names for scripted input: "shop.close", "shop.tab.item", "shop.tab.other", "shop.buy.<level>"
// (the buy button of the row showing that level), "shop.other.buy.<record id>" (the buy button
// of the equipment row showing that record), "shop.title", "shop.list.item", "shop.list.other". Pictures come
// from the sprite registry (the generated panels, buttons, bars, ribbon, icons and "car_NN"); a missing
// picture draws as a plain colour.
#include "engine/scene/Scene.h"
#include "game/core/CurrencyImage.h"
#include "game/board/GameSceneData.h"

#include <memory>

namespace Engine {
class Transform;
}

class ShopManager;

class UIShopView {
public:
    // Canvas order of the shop: over the HUD's main canvas and under its top bar, so that the
    // balances stay readable over the shop's cover.
    static constexpr int CanvasSortingOrder = 10;
    // Row geometry of the lists, canvas pixels.
    static constexpr float RowHeight = 170.0f;
    static constexpr float RowDistance = 14.0f;

    // Builds the shop in the scene being built, on its own canvas, hidden, and returns its
    // controller (awake once the scene's objects wake). The controller keeps data alive.
    static ShopManager* Build(const std::shared_ptr<const GameSceneData>& data);
    // The same under a given canvas (or a widget filling one).
    static ShopManager* Build(Engine::Transform& canvas, const std::shared_ptr<const GameSceneData>& data);

    // The icon of every currency, as the art catalogue names them.
    static CurrencyImage CurrencyIcons();
};
