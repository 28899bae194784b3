/*
 * Funnels the ways of asking for a scene change into one main form, which tries the installed
 * loading service and otherwise loads the scene directly. The shorter forms fill in empty
 * callbacks and an empty message and drop the owner. A null result means the direct path ran and
 * any callbacks given have already been called.
 */
#include "game/core/LoadingManagerExtension.h"

#include "engine/scene/SceneManager.h"

#include <string>

LoadingManager* LoadingManagerExtension::ExecuteLoading(const void* owner, SceneEnums::SceneID id) {
    (void)owner;
    // Another overload also takes four arguments; the scene name in first place and the callback
    // in second select the main form.
    return ExecuteLoading(SceneEnums::GetSceneString(id), Callback{}, Callback{}, std::string_view{});
}

LoadingManager* LoadingManagerExtension::ExecuteLoading(const void* owner, SceneEnums::SceneID id,
                                                        Callback onEnd) {
    (void)owner;
    return ExecuteLoading(SceneEnums::GetSceneString(id), Callback{}, std::move(onEnd), std::string_view{});
}

LoadingManager* LoadingManagerExtension::ExecuteLoading(const void* owner, std::string_view scene) {
    (void)owner;
    return ExecuteLoading(scene, Callback{}, Callback{}, std::string_view{});
}

LoadingManager* LoadingManagerExtension::ExecuteLoading(const void* owner, std::string_view scene,
                                                        std::string_view message) {
    (void)owner;
    return ExecuteLoading(scene, Callback{}, Callback{}, message);
}

LoadingManager* LoadingManagerExtension::ExecuteLoading(const void* owner, std::string_view scene,
                                                        Callback onStart) {
    (void)owner;
    return ExecuteLoading(scene, std::move(onStart), Callback{}, std::string_view{});
}

LoadingManager* LoadingManagerExtension::ExecuteLoading(const void* owner, std::string_view scene,
                                                        Callback onStart, Callback onEnd) {
    (void)owner;
    return ExecuteLoading(scene, std::move(onStart), std::move(onEnd), std::string_view{});
}

LoadingManager* LoadingManagerExtension::ExecuteLoading(std::string_view scene, Callback onStart,
                                                        Callback onEnd, std::string_view message) {
    // The callbacks are passed by reference and not moved, because a service that returns null
    // leaves them untouched and the direct path below still has to run them.
    if (ILoadingService* loading = LoadingFront::Get())
        if (LoadingManager* manager = loading->ExecuteLoading(scene, onStart, onEnd, message))
            return manager;
    // Empty callbacks are normal here, as the shorter forms pass them, so each is tested before
    // its call.
    if (onStart)
        onStart();
    // The start callback has to run before this line, while the current scenes are still loaded,
    // and the end callback after it.
    Engine::SceneManager::LoadScene(scene);
    if (onEnd)
        onEnd();
    return nullptr;
}
