#pragma once
// A scene load running over several frames. progress rises while the layout is read and checked
// and stops at 0.9 when the load is ready; the new scene replaces the old one only once
// allowSceneActivation is set, in the scene-load step of a following frame; then progress is
// 1.0, isDone is true and the completion callbacks run. A load that fails (missing or bad
// layout) ends with isDone true, progress where it stopped, and error() set; the current scene
// stays.
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class AsyncOperation {
public:
    explicit AsyncOperation(std::string sceneName) : m_SceneName(std::move(sceneName)) {}

    // State.
    float progress() const { return m_Progress; }
    bool isDone() const { return m_Done; }
    const std::string& error() const { return m_Error; }
    const std::string& sceneName() const { return m_SceneName; }

    // Activation hold (false holds the load at 0.9; default true).
    bool allowSceneActivation() const { return m_AllowActivation; }
    void SetAllowSceneActivation(bool allow) { m_AllowActivation = allow; }

    // Called once when the operation is done (at once if it already is).
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

private:
    friend class SceneRuntime;
    std::string m_SceneName;
    float m_Progress = 0.0f;
    bool m_Done = false;
    bool m_AllowActivation = true;
    int m_Stage = 0; // runtime's own step counter
    std::string m_Error;
    std::vector<std::function<void(AsyncOperation&)>> m_Completed;
};

} // namespace Engine
