// Scripted play (merging, racing on the line, buying in the shop) in the real game binary,
// SIGKILLed at random moments 50 times and restarted from the same save each time. After every
// kill the save is read straight from its SQLite file and checked:
//   - the file passes integrity_check and holds the store's table;
//   - no balance is negative (coins, fuel, their units, diamonds);
//   - the cars never gain value without a purchase: the board's cars, weighed 2^(level-1) so
//     that a merge keeps the weight, may grow by at most the weight of the purchases recorded in
//     the shop's buy counters since the last check (the script opens no touch box and taps no
//     bonus car, so purchases are the only source of cars);
//   - no purchase is paid out twice: a buy counter never goes down, and no car appears whose
//     purchase is not counted (the weight check above);
//   - progress is lost only within the autosave bound: the last commit (the write time of the
//     store's files) is at most kAutoSaveMaxDelaySeconds plus a margin before the kill, in every
//     run that lived longer than that.
// Speed-up and the lucky wheel join the script once they exist.
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PreferenceStore.h"
#include "engine/time/UtcClock.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"
#include "game/core/TutorialEnums.h"
#include "tests/game/board/BoardTempDirectory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 50;
// Runs killed late enough to test the autosave bound (the others die within a few seconds).
constexpr int kLongRuns = 4;
// Time the file system's clock may be off from the commit (and the kill from its request).
constexpr double kMarginSeconds = 2.0;

// One round of play; the script repeats it and then waits, so that a kill always finds it busy.
constexpr const char* kRound = R"(wait 30
tap button shop
wait 0.3s
tap button shop.buy.1
wait 0.3s
tap button shop.buy.1
wait 0.3s
tap button shop.close
wait 0.5s
tap cell 0 0
tap cell 1 0
tap cell 0 1
tap cell 1 1
wait 0.5s
drag cell 0 0 cell 1 0
wait 1s
drag cell 0 1 cell 1 1
wait 1s
drag cell 1 1 line
wait 4s
)";

struct SavedState {
    std::string integrity;
    bool hasTable = false;
    std::map<std::string, std::string> entries; // key -> value as text
    double coins = 0, coca = 0;
    long long coinUnit = 0, cocaUnit = 0, diamonds = 0;
    double carWeight = 0;
    std::map<int, long long> buys; // item level -> purchases
};

std::string Exec(sqlite3* db, const char* sql) {
    std::string out;
    sqlite3_exec(
        db, sql,
        [](void* text, int columns, char** values, char**) {
            for (int i = 0; i < columns; ++i) {
                *static_cast<std::string*>(text) += values[i] != nullptr ? values[i] : "NULL";
                *static_cast<std::string*>(text) += '\n';
            }
            return 0;
        },
        &out, nullptr);
    return out;
}

// Reads the save as the next start would find it (the connection recovers the WAL, as the
// store's own open does).
SavedState Read(const fs::path& directory) {
    SavedState state;
    sqlite3* db = nullptr;
    const fs::path file = directory / Engine::PreferenceStore::kFileName;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        state.integrity = "cannot open";
        sqlite3_close(db);
        return state;
    }
    state.integrity = Exec(db, "PRAGMA integrity_check");
    if (!state.integrity.empty() && state.integrity.back() == '\n')
        state.integrity.pop_back();
    state.hasTable =
        Exec(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'") == "prefs\n";
    sqlite3_stmt* select = nullptr;
    if (state.hasTable &&
        sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr) == SQLITE_OK) {
        while (sqlite3_step(select) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
            state.entries[key != nullptr ? key : ""] = value != nullptr ? value : "";
        }
    }
    sqlite3_finalize(select);
    sqlite3_close(db);

    const auto number = [&state](const std::string& key) {
        const auto it = state.entries.find(key);
        return it == state.entries.end() ? 0.0 : std::strtod(it->second.c_str(), nullptr);
    };
    state.coins = number("PlayerCoins");
    state.coca = number("PlayerCoca");
    state.coinUnit = static_cast<long long>(number("PlayerCoinsUnit"));
    state.cocaUnit = static_cast<long long>(number("PlayerCocaUnit"));
    state.diamonds = static_cast<long long>(number("PlayerDiamonds"));
    for (const auto& [key, value] : state.entries) {
        int a = 0, b = 0;
        if (std::sscanf(key.c_str(), "ItemStatic-%d-%d", &a, &b) == 2) {
            const long level = std::strtol(value.c_str(), nullptr, 10);
            if (level >= 1)
                state.carWeight += std::ldexp(1.0, static_cast<int>(level) - 1);
        } else if (std::sscanf(key.c_str(), "ShopBuyTimeItem-%d", &a) == 1) {
            state.buys[a] = std::strtoll(value.c_str(), nullptr, 10);
        }
    }
    return state;
}

// Seconds since the last commit: the newest write time of the store's files.
double SecondsSinceLastCommit(const fs::path& directory) {
    fs::file_time_type newest{};
    for (const char* suffix : {"", "-wal"}) {
        std::error_code error;
        const auto time = fs::last_write_time(
            directory / (std::string(Engine::PreferenceStore::kFileName) + suffix), error);
        if (!error && time > newest)
            newest = time;
    }
    return std::chrono::duration<double>(fs::file_time_type::clock::now() - newest).count();
}

class KillSoakTest : public testing::Test {
protected:
    fs::path SaveDir() const { return m_Directory.Path() / "save"; }

    // A save with coins for many purchases and every tutorial done, so that no guided step
    // holds the board.
    void PrepareSave() {
        Engine::PlayerPrefs::Open(SaveDir());
        PlayerData::Load();
        for (int id = 1; id < TutorialEnums::GetSizeTutorial(); ++id)
            PlayerData::SaveTutorial(static_cast<TutorialEnums::TutorialId>(id), true);
        PlayerData::_LastTimeAppearBonusReward = Helper::GetUtcTimeString();
        PlayerData::SaveLastTimeAppearBonusReward();
        PlayerData::Coins = 500'000.0;
        PlayerData::SaveCoins();
        Engine::PlayerPrefs::Close();
    }

    pid_t Start(const fs::path& script) {
        // Played on real frame times (an offscreen window): a headless run steps its virtual clock
        // as fast as it can and would end the whole script before any kill.
        std::vector<std::string> words{MR_GAME_BINARY, "--save-dir", SaveDir().string(), "--script",
                                       script.string()};
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        const std::string log = (m_Directory.Path() / "game.log").string();
        const pid_t child = ::fork();
        if (child == 0) {
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (fd < 0 || ::dup2(fd, 1) < 0 || ::dup2(fd, 2) < 0)
                ::_exit(120);
            ::execv(argv[0], argv.data());
            ::_exit(121);
        }
        return child;
    }

    BoardTempDirectory m_Directory;
};

TEST_F(KillSoakTest, SaveStaysWholeAndHonestAcrossFiftyKills) {
    PrepareSave();
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += kRound;
    text += "wait 86400s\n";
    const fs::path script = m_Directory.Write("soak.txt", text);

    std::mt19937 random(20240613);
    std::uniform_real_distribution<double> shortLife(0.3, 3.0); // start-up takes about a second
    std::uniform_real_distribution<double> longLife(
        Engine::PreferenceStore::kAutoSaveMaxDelaySeconds + kMarginSeconds,
        Engine::PreferenceStore::kAutoSaveMaxDelaySeconds + kMarginSeconds + 3.0);
    SavedState previous = Read(SaveDir());
    ASSERT_EQ(previous.integrity, "ok");
    int killed = 0, ended = 0, purchases = 0, changed = 0;
    for (int round = 0; round < kKills; ++round) {
        const bool longRun = round % (kKills / kLongRuns) == kKills / kLongRuns - 1;
        const double life = longRun ? longLife(random) : shortLife(random);
        const auto started = Clock::now();
        const pid_t child = Start(script);
        ASSERT_GT(child, 0) << "fork";
        int status = 0;
        bool exited = false;
        while (Clock::now() - started < std::chrono::duration<double>(life)) {
            if (::waitpid(child, &status, WNOHANG) == child) {
                exited = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds{5});
        }
        if (!exited) {
            ::kill(child, SIGKILL);
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
        }
        const double lived = std::chrono::duration<double>(Clock::now() - started).count();
        if (exited) {
            ++ended;
            ASSERT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 3))
                << "round " << round << ": the game ended on its own only normally or on a script line, not "
                << "with status " << status << " (see " << (m_Directory.Path() / "game.log") << ")";
        } else {
            ++killed;
        }
        const double sinceCommit = SecondsSinceLastCommit(SaveDir());

        const SavedState now = Read(SaveDir());
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(lived) + " s");
        ASSERT_EQ(now.integrity, "ok") << "the save passes integrity_check";
        ASSERT_TRUE(now.hasTable) << "and holds the store's table";
        EXPECT_GE(now.coins, 0.0) << "coins are never negative";
        EXPECT_GE(now.coca, 0.0) << "fuel is never negative";
        EXPECT_GE(now.coinUnit, 0) << "nor their units";
        EXPECT_GE(now.cocaUnit, 0);
        EXPECT_GE(now.diamonds, 0) << "nor diamonds";
        double bought = 0;
        for (const auto& [level, count] : now.buys) {
            const auto before = previous.buys.count(level) ? previous.buys.at(level) : 0;
            EXPECT_GE(count, before) << "the buy counter of level " << level << " never goes back";
            bought += static_cast<double>(count - before) * std::ldexp(1.0, level - 1);
            purchases += static_cast<int>(count - before);
        }
        EXPECT_LE(now.carWeight, previous.carWeight + bought)
            << "the cars gained no value beyond the purchases counted (weight " << previous.carWeight
            << " -> " << now.carWeight << ", purchases worth " << bought << ")";
        if (now.carWeight == previous.carWeight + bought && now.entries != previous.entries)
            ++changed;
        if (!exited && lived > Engine::PreferenceStore::kAutoSaveMaxDelaySeconds + kMarginSeconds)
            EXPECT_LE(sinceCommit, Engine::PreferenceStore::kAutoSaveMaxDelaySeconds + kMarginSeconds)
                << "a run that lived " << lived
                << " s committed within the autosave bound before it was killed";
        previous = now;
        if (HasFatalFailure())
            return;
    }
    std::printf("kill soak: %d kills, %d runs ended on their own, %d purchases saved, %d saves changed by "
                "play alone\n",
                killed, ended, purchases, changed);
    EXPECT_GT(killed, kKills / 2) << "most runs were killed in the middle of play";
    EXPECT_GT(purchases, 0) << "the play bought cars";
}

} // namespace
