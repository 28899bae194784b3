// prefs_crash_writer DIR FD [background]: commits generation after generation of
// CrashGenerations to the store in DIR, writing each generation number (8 bytes) to FD only
// after its commit finished, until it is killed. By default each commit is a Save; with
// "background" it is the autosave's way, Commit, and while the writer thread commits generation
// g the next one is already written into memory, as frames go on during a commit (the commit
// must still hold g whole). Exit codes: 2 usage, 3 store not on disk, 4 a commit failed,
// 5 report failed.
#include "tests/prefs_writer/CrashGenerations.h"

#include <cstdlib>
#include <string_view>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        return 2;
    }
    const bool background = argc == 4 && std::string_view(argv[3]) == "background";
    const int fd = std::atoi(argv[2]);
    Engine::PreferenceStore store{std::filesystem::path(argv[1])};
    if (!store.IsPersistent()) {
        return 3;
    }
    std::int64_t generation = store.GetInt("gen", 0);
    for (int i = 0; i < 200000; ++i) { // bounded, should the parent never kill us
        CrashGenerations::Write(store, ++generation);
        if (background) {
            const auto target = store.TransactionsCommitted() + 1;
            store.Commit();
            CrashGenerations::Write(store, generation + 1);
            while (store.TransactionsCommitted() < target) {
                if (!store.IsSaving()) {
                    return 4;
                }
                ::usleep(50);
            }
        } else if (!store.Save()) {
            return 4;
        }
        if (::write(fd, &generation, sizeof generation) != static_cast<ssize_t>(sizeof generation)) {
            return 5;
        }
    }
    return 0;
}
