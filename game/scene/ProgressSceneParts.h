#pragma once
// The progression features of the game scene, added by the scene builder after the HUD: the
// equipment (its manager and the HUD strip), the speed-up (its manager and dialog, the
// indicator on the HUD's speed-up button, the start effect and its pool) and the fuel exchange
// (its manager and dialog). The dialogs go on the HUD's dialog canvas.
#include "game/board/GameSceneData.h"
#include "game/scene/HudSceneParts.h"

#include <memory>

class ProgressSceneParts {
public:
    static void Build(const HudSceneParts::Parts& hud, const std::shared_ptr<const GameSceneData>& data);
};
