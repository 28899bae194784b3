#pragma once
// The equipment's scene objects, made in code: the manager (EquipmentManager, with the shipped
// equipment table) and the HUD strip (UIEquipmentManager) in the top-left corner of the track,
// under the language button: per ability a round badge with its icon and its multiplier, the
// multiplied-coin badge with a glow and the seconds left while the period runs.
//
// Names: "hud.equipment" (the strip), "hud.equipment.<ability key>" (a badge), with the
// children "icon", "value" and "time".
#include "game/board/GameSceneData.h"

#include <memory>

namespace Engine {
class Transform;
}

class EquipmentManager;
class UIEquipmentManager;

class UIEquipmentView {
public:
    struct Parts {
        EquipmentManager* manager = nullptr;
        UIEquipmentManager* strip = nullptr;
    };

    // Badge size and spacing, canvas pixels.
    static constexpr float BadgeSize = 64.0f;
    static constexpr float BadgeDistance = 78.0f;

    // The manager on its own object, the strip under the HUD's main canvas.
    static Parts Build(Engine::Transform& hudCanvas, const std::shared_ptr<const GameSceneData>& data);
};
