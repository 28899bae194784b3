#pragma once
// The loading scene's one component: when it starts, the loading manager loads the scene named
// by its id (SceneEnums), behind the loading cover.
#include "engine/scene/Component.h"
#include "game/core/SceneEnums.h"

class GameInstance : public Engine::Component {
public:
    SceneEnums::SceneID sceneID = SceneEnums::SceneID::SceneGame;

    void Start() override;
};
