#include "game/services/LoadingManager.h"

#include "engine/log/Debug.h"
#include "engine/scene/SceneManager.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include "game/core/LoadingManagerExtension.h"

namespace {

// The loading front answers through the scene's loading manager, looked up as the front always
// found it (the known one, else the first active one of the loaded scenes).
class LoadingManagerLookup final : public ILoadingService {
public:
    LoadingManager* ExecuteLoading(std::string_view scene, Callback& onStart, Callback& onEnd,
                                   std::string_view message) override {
        LoadingManager* manager = Singleton<LoadingManager>::InstanceLookup();
        if (manager == nullptr)
            return nullptr;
        manager->RegisterEvent(std::move(onStart), std::move(onEnd));
        return manager->Execute(scene, true, true, message);
    }
};

void InstallFronts() {
    static LoadingManagerLookup lookup;
    static const LoadingFront::Token token = LoadingFront::Install(lookup);
}

} // namespace

LoadingManager::LoadingManager() {
    InstallFronts();
}

namespace {

// Fade speed: alpha per second of frame time (a fade takes about 0.2 s).
constexpr float kFadeSpeed = 5.0f;
// A held background load is complete at this progress.
constexpr float kLoadReady = 0.9f;
// The cover stays fully shown at least this long from the start of the load.
constexpr float kMinimumCoverSeconds = 1.0f;

} // namespace

LoadingManager::LoadingManager(const LoadingManager& other)
    : Singleton<LoadingManager>(other), _CanvasGroup(other._CanvasGroup),
      UILoadingInformation(other.UILoadingInformation), _OnBeginLoading(other._OnBeginLoading),
      _OnEndLoading(other._OnEndLoading) {}

LoadingManager* LoadingManager::RegisterEvent(Callback onBegin, Callback onEnd) {
    _OnBeginLoading.Clear();
    _OnBeginLoading.Add(std::move(onBegin));
    _OnEndLoading.Clear();
    _OnEndLoading.Add(std::move(onEnd));
    return this;
}

LoadingManager* LoadingManager::Execute(std::string_view sceneLoad, bool isFade, bool isUseSplashScreen,
                                        std::string_view message) {
    gameObject()->SetActive(true);
    if (UILoadingInformation)
        UILoadingInformation(std::string(message));
    SetCoverAlpha(0.0f);
    if (Engine::IsSequenceRunning(m_Loading)) {
        Engine::StopSequence(m_Loading);
        if (m_Operation)
            m_Operation->SetAllowSceneActivation(true);
    }
    m_Operation.reset();
    // A load without cover runs to its end inside StartSequence, and its callbacks may start
    // the next load: only the latest Execute keeps its handle.
    const unsigned id = ++m_LoadId;
    const Engine::SequenceHandle handle =
        Engine::StartSequence(this, Loading(id, std::string(sceneLoad), isFade, isUseSplashScreen));
    if (id == m_LoadId)
        m_Loading = handle;
    return this;
}

bool LoadingManager::IsLoading() const {
    return Engine::IsSequenceRunning(m_Loading);
}

float LoadingManager::CoverAlpha() const {
    return _CanvasGroup != nullptr ? _CanvasGroup->alpha() : 0.0f;
}

void LoadingManager::OnDestroy() {
    // A held load must not outlive its sequence: it would block every later load.
    if (m_Operation)
        m_Operation->SetAllowSceneActivation(true);
    m_Operation.reset();
}

void LoadingManager::OnCloned(const Engine::CloneMap& map) {
    _CanvasGroup = map.MapComponent(_CanvasGroup);
}

Engine::Sequence LoadingManager::Loading(unsigned id, std::string sceneLoad, bool isFade,
                                         bool isUseSplashScreen) {
    if (!isUseSplashScreen) {
        CallBeginAndClear();
        if (id != m_LoadId)
            co_return; // the begin callback started another load
        Engine::SceneManager::LoadScene(sceneLoad);
        EndLoading(id, true);
        co_return;
    }

    // Fade in.
    if (isFade) {
        while (CoverAlpha() < 1.0f) {
            SetCoverAlpha(CoverAlpha() + kFadeSpeed * Engine::Time::smoothDeltaTime());
            if (_CanvasGroup == nullptr)
                break;
            co_await Engine::NextFrame();
        }
    } else {
        co_await Engine::NextFrame();
    }

    // Load in the background, held back until the cover has been shown long enough.
    CallBeginAndClear();
    if (id != m_LoadId)
        co_return; // the begin callback started another load
    m_Operation = Engine::SceneManager::LoadSceneAsync(sceneLoad);
    const float loadStart = Engine::Time::time();
    if (m_Operation)
        m_Operation->SetAllowSceneActivation(false);
    while (m_Operation && m_Operation->progress() < kLoadReady && !m_Operation->isDone())
        co_await Engine::NextFrame();
    const bool ready = m_Operation && m_Operation->error().empty();
    if (!ready)
        Engine::Debug::LogError("LoadingManager: scene '" + sceneLoad + "' could not be loaded");

    if (ready) {
        SetCoverAlpha(1.0f);
        if (isFade)
            co_await Engine::Wait(std::clamp(kMinimumCoverSeconds - (Engine::Time::time() - loadStart), 0.0f,
                                             kMinimumCoverSeconds));
        m_Operation->SetAllowSceneActivation(true);
        co_await Engine::NextFrame();
    }
    m_Operation.reset();

    // Fade out (in the new scene).
    while (CoverAlpha() > 0.0f) {
        SetCoverAlpha(CoverAlpha() - kFadeSpeed * Engine::Time::deltaTime());
        co_await Engine::NextFrame();
    }
    EndLoading(id, ready);
}

void LoadingManager::SetCoverAlpha(float alpha) {
    if (_CanvasGroup != nullptr)
        _CanvasGroup->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
}

void LoadingManager::CallBeginAndClear() {
    // Cleared before the call: a callback that starts another load sets fresh callbacks.
    Callbacks begin = std::move(_OnBeginLoading);
    _OnBeginLoading.Clear();
    begin.Invoke();
}

void LoadingManager::EndLoading(unsigned id, bool callEnd) {
    if (callEnd)
        _OnEndLoading.Invoke();
    // An end callback that starts the next load keeps the cover's object for it.
    if (id == m_LoadId)
        gameObject()->SetActive(false);
}
