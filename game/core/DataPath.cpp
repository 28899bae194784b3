/*
 * Builds the table folder's path from the engine's data folder on each call.
 */
#include "game/core/DataPath.h"

#include "engine/resources/Application.h"

std::filesystem::path DataPath::Root() {
    return Engine::Application::dataPath();
}

std::filesystem::path DataPath::Tables() {
    return Root() / "tables";
}
