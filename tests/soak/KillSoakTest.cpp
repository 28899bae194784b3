// Scripted play in the real game binary, SIGKILLed at random moments 50 times and restarted from
// the same save each time. Five saves are played side by side (lanes), each its own chain of
// kills and restarts, so that most runs get past the start-up (about five seconds) into play
// within the soak's few minutes. Each run plays one of three scripts:
//   - shop: buying cars, merging them, racing on the line;
//   - wheel: the clock moved half an hour (the three spins refilled), three spins of the lucky
//     wheel for diamonds, each reward tapped, then the shop's play;
//   - speed-up: three speed-ups bought for diamonds (the last one partly or wholly refused at the
//     cap), then the shop's play.
// Diamonds come only from a first run of each lane (a `debug diamonds` line and `quit`) and from
// the wheel, so every diamond the save gains or loses is explained by a spin, a speed-up or a
// wheel reward.
//
// After every kill the save is read straight from its SQLite file and checked against the save
// before the run:
//   - the file passes integrity_check and holds the store's table;
//   - no balance is negative (coins, fuel, their units, diamonds), the stored spins are 0..3 and
//     the speed-up seconds 0..480;
//   - the cars never gain value without a purchase or a wheel box: the board's cars, weighed
//     2^(level-1) so that a merge keeps the weight, grow by at most the purchases recorded in the
//     shop's buy counters plus the boxes of the wheel rewards explained below (the script opens
//     no touch box and taps no bonus car);
//   - no purchase or reward is paid twice, and none that was paid for is lost:
//       * a buy counter never goes down;
//       * a shop run spends and wins no diamonds, adds no speed-up seconds and no multiplied-coin
//         time, and takes no spin (the spins only refill as the real time since the stored spin
//         time allows);
//       * a speed-up run's diamonds fall by whole prices (3 each, at most the three bought), and
//         its seconds are at most min(480, before + 150 per purchase) and at least that less the
//         seconds the run lived: a purchase charged is never without its seconds, nor paid twice;
//       * a wheel run is explained by n spins committed (0..3: the spins then read 3 - n, as the
//         half hour refilled them) with n - 1 or n of their rewards paid, each one sector of the
//         table: the diamonds are exactly before - 2 n + the diamond rewards, the speed-up
//         seconds within the bounds above with the speed-up rewards, the multiplied-coin time
//         exactly that of the coin rewards (at most 120 s; the half hour ended any older period),
//         the cars within the weight of the box rewards; a reward without its spin, a spin
//         without its price or its count, or a second payment of a reward has no explanation
//         (unless another draw explains it: a box that found no free cell leaves no trace). Every
//         spin's reward is paid, except the one the save still holds as owed
//         ("PlayerWheelPendingSector", a sector of the table): the spin that was turning, or shown
//         and not yet tapped, when the run died. No owed sector without its spin;
//       * a reward owed before a run is paid by the wheel's start, once, in whatever run comes
//         next (its diamonds, seconds, multiplied time or boxes are counted in that run's checks),
//         or is still owed unchanged when the run died before the wheel started;
//       * in every run the speed-up seconds are at least those before less the seconds it lived
//         (a restart never loses seconds bought);
//   - progress is lost only within the autosave bound: the last commit (the write time of the
//     store's files) is at most kAutoSaveMaxDelaySeconds plus a margin before the kill, in every
//     run that lived longer than that.
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/GameConfig.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"
#include "game/core/RewardEnums.h"
#include "game/core/TutorialEnums.h"
#include "game/core/WheelLuckyData.h"
#include "game/services/ApplicationManager.h"
#include "tests/game/board/BoardTempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 50;
constexpr int kLanes = 5;
// Time the file system's clock may be off from the commit (and the kill from its request), and
// the game time a run may count beyond its measured life.
constexpr double kMarginSeconds = 2.0;
// How long a run lives before its kill, by script: the start-up takes about five seconds, and a
// purchase is committed up to kAutoSaveMaxDelaySeconds after it while the speed-up counts down,
// so the runs of the wheel and the speed-up live longer.
constexpr double kLife[3][2] = {{0.5, 14.0}, {6.0, 26.0}, {6.0, 20.0}};
constexpr int kDiamondsGiven = 400;
// No merge in the soak reaches this level, so no new-car announcement holds the board.
constexpr int kUnlockedLevel = 12;
constexpr int kSpinsPerRun = 3;
constexpr int kSpeedUpsPerRun = 3;
constexpr int kMaxSpeedUp = static_cast<int>(GameConfig::MaxTimeSpeedUp);

// One round of the shop's play; the scripts repeat it and then wait, so that a kill always finds
// the game busy.
constexpr const char* kShopRound = R"(wait 30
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

// The wheel turns five rounds and more, 12 degrees a frame (about three seconds at 54 frames a
// second, twice that and more with five games drawing at once on a busy machine), then its reward
// takes 1.75 s to be ready: a tap before then pays nothing, so the script waits for it.
constexpr const char* kWheelSpin = R"(tap button wheel.spin.diamonds
wait 9s
tap button wheel.reward
wait 0.7s
)";

constexpr const char* kSpeedUpBuy = R"(tap button speedup.diamonds
wait 0.5s
)";

enum class Play { Shop, Wheel, SpeedUp };

const char* Name(Play play) {
    switch (play) {
    case Play::Shop:
        return "shop";
    case Play::Wheel:
        return "wheel";
    case Play::SpeedUp:
        return "speed-up";
    }
    return "?";
}

std::string Script(Play play) {
    std::string text;
    if (play == Play::Wheel) {
        // Half an hour on: the wheel refills all three spins when it opens.
        text += "clock +1800\ntap button wheel\nwait 0.3s\n";
        for (int i = 0; i < kSpinsPerRun; ++i)
            text += kWheelSpin;
        text += "tap button wheel.close\nwait 0.5s\n";
    } else if (play == Play::SpeedUp) {
        text += "tap button speedup\nwait 0.3s\n";
        for (int i = 0; i < kSpeedUpsPerRun; ++i)
            text += kSpeedUpBuy;
        text += "tap button speedup.close\nwait 0.5s\n";
    }
    for (int i = 0; i < 40; ++i)
        text += kShopRound;
    text += "wait 86400s\n";
    return text;
}

struct SavedState {
    std::string integrity;
    bool hasTable = false;
    std::map<std::string, std::string> entries; // key -> value as text
    double coins = 0, coca = 0;
    long long coinUnit = 0, cocaUnit = 0, diamonds = 0;
    long long level = 1, spins = GameConfig::MaxNumberTurnForSpin, speedUp = 0, multiCoins = 0;
    std::optional<Helper::TimePoint> spinTime; // the wheel's refill reference
    int pending = -1;                          // the wheel's owed sector, -1 for none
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

    const auto number = [&state](const std::string& key, double absent = 0.0) {
        const auto it = state.entries.find(key);
        return it == state.entries.end() ? absent : std::strtod(it->second.c_str(), nullptr);
    };
    state.coins = number("PlayerCoins");
    state.coca = number("PlayerCoca");
    state.coinUnit = static_cast<long long>(number("PlayerCoinsUnit"));
    state.cocaUnit = static_cast<long long>(number("PlayerCocaUnit"));
    state.diamonds = static_cast<long long>(number("PlayerDiamonds"));
    state.level = static_cast<long long>(number("PlayerLevel", 1));
    state.spins = static_cast<long long>(number("PlayerNumberTurnSpin", GameConfig::MaxNumberTurnForSpin));
    state.speedUp = static_cast<long long>(number("PlayerTime"));
    state.multiCoins = static_cast<long long>(number("PlayerTotalTimeMultiRewardCoins"));
    state.pending = static_cast<int>(number("PlayerWheelPendingSector", -1));
    if (const auto it = state.entries.find("PlayerTimeSpin"); it != state.entries.end()) {
        Helper::TimePoint moment;
        if (Helper::TryParseTime(it->second, moment))
            state.spinTime = moment;
    }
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

// The game's last message about its script (a line that could not be played), or "".
std::string LastScriptMessage(const fs::path& log) {
    std::ifstream file(log);
    std::string line, last;
    while (std::getline(file, line))
        if (line.rfind("merge-rally: ", 0) == 0)
            last = line;
    return last;
}

// The most spins the wheel may have refilled by the real time since the stored spin time (the
// soak's runs move the clock only forward and only within their own process).
long long RefillAllowed(const SavedState& before, Helper::TimePoint now) {
    if (!before.spinTime)
        return GameConfig::MaxNumberTurnForSpin;
    const double elapsed = std::chrono::duration<double>(now - *before.spinTime).count();
    if (elapsed <= 0.0)
        return 0;
    return static_cast<long long>(std::min(elapsed, 1800.0) / GameConfig::NextTimeWaitingForSpin);
}

// The weight of the heaviest car a reward box may hold at a player level (data/tables/reward.json).
double MaxRewardBoxWeight(long long playerLevel) {
    std::ifstream file(fs::path(MR_DATA_DIR) / "tables" / "reward.json");
    const nlohmann::json table = nlohmann::json::parse(file);
    int most = 1;
    for (const auto& row : table.at("reward"))
        if (row.at("Level").get<long long>() <= std::max<long long>(playerLevel, 1))
            for (const auto& detail : row.at("Details"))
                most = std::max(most, detail.at("ItemLevel").get<int>());
    return std::ldexp(1.0, most - 1);
}

// What the rewards of some spins add up to.
struct Rewards {
    long long diamonds = 0, speedUp = 0, multiCoins = 0, boxes = 0;
    void Add(const WheelLuckyData& wheel, int sector) {
        const long long quantity = wheel.GetQuantity(sector);
        switch (wheel.GetReward(sector)) {
        case RewardEnums::RewardId::Diamonds:
            diamonds += quantity;
            break;
        case RewardEnums::RewardId::SpeedUp:
            speedUp += quantity;
            break;
        case RewardEnums::RewardId::X5RewardCoins:
            multiCoins += quantity;
            break;
        case RewardEnums::RewardId::Box:
            boxes += quantity;
            break;
        case RewardEnums::RewardId::Cash:
            break;
        }
    }
};

// One explanation of a wheel run: spins committed and the rewards paid for them.
struct WheelExplanation {
    int spins = 0, paid = 0; // paid: of the run's own spins
    bool settled = false;    // the reward owed before the run was paid
    Rewards rewards;         // the run's own rewards paid
};

struct Lane {
    fs::path save;
    fs::path log;
    pid_t child = -1;
    Clock::time_point started;
    double life = 0;
    int round = 0;
    Play play = Play::Shop;
    SavedState previous;
};

class KillSoakTest : public testing::Test {
protected:
    void SetUp() override {
        m_Wheel = WheelLuckyData::FromFile(fs::path(MR_DATA_DIR) / "tables" / "wheel.json");
        ASSERT_GT(m_Wheel.GetSize(), 0) << "the wheel's table has sectors";
    }

    // A save with coins for many purchases, every tutorial done and a high unlocked car level,
    // so that no guided step or announcement holds the board.
    static void PrepareSave(const fs::path& directory) {
        Engine::PlayerPrefs::Open(directory);
        PlayerData::Load();
        for (int id = 1; id < TutorialEnums::GetSizeTutorial(); ++id)
            PlayerData::SaveTutorial(static_cast<TutorialEnums::TutorialId>(id), true);
        PlayerData::_LastTimeAppearBonusReward = Helper::GetUtcTimeString();
        PlayerData::SaveLastTimeAppearBonusReward();
        PlayerData::Coins = 500'000.0;
        PlayerData::SaveCoins();
        PlayerData::LastLevelUnlocked = kUnlockedLevel;
        PlayerData::SaveUnlockItemLevel();
        Engine::PlayerPrefs::Close();
    }

    // Each run gets a seed of its own: the game's draws (the wheel's sectors, box levels) would
    // otherwise repeat from every start.
    pid_t Start(const Lane& lane, const fs::path& script, std::uint32_t seed) {
        // Played on real frame times (an offscreen window): a headless run steps its virtual clock
        // as fast as it can and would end the whole script before any kill.
        std::vector<std::string> words{MR_GAME_BINARY,    "--save-dir",        lane.save.string(),
                                       "--skip-tutorial", "--script",          script.string(),
                                       "--seed",          std::to_string(seed)};
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        const std::string log = lane.log.string();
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

    // Every explanation of a wheel run; empty when the save cannot be explained. Searched from
    // the fewest spins. Each spin's reward is paid but the one still owed at the kill.
    std::optional<WheelExplanation> ExplainWheel(const SavedState& before, const SavedState& now,
                                                 double lived, long long refill, double bought) const {
        const int sectors = m_Wheel.GetSize();
        const double boxWeight = MaxRewardBoxWeight(now.level);
        if (now.pending < -1 || now.pending >= sectors)
            return std::nullopt;
        for (int spins = 0; spins <= kSpinsPerRun; ++spins) {
            // The half hour refills the spins when the wheel opens; before that the run may have
            // committed nothing of the wheel, or only the refill.
            const bool spinsFit = spins >= 1
                                      ? now.spins == GameConfig::MaxNumberTurnForSpin - spins
                                      : now.spins == GameConfig::MaxNumberTurnForSpin ||
                                            (now.spins >= before.spins && now.spins <= before.spins + refill);
            if (!spinsFit)
                continue;
            // The reward owed before the run: still owed only by a run that died before the wheel
            // started, so spun nothing; otherwise paid at the start.
            const bool owedBefore = before.pending >= 0;
            for (const bool settled : {true, false}) {
                if (!owedBefore && !settled)
                    continue;
                if (owedBefore && !settled && (spins != 0 || now.pending != before.pending))
                    continue;
                // What is owed at the kill is the last spin of this run.
                const bool owedNow = now.pending >= 0 && (settled || !owedBefore);
                if (owedNow && spins == 0)
                    continue;
                const int paid = spins - (owedNow ? 1 : 0);
                Rewards prior;
                if (owedBefore && settled)
                    prior.Add(m_Wheel, before.pending);
                std::vector<int> pick(static_cast<std::size_t>(paid), 0);
                while (true) {
                    Rewards sum;
                    for (const int sector : pick)
                        sum.Add(m_Wheel, sector);
                    // The stored multiplied-coin time is the length of the running period: the half
                    // hour ends any period before the first reward, which starts a new one that
                    // outlives the run. A reward owed from before may be paid on either side of
                    // the half hour, so it may or may not count in the new period.
                    const long long speedUpTop =
                        std::min<long long>(kMaxSpeedUp, before.speedUp + prior.speedUp + sum.speedUp);
                    const auto multiFits = [&](long long multi) {
                        return multi > 0 ? now.multiCoins ==
                                               std::min<long long>(GameConfig::MaxTimeMultiRewardCoins, multi)
                                         : now.multiCoins <= before.multiCoins;
                    };
                    const bool fits =
                        now.diamonds == before.diamonds - GameConfig::DiamondsForSpin * spins +
                                            prior.diamonds + sum.diamonds &&
                        now.speedUp <= speedUpTop && now.speedUp >= speedUpTop - lived - kMarginSeconds &&
                        (multiFits(sum.multiCoins) || multiFits(sum.multiCoins + prior.multiCoins)) &&
                        now.carWeight <= before.carWeight + bought +
                                             static_cast<double>(sum.boxes + prior.boxes) * boxWeight;
                    if (fits)
                        return WheelExplanation{spins, paid, owedBefore && settled, sum};
                    // The next combination of sectors (order does not matter: non-decreasing).
                    int i = paid - 1;
                    while (i >= 0 && pick[static_cast<std::size_t>(i)] == sectors - 1)
                        --i;
                    if (i < 0)
                        break;
                    const int next = pick[static_cast<std::size_t>(i)] + 1;
                    for (int j = i; j < paid; ++j)
                        pick[static_cast<std::size_t>(j)] = next;
                }
            }
        }
        return std::nullopt;
    }

    BoardTempDirectory m_Directory;
    WheelLuckyData m_Wheel;
};

std::string Describe(const SavedState& before, const SavedState& now) {
    std::ostringstream text;
    text << "diamonds " << before.diamonds << " -> " << now.diamonds << ", spins " << before.spins << " -> "
         << now.spins << ", speed-up " << before.speedUp << " -> " << now.speedUp << " s, multiplied coins "
         << before.multiCoins << " -> " << now.multiCoins << " s, car weight " << before.carWeight << " -> "
         << now.carWeight;
    return text.str();
}

TEST_F(KillSoakTest, SaveStaysWholeAndHonestAcrossFiftyKills) {
    std::array<Lane, kLanes> lanes;
    std::map<Play, fs::path> scripts;
    for (const Play play : {Play::Shop, Play::Wheel, Play::SpeedUp})
        scripts[play] = m_Directory.Write(std::string(Name(play)) + ".txt", Script(play));
    const fs::path gift =
        m_Directory.Write("gift.txt", "debug diamonds " + std::to_string(kDiamondsGiven) + "\nquit\n");

    // Each lane's save, with its diamonds given in a run of their own.
    for (int i = 0; i < kLanes; ++i) {
        Lane& lane = lanes[static_cast<std::size_t>(i)];
        lane.save = m_Directory.Path() / ("save-" + std::to_string(i));
        lane.log = m_Directory.Path() / ("game-" + std::to_string(i) + ".log");
        lane.round = i; // the lanes begin on different scripts
        PrepareSave(lane.save);
        lane.child = Start(lane, gift, static_cast<std::uint32_t>(i));
        ASSERT_GT(lane.child, 0) << "fork";
    }
    for (Lane& lane : lanes) {
        int status = 0;
        while (::waitpid(lane.child, &status, 0) < 0 && errno == EINTR) {
        }
        lane.child = -1;
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the run that gives the diamonds ends normally (see " << lane.log << ")";
        lane.previous = Read(lane.save);
        ASSERT_EQ(lane.previous.integrity, "ok");
        ASSERT_EQ(lane.previous.diamonds, kDiamondsGiven) << "the first run saved the diamonds it was given";
    }

    std::mt19937 random(20240613);
    int started = 0, finished = 0, killed = 0, ended = 0, purchases = 0, changed = 0, checks = 0;
    int boundChecked = 0, spins = 0, rewards = 0, owedAtKill = 0, owedPaid = 0, speedUps = 0;
    std::map<Play, int> runs;
    const auto check = [&checks](bool ok) {
        ++checks;
        return ok;
    };
    while (finished < kKills) {
        for (Lane& lane : lanes) {
            if (lane.child < 0) {
                if (started == kKills)
                    continue;
                lane.play = static_cast<Play>(lane.round % 3);
                const auto& life = kLife[static_cast<int>(lane.play)];
                lane.life = std::uniform_real_distribution<double>(life[0], life[1])(random);
                lane.started = Clock::now();
                lane.child = Start(lane, scripts[lane.play], static_cast<std::uint32_t>(random()));
                ASSERT_GT(lane.child, 0) << "fork";
                ++started;
                continue;
            }
            int status = 0;
            bool exited = ::waitpid(lane.child, &status, WNOHANG) == lane.child;
            if (!exited && Clock::now() - lane.started < std::chrono::duration<double>(lane.life))
                continue;
            if (!exited) {
                ::kill(lane.child, SIGKILL);
                while (::waitpid(lane.child, &status, 0) < 0 && errno == EINTR) {
                }
            }
            lane.child = -1;
            ++finished;
            ++runs[lane.play];
            const double lived = std::chrono::duration<double>(Clock::now() - lane.started).count();
            const int round = lane.round++;
            if (exited) {
                ++ended;
                std::printf("  %s round %d (%s) ended on its own after %.1f s: %s\n",
                            lane.save.filename().c_str(), round, Name(lane.play), lived,
                            LastScriptMessage(lane.log).c_str());
                ASSERT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 3))
                    << "the game ended on its own only normally or on a script line, not with status "
                    << status << " (see " << lane.log << ")";
            } else {
                ++killed;
            }
            const double sinceCommit = SecondsSinceLastCommit(lane.save);
            const Helper::TimePoint now = Helper::GetUtcTime();

            const SavedState& before = lane.previous;
            const SavedState state = Read(lane.save);
            SCOPED_TRACE(lane.save.filename().string() + " round " + std::to_string(round) + " (" +
                         Name(lane.play) + "), killed after " + std::to_string(lived) +
                         " s: " + Describe(before, state));
            ASSERT_TRUE(check(state.integrity == "ok"))
                << "the save passes integrity_check: " << state.integrity;
            ASSERT_TRUE(check(state.hasTable)) << "and holds the store's table";
            EXPECT_TRUE(check(state.coins >= 0.0)) << "coins are never negative";
            EXPECT_TRUE(check(state.coca >= 0.0)) << "fuel is never negative";
            EXPECT_TRUE(check(state.coinUnit >= 0 && state.cocaUnit >= 0)) << "nor their units";
            EXPECT_TRUE(check(state.diamonds >= 0)) << "nor diamonds";
            EXPECT_TRUE(check(state.spins >= 0 && state.spins <= GameConfig::MaxNumberTurnForSpin))
                << "the stored spins stay 0.." << GameConfig::MaxNumberTurnForSpin;
            EXPECT_TRUE(check(state.speedUp >= 0 && state.speedUp <= kMaxSpeedUp))
                << "the speed-up seconds stay 0.." << kMaxSpeedUp;
            EXPECT_TRUE(check(state.speedUp >= before.speedUp - lived - kMarginSeconds))
                << "the speed-up seconds fall by at most the seconds the run lived: none bought is lost";
            long long beforeDiamonds = before.diamonds, beforeSpeedUp = before.speedUp;
            double bought = 0;
            for (const auto& [level, count] : state.buys) {
                const auto earlier = before.buys.count(level) ? before.buys.at(level) : 0;
                EXPECT_TRUE(check(count >= earlier))
                    << "the buy counter of level " << level << " never goes back";
                bought += static_cast<double>(count - earlier) * std::ldexp(1.0, level - 1);
                purchases += static_cast<int>(count - earlier);
            }
            const long long refill = RefillAllowed(before, now);
            if (lane.play != Play::Wheel) {
                // A reward owed before the run is paid by the wheel's start, or still owed when the
                // run died first; no run without spins comes to owe another.
                EXPECT_TRUE(check(state.pending == -1 || state.pending == before.pending))
                    << "a run without spins owes no new wheel reward (owed " << before.pending << " -> "
                    << state.pending << ")";
                Rewards owed;
                if (before.pending >= 0 && state.pending == -1) {
                    owed.Add(m_Wheel, before.pending);
                    ++owedPaid;
                }
                const double boxWeight = MaxRewardBoxWeight(state.level);
                EXPECT_TRUE(check(state.spins >= before.spins && state.spins <= before.spins + refill))
                    << "no spin is taken, and the spins refill only as the real time allows (" << refill
                    << ")";
                EXPECT_TRUE(
                    check(state.multiCoins <= std::min<long long>(GameConfig::MaxTimeMultiRewardCoins,
                                                                  before.multiCoins + owed.multiCoins)))
                    << "no multiplied-coin time is won but an owed wheel reward's (" << owed.multiCoins
                    << " s)";
                EXPECT_TRUE(check(state.carWeight <=
                                  before.carWeight + bought + static_cast<double>(owed.boxes) * boxWeight))
                    << "the cars gained no value beyond the purchases counted (purchases worth " << bought
                    << ") and an owed wheel reward's boxes (" << owed.boxes << ")";
                beforeDiamonds = before.diamonds + owed.diamonds;
                beforeSpeedUp = std::min<long long>(kMaxSpeedUp, before.speedUp + owed.speedUp);
            }
            if (lane.play == Play::Shop) {
                EXPECT_TRUE(check(state.diamonds == beforeDiamonds))
                    << "no diamond is spent or won but an owed wheel reward's";
                EXPECT_TRUE(check(state.speedUp <= beforeSpeedUp))
                    << "no speed-up second is added but an owed wheel reward's";
            } else if (lane.play == Play::SpeedUp) {
                const long long price = ApplicationManager::DiamondBuySpeedUp;
                const long long spent = beforeDiamonds - state.diamonds;
                const long long count = spent / price;
                EXPECT_TRUE(check(spent >= 0 && spent % price == 0 && count <= kSpeedUpsPerRun))
                    << "the diamonds fall by whole speed-up prices, at most " << kSpeedUpsPerRun;
                const long long top =
                    std::min<long long>(kMaxSpeedUp, beforeSpeedUp + GameConfig::TimeSpeedUp * count);
                EXPECT_TRUE(check(state.speedUp <= top))
                    << "the seconds never exceed those bought: " << count << " purchases allow " << top;
                EXPECT_TRUE(check(state.speedUp >= top - lived - kMarginSeconds))
                    << "every purchase charged brought its seconds: " << count << " purchases give at least "
                    << top << " less the run's life";
                speedUps += static_cast<int>(std::max<long long>(count, 0));
            } else {
                const auto explanation = ExplainWheel(before, state, lived, refill, bought);
                EXPECT_TRUE(check(explanation.has_value()))
                    << "the wheel run is explained by spins paid for, each reward paid exactly once but "
                       "the one the save still owes";
                if (explanation) {
                    std::printf(
                        "  %s round %d: %d spins, %d rewards (diamonds %lld, speed-up %lld s, multiplied "
                        "coins %lld s, boxes %lld)\n",
                        lane.save.filename().c_str(), round, explanation->spins, explanation->paid,
                        explanation->rewards.diamonds, explanation->rewards.speedUp,
                        explanation->rewards.multiCoins, explanation->rewards.boxes);
                    spins += explanation->spins;
                    rewards += explanation->paid;
                    owedAtKill += explanation->spins - explanation->paid;
                    owedPaid += explanation->settled ? 1 : 0;
                }
            }
            if (!exited && lived > Engine::PreferenceStore::kAutoSaveMaxDelaySeconds + kMarginSeconds) {
                ++boundChecked;
                EXPECT_TRUE(
                    check(sinceCommit <= Engine::PreferenceStore::kAutoSaveMaxDelaySeconds + kMarginSeconds))
                    << "a run that lived " << lived << " s committed within the autosave bound before it was "
                    << "killed (" << sinceCommit << " s before)";
            }
            if (state.entries != before.entries)
                ++changed;
            lane.previous = state;
            if (HasFatalFailure())
                return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds{5});
    }
    std::printf("kill soak: %d kills, %d runs ended on their own (shop %d, wheel %d, speed-up %d runs); "
                "%d checks (%.1f per kill); %d saves changed; %d purchases, %d speed-ups and %d wheel spins "
                "saved, %d wheel rewards paid in their run, %d owed at a kill and %d owed rewards paid at a "
                "later start; %d runs checked against the "
                "autosave bound\n",
                killed, ended, runs[Play::Shop], runs[Play::Wheel], runs[Play::SpeedUp], checks,
                static_cast<double>(checks) / kKills, changed, purchases, speedUps, spins, rewards,
                owedAtKill, owedPaid, boundChecked);
    EXPECT_GT(killed, kKills / 2) << "most runs were killed in the middle of play";
    EXPECT_GT(purchases, 0) << "the play bought cars";
    EXPECT_GT(speedUps, 0) << "the play bought speed-ups";
    EXPECT_GT(rewards, 0) << "the play was paid wheel rewards";
    EXPECT_GE(boundChecked, 4) << "enough runs lived past the autosave bound";
}

} // namespace
