#pragma once
// Changes scenes behind a full-screen cover: the cover fades in, holds while the next scene
// loads in the background, stays fully shown until at least one second after the load began
// (so a quick load does not flash), lets the new scene in and fades out. One per scene
// (Singleton); its object must be persistent, since the sequence goes on in the new scene (the
// fade-out and the end callback run there). Callers go through LoadingManagerExtension.
//
// Timing is game time: the fades follow the (smoothed) frame time, about 0.2 s each.
//
// The begin callbacks run once, just before the load starts, and are then cleared; the end
// callbacks run when the cover is gone and stay until they are replaced. A new Execute while a
// load is under way takes over: the earlier sequence stops, a background load it had started is
// let through (the engine loads scenes in request order, so a held load would block every later
// one) and the new scene replaces it.
//
// A scene that cannot be loaded (unknown name, bad layout) keeps the current scene: the cover
// fades out and the end callbacks are not called.
#include "engine/core/Delegate.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Singleton.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class CanvasGroup;
}

class LoadingManager : public Singleton<LoadingManager> {
public:
    using Callback = Engine::Delegate<void()>;
    using Callbacks = Engine::MulticastDelegate<void()>;

    LoadingManager();                            // installs the answers of its fronts on first use
    LoadingManager(const LoadingManager& other); // copies the scene data, not a load under way

    // Scene data: the cover whose alpha fades, and the optional information line (a setter of
    // the cover's text widget; empty when the cover has none).
    Engine::CanvasGroup* _CanvasGroup = nullptr;
    Engine::Delegate<void(const std::string&)> UILoadingInformation;

    // The callbacks of the current load.
    Callbacks _OnBeginLoading;
    Callbacks _OnEndLoading;
    // Replaces both callback lists with the given callbacks (an empty one leaves its list empty).
    LoadingManager* RegisterEvent(Callback onBegin, Callback onEnd);

    // Shows the object and the message, sets the cover's alpha to 0 and starts the loading
    // sequence (see above). Without isUseSplashScreen the scene is loaded at once, with no cover.
    LoadingManager* Execute(std::string_view sceneLoad, bool isFade, bool isUseSplashScreen,
                            std::string_view message);

    // State (tests and tools).
    bool IsLoading() const;
    float CoverAlpha() const;

    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override; // the copy's cover is the copied one

private:
    Engine::Sequence Loading(unsigned id, std::string sceneLoad, bool isFade, bool isUseSplashScreen);
    void SetCoverAlpha(float alpha);
    void CallBeginAndClear();
    void EndLoading(unsigned id, bool callEnd);

    Engine::SequenceHandle m_Loading;
    unsigned m_LoadId = 0; // counts Execute calls; a sequence whose id is not the latest stops
    std::shared_ptr<Engine::AsyncOperation> m_Operation; // the held background load, if any
};
