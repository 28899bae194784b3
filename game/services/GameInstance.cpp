/*
 * Starts the load of the scene set in sceneID when the component starts.
 */
#include "game/services/GameInstance.h"

#include "game/core/LoadingManagerExtension.h"

void GameInstance::Start() {
    LoadingManagerExtension::ExecuteLoading(this, sceneID);
}
