/*
 * Starts loading its own sceneID as soon as the object starts.
 */
#include "game/app/GameInstance.h"

#include "game/app/LoadingManagerExtension.h"

void GameInstance::Start() {
    LoadingManagerExtension::ExecuteLoading(this, sceneID);
}
