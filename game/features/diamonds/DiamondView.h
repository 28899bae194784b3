#pragma once
// The widgets of the diamond shop, made in code on a canvas of their own between the HUD's bars,
// in the shop's look: a dimmed cover that keeps touches off the board, a dark panel with the
// title on a ribbon and the close button; a wide card for the free offer (the ad symbol, the
// diamonds it gives, a purple "Free" button with the count-down over it while it waits), three
// light cards for the diamond packs (the pack's picture, its diamonds, a sale badge, a green
// price button) and a wide card for remove-ads. A locked offer is dimmed under a lock.
//
// The offers come from data/tables/iap.json (DiamondOffers); the purchase service (IapManager)
// is placed on the same object with them. A table that cannot be read is logged and the shop
// shows no offers.
#include "ads/IAPData.h"

#include <filesystem>
#include <vector>

namespace Engine {
class Transform;
}

class DiamondManager;

class DiamondView {
public:
    static constexpr int CanvasSortingOrder = 10; // the shop's place between the HUD's canvases

    // Builds the shop in the scene being built, hidden, and returns its controller (awake once
    // the scene's objects wake).
    static DiamondManager* Build(const std::filesystem::path& offersFile);
    static DiamondManager* Build(Engine::Transform& canvas, std::vector<IAPData> offers);
};
