/*
 * Passes each static call on to the one SceneRuntime, which holds the scenes, builders, load
 * queues and listeners; nothing is stored here.
 */
#include "engine/scene/SceneManager.h"

#include "engine/scene/SceneRuntime.h"

namespace Engine {

void SceneManager::RegisterBuilder(std::string sceneName, SceneBuilder builder) {
    SceneRuntime::Get().RegisterBuilder(std::move(sceneName), std::move(builder));
}

bool SceneManager::HasBuilder(std::string_view sceneName) {
    return SceneRuntime::Get().HasBuilder(sceneName);
}

// True can mean merely queued: inside another engine call the load runs later, and a failure is
// then only logged.
bool SceneManager::LoadScene(std::string_view sceneName) {
    return SceneRuntime::Get().RequestLoad(sceneName);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view sceneName) {
    return SceneRuntime::Get().RequestLoadAsync(sceneName);
}

bool SceneManager::IsLoading() {
    return SceneRuntime::Get().IsLoading();
}

Scene& SceneManager::GetActiveScene() {
    return SceneRuntime::Get().ActiveScene();
}

Scene& SceneManager::GetKeptScene() {
    return SceneRuntime::Get().KeptScene();
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    return SceneRuntime::Get().AddLoadedListener(std::move(listener));
}

void SceneManager::RemoveSceneLoadedListener(int token) {
    SceneRuntime::Get().RemoveLoadedListener(token);
}

void SceneManager::Reset() {
    SceneRuntime::Get().Reset();
}

// A visitor that returns false ends the walk, the kept scene included; FindObjectOfType stops at
// its first match that way.
void SceneManager::Walk(bool includeInactive, FunctionRef<bool(GameObject&)> visit) {
    SceneRuntime::Get().Walk(includeInactive, visit);
}

} // namespace Engine
