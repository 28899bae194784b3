#pragma once
// The widgets of the lucky wheel, made in code on a canvas of their own between the HUD's bars
// (like the shop): a dimmed cover, a dark panel with the title on a ribbon and the close button
// ("wheel.close"), the wheel (the generated disc, turned half a sector so that sector i is
// centred (i + 0.5) sectors clockwise from the top, with each sector's picture and amount) under
// its pointer, the stored spins and the next refill, the two spin buttons ("wheel.spin.ad",
// "wheel.spin.diamonds") and the reward panel ("wheel.reward", hidden until a spin stops).
#include "game/board/GameSceneData.h"

#include <memory>

class WheelLuckyManager;

class UIWheelLuckyView {
public:
    static constexpr int CanvasSortingOrder = 10;
    static constexpr int Sectors = 8; // the disc picture's sectors ("wheel_disc")
    static constexpr float WheelSize = 500.0f;

    // Builds the dialog, hidden, and its controller in the scene being built.
    static WheelLuckyManager* Build(const std::shared_ptr<const GameSceneData>& data);
};
