#pragma once
// One loaded scene: a name and its root objects in creation order. Scenes are made and
// dropped by SceneManager only; a Scene reference stays valid while the scene is loaded.
// Besides the active scene there is the kept scene ("DontDestroyOnLoad") that holds the
// objects surviving scene loads.
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class Scene {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_Name; }
    int handle() const { return m_Handle; } // unique per load, never reused
    bool isLoaded() const { return m_Loaded; }

    // Roots in creation order (re-parented objects join at the end).
    int rootCount() const { return static_cast<int>(m_Roots.size()); }
    const std::vector<GameObject*>& GetRootGameObjects() const { return m_Roots; }

private:
    friend class SceneRuntime;
    Scene(std::string name, int handle) : m_Name(std::move(name)), m_Handle(handle) {}

    std::string m_Name;
    int m_Handle;
    bool m_Loaded = true;
    std::vector<GameObject*> m_Roots; // owned (freed by the runtime)
};

} // namespace Engine
