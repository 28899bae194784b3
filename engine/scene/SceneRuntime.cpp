/*
 * Runs the life of scenes and components: it wakes, starts, updates, disables and frees them, and
 * loads one scene in place of another. Hooks may call back into the engine, so destruction and
 * loads are queued and flushed when the outermost Scope closes outside a frame, or by the frame's
 * own steps. Components sit in slot-indexed lists; removal leaves a null hole that CompactLists
 * closes later, so passes can go on by index. Activate ties the parts together: it unloads the old
 * scene, builds the new one inside an awake batch, wakes it, then tells the listeners.
 */
#include "engine/scene/SceneRuntime.h"

#include "engine/log/Debug.h"
#include "engine/log/Exception.h"
#include "engine/resources/Application.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WeakRef.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Engine {

namespace {

// Hooks never let an exception through: it is logged and the frame goes on.
template <typename F> void Guarded(F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        // Still an exception entry, so that exception reports see it too.
        Debug::LogException(Exception("unknown exception in a component hook"));
    }
}

constexpr const char* kUntitled = "Untitled";
constexpr const char* kKeptSceneName = "DontDestroyOnLoad";
constexpr const char* kBuiltInScenes[] = {"Scene-Init", "Scene-Loading", "Scene-Dev", "Scene-Empty"};

// ReadLayout puts the name into a file path, so a name that is empty or holds a separator or ".."
// is refused.
bool IsSafeSceneName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

} // namespace

// ---- construction and registry ----------------------------------------------------------------

SceneRuntime& SceneRuntime::Get() {
    // Never destroyed: objects still alive at exit must not run hooks (or reach a destroyed
    // registry) during static destruction; the process frees them.
    static SceneRuntime* runtime = new SceneRuntime();
    return *runtime;
}

SceneRuntime::SceneRuntime() {
    InstallBuiltInBuilders();
}

Object* SceneRuntime::Find(int instanceId) const {
    return ObjectRegistry::Find(instanceId);
}

SceneRuntime::Scope::Scope() {
    ++SceneRuntime::Get().m_Depth;
}

// Scopes nest: with depth 2 the inner close leaves 1 and does nothing, and the outer one reaches 0
// and flushes. During a frame the queues wait for the frame's own steps.
SceneRuntime::Scope::~Scope() {
    SceneRuntime& runtime = SceneRuntime::Get();
    if (--runtime.m_Depth == 0 && !runtime.m_InFrame)
        runtime.OnTopLevel();
}

void SceneRuntime::OnTopLevel() {
    // Outside a frame, queued work runs as soon as the outermost engine call returns.
    if (m_Flushing)
        return;
    // The flush opens Scopes of its own, and their closing at depth 0 calls this method again; the
    // flag makes that call return at once.
    m_Flushing = true;
    Guarded([this] {
        FlushDestruction();
        ProcessSyncLoads(); // background loads advance only with frames
    });
    m_Flushing = false;
}

// ---- scenes ---------------------------------------------------------------------------------

Scene& SceneRuntime::ActiveScene() {
    if (!m_Active)
        m_Active.reset(new Scene(kUntitled, ++m_NextSceneHandle));
    return *m_Active;
}

Scene& SceneRuntime::KeptScene() {
    if (!m_Kept)
        m_Kept.reset(new Scene(kKeptSceneName, ++m_NextSceneHandle));
    return *m_Kept;
}

Scene& SceneRuntime::CreationTarget() {
    return m_BuildTarget ? *m_BuildTarget : ActiveScene();
}

void SceneRuntime::AddRoot(Scene& scene, GameObject* root) {
    root->m_Scene = &scene;
    scene.m_Roots.push_back(root);
}

void SceneRuntime::RemoveRoot(GameObject* root) {
    if (root->m_Scene == nullptr)
        return;
    auto& roots = root->m_Scene->m_Roots;
    roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
    root->m_Scene = nullptr;
}

void SceneRuntime::Keep(GameObject* object) {
    if (object == nullptr)
        return;
    GameObject* root = object->transform().root()->gameObject();
    Scene& kept = KeptScene();
    if (root->m_Scene == &kept)
        return;
    RemoveRoot(root);
    AddRoot(kept, root);
}

// ---- components and activation --------------------------------------------------------------

void SceneRuntime::OnAttached(Component* component) {
    // The index in m_All doubles as the creation order that ByCreation and the Start pass compare,
    // so components must be appended here and never inserted.
    component->m_AllSlot = static_cast<int>(m_All.size());
    m_All.push_back(component);
    if (component->m_Hooks & Component::kUpdateHook) {
        component->m_UpdateSlot = static_cast<int>(m_UpdateList.size());
        m_UpdateList.push_back(component);
    }
    if (component->m_Hooks & Component::kLateUpdateHook) {
        component->m_LateSlot = static_cast<int>(m_LateList.size());
        m_LateList.push_back(component);
    }
    if (component->HasKind(kCanvasGroupKind))
        Transform::MarkHierarchyChanged();
    GameObject* object = component->m_GameObject;
    if (!object->m_ActiveInHierarchy || object->m_PendingDestroy)
        return; // wakes on activation
    if (m_AwakeBatch > 0)
        m_PendingAwake.push_back(component);
    else
        Wake(component);
}

Component* SceneRuntime::AttachCopy(GameObject* object, std::unique_ptr<Component> copy) {
    // The copy constructor carried the original's hooks along.
    Component::Copier copier = copy->m_Copier;
    // Taken out first, because the call below moves copy away while its arguments are being built.
    const std::uint8_t hooks = copy->m_Hooks;
    return object->AttachComponent(std::move(copy), copier, hooks);
}

void SceneRuntime::Wake(Component* component) {
    // Awake runs at most once per component, and a component refused by OnBeforeAwake stays asleep
    // for good. If OnBeforeAwake throws, proceed keeps its true and Awake still runs.
    if (component->m_Awoken || component->m_AwakeSkipped || component->IsPendingDestroy())
        return;
    bool proceed = true;
    Guarded([&] { proceed = component->OnBeforeAwake(); });
    if (!proceed) {
        component->m_AwakeSkipped = true;
        return;
    }
    // Set before the hook, so an Awake that switches its own object off and on doesn't get a
    // second Awake.
    component->m_Awoken = true;
    Guarded([&] { component->Awake(); });
    // Checked afresh because Awake may have disabled the component, switched its object off or
    // asked for its destruction.
    if (component->m_Enabled && component->m_GameObject->m_ActiveInHierarchy &&
        !component->IsPendingDestroy())
        SendEnable(component);
}

void SceneRuntime::SendEnable(Component* component) {
    if (component->m_EnableSent || !component->m_Awoken)
        return;
    component->m_EnableSent = true;
    // Start is queued once: a component switched off and on before its Start still holds its slot,
    // and a started one never joins again.
    if (!component->m_Started && component->m_StartSlot < 0) {
        // The list should follow creation order. If slots 4 and 9 are queued and 6 arrives, 9 > 6
        // marks it for sorting in RunStartPass.
        if (!m_StartList.empty() && m_StartList.back() != nullptr &&
            m_StartList.back()->m_AllSlot > component->m_AllSlot)
            m_StartListUnsorted = true;
        component->m_StartSlot = static_cast<int>(m_StartList.size());
        m_StartList.push_back(component);
    }
    Guarded([&] { component->OnEnable(); });
}

void SceneRuntime::SendDisable(Component* component) {
    // Pairs OnDisable with an earlier OnEnable; clearing the flag before the hook keeps a nested
    // call from sending it twice.
    if (!component->m_EnableSent)
        return;
    component->m_EnableSent = false;
    Guarded([&] { component->OnDisable(); });
}

void SceneRuntime::SetActive(GameObject* object, bool active) {
    if (object->m_ActiveSelf == active)
        return;
    Scope scope;
    object->m_ActiveSelf = active;
    PropagateActive(object);
}

void SceneRuntime::RefreshHierarchyActive(GameObject* object) {
    Scope scope;
    PropagateActive(object);
}

void SceneRuntime::PropagateActive(GameObject* object) {
    const Transform* parent = object->m_Transform.m_Parent;
    // An object is active only if its own flag and its parent's state both are. When the result is
    // unchanged, the walk stops here, so the subtree of a child that is itself switched off isn't
    // visited.
    const bool now = object->m_ActiveSelf && (parent == nullptr || parent->m_GameObject->m_ActiveInHierarchy);
    if (now == object->m_ActiveInHierarchy)
        return;
    object->m_ActiveInHierarchy = now;
    // Hooks may add components or children: walk by index and re-read sizes.
    for (std::size_t i = 0; i < object->m_Components.size(); ++i) {
        Component* component = object->m_Components[i].get();
        if (!now) {
            SendDisable(component);
        } else if (!component->m_Awoken) {
            if (m_AwakeBatch > 0)
                m_PendingAwake.push_back(component);
            else
                Wake(component);
        } else if (component->m_Enabled && !component->IsPendingDestroy()) {
            SendEnable(component);
        }
        if (object->m_ActiveInHierarchy != now)
            return; // a hook flipped it back; that call finished the walk
    }
    for (std::size_t i = 0; i < object->m_Transform.m_Children.size(); ++i)
        PropagateActive(object->m_Transform.m_Children[i]->m_GameObject);
}

void SceneRuntime::SetEnabled(Component* component, bool enabled) {
    if (component->m_Enabled == enabled)
        return;
    Scope scope;
    component->m_Enabled = enabled;
    if (component->HasKind(kCanvasGroupKind))
        Transform::MarkHierarchyChanged();
    // For a component not yet awake or on an inactive object only the flag changes; Wake and
    // PropagateActive read it later.
    if (!component->m_Awoken || !component->m_GameObject || !component->m_GameObject->m_ActiveInHierarchy)
        return;
    if (enabled && !component->IsPendingDestroy())
        SendEnable(component);
    else if (!enabled)
        SendDisable(component);
}

void SceneRuntime::BeginAwakeBatch() {
    // The batch counts as a Scope as well, so an inner Scope that closes cannot flush the queues
    // halfway through.
    ++m_Depth;
    ++m_AwakeBatch;
}

void SceneRuntime::EndAwakeBatch() {
    if (--m_AwakeBatch == 0) {
        // Wakes may add components (woken at once now) or activate objects: index loop.
        for (std::size_t i = 0; i < m_PendingAwake.size(); ++i) {
            Component* component = m_PendingAwake[i];
            // An object switched off meanwhile is passed over; PropagateActive wakes its
            // components when it is switched on. A component queued twice does no harm, as Wake
            // ignores one that is awake.
            if (component->m_GameObject->m_ActiveInHierarchy)
                Wake(component);
        }
        m_PendingAwake.clear();
    }
    // Lowered after the wakes, so a destroy asked for in an Awake is carried out only once the
    // loop has ended.
    if (--m_Depth == 0 && !m_InFrame)
        OnTopLevel();
}

// ---- destruction ----------------------------------------------------------------------------

void SceneRuntime::RequestDestroy(GameObject* object) {
    if (object == nullptr || object->m_PendingDestroy)
        return;
    CollectSubtree(object, m_SubtreeScratch);
    for (GameObject* each : m_SubtreeScratch)
        each->m_PendingDestroy = true;
    // One id stands for the whole marked subtree. Ids rather than pointers are queued, since an
    // object may be freed through its parent before its turn and Find then returns null.
    m_DestroyQueue.push_back(object->GetInstanceID());
    if (AtTopLevel())
        OnTopLevel();
}

void SceneRuntime::RequestDestroy(Component* component) {
    if (component == nullptr || component->m_PendingDestroy)
        return;
    component->m_PendingDestroy = true;
    m_DestroyQueue.push_back(component->GetInstanceID());
    if (AtTopLevel())
        OnTopLevel();
}

void SceneRuntime::FlushDestruction() {
    // Hooks run here may destroy more: repeat until nothing is left.
    while (!m_DestroyQueue.empty()) {
        // The swap lets hooks append to m_DestroyQueue while this round iterates over the scratch
        // list; the outer loop picks those up next.
        m_DestroyScratch.swap(m_DestroyQueue);
        for (int id : m_DestroyScratch) {
            Object* object = Find(id);
            if (object == nullptr)
                continue; // freed with an ancestor already
            if (auto* gameObject = dynamic_cast<GameObject*>(object))
                DestroyObjectNow(gameObject);
            else if (auto* component = dynamic_cast<Component*>(object))
                DestroyComponentNow(component);
        }
        m_DestroyScratch.clear();
    }
    CompactLists();
}

void SceneRuntime::CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
    out.clear();
    out.push_back(object);
    // The vector out serves as queue and result, giving breadth-first order: A with children B and
    // C, and D under B, comes out as A, B, C, D. Parents thus precede their children.
    for (std::size_t i = 0; i < out.size(); ++i)
        for (Transform* child : out[i]->m_Transform.m_Children)
            out.push_back(child->m_GameObject);
}

void SceneRuntime::DestroyObjectNow(GameObject* object) {
    Scope scope;
    std::vector<GameObject*> subtree;
    // Hooks may attach new children or components to the dying hierarchy: repeat until stable.
    for (;;) {
        CollectSubtree(object, subtree);
        bool ranHook = false;
        for (GameObject* each : subtree) {
            // Marked again on each round, because children attached by a hook haven't been marked
            // by RequestDestroy.
            each->m_PendingDestroy = true;
            for (std::size_t i = 0; i < each->m_Components.size(); ++i) {
                Component* component = each->m_Components[i].get();
                if (component->m_EnableSent) {
                    SendDisable(component);
                    ranHook = true;
                }
            }
        }
        for (GameObject* each : subtree) {
            for (std::size_t i = 0; i < each->m_Components.size(); ++i) {
                Component* component = each->m_Components[i].get();
                if (component->m_DestroySent)
                    continue;
                // Set before the hooks so that the next round skips this component. OnDestroy is
                // for those that were awake; OnAfterDestroy runs for the others too.
                component->m_DestroySent = true;
                ranHook = true;
                if (component->m_Awoken)
                    Guarded([&] { component->OnDestroy(); });
                Guarded([&] { component->OnAfterDestroy(); });
            }
        }
        // A round without a hook leaves the collected list in step with the real hierarchy, which
        // the freeing below depends on.
        if (!ranHook)
            break;
    }
    // Detach the subtree's root, then free bottom-up.
    if (Transform* parent = object->m_Transform.m_Parent) {
        auto& siblings = parent->m_Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object->m_Transform), siblings.end());
        object->m_Transform.m_Parent = nullptr;
    } else {
        RemoveRoot(object);
    }
    // Done for the whole subtree before the first delete, so the lists never point to these
    // components once they are freed.
    for (GameObject* each : subtree)
        for (auto& component : each->m_Components)
            Unlist(component.get());
    // Reverse order frees children before parents: a subtree collected as A, B, C, D goes D, C, B,
    // A. By then a parent's m_Children holds pointers to freed objects, so it is cleared before
    // the delete.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        (*it)->m_Transform.m_Children.clear();
        delete *it;
    }
}

void SceneRuntime::DestroyComponentNow(Component* component) {
    Scope scope;
    SendDisable(component);
    if (!component->m_DestroySent) {
        component->m_DestroySent = true;
        if (component->m_Awoken)
            Guarded([&] { component->OnDestroy(); });
        Guarded([&] { component->OnAfterDestroy(); });
    }
    // Must come before the erase, which frees the component. The search starts only after the
    // hooks, as they may have changed m_Components.
    Unlist(component);
    auto& list = component->m_GameObject->m_Components;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == component) {
            list.erase(it); // frees it
            break;
        }
}

void SceneRuntime::Unlist(Component* component) {
    auto drop = [this](std::vector<Component*>& list, int& slot) {
        if (slot >= 0) {
            // A null hole instead of an erase keeps the other slots right and lets a pass that is
            // under way go on by index.
            list[static_cast<std::size_t>(slot)] = nullptr;
            slot = -1;
            m_ListsHaveHoles = true;
        }
    };
    drop(m_All, component->m_AllSlot);
    drop(m_UpdateList, component->m_UpdateSlot);
    drop(m_LateList, component->m_LateSlot);
    drop(m_StartList, component->m_StartSlot);
    if (component->HasKind(kCanvasGroupKind))
        Transform::MarkHierarchyChanged();
}

// Moves live entries forward in order and renumbers them: [A, null, C] becomes [A, C] with slots 0
// and 1. The member pointer says which slot field belongs to the list.
void SceneRuntime::Compact(std::vector<Component*>& list, int Component::*slot) {
    std::size_t write = 0;
    for (std::size_t read = 0; read < list.size(); ++read)
        if (Component* component = list[read]) {
            component->*slot = static_cast<int>(write);
            list[write++] = component;
        }
    list.resize(write);
}

void SceneRuntime::CompactLists() {
    if (!m_ListsHaveHoles)
        return;
    Compact(m_All, &Component::m_AllSlot);
    Compact(m_UpdateList, &Component::m_UpdateSlot);
    Compact(m_LateList, &Component::m_LateSlot);
    Compact(m_StartList, &Component::m_StartSlot);
    m_ListsHaveHoles = false;
}

// ---- frame passes ---------------------------------------------------------------------------

bool SceneRuntime::ByCreation(const Component* a, const Component* b) {
    return a->m_AllSlot < b->m_AllSlot;
}

void SceneRuntime::RunStartPass() {
    // As if every component were visited in creation order: a component enabled by a Start (or
    // anything it calls) starts in this pass when it comes later in that order than the one that
    // enabled it, else in the next frame; components added during the pass wait for the next.
    std::vector<Component*>& list = m_StartList;
    if (list.empty())
        return;
    if (m_StartListUnsorted) {
        std::erase(list, nullptr);
        std::sort(list.begin(), list.end(), ByCreation);
        m_StartListUnsorted = false;
    }
    // Components attached during the pass get an m_All slot of at least this value, which tells
    // them from earlier ones.
    const int limit = static_cast<int>(m_All.size());
    m_StartLater.clear();
    std::size_t end = list.size();
    for (std::size_t i = 0; i < end; ++i) {
        Component* component = list[i];
        if (component == nullptr)
            continue;
        // The slot is given up before the checks, so SendEnable can queue a skipped component
        // again.
        list[i] = nullptr;
        component->m_StartSlot = -1;
        if (component->m_Started || !component->isActiveAndEnabled())
            continue; // joins again when it is enabled again
        component->m_Started = true;
        Guarded([&] { component->Start(); });
        if (list.size() == end)
            continue;
        // Entries the Start added: the ones still ahead in creation order join this pass.
        const int current = component->m_AllSlot;
        // Take current 5 and limit 10: an added component with slot 7 joins this pass, while slot
        // 3, already passed, and slot 12, made during the pass, go to m_StartLater.
        std::size_t write = end;
        for (std::size_t k = end; k < list.size(); ++k) {
            Component* added = list[k];
            if (added == nullptr)
                continue;
            if (added->m_AllSlot > current && added->m_AllSlot < limit)
                list[write++] = added;
            else
                m_StartLater.push_back(added);
        }
        list.resize(write);
        std::sort(list.begin() + static_cast<std::ptrdiff_t>(i + 1), list.end(), ByCreation);
        end = list.size();
    }
    // What waits for the next frame: entries made after the pass began, and the ones set aside.
    std::size_t write = 0;
    for (std::size_t k = end; k < list.size(); ++k)
        if (list[k] != nullptr)
            m_StartLater.push_back(list[k]);
    list.clear();
    for (Component* component : m_StartLater) {
        if (write > 0 && list.back()->m_AllSlot > component->m_AllSlot)
            m_StartListUnsorted = true;
        component->m_StartSlot = static_cast<int>(write++);
        list.push_back(component);
    }
    m_StartLater.clear();
}

void SceneRuntime::RunStartAndUpdate() {
    Scope scope;
    // Components added during these passes wait for the next frame.
    const std::size_t count = m_UpdateList.size();
    RunStartPass();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = m_UpdateList[i];
        // A component whose Start was put off to the next frame gets no Update in this one.
        if (component && component->m_Started && component->isActiveAndEnabled())
            Guarded([&] { component->Update(); });
    }
}

void SceneRuntime::RunLateUpdate() {
    Scope scope;
    // The count is fixed first, so a component attached by a LateUpdate waits for the next call.
    const std::size_t count = m_LateList.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = m_LateList[i];
        if (component && component->m_Started && component->isActiveAndEnabled())
            Guarded([&] { component->LateUpdate(); });
    }
}

void SceneRuntime::BroadcastPause(bool paused) {
    Scope scope;
    // Targets are gathered first because a hook may attach components and grow m_All during the
    // loop. The weak references let the second loop pass over components freed in between.
    std::vector<WeakRef<Component>> targets;
    for (Component* component : m_All)
        if (component && component->m_Awoken && component->m_GameObject->m_ActiveInHierarchy &&
            !component->IsPendingDestroy())
            targets.emplace_back(component);
    for (const auto& target : targets)
        if (Component* component = target.Get())
            Guarded([&] { component->OnApplicationPause(paused); });
}

void SceneRuntime::BroadcastQuit() {
    Scope scope;
    std::vector<WeakRef<Component>> targets;
    for (Component* component : m_All)
        if (component && component->m_Awoken && component->m_GameObject->m_ActiveInHierarchy &&
            !component->IsPendingDestroy())
            targets.emplace_back(component);
    for (const auto& target : targets)
        if (Component* component = target.Get())
            Guarded([&] { component->OnApplicationQuit(); });
}

// ---- walking --------------------------------------------------------------------------------

void SceneRuntime::Walk(bool includeInactive, FunctionRef<bool(GameObject&)> visit) {
    // An explicit stack keeps deep hierarchies off the call stack; reused between calls.
    thread_local std::vector<GameObject*> stack;
    // A visitor may call Walk again on this thread. With 3 entries waiting, the inner call has
    // base 3, works above it and leaves the 3 untouched.
    const std::size_t base = stack.size();
    auto run = [&](Scene* scene) {
        if (scene == nullptr)
            return true;
        for (std::size_t r = scene->m_Roots.size(); r-- > 0;)
            stack.push_back(scene->m_Roots[r]);
        while (stack.size() > base) {
            GameObject* object = stack.back();
            stack.pop_back();
            // The children of a skipped object are not pushed, so its whole subtree is left out.
            if (object->m_PendingDestroy || (!includeInactive && !object->m_ActiveInHierarchy))
                continue;
            if (!visit(*object)) {
                stack.resize(base);
                return false;
            }
            const auto& children = object->m_Transform.m_Children;
            for (std::size_t c = children.size(); c-- > 0;)
                stack.push_back(children[c]->m_GameObject);
        }
        return true;
    };
    if (run(m_Active.get()))
        run(m_Kept.get());
}

// ---- scene loading --------------------------------------------------------------------------

void SceneRuntime::InstallBuiltInBuilders() {
    for (const char* name : kBuiltInScenes)
        m_Builders[name] = [](Scene&, const SceneLayout&) {};
}

void SceneRuntime::RegisterBuilder(std::string name, SceneBuilder builder) {
    m_Builders[std::move(name)] = std::move(builder);
}

bool SceneRuntime::HasBuilder(std::string_view name) const {
    return m_Builders.find(name) != m_Builders.end();
}

bool SceneRuntime::RequestLoad(std::string_view name) {
    if (!HasBuilder(name) || !IsSafeSceneName(name)) {
        Debug::LogError("Scene '" + std::string(name) +
                        "' couldn't be loaded: no builder is registered under that name");
        return false;
    }
    m_SyncLoads.emplace_back(name);
    if (!AtTopLevel())
        return true; // runs at the scene-load step; failures are logged then
    // Each activation takes a new handle, so reloading the scene that is already active can be
    // told from a failed load: 4 to 5 means a scene was built, still 4 means none was. The name
    // check covers a later queued load that replaced it.
    const int before = m_NextSceneHandle;
    OnTopLevel();
    return m_NextSceneHandle != before && ActiveScene().name() == name;
}

std::shared_ptr<AsyncOperation> SceneRuntime::RequestLoadAsync(std::string_view name) {
    if (!HasBuilder(name) || !IsSafeSceneName(name)) {
        Debug::LogError("Scene '" + std::string(name) +
                        "' couldn't be loaded: no builder is registered under that name");
        return nullptr;
    }
    AsyncLoad load;
    load.operation = std::make_shared<AsyncOperation>(std::string(name));
    m_AsyncLoads.push_back(std::move(load));
    return m_AsyncLoads.back().operation;
}

bool SceneRuntime::ReadLayout(const std::string& name, std::string& text, std::string& error) const {
    const std::string label = "data/scenes/" + name + ".json";
    std::ifstream file(Application::dataPath() / "scenes" / (name + ".json"), std::ios::binary);
    if (!file) {
        error = label + ": cannot be read";
        return false;
    }
    std::ostringstream buffer;
    buffer << file.rdbuf();
    text = buffer.str();
    return true;
}

void SceneRuntime::ProcessSyncLoads() {
    Scope scope;
    // Loads asked for "at once" run completely, in request order.
    while (!m_SyncLoads.empty()) {
        const std::string name = m_SyncLoads.front();
        // Removed before the load runs, so a request made by a hook or builder lines up behind and
        // is served by this same loop.
        m_SyncLoads.pop_front();
        std::string text;
        std::string error;
        std::optional<SceneLayout> layout;
        if (ReadLayout(name, text, error))
            layout = SceneLayout::Parse("data/scenes/" + name + ".json", text, error);
        if (!layout) {
            Debug::LogError(error);
            continue;
        }
        Activate(name, *layout);
    }
}

void SceneRuntime::ProcessSceneLoads() {
    Scope scope;
    ProcessSyncLoads();
    // The background load at the head advances one stage per frame.
    if (m_AsyncLoads.empty())
        return;
    AsyncLoad& load = m_AsyncLoads.front();
    AsyncOperation& operation = *load.operation;
    std::string error;
    // Stage 0 reads the text, stage 1 parses it, and any later stage activates. A return leaves
    // the load in the queue for the next frame, except after activation; a break goes to the
    // failure code at the end.
    switch (operation.m_Stage) {
    case 0:
        if (!ReadLayout(operation.m_SceneName, load.text, error))
            break;
        operation.m_Progress = 0.5f;
        operation.m_Stage = 1;
        return;
    case 1:
        if (auto layout =
                SceneLayout::Parse("data/scenes/" + operation.m_SceneName + ".json", load.text, error)) {
            load.layout = std::move(*layout);
            load.text.clear();
            operation.m_Progress = 0.9f;
            operation.m_Stage = 2;
        }
        if (error.empty())
            return;
        break;
    default:
        // Holds at 0.9 until activation is allowed; loads behind it wait as well, since only the
        // head advances.
        if (!operation.m_AllowActivation)
            return;
        Activate(operation.m_SceneName, load.layout);
        operation.m_Progress = 1.0f;
        {
            // The pop destroys load, so a second owner keeps the operation alive for its
            // callbacks, which then find it off the queue.
            const std::shared_ptr<AsyncOperation> keep = load.operation;
            m_AsyncLoads.pop_front();
            FinishAsync(*keep);
        }
        return;
    }
    // Failure: the operation ends with its error; the current scene stays.
    Debug::LogError(error);
    operation.m_Error = error;
    const std::shared_ptr<AsyncOperation> keep = load.operation;
    m_AsyncLoads.pop_front();
    FinishAsync(*keep);
}

void SceneRuntime::FinishAsync(AsyncOperation& operation) {
    // The callbacks find the operation done. They are moved to a local first, so one that adds
    // another callback doesn't change the container being walked.
    operation.m_Done = true;
    auto callbacks = std::move(operation.m_Completed);
    operation.m_Completed.clear();
    for (auto& callback : callbacks)
        Guarded([&] { callback(operation); });
}

void SceneRuntime::UnloadScene(Scene& scene) {
    scene.m_Loaded = false;
    // Roots of the old scene go first, in creation order; their hooks may destroy or keep others.
    while (!scene.m_Roots.empty()) {
        // The front is read anew each time, as hooks may change the roots. DestroyObjectNow takes
        // the root out of the list, which lets the loop end.
        GameObject* root = scene.m_Roots.front();
        root->m_PendingDestroy = true;
        DestroyObjectNow(root);
    }
    FlushDestruction();
}

void SceneRuntime::Activate(const std::string& name, const SceneLayout& layout) {
    Scope scope;
    if (m_Active)
        UnloadScene(*m_Active);
    m_Active.reset(new Scene(name, ++m_NextSceneHandle));
    Scene& scene = *m_Active;
    m_BuildTarget = &scene;
    BeginAwakeBatch();
    // If the layout or the builder throws, what was made so far stays in the scene. The batch
    // still has to be closed, or m_AwakeBatch and m_Depth would remain raised.
    Guarded([&] {
        layout.Instantiate();
        const auto it = m_Builders.find(name);
        if (it != m_Builders.end() && it->second)
            it->second(scene, layout);
    });
    m_BuildTarget = nullptr;
    EndAwakeBatch();
    // Called from a copy, since a listener may add or remove listeners; one removed during the
    // calls still hears of this load.
    const auto listeners = m_LoadedListeners;
    for (const auto& entry : listeners) // (clang 14 cannot capture a structured binding)
        Guarded([&] { entry.second(scene); });
    FlushDestruction();
}

int SceneRuntime::AddLoadedListener(std::function<void(Scene&)> listener) {
    // Tokens only count up, even across Reset, so an old token can't remove a newer listener.
    m_LoadedListeners.emplace_back(++m_NextListenerToken, std::move(listener));
    return m_NextListenerToken;
}

void SceneRuntime::RemoveLoadedListener(int token) {
    auto& list = m_LoadedListeners;
    list.erase(
        std::remove_if(list.begin(), list.end(), [token](const auto& entry) { return entry.first == token; }),
        list.end());
}

// ---- tear-down ------------------------------------------------------------------------------

void SceneRuntime::DestroyEverything() {
    Scope scope;
    // Loads queued so far are dropped first, so that the flush at the closing Scope cannot run
    // them.
    m_SyncLoads.clear();
    m_AsyncLoads.clear();
    FlushDestruction();
    // The active scene goes before the kept one, since its hooks may still move objects there.
    if (m_Active)
        UnloadScene(*m_Active);
    if (m_Kept)
        UnloadScene(*m_Kept);
    FlushDestruction();
    m_Active.reset();
    m_Kept.reset();
}

void SceneRuntime::Reset() {
    DestroyEverything();
    m_Builders.clear();
    InstallBuiltInBuilders();
    m_LoadedListeners.clear();
    m_PendingAwake.clear();
}

} // namespace Engine
