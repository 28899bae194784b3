// Costs of the preference store: a commit of 1, 100 and 10,000 dirty entries, opening a store
// of 10,000 entries (integrity_check included), and a frame that only changes values, which
// must run no SQL and touch no file.
//
// The store lives under $MR_BENCH_DIR when set, else under the system temp folder; commits
// fsync, so the figures depend on that file system.
#include "engine/store/PreferenceStore.h"

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using Engine::PreferenceStore;

namespace {

// Also the upper limit for the dirty counts below, which index the keys directly from 0; the
// largest argument, 10,000, just fits.
constexpr int kStoreSize = 10'000;

// Owns a temporary folder for one benchmark. Each benchmark declares it before its store, so the
// store is destroyed first and the folder is removed only after that.
class BenchDirectory {
public:
    BenchDirectory() {
        const char* base = std::getenv("MR_BENCH_DIR");
        std::string pattern =
            (base != nullptr ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
            "mr-prefs-bench-XXXXXX";
        // mkdtemp writes the generated name over the six X characters in place, so the path is
        // taken from the pattern only after the call has succeeded.
        if (::mkdtemp(pattern.data()) != nullptr) {
            m_Path = pattern;
        }
    }
    ~BenchDirectory() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    keys.reserve(count);
    for (int i = 0; i < count; ++i) {
        keys.push_back("Player.Item." + std::to_string(i));
    }
    return keys;
}

// A committed store of kStoreSize entries of the three kinds.
std::unique_ptr<PreferenceStore> FilledStore(const std::filesystem::path& directory,
                                             const std::vector<std::string>& keys) {
    auto store = std::make_unique<PreferenceStore>(directory);
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
        // The index picks the kind: key 3 holds the int 3, key 4 the float 2.0 and key 5 a string.
        // Of 10,000 keys, 3,334 are ints and 3,333 each are floats and strings.
        switch (i % 3) {
        case 0:
            store->SetInt(keys[i], i);
            break;
        case 1:
            store->SetFloat(keys[i], static_cast<float>(i) * 0.5f);
            break;
        default:
            store->SetString(keys[i], "01/01/2000 00:00:00");
            break;
        }
    }
    // Commits the fill, so the callers' own changes are measured apart from it.
    store->Save();
    return store;
}

// Folds size and modification time of the write-ahead log beside the database into one number,
// meant only for an equality test. A log that does not exist gives -1, so its creation shows as a
// change too.
long long WalStamp(const std::filesystem::path& db) {
    struct stat info {};
    if (::stat((db.string() + "-wal").c_str(), &info) != 0) {
        return -1;
    }
    return info.st_size * 1'000'000'000'000LL + info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec;
}

void BM_SaveDirtyEntries(benchmark::State& state) {
    const int dirty = static_cast<int>(state.range(0));
    BenchDirectory dir;
    const auto keys = Keys(kStoreSize);
    auto store = FilledStore(dir.Path(), keys);
    // Read after the fill, so that its commit is left out of commits_per_iter.
    const auto commitsBefore = store->TransactionsCommitted();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int i = 0; i < dirty; ++i) {
            // Adding the round gives every key a new value each time, so there is something to
            // write: key 5 gets 6 in the first round and 7 in the second. The timer is paused
            // here, which leaves only Save in the figure.
            store->SetInt(keys[i], round + i);
        }
        state.ResumeTiming();
        if (!store->Save()) {
            state.SkipWithError("Save failed");
            break;
        }
    }
    state.counters["dirty_entries"] = dirty;
    state.counters["commits_per_iter"] = static_cast<double>(store->TransactionsCommitted() - commitsBefore) /
                                         static_cast<double>(state.iterations());
    // Total entries divided by elapsed time. UseRealTime makes that wall time, which includes
    // waiting for the disk; CPU time would miss it.
    state.counters["entries_per_s"] =
        benchmark::Counter(static_cast<double>(dirty) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SaveDirtyEntries)->Arg(1)->Arg(100)->Arg(10'000)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_OpenStoreOf10000Entries(benchmark::State& state) {
    BenchDirectory dir;
    const auto keys = Keys(kStoreSize);
    // The filled store is destroyed before the loop, so each pass opens a file that no other store
    // object holds.
    FilledStore(dir.Path(), keys).reset();
    for (auto _ : state) {
        // Lives for one pass, so the timing covers its destruction as well as the opening.
        PreferenceStore store(dir.Path());
        benchmark::DoNotOptimize(store.Count());
    }
}
BENCHMARK(BM_OpenStoreOf10000Entries)->Unit(benchmark::kMillisecond);

// One frame of play: a few dozen values change and the autosave clock is ticked, inside the
// two-second quiet window, so nothing may reach the disk.
void BM_FrameThatOnlyChangesValues(benchmark::State& state) {
    BenchDirectory dir;
    const auto keys = Keys(kStoreSize);
    auto store = FilledStore(dir.Path(), keys);
    constexpr int kChangesPerFrame = 32;
    const auto statementsBefore = store->StatementsExecuted();
    const auto commitsBefore = store->TransactionsCommitted();
    const long long walBefore = WalStamp(store->FilePath());
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < kChangesPerFrame; ++i) {
            // Each frame moves on by 32 keys and wraps at the end: frame 1 changes keys 32 to 63,
            // while frame 312 starts at 9,984 and goes on from key 0 at i = 16.
            const std::string& key = keys[(frame * kChangesPerFrame + i) % kStoreSize];
            // The kind follows i and not the key, so an entry can change its type: key 32 was
            // filled with a string and gets an int in frame 1.
            switch (i % 3) {
            case 0:
                store->SetInt(key, frame);
                break;
            case 1:
                store->SetFloat(key, static_cast<float>(frame));
                break;
            default:
                store->SetString(key, "02/03/2026 10:00:00");
                break;
            }
        }
        store->Tick(1.0); // time stands still: within the quiet window
    }
    const auto statements = store->StatementsExecuted() - statementsBefore;
    const auto commits = store->TransactionsCommitted() - commitsBefore;
    // Checks the file itself, independently of the two counters that the store keeps.
    const bool walTouched = WalStamp(store->FilePath()) != walBefore;
    state.counters["sql_statements"] = static_cast<double>(statements);
    state.counters["commits"] = static_cast<double>(commits);
    state.counters["wal_touched"] = walTouched ? 1 : 0;
    state.counters["changes_per_frame"] = kChangesPerFrame;
    // A single statement, commit or log change over the whole run turns the result into an error.
    if (statements != 0 || commits != 0 || walTouched) {
        state.SkipWithError("a frame that only changes values reached the disk");
    }
}
BENCHMARK(BM_FrameThatOnlyChangesValues);

} // namespace

BENCHMARK_MAIN();
