// The game binary itself, from fresh saves (the equipment one with its first level owned),
// playing the progression features headless: a
// speed-up bought for diamonds, the game killed during one, an equipment level bought in the
// shop, and a multiplied-coin grant running out. Results come from --dump-state; the kill test
// watches the committed save file from outside, as nothing else survives a SIGKILL.
#include "tests/game/board/BoardTempDirectory.h"
#include "tests/support/GameScript.h"

#include "engine/store/PlayerPrefs.h"
#include "game/core/DataPath.h"
#include "game/core/GameTables.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <signal.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Four cars from the touch box fill a new player's 2 x 2 board (the boxes land on free cells
// drawn at random, so every cell is opened); two of them are sent racing (the line holds two).
constexpr const char* kTwoRacers = R"(wait 8.2s
tap button touchbox
wait 8.2s
tap button touchbox
wait 8.2s
tap button touchbox
wait 8.2s
tap button touchbox
wait 0.5s
tap cell 0 0
tap cell 1 0
tap cell 0 1
tap cell 1 1
wait 0.5s
drag cell 0 0 line
wait 0.5s
drag cell 1 1 line
wait 0.5s
)";

class ProgressScriptRunTest : public ::testing::Test {
protected:
    // The arguments that start merge-rally on its own save folder; headless, or in an offscreen
    // window on real frame times.
    std::vector<std::string> On(const std::string& save, bool headless) const {
        std::vector<std::string> words{"--skip-tutorial", "--save-dir", (m_Directory.Path() / save).string()};
        if (headless)
            words.insert(words.begin(), "--headless");
        return words;
    }
    // Plays a script from the save folder `save` (fresh the first time) and returns its state.
    nlohmann::json Play(const std::string& save, const std::string& script) {
        GameOptions options;
        options.environment = kOffscreenWindow;
        options.oneOutput = true;
        const ScriptRun run = PlayScript(m_Directory.Path(), save, script, On(save, true), options);
        EXPECT_EQ(run.exitCode, 0) << save << " plays its script: " << run.out;
        EXPECT_TRUE(run.state.is_object()) << save << " wrote its state";
        return run.state;
    }
    // The committed value of an int key of a save folder's store, read from the file as another
    // process sees it (nothing when the key or the file is not there yet).
    std::optional<int> Committed(const std::string& save, const char* key) const {
        const std::filesystem::path file = m_Directory.Path() / save / "prefs.sqlite3";
        sqlite3* db = nullptr;
        std::optional<int> value;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* select = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &select, nullptr) ==
                SQLITE_OK) {
                sqlite3_bind_text(select, 1, key, -1, SQLITE_STATIC);
                if (sqlite3_step(select) == SQLITE_ROW)
                    value = sqlite3_column_int(select, 0);
            }
            sqlite3_finalize(select);
        }
        sqlite3_close(db);
        return value;
    }
    static double Coins(const nlohmann::json& state) {
        return state["coins"]["value"].get<double>() * std::pow(1000.0, state["coins"]["unit"].get<int>());
    }

    BoardTempDirectory m_Directory;
};

TEST_F(ProgressScriptRunTest, ASpeedUpBoughtForDiamondsMakesLapsPayFasterAndCountsDown) {
    const std::string prefix = std::string("debug coins 0\n") + kTwoRacers;
    const nlohmann::json plain = Play("plain", prefix + "wait 1.3s\nwait 30s\n");
    const nlohmann::json fast =
        Play("fast", prefix + "debug diamonds 3\ntap button speedup\nwait 0.4s\ntap button speedup.diamonds\n"
                              "wait 0.4s\ntap button speedup.close\nwait 0.5s\nwait 30s\n");
    ASSERT_TRUE(plain.is_object() && fast.is_object());
    EXPECT_EQ(plain["racers"], 2) << "two cars race";
    EXPECT_EQ(fast["racers"], 2) << "two cars race";
    EXPECT_EQ(fast["diamonds"], 0) << "the speed-up took the 3 diamonds";
    EXPECT_EQ(fast["dialog"], nullptr) << "the dialog is closed";
    const int left = fast["speedUp"].get<int>();
    EXPECT_LE(left, 150 - 30) << "30 s counted down";
    EXPECT_GE(left, 150 - 32) << "and not more";
    EXPECT_EQ(plain["speedUp"], 0) << "no speed-up without a purchase";
    const double plainCoins = Coins(plain);
    const double fastCoins = Coins(fast);
    ASSERT_GT(plainCoins, 0.0) << "the racers lapped";
    EXPECT_GT(fastCoins, plainCoins * 1.3)
        << "the same 30 s paid more laps at 1.5 times the speed: " << fastCoins << " against " << plainCoins;
}

TEST_F(ProgressScriptRunTest, KillingTheGameDuringASpeedUpRestoresNoMoreSecondsThanWereLeft) {
    const std::filesystem::path script = m_Directory.Write(
        "kill.txt",
        "wait 0.5s\ndebug diamonds 3\ntap button speedup\nwait 0.3s\ntap button speedup.diamonds\n"
        "wait 0.3s\ntap button speedup.close\nwait 600s\n");
    // On real frame times, so that the store's autosave runs as it does for a player.
    GameOptions window;
    window.environment = kOffscreenWindow;
    window.oneOutput = true;
    std::vector<std::string> arguments = On("kill", false);
    arguments.insert(arguments.end(), {"--script", script.string()});
    GameChild game(m_Directory.Path(), arguments, window);
    ASSERT_TRUE(game.Started()) << "the game starts";
    std::optional<int> seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        seen = Committed("kill", "PlayerTime");
        if (seen.has_value() && *seen > 0 && *seen < 150)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(seen.has_value() && *seen > 0 && *seen < 150)
        << "the count-down reaches the save file while the game runs (last seen: " << seen.value_or(-1)
        << ")";
    // The game is killed a moment later, without a word: no pause, no quit, no destructor.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_TRUE(game.Kill(SIGKILL));
    EXPECT_EQ(game.Wait().exitCode, 128 + SIGKILL) << "killed";

    const nlohmann::json after = Play("kill", "wait 2\n");
    ASSERT_TRUE(after.is_object());
    const int restored = after["speedUp"].get<int>();
    EXPECT_LE(restored, *seen) << "no more seconds than were left when the save was last committed";
    EXPECT_GE(restored, *seen - 12) << "and the count-down went on from there, not from nothing";
    EXPECT_GT(restored, 0) << "the speed-up runs on after the restart";
}

TEST_F(ProgressScriptRunTest, BuyingAnEquipmentLevelRaisesItsPercentAndTheLapPayFollowsIt) {
    const GameTables tables = GameTables::Load(DataPath::Tables());
    const EquipmentData* level1 =
        tables.Equipment.GetDataItemWithLevel(EquipmentEnums::AbilityId::IncreaseEarnCoins, 1);
    const EquipmentData* level2 =
        tables.Equipment.GetDataItemWithLevel(EquipmentEnums::AbilityId::IncreaseEarnCoins, 2);
    ASSERT_TRUE(level1 != nullptr && level2 != nullptr);
    ASSERT_EQ(level1->CurrencyId, CurrencyEnums::CurrencyId::Ads) << "level 1 for a rewarded video";
    ASSERT_EQ(level2->CurrencyId, CurrencyEnums::CurrencyId::Cash) << "level 2 for coins";
    const double start = 100000.0;
    const double price = static_cast<double>(level2->Price) * std::pow(1000.0, level2->PriceUnit);
    // Level 1 is owned as its rewarded video would have left it (the headless game shows no
    // videos before the start-up flow has brought the ad slots). The same session twice; only the
    // second presses level 2's buy button. The racers start after the purchase, so that every lap
    // of the second run pays with level 2's percentage.
    for (const char* save : {"one", "two"}) {
        Engine::PlayerPrefs::Open(m_Directory.Path() / save);
        Engine::PlayerPrefs::SetInt(EquipmentEnums::GetKey(EquipmentEnums::AbilityId::IncreaseEarnCoins), 1);
        Engine::PlayerPrefs::Close();
    }
    const std::string shop =
        "debug coins 100000\nwait 1s\ntap button shop\nwait 0.5s\ntap button shop.tab.other\n"
        "wait 0.5s\n";
    const std::string after =
        "wait 0.5s\ntap button shop.close\nwait 0.5s\n" + std::string(kTwoRacers) + "wait 30s\n";
    const nlohmann::json one = Play("one", shop + "tap button shop.tab.other\n" + after);
    const nlohmann::json two =
        Play("two", shop + "tap button shop.other.buy." + std::to_string(level2->Id) + "\n" + after);
    ASSERT_TRUE(one.is_object() && two.is_object());
    EXPECT_EQ(one["equipment"]["increase_earn_coins"]["level"], 1) << "the video bought level 1";
    EXPECT_NEAR(one["equipment"]["increase_earn_coins"]["percent"].get<double>(), level1->Value, 1e-6);
    EXPECT_EQ(two["equipment"]["increase_earn_coins"]["level"], 2) << "the coins bought level 2";
    EXPECT_NEAR(two["equipment"]["increase_earn_coins"]["percent"].get<double>(), level2->Value, 1e-6)
        << "its percentage";
    const double earnedOne = Coins(one) - start;
    const double earnedTwo = Coins(two) - (start - price);
    ASSERT_GT(earnedOne, 0.0) << "the racers lapped";
    EXPECT_NEAR(earnedTwo / earnedOne, (1.0 + level2->Value) / (1.0 + level1->Value), 1e-3)
        << "the same laps paid with the new percentage: " << earnedTwo << " against " << earnedOne;
}

TEST_F(ProgressScriptRunTest, AMultipliedCoinGrantEndsAfterItsPeriod) {
    const nlohmann::json running = Play("running", "wait 1s\ndebug multicoins 30\nwait 2s\n");
    ASSERT_TRUE(running.is_object());
    EXPECT_GT(running["multiplier"]["value"].get<double>(), 0.0) << "the grant multiplies the coins";
    EXPECT_GE(running["multiplier"]["secondsLeft"].get<int>(), 25) << "for its 30 s";
    EXPECT_LE(running["multiplier"]["secondsLeft"].get<int>(), 30) << "not more";

    const nlohmann::json ended = Play("ended", "wait 1s\ndebug multicoins 30\nwait 2s\nclock +31\nwait 2s\n");
    ASSERT_TRUE(ended.is_object());
    EXPECT_EQ(ended["multiplier"]["value"].get<double>(), 0.0) << "31 s later the coins are plain again";
    EXPECT_EQ(ended["multiplier"]["secondsLeft"], 0) << "nothing left";
    const nlohmann::json restart = Play("ended", "wait 2\n");
    EXPECT_EQ(restart["multiplier"]["value"].get<double>(), 0.0)
        << "and it does not come back after a restart";
}

} // namespace
