#pragma once
// Engine-internal: the state behind GameObject, Component, Transform and SceneManager -- the
// scenes, the component lists of the frame, the deferred-awake batch, the destruction queue and
// the scene-load queue (the live-object registry is ObjectRegistry).
//
// Component lists, each in creation order: every component (pause and quit broadcasts), the
// ones whose type overrides Update, the ones overriding LateUpdate, and the enabled ones still
// waiting for Start. A freed component leaves a hole that the end of the frame compacts. Game code uses the
// public classes; only the engine's own sources include this header.
//
// "Top level" means: not inside a frame step and not inside any engine call that runs hooks.
// Destruction and scene loads asked for below the top level are queued and run when control
// returns to the top level (outside a frame) or at their step of the frame (inside one), so no
// object is ever freed while a hook of it, or a loop over it, is running.
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLayout.h"
#include "engine/scene/SceneManager.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class Component;
class GameObject;
class Object;

class SceneRuntime {
public:
    static SceneRuntime& Get();

    // Live-object registry (ObjectRegistry).
    Object* Find(int instanceId) const;

    // Scope of an engine call that may run hooks (see the prose above).
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
    bool AtTopLevel() const { return m_Depth == 0 && !m_InFrame; }
    void SetInFrame(bool inFrame) { m_InFrame = inFrame; }
    bool InFrame() const { return m_InFrame; }

    // Scenes.
    Scene& ActiveScene();
    Scene& KeptScene();
    Scene& CreationTarget(); // where new roots go
    void AddRoot(Scene& scene, GameObject* root);
    void RemoveRoot(GameObject* root);
    void Keep(GameObject* object);

    // Components and activation.
    void OnAttached(Component* component);
    Component* AttachCopy(GameObject* object, std::unique_ptr<Component> copy);
    void SetActive(GameObject* object, bool active);
    void RefreshHierarchyActive(GameObject* object);
    void SetEnabled(Component* component, bool enabled);
    void BeginAwakeBatch();
    void EndAwakeBatch();

    // Destruction.
    void RequestDestroy(GameObject* object);
    void RequestDestroy(Component* component);
    void FlushDestruction();

    // Frame passes.
    void RunStartAndUpdate();
    void RunLateUpdate();
    void BroadcastPause(bool paused);
    void BroadcastQuit();

    // Scene loading.
    void RegisterBuilder(std::string name, SceneBuilder builder);
    bool HasBuilder(std::string_view name) const;
    bool RequestLoad(std::string_view name);
    std::shared_ptr<AsyncOperation> RequestLoadAsync(std::string_view name);
    bool IsLoading() const { return !m_SyncLoads.empty() || !m_AsyncLoads.empty(); }
    void ProcessSceneLoads(); // the frame's scene-load step
    void ProcessSyncLoads();
    int AddLoadedListener(std::function<void(Scene&)> listener);
    void RemoveLoadedListener(int token);

    // Whole tear-down (tests, shutdown).
    void DestroyEverything();
    void Reset();

    // Depth-first walk of active then kept scene.
    void Walk(bool includeInactive, FunctionRef<bool(GameObject&)> visit);

private:
    SceneRuntime();
    struct AsyncLoad {
        std::shared_ptr<AsyncOperation> operation;
        std::string text;
        SceneLayout layout;
    };

    void Wake(Component* component);
    void SendEnable(Component* component);
    void SendDisable(Component* component);
    void PropagateActive(GameObject* object);
    void DestroyObjectNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void Unlist(Component* component);
    static void Compact(std::vector<Component*>& list, int Component::*slot);
    static bool ByCreation(const Component* a, const Component* b);
    void CompactLists();
    void RunStartPass();
    void CollectSubtree(GameObject* object, std::vector<GameObject*>& out);
    bool ReadLayout(const std::string& name, std::string& text, std::string& error) const;
    void Activate(const std::string& name, const SceneLayout& layout);
    void UnloadScene(Scene& scene);
    void FinishAsync(AsyncOperation& operation);
    void InstallBuiltInBuilders();
    void OnTopLevel();

    int m_Depth = 0;
    bool m_InFrame = false;
    bool m_Flushing = false;

    std::unique_ptr<Scene> m_Active;
    std::unique_ptr<Scene> m_Kept;
    Scene* m_BuildTarget = nullptr;
    int m_NextSceneHandle = 0;

    std::vector<Component*> m_All;
    std::vector<Component*> m_UpdateList;
    std::vector<Component*> m_LateList;
    std::vector<Component*> m_StartList;
    std::vector<Component*> m_StartLater; // start pass scratch
    bool m_ListsHaveHoles = false;
    bool m_StartListUnsorted = false;
    int m_AwakeBatch = 0;
    std::vector<Component*> m_PendingAwake;

    std::vector<int> m_DestroyQueue; // instance ids of objects and components
    std::vector<int> m_DestroyScratch;
    std::vector<GameObject*> m_SubtreeScratch;

    std::map<std::string, SceneBuilder, std::less<>> m_Builders;
    std::deque<std::string> m_SyncLoads;
    std::deque<AsyncLoad> m_AsyncLoads;
    std::vector<std::pair<int, std::function<void(Scene&)>>> m_LoadedListeners;
    int m_NextListenerToken = 0;
};

} // namespace Engine
