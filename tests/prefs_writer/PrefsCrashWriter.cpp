// prefs_crash_writer DIR FD: commits generation after generation of CrashGenerations to the
// store in DIR, writing each generation number (8 bytes) to FD only after Save returned, until
// it is killed. Exit codes: 2 usage, 3 store not on disk, 4 Save failed, 5 report failed.
#include "tests/prefs_writer/CrashGenerations.h"

#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        return 2;
    }
    const int fd = std::atoi(argv[2]);
    Engine::PreferenceStore store{std::filesystem::path(argv[1])};
    if (!store.IsPersistent()) {
        return 3;
    }
    std::int64_t generation = store.GetInt("gen", 0);
    for (int i = 0; i < 200000; ++i) { // bounded, should the parent never kill us
        CrashGenerations::Write(store, ++generation);
        if (!store.Save()) {
            return 4;
        }
        if (::write(fd, &generation, sizeof generation) != static_cast<ssize_t>(sizeof generation)) {
            return 5;
        }
    }
    return 0;
}
