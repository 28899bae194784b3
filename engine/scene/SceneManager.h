#pragma once
// Loads scenes by name. A scene is made by the builder registered under its name: SceneManager
// reads data/scenes/<name>.json (see SceneLayout), makes the layout's objects, then calls the
// builder, which adds components and whatever else the scene's code makes; Awake/OnEnable of
// the whole scene run after the builder returns.
//
// Loading replaces the active scene: every object of the old scene is disabled and destroyed
// (OnDisable, OnDestroy) except the kept ones (Object::DontDestroyOnLoad), then the new scene is
// built and becomes active.
//
// When loads happen: LoadScene outside a frame step loads at once; inside a frame step (from a
// component, a sequence...) it loads in that frame's scene-load step, after end-of-frame
// destruction, so that no object is freed under the code that asked. LoadSceneAsync always
// runs over frames (see AsyncOperation). Loads are processed in request order.
//
// Builders for "Scene-Init", "Scene-Loading", "Scene-Dev" and "Scene-Empty" are registered empty
// by the engine; the game replaces them with RegisterBuilder.
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLayout.h"
#include "engine/core/FunctionRef.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

using SceneBuilder = std::function<void(Scene& scene, const SceneLayout& layout)>;

class SceneManager {
public:
    // Builders (a later registration under the same name replaces the earlier one).
    static void RegisterBuilder(std::string sceneName, SceneBuilder builder);
    static bool HasBuilder(std::string_view sceneName);

    // Loading. An unknown name logs an error and returns false (async: nullptr); a missing or
    // bad layout file logs an error naming the file and keeps the current scene (LoadScene at
    // the top level then returns false; a deferred one has already returned true).
    static bool LoadScene(std::string_view sceneName);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view sceneName);
    // Loads in progress or queued.
    static bool IsLoading();

    // Loaded scenes: the active one (an empty "Untitled" scene before the first load), and the
    // kept one; sceneCount counts the active scene only, as the kept scene is not "loaded".
    static Scene& GetActiveScene();
    static Scene& GetKeptScene();
    static int sceneCount() { return 1; }

    // Search of the loaded scenes (active, then kept), depth first in sibling order.
    template <typename T> static T* FindObjectOfType(bool includeInactive = false);
    template <typename T> static void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false);

    // Listeners told after every completed load (name of the new scene).
    static int AddSceneLoadedListener(std::function<void(Scene&)> listener);
    static void RemoveSceneLoadedListener(int token);

    // Tear-down for tests and shutdown: destroys every object of every scene (kept ones too),
    // drops pending loads and restores the built-in builders only.
    static void Reset();

private:
    // Visits the objects of the active, then the kept scene, depth first, skipping objects
    // marked for destruction (and inactive ones unless includeInactive), until visit says stop.
    static void Walk(bool includeInactive, FunctionRef<bool(GameObject&)> visit);
};

template <typename T> T* SceneManager::FindObjectOfType(bool includeInactive) {
    T* result = nullptr;
    Walk(includeInactive, [&result](GameObject& object) {
        for (int i = 0; i < object.componentCount() && result == nullptr; ++i) {
            Component* component = object.GetComponentAt(i);
            if (auto* found = dynamic_cast<T*>(component); found && !component->IsPendingDestroy())
                result = found;
        }
        return result == nullptr;
    });
    return result;
}

template <typename T> void SceneManager::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) {
    Walk(includeInactive, [&out](GameObject& object) {
        for (int i = 0; i < object.componentCount(); ++i) {
            Component* component = object.GetComponentAt(i);
            if (auto* found = dynamic_cast<T*>(component); found && !component->IsPendingDestroy())
                out.push_back(found);
        }
        return true;
    });
}

} // namespace Engine
