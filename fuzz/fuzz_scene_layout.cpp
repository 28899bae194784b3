// Scene layout files on arbitrary text: parsed, and when accepted made into objects and
// searched, as SceneManager does before a scene's builder runs.
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneLayout.h"
#include "engine/scene/SceneManager.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto layout = Engine::SceneLayout::Parse("fuzz.json", Fuzz::Text(data, size), error);
    if (!layout)
        return 0;
    layout->Instantiate();
    Engine::Scene& scene = Engine::SceneManager::GetActiveScene();
    layout->Find(scene, "Board");
    layout->Find(scene, "Track/Waypoints");
    Engine::SceneManager::Reset();
    return 0;
}
