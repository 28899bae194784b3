#pragma once
// The static front for scene changes. Every form ends in the main form (scene, onStart, onEnd,
// message): with a loading manager in the loaded scenes (reached through the installed
// ILoadingService, the loading manager's, installed by game/services) its callbacks are
// replaced by these and it loads behind the fading cover; without one the start callback runs,
// the scene is loaded at once (replacing the current scenes), the end callback runs, and the
// result is nullptr.
//
// `owner` is the calling object and only identifies the caller.
#include "engine/core/Delegate.h"
#include "framework/interface/Front.h"
#include "game/core/SceneEnums.h"

#include <string_view>

class LoadingManager;

// The loading service as the front sees it: loads with the scene's loading manager and returns
// it, or returns nullptr (leaving the callbacks untouched) when there is none.
class ILoadingService {
public:
    using Callback = Engine::Delegate<void()>;
    virtual ~ILoadingService() = default;
    virtual LoadingManager* ExecuteLoading(std::string_view scene, Callback& onStart, Callback& onEnd,
                                           std::string_view message) = 0;
};
using LoadingFront = Kestrel::Framework::Interface::Front<ILoadingService>;

class LoadingManagerExtension {
public:
    using Callback = Engine::Delegate<void()>;

    // By scene id: no callbacks, or an end callback only; empty message.
    static LoadingManager* ExecuteLoading(const void* owner, SceneEnums::SceneID id);
    static LoadingManager* ExecuteLoading(const void* owner, SceneEnums::SceneID id, Callback onEnd);
    // By scene name: no callbacks (with or without a message), a start callback only, or both.
    static LoadingManager* ExecuteLoading(const void* owner, std::string_view scene);
    static LoadingManager* ExecuteLoading(const void* owner, std::string_view scene,
                                          std::string_view message);
    static LoadingManager* ExecuteLoading(const void* owner, std::string_view scene, Callback onStart);
    static LoadingManager* ExecuteLoading(const void* owner, std::string_view scene, Callback onStart,
                                          Callback onEnd);
    // The main form.
    static LoadingManager* ExecuteLoading(std::string_view scene, Callback onStart, Callback onEnd,
                                          std::string_view message);
};
