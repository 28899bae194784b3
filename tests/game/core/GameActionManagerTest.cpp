/*
 * Drives GameActionManager in a small game scene and checks experience, level-ups, the time of
 * multiplied coins and the reward pieces that fly to the HUD. The fixture hooks the HUD, board,
 * application and sound calls and appends a name for each to one journal, so a test can check both
 * which calls came and in what order. Clock, random seed and shared statics are set to known
 * values before a test and the statics are put back after it. A test calls LoadGameScene first,
 * because that creates the manager that Actions() dereferences, and then steps time forward to let
 * pieces fly.
 */
#include "tests/game/GameSceneFixture.h"

#include "engine/core/Random.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/UtcClock.h"
#include "game/core/ApplicationManagerExtension.h"
#include "game/services/PoolComponent.h"
#include "game/core/PoolExtension.h"
#include "game/services/PoolManager.h"
#include "game/services/PoolRegister.h"
#include "game/core/SoundManagerExtension.h"
#include "game/core/UIGameManagerExtension.h"
#include "game/core/ActionEventDispatcher.h"
#include "game/core/Contains.h"
#include "game/core/GameActionManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManagerExtension.h"
#include "game/core/Helper.h"
#include "game/core/LevelData.h"
#include "game/core/PlayerData.h"
#include "game/core/EquipmentManagerExtension.h"

#include <optional>
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;
using Pool = PoolEnums::PoolId;

namespace {

// The two sounds the journal writes by name; any other sound shows up there as its number.
constexpr std::int32_t kSoundDiamonds = 8;
constexpr std::int32_t kSoundCoins = 9;

// Holds the hooks, the saved statics and the journal for one test. The hooks capture this fixture,
// so they must not stay installed longer than it lives.
class GameActionManagerTest : public GameSceneFixture {
protected:
    std::optional<SoundPlayerHook> m_SoundHook; // the effects, to the test
    // The fronts' operations, to the journal.
    UIGameManagerExtension::Installed m_Hud;
    ApplicationManagerExtension::Installed m_Application;
    GameManagerExtension::Installed m_Board;
    EquipmentManagerExtension::Installed m_Equipment;

    void SetUp() override {
        GameSceneFixture::SetUp();
        Engine::PlayerPrefs::Open(dataDir / "prefs");
        // With a fixed clock, a time string read by the test equals the one the manager recorded,
        // with no second ticking over in between.
        Engine::UtcClock::SetFixed(kNow);
        // The same seed gives the same random numbers in each test, so a result doesn't depend on
        // which tests ran before.
        Engine::Random::Seed(7);
        // Taken before the assignments below overwrite the statics. The values are matched to the
        // fields of Saved by position, so both lists must keep the same order.
        saved = {GameConfig::_MaxLevel,
                 PlayerData::Level,
                 PlayerData::Exp,
                 PlayerData::TotalTimeMultiRewardCoins,
                 PlayerData::_LastTimeMultiRewardCoins,
                 Contains::ExpNeedReach,
                 Contains::MultiRewardCoins};
        GameConfig::_MaxLevel = 5;
        PlayerData::Level = 1;
        PlayerData::Exp = 0;
        PlayerData::TotalTimeMultiRewardCoins = 0;
        PlayerData::_LastTimeMultiRewardCoins = Helper::GetDefaultUTCTimeString();
        // Agrees with the level 1 row of the test's level table, so a first level-up needs 100
        // experience.
        Contains::ExpNeedReach = 100;
        Contains::MultiRewardCoins = 0.0f;

        // The fronts report into the journal, as the real board, HUD and managers would act.
        m_Hud = UIGameManagerExtension::Install({[this] { journal.push_back("UpdateTextExp"); },
                                                 [this] { journal.push_back("UpdateTextLevel"); }});
        // This hook also does real work: after the journal entry it applies the test's level
        // table, which is how a level-up gets its new threshold.
        m_Application = ApplicationManagerExtension::Install({[this] {
            journal.push_back("LoadLevelParameter");
            ApplicationManagerExtension::LoadLevelParameter(levels);
        }});
        m_Board = GameManagerExtension::Install({[this] { journal.push_back("ShakeCoins"); },
                                                 [this] { journal.push_back("InstanceBaseActive"); },
                                                 [this] { journal.push_back("InstanceBase"); },
                                                 [this] { journal.push_back("UpdateBaseActiveForEarning"); },
                                                 [this] { journal.push_back("UpdateFreeList"); }});
        m_SoundHook.emplace([this](std::int32_t sound) {
            journal.push_back(sound == kSoundCoins      ? "sound Coins"
                              : sound == kSoundDiamonds ? "sound Diamonds"
                                                        : "sound " + std::to_string(sound));
        });
        // multiRewardPercent is read at each call, not copied at installation, so a test may
        // change it midway. The other abilities give 0.
        m_Equipment = EquipmentManagerExtension::Install([this](EquipmentEnums::AbilityId id) {
            return id == EquipmentEnums::AbilityId::MultiRewardCoins ? multiRewardPercent : 0.0f;
        });
    }
    void TearDown() override {
        // The hooks are released here and not left to the destructor. They are declared before the
        // journal, so it would be destroyed while they were still installed.
        m_Hud.Reset();
        m_Application.Reset();
        m_Board.Reset();
        m_SoundHook.reset();
        m_Equipment.Reset();
        Engine::UtcClock::Reset();
        GameSceneFixture::TearDown();
        Engine::PlayerPrefs::Close();
        GameConfig::_MaxLevel = saved.maxLevel;
        PlayerData::Level = saved.level;
        PlayerData::Exp = saved.exp;
        PlayerData::TotalTimeMultiRewardCoins = saved.multiTime;
        PlayerData::_LastTimeMultiRewardCoins = saved.multiStart;
        Contains::ExpNeedReach = saved.expNeedReach;
        Contains::MultiRewardCoins = saved.multiRewardCoins;
    }

    // The shared statics a test changes, put back afterwards for the other suites.
    struct Saved {
        std::int32_t maxLevel;
        std::int32_t level;
        std::int32_t exp;
        std::int32_t multiTime;
        std::string multiStart;
        std::int32_t expNeedReach;
        float multiRewardCoins;
    } saved{};

    // The game scene's services; the effect pools start empty and expand on demand.
    void LoadGameScene(bool withPools = true) {
        // Builds the scene from code. Without pools it holds just the dispatcher and the manager,
        // which is the case of a reward that has no pieces to fly.
        LoadScene("Game", [withPools] {
            GameObject::Create("Dispatcher")->AddComponent<ActionEventDispatcher>();
            GameObject::Create("Actions")->AddComponent<GameActionManager>();
            if (!withPools)
                return;
            GameObject::Create("Pools")->AddComponent<PoolManager>();
            auto* poolRegister = GameObject::Create("Register")->AddComponent<PoolRegister>();
            auto effect = [](const char* name, float returnAfter, Pool pool) {
                GameObject* object = GameObject::Create(name);
                // A piece with a time gets a PoolComponent, which takes it back by itself after
                // that many seconds. With 0 it gets none and stays out until the flight returns
                // it.
                if (returnAfter > 0.0f) {
                    auto* component = object->AddComponent<PoolComponent>();
                    component->poolID = pool;
                    component->duration = returnAfter;
                }
                // The prototypes are kept inactive, so they don't appear in the scene as pieces
                // themselves.
                object->SetActive(false);
                return object;
            };
            poolRegister->poolData = {
                {Pool::FxItem_Coins, effect("Coin", 0.0f, Pool::FxItem_Coins), 0, true},
                {Pool::FxItem_Diamond, effect("Diamond", 0.0f, Pool::FxItem_Diamond), 0, true},
                {Pool::FxExplose_Firework, effect("Firework", 0.5f, Pool::FxExplose_Firework), 0, true},
            };
        });
        ASSERT_NE(GameActionManager::Instance, nullptr);
    }
    static GameActionManager& Actions() { return *GameActionManager::Instance; }
    static int Count(const std::vector<std::string>& entries, const std::string& entry) {
        return static_cast<int>(std::count(entries.begin(), entries.end(), entry));
    }

    // Start of the test's time. Tests move the clock by setting it to this plus an offset.
    static constexpr Helper::TimePoint kNow{std::chrono::sys_days{std::chrono::year{2026} / 3 / 4} +
                                            std::chrono::hours{10}};
    // The first number of a row is the level and the second the experience needed to leave it:
    // 100, 300, 600 and so on. The five rows match the highest level set in SetUp.
    LevelData levels{{{1, 100, 6, 2}, {2, 300, 8, 3}, {3, 600, 10, 4}, {4, 1000, 12, 5}, {5, 2000, 12, 6}}};
    std::vector<std::string> journal;
    // 0.5 stands for 50 %, which gives a multiplier of 1 + 0.5 = 1.5.
    float multiRewardPercent = 0.5f;
};

// What one level-up calls, in this order. The experience text is not in the list, because SetExp
// refreshes it afterwards whether or not the level rose.
const std::vector<std::string> kLevelUpCalls = {
    "UpdateTextLevel", "LoadLevelParameter",         "InstanceBaseActive",
    "InstanceBase",    "UpdateBaseActiveForEarning", "UpdateFreeList"};

} // namespace

TEST_F(GameActionManagerTest, ExperienceGainsLevelUpAtMostOnceAndKeepTheSurplus) {
    struct Case {
        int exp;
        int gain;
        int level;   // expected after the gain
        int expLeft; // expected after the gain
    };
    // The threshold is 100 in each case. 90 + 250 = 340 reaches it and leaves 340 - 100 = 240 at
    // level 2; 90 + 10 = 100 also levels up, as reaching the threshold is enough, and leaves 0; 99
    // stays one short.
    const std::vector<Case> cases = {
        {90, 250, 2, 240}, // past two thresholds: still one level-up
        {90, 10, 2, 0},    // exactly the threshold
        {0, 99, 1, 99},    // below it
        {50, 0, 1, 50},    // nothing gained
    };
    LoadGameScene();
    for (const Case& c : cases) {
        // A level-up in the previous case changed the level, the experience and, through the level
        // table, the threshold, so all three start anew.
        PlayerData::Level = 1;
        PlayerData::Exp = c.exp;
        Contains::ExpNeedReach = 100;
        journal.clear();
        Actions().SetExp(c.gain);
        EXPECT_EQ(PlayerData::Level, c.level) << c.exp << " + " << c.gain;
        EXPECT_EQ(PlayerData::Exp, c.expLeft) << c.exp << " + " << c.gain;
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(PlayerData::KeyExp, -1), c.expLeft) << "experience saved";
        // -1 is the default for an absent key, so it shows that the level was not written at all,
        // rather than written unchanged.
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(PlayerData::KeyLevel, -1), c.level > 1 ? c.level : -1)
            << "level saved only by a level-up";
        std::vector<std::string> expected;
        if (c.level > 1)
            expected = kLevelUpCalls;
        expected.push_back("UpdateTextExp");
        EXPECT_EQ(journal, expected) << "HUD and board refreshed in order for " << c.exp << " + " << c.gain;
        // Clears the saved values for the next case. Otherwise the level 2 saved by the second
        // case would still be found in the third, which expects no saved level.
        Engine::PlayerPrefs::DeleteAll();
    }
}

TEST_F(GameActionManagerTest, ALevelUpTakesTheNewLevelsThreshold) {
    LoadGameScene();
    PlayerData::Exp = 90;
    Actions().SetExp(250);
    EXPECT_EQ(Contains::ExpNeedReach, 300) << "level 2's experience from the level table";
    // The surplus is 90 + 250 - 100 = 240. With 100 more it is 340, which reaches level 2's 300,
    // leaves 40 and loads level 3's threshold of 600.
    Actions().SetExp(100);
    EXPECT_EQ(PlayerData::Level, 3) << "340 >= 300";
    EXPECT_EQ(PlayerData::Exp, 40);
    EXPECT_EQ(Contains::ExpNeedReach, 600);
}

TEST_F(GameActionManagerTest, AtTheHighestLevelExperienceChangesNothing) {
    LoadGameScene();
    PlayerData::Level = GameConfig::_MaxLevel;
    PlayerData::Exp = 10;
    Actions().SetExp(5000);
    EXPECT_EQ(PlayerData::Level, GameConfig::_MaxLevel);
    EXPECT_EQ(PlayerData::Exp, 10) << "no gain at the top";
    EXPECT_TRUE(journal.empty()) << "no save, no refresh";
    // The key is absent, so SetExp left before saving and didn't just write the old value again.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(PlayerData::KeyExp));
}

TEST_F(GameActionManagerTest, LevelUpStopsAtTheHighestLevel) {
    LoadGameScene();
    PlayerData::Level = GameConfig::_MaxLevel;
    // Called directly, since SetExp does nothing at the highest level and would never get here.
    Actions().LevelUp();
    EXPECT_EQ(PlayerData::Level, GameConfig::_MaxLevel) << "clamped";
    EXPECT_EQ(journal, kLevelUpCalls) << "the refresh still runs";
}

TEST_F(GameActionManagerTest, AnUnknownThresholdNeverLevelsUp) {
    LoadGameScene();
    // A plain comparison would find 0 + 5 >= -1 and level up, so a negative threshold has to be
    // recognised as unknown.
    Contains::ExpNeedReach = -1; // a level past the table
    Actions().SetExp(5);
    EXPECT_EQ(PlayerData::Level, 1);
    EXPECT_EQ(PlayerData::Exp, 5);
}

TEST_F(GameActionManagerTest, MultipliedCoinsAreClampedAndTheStartIsRecordedOnce) {
    LoadGameScene();
    std::vector<std::string> keys;
    // The listener writes to keys by reference, so keys has to outlive the grants made below.
    ActionEventDispatcher::Instance->RegisterEvent<ActionEnums::ActionID::RefreshUIEquipments>(
        [&](const std::string& key) { keys.push_back(key); });

    Actions().SetMultiRewardCoins(100);
    const std::string firstStart = Helper::GetUtcTimeString();
    EXPECT_EQ(PlayerData::TotalTimeMultiRewardCoins, 100);
    EXPECT_EQ(PlayerData::_LastTimeMultiRewardCoins, firstStart) << "start recorded";
    EXPECT_FLOAT_EQ(Contains::MultiRewardCoins, 1.5f) << "1 + the equipment's 50 %";

    // Thirty seconds later a newly recorded start would be a different string, so the comparison
    // with firstStart can tell whether the second grant replaced it.
    Engine::UtcClock::SetFixed(kNow + std::chrono::seconds(30));
    Actions().SetMultiRewardCoins(100);
    // 100 + 100 = 200 is cut to the limit of 120.
    EXPECT_EQ(PlayerData::TotalTimeMultiRewardCoins, GameConfig::MaxTimeMultiRewardCoins) << "clamped to 120";
    EXPECT_EQ(PlayerData::_LastTimeMultiRewardCoins, firstStart) << "the second grant keeps the first start";
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(PlayerData::KeyTotalTimeMultiRewardCoins), 120) << "saved";
    EXPECT_EQ(Engine::PlayerPrefs::GetString(PlayerData::KeyLastTimeMultiRewardCoins), firstStart) << "saved";
    EXPECT_EQ(keys, (std::vector<std::string>{"multi_reward_coins", "multi_reward_coins"}))
        << "the equipment screen is told with the ability's key each time";
}

TEST_F(GameActionManagerTest, TakingAllMultipliedTimeAwayEndsTheMultiplier) {
    LoadGameScene();
    Actions().SetMultiRewardCoins(50);
    // 50 - 80 would be -30, which is raised to 0. With no time left the multiplier is 0 and not 1.
    Actions().SetMultiRewardCoins(-80);
    EXPECT_EQ(PlayerData::TotalTimeMultiRewardCoins, 0) << "clamped at 0";
    EXPECT_FLOAT_EQ(Contains::MultiRewardCoins, 0.0f) << "no multiplier without time";
    // With the hook gone no equipment bonus is added, so the next grant shows the multiplier's
    // base of 1.
    m_Equipment.Reset();
    Actions().SetMultiRewardCoins(10);
    EXPECT_FLOAT_EQ(Contains::MultiRewardCoins, 1.0f) << "without equipment: 1 + 0";
}

// Follows one flight from launch to the last arrival. Coins start 0.2 / 3 s apart and each takes
// 0.1 + 0.1 + 0.5 = 0.7 s, so the first arrives at 0.7 s and the tenth at 1.3 s.
TEST_F(GameActionManagerTest, TwentyFiveCoinsFlyAsTenAndCompleteOnceAfterTheTenth) {
    LoadGameScene();
    Step();
    const Vector3 start{1.0f, -3.0f, 0.0f};
    const Vector3 end{4.0f, 8.0f, 0.0f};
    int completed = 0;
    int idleAtCompletion = -1;
    float completedAt = 0.0f;
    const float launched = Engine::Time::time();
    Actions().InstanceFxCoins(start, end, 25, [&] {
        ++completed;
        // Read inside the callback, because afterwards it would be too late to see whether the
        // last coin had gone back before the completion or after it.
        idleAtCompletion = PoolManager::Instance->IdleCount(Pool::FxItem_Coins);
        completedAt = Engine::Time::time();
    });

    auto* poolRegister = Engine::SceneManager::FindObjectOfType<PoolRegister>();
    std::vector<Transform*> coins;
    // Pieces hang under the register's transform and keep the name of their prototype. The name
    // filter matters because fireworks hang there too.
    for (int i = 0; i < poolRegister->transform()->childCount(); ++i) {
        Transform* child = poolRegister->transform()->GetChild(i);
        if (child->gameObject()->name() == "Coin")
            coins.push_back(child);
    }
    // ASSERT, because front() and back() below need a filled list.
    ASSERT_EQ(coins.size(), 10u) << "at most 10 pieces fly";
    for (Transform* coin : coins) {
        EXPECT_TRUE(coin->gameObject()->activeSelf()) << "shown";
        EXPECT_EQ(coin->localScale(), Vector3::zero()) << "starts at scale 0";
        EXPECT_LE(std::abs(coin->position().x - start.x), 2.0f) << "scattered within 2 of the start";
        EXPECT_LE(std::abs(coin->position().y - start.y), 2.0f) << "scattered within 2 of the start";
        EXPECT_EQ(coin->position().z, 0.0f);
    }

    // The first coin has grown after 0.1 s; the last one starts growing only at 0.6 s.
    StepSeconds(0.15);
    EXPECT_FLOAT_EQ(coins.front()->localScale().x, 1.0f) << "the first coin grew in 0.1 s";
    EXPECT_FLOAT_EQ(coins.back()->localScale().x, 0.0f) << "the last coin waits its turn";

    // Last arrival: 9 x 0.2 / 3 + 0.1 + 0.1 + 0.5 = 1.3 s.
    StepSeconds(1.25 - 0.15);
    // At 1.25 s the tenth coin, due at 1.3 s, is still on its way, although the first landed at
    // 0.7 s. A completion on any earlier arrival would show up here.
    EXPECT_EQ(completed, 0) << "not before the tenth coin arrived";
    EXPECT_GT(Count(journal, "sound Coins"), 0) << "earlier coins arrived already";
    StepSeconds(0.2);
    EXPECT_EQ(completed, 1) << "OnCompleted once";
    EXPECT_EQ(idleAtCompletion, 10) << "after the tenth coin was back in its pool";
    // Time moves in frames, so the arrival may be seen a little late; 2.5 frames at 60 per second
    // allow about 0.04 s.
    EXPECT_NEAR(completedAt - launched, 1.3f, 2.5f / 60.0f);
    EXPECT_EQ(Count(journal, "ShakeCoins"), 10) << "the HUD coin icon shakes per coin";
    EXPECT_EQ(Count(journal, "sound Coins"), 10) << "one sound per coin";
    for (Transform* coin : coins) {
        EXPECT_FALSE(coin->gameObject()->activeSelf()) << "every coin went back";
        // A returned coin is switched off but not moved, so its last position still shows where
        // the flight ended.
        EXPECT_NEAR(coin->position().x, end.x, 1e-4f) << "after reaching the end";
        EXPECT_NEAR(coin->position().y, end.y, 1e-4f) << "after reaching the end";
    }
    int fireworks = 0;
    for (int i = 0; i < poolRegister->transform()->childCount(); ++i)
        if (poolRegister->transform()->GetChild(i)->gameObject()->name() == "Firework")
            ++fireworks;
    // No exact count: a firework goes back after 0.5 s while arrivals are spread over 0.6 s, so a
    // later arrival can reuse an earlier one.
    EXPECT_GE(fireworks, 1) << "arrivals burst into fireworks";
    StepSeconds(2.0);
    EXPECT_EQ(completed, 1) << "still once";
}

TEST_F(GameActionManagerTest, CoinsCompleteBeforeTheirLastSoundAndDiamondsAfter) {
    LoadGameScene();
    Actions().InstanceFxCoins({}, {1.0f, 1.0f, 0.0f}, 2, [this] { journal.push_back("completed"); });
    // Two coins need 0.2 / 3 + 0.7 = 0.77 s, so both have landed well within this time.
    StepSeconds(1.5);
    // Looks at the last three entries, because the first coin has already put its own shake and
    // sound in front of them.
    EXPECT_EQ(std::vector<std::string>(journal.end() - 3, journal.end()),
              (std::vector<std::string>{"completed", "ShakeCoins", "sound Coins"}))
        << "coins: completion, shake, sound";

    journal.clear();
    const float launched = Engine::Time::time();
    float completedAt = 0.0f;
    Actions().InstanceFxDiamonds({}, {1.0f, 1.0f, 0.0f}, 3, [&] {
        journal.push_back("completed");
        completedAt = Engine::Time::time();
    });
    StepSeconds(2.5);
    // The whole journal is compared, which also shows that diamonds do not shake the coin icon.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"sound Diamonds", "sound Diamonds", "sound Diamonds", "completed"}))
        << "diamonds: sound, then completion after the last";
    // Last arrival: 2 x 0.2 / 3 + 0.2 + 0.2 + 1.0 s.
    EXPECT_NEAR(completedAt - launched, 2.0f * 0.2f / 3.0f + 1.4f, 2.5f / 60.0f);
}

// Zero and a negative quantity are treated alike: the callback is dropped, unlike the case below
// where a positive quantity finds no pieces.
TEST_F(GameActionManagerTest, NoQuantityShowsNothingAndNeverCompletes) {
    LoadGameScene();
    int completed = 0;
    Actions().InstanceFxCoins({}, {}, 0, [&] { ++completed; });
    Actions().InstanceFxDiamonds({}, {}, -3, [&] { ++completed; });
    StepSeconds(3.0);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(journal.empty()) << "no sound, no shake";
    // Pools start empty and put new pieces under the register, so no children means that none was
    // ever made.
    EXPECT_EQ(Engine::SceneManager::FindObjectOfType<PoolRegister>()->transform()->childCount(), 0)
        << "no piece made";
}

TEST_F(GameActionManagerTest, WithoutPiecesTheRewardCompletesAtOnce) {
    LoadGameScene(false);
    int completed = 0;
    Actions().InstanceFxCoins({}, {}, 10, [&] { ++completed; });
    // Checked before any time passes, so the callback must have run inside InstanceFxCoins itself.
    EXPECT_EQ(completed, 1) << "a reward paid on arrival is not lost when nothing can fly";
    StepSeconds(2.0);
    EXPECT_EQ(completed, 1) << "once";
}

TEST_F(GameActionManagerTest, AFireworkIsPlacedBeforeItIsShownAndReturnsByItself) {
    LoadGameScene();
    Actions().InstanceFxFireWork({2.0f, 3.0f, 1.0f});
    auto* component = Engine::SceneManager::FindObjectOfType<PoolComponent>();
    ASSERT_NE(component, nullptr) << "a shown firework";
    Transform* firework = component->transform();
    EXPECT_EQ(firework->position(), (Vector3{2.0f, 3.0f, 1.0f}));
    EXPECT_TRUE(firework->gameObject()->activeSelf());
    // The firework's 0.5 s plus one frame, so that the frame in which the time runs out has been
    // processed.
    StepSeconds(0.5 + 1.0 / 60.0);
    EXPECT_FALSE(firework->gameObject()->activeSelf()) << "its pool component took it back";
    // Being inactive is not enough; the pool must also count the piece as idle, so that it can be
    // handed out again.
    EXPECT_EQ(PoolManager::Instance->IdleCount(Pool::FxExplose_Firework), 1);
}
