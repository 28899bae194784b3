/*
 * Chooses the data folder from an override, an environment variable or a build-time default, in
 * that order.
 */
#include "game/board/DataPath.h"

#include <cstdlib>

#ifndef MR_DATA_DIR
// Used only when the build defines no MR_DATA_DIR; being relative, it then depends on the working
// directory.
#define MR_DATA_DIR "data"
#endif

namespace {
std::filesystem::path g_RootOverride;
}

std::filesystem::path DataPath::Root() {
    if (!g_RootOverride.empty())
        return g_RootOverride;
    const char* fromEnvironment = std::getenv("MERGE_RALLY_DATA_DIR");
    if (fromEnvironment != nullptr && *fromEnvironment != '\0')
        return fromEnvironment;
    return MR_DATA_DIR;
}

std::filesystem::path DataPath::Tables() {
    return Root() / "tables";
}

void DataPath::SetRootOverride(const std::filesystem::path& directory) {
    g_RootOverride = directory;
}
