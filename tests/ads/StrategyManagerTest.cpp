// The ad strategy: slot configurations as the SDK reads them, activation, cool-downs across
// restarts, the daily rewarded count drawn once a day and the date texts it keeps.
#include "ads/LocalDateTimeText.h"
#include "engine/core/Random.h"
#include "tests/ads/AdsFixture.h"

#include <cstdlib>
#include <date/date.h>
#include <limits>
#include <set>

namespace {

using namespace AdsTestSupport;

// Exercises the ad strategy from plain values up to stored state. The configuration tests turn a
// comma-separated slot list into suppliers and JSON without a fixture. The manager tests drive the
// strategy singleton through activation, daily draws, cool-downs and the banner budget, and
// dispose of it to imitate a restart while the preferences stay. Those preferences, the simulated
// clock and the seeded random source are shared state that a test sets before the call that reads
// them. The last test covers the date text used to store a close time.
TEST(StrategyConfigTest, ThreeSlotsMakeOneRuleAndThreeSuppliersInTheWireForm) {
    const StrategyConfig config = StrategyConfig::Build("reward", "X", "T", "a,b,c", 30);
    EXPECT_EQ(config.ToString(), R"({"rules":[{"tag":"reward","sort":[1,2,3],"percent":100}],"suppliers":[)"
                                 R"({"tag":"T","adspotId":"a","appId":"X","index":1,"interval":30000},)"
                                 R"({"tag":"T","adspotId":"b","appId":"X","index":2,"interval":30000},)"
                                 R"({"tag":"T","adspotId":"c","appId":"X","index":3,"interval":30000}]})")
        << "compact, keys in declaration order, interval in milliseconds";
}

// Two commas make three pieces, "a" and two empty ones, numbered 1 to 3. A splitter that drops
// trailing empty pieces would leave one supplier and shift nothing else, so the size is checked
// first.
TEST(StrategyConfigTest, TrailingCommasKeepTheirEmptySlots) {
    const StrategyConfig config = StrategyConfig::Build("banner", "", "", "a,,", 0);
    ASSERT_EQ(config.suppliers.size(), 3u) << "every piece is a supplier, empty ones too";
    EXPECT_EQ(config.suppliers[1].adspotId, "");
    EXPECT_EQ(config.suppliers[2].adspotId, "");
    EXPECT_EQ(config.suppliers[2].index, 3);
    EXPECT_NE(config.ToString().find(R"("appId":"")"), std::string::npos)
        << "an empty string is written as \"\"";
}

// The value is chosen so that overflow would look plausible: 134217758 * 1000 wraps in 32 bits to
// 1073771824, still positive, so testing the sign of the product would not reveal it.
TEST(StrategyConfigTest, AnIntervalPastTheMillisecondRangeIsHeldAtItsEnd) {
    // The seconds come from the backend's update record, any int.
    const StrategyConfig longest = StrategyConfig::Build("banner", "X", "T", "a", 134217758);
    ASSERT_EQ(longest.suppliers.size(), 1u);
    EXPECT_EQ(longest.suppliers[0].interval, std::numeric_limits<std::int32_t>::max())
        << "an interval past the int range of milliseconds is held at the largest";
    // Here a wrapped 32-bit product would be 1000, a believable one second, instead of the lower
    // bound.
    const StrategyConfig shortest = StrategyConfig::Build("banner", "X", "T", "a", -2147483647);
    EXPECT_EQ(shortest.suppliers[0].interval, std::numeric_limits<std::int32_t>::min())
        << "and a negative one at the smallest";
    // 2147483 * 1000 is 647 below the int maximum; one second more would no longer fit.
    EXPECT_EQ(StrategyConfig::Build("banner", "X", "T", "a", 2147483).suppliers[0].interval, 2147483000)
        << "the largest interval that fits is kept exactly";
}

class StrategyManagerTest : public AdsFixture {
protected:
    // Looks the singleton up on each call instead of keeping a reference, so it reaches the
    // current instance after Restart too.
    StrategyManager& strategy() { return StrategyManager::Instance(); }
    // A fresh strategy, as after a restart (the preference store stays).
    StrategyManager& Restart() {
        // Invitation records live in the instance, so a test that needs them after a restart has
        // to add and activate them again.
        StrategyManager::Instance().Dispose();
        return StrategyManager::Instance();
    }
};

// The lower and upper fields go into the record as given, possibly reversed; low and high are the
// ordered bounds the results are checked against.
struct LimitCase {
    const char* name;
    int lower;
    int upper;
    int low; // the counts a draw may give
    int high;
};

// The parameter comes from the interface class because the fixture is already a gtest test class;
// TestWithParam would bring in a second one.
class DailyCountTest : public StrategyManagerTest, public ::testing::WithParamInterface<LimitCase> {};

// Collects the results of 200 draws in an ordered set, so its first and last elements are the
// extremes. For limits 3 and 5 it must hold 3, 4 and 5.
TEST_P(DailyCountTest, EveryDrawLiesInTheOrderedRange) {
    const LimitCase& c = GetParam();
    std::set<int> seen;
    for (int draw = 0; draw < 200; ++draw) {
        // A fixed seed per pass varies the draws yet makes every run of the test repeat the same
        // ones.
        Engine::Random::Seed(static_cast<std::uint32_t>(draw));
        strategy().AddInvitation(EveryKindCode("RANGE", c.lower, c.upper));
        strategy().SetActiveInvitation("RANGE");
        // The true argument forces a draw. The fixture has already refreshed for today, and a
        // plain refresh on the same day would keep that count.
        strategy().RefreshLimitTimes(true);
        seen.insert(strategy().LeftRVTimes());
    }
    EXPECT_EQ(*seen.begin(), c.low) << "the lowest count is drawn";
    EXPECT_EQ(*seen.rbegin(), c.high) << "the highest count is drawn, inclusive";
    // With both ends matched, the size rules out gaps: 5 - 3 + 1 = 3 different counts.
    EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1) << "every count between";
    EXPECT_EQ(strategy().HasStrategy(StrategyType::RewardVideo), c.high > 0)
        << "rewarded videos need a view left today";
}

INSTANTIATE_TEST_SUITE_P(Limits, DailyCountTest,
                         ::testing::Values(LimitCase{"ThreeToFive", 3, 5, 3, 5},
                                           LimitCase{"ZeroAndZero", 0, 0, 0, 0},
                                           LimitCase{"ReversedFiveToThree", 5, 3, 3, 5}),
                         [](const ::testing::TestParamInfo<LimitCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(StrategyManagerTest, TwoRefreshesOnOneDayDrawOnceAndTheNextDayDrawsAgain) {
    // The fixture's own refresh has stored today's date and a count from limits 5 and 5. Both go,
    // so that the next refresh draws from the limits 3 to 9.
    PrefsDataManager::DeleteData(PrefsDefine::AppLastDate);
    PrefsDataManager::DeleteData(PrefsDefine::AppRVLeftTimes);
    strategy().AddInvitation(EveryKindCode("DAY", 3, 9));
    strategy().SetActiveInvitation("DAY");
    strategy().RefreshLimitTimes();
    strategy().ConsumeRVTime();
    const int left = strategy().LeftRVTimes();
    strategy().RefreshLimitTimes();
    EXPECT_EQ(strategy().LeftRVTimes(), left)
        << "the same day keeps the stored count, the used view included";
    EXPECT_EQ(Restart().LeftRVTimes(), 0) << "a fresh strategy knows nothing before the refresh";
    // Limits of 100 and 100 mark a new draw: the stored count is at most 9, so 100 can only appear
    // if the refresh draws again.
    strategy().AddInvitation(EveryKindCode("DAY", 100, 100));
    strategy().SetActiveInvitation("DAY");
    strategy().RefreshLimitTimes();
    EXPECT_EQ(strategy().LeftRVTimes(), left) << "the stored count survives a restart on the same day";
    Engine::UtcClock::Advance(std::chrono::hours(24));
    strategy().RefreshLimitTimes();
    EXPECT_EQ(strategy().LeftRVTimes(), 100) << "a new day draws anew";
}

// Two records are needed to tell a fallback to the first from a fallback to the last. Activation
// tolerates an unknown code, while the direct lookup at the end throws.
TEST_F(StrategyManagerTest, AnUnknownCodeActivatesTheFirstRecordAdded) {
    strategy().ClearInvitations();
    strategy().AddInvitation(EveryKindCode("FIRST"));
    strategy().AddInvitation(EveryKindCode("SECOND"));
    strategy().SetActiveInvitation("MISSING");
    EXPECT_EQ(strategy().ActiveInvitation().invitationCode, "FIRST") << "the first added, not the last";
    strategy().ClearInvitations();
    strategy().SetActiveInvitation("FIRST");
    EXPECT_EQ(strategy().ActiveInvitation().invitationCode, "") << "no records: an empty active record";
    EXPECT_FALSE(strategy().HasStrategy(StrategyType::Banner)) << "an empty record configures nothing";
    EXPECT_THROW(strategy().GetInvitation("FIRST"), std::out_of_range);
}

// One stored cool-down and its state after a restart; the remaining seconds are compared only when
// it is still cooling.
struct StoredCoolCase {
    const char* name;
    int storedTime;
    int closedSecondsAgo; // -1: no close date stored
    bool cooling;
    int remaining;
};

class StoredCoolTest : public StrategyManagerTest, public ::testing::WithParamInterface<StoredCoolCase> {};

// Time spent closed counts against the cool-down: 45 s stored and closed 10 s ago leaves 35 s,
// while 100 s ago leaves nothing. Without a close date the full 45 s remain, and a stored 0 or -1
// means none is running.
TEST_P(StoredCoolTest, AStoredCoolDownResumesAtStart) {
    const StoredCoolCase& c = GetParam();
    PrefsDataManager::WriteData(PrefsDefine::AppAdCoolTime, c.storedTime);
    PrefsDataManager::WriteData(PrefsDefine::AppAdCoolType, static_cast<int>(AdCoolType::Ad));
    if (c.closedSecondsAgo >= 0)
        PrefsDataManager::WriteData(
            PrefsDefine::AppLastCloseDate,
            LocalDateTimeText::Format(Engine::UtcClock::Now() - std::chrono::seconds(c.closedSecondsAgo)));
    else
        PrefsDataManager::DeleteData(PrefsDefine::AppLastCloseDate);
    // The preferences must be written before this restart, since the fresh instance resumes from
    // them.
    StrategyManager& fresh = Restart();
    EXPECT_EQ(fresh.IsAdCool(), c.cooling);
    if (c.cooling) {
        EXPECT_EQ(fresh.AdCoolTime(), c.remaining);
        EXPECT_EQ(fresh.GetAdCoolType(), AdCoolType::Ad) << "the stored type";
    }
}

INSTANTIATE_TEST_SUITE_P(Stored, StoredCoolTest,
                         ::testing::Values(StoredCoolCase{"Zero", 0, -1, false, 0},
                                           StoredCoolCase{"MinusOne", -1, -1, false, 0},
                                           StoredCoolCase{"FortyFiveNoCloseDate", 45, -1, true, 45},
                                           StoredCoolCase{"FortyFiveClosedTenSecondsAgo", 45, 10, true, 35},
                                           StoredCoolCase{"SpentWhileClosed", 45, 100, false, 0}),
                         [](const ::testing::TestParamInfo<StoredCoolCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(StrategyManagerTest, ACoolDownCountsDownInScaledTimeAndSurvivesARestart) {
    strategy().SetCool(30, AdCoolType::Ad);
    EXPECT_FALSE(strategy().HasStrategy(StrategyType::RewardVideo)) << "a cool-down gates rewarded videos";
    EXPECT_TRUE(strategy().HasStrategy(StrategyType::Banner)) << "and nothing else";
    // 41 steps of 0.25 s are 10.25 s, leaving 19.75 s, which reads as 19. A quarter is exact in
    // binary, so the sum picks up no rounding error.
    for (int frame = 0; frame < 41; ++frame)
        strategy().OnUpdate(0.25f);
    EXPECT_EQ(strategy().AdCoolTime(), 19) << "10.25 s gone, the rest truncated";
    EXPECT_EQ(PrefsDataManager::ReadInt(PrefsDefine::AppAdCoolTime, -1), 19)
        << "the whole seconds are stored";
    StrategyManager& fresh = Restart();
    EXPECT_TRUE(fresh.IsAdCool());
    EXPECT_EQ(fresh.AdCoolTime(), 19) << "a restart resumes with what was left";
    ads->SetADErrorTip("激励广告加载失败20001");
    // Enough for the 19 s that were stored; the 19.75 s held before the restart would have left a
    // quarter second, so the fraction is really gone.
    fresh.OnUpdate(19.5f);
    EXPECT_FALSE(fresh.IsAdCool());
    EXPECT_EQ(fresh.GetAdCoolType(), AdCoolType::None);
    EXPECT_EQ(ads->ADErrorTip(), "") << "the end of a cool-down clears the failure text";
}

TEST_F(StrategyManagerTest, TheBannerBudgetRunsOnlyInTheOfflineVersion) {
    strategy().InitBannerLife();
    EXPECT_FALSE(strategy().AdBannerEnable()) << "the online version has no budget";
    UseOfflineVersion();
    // Both numbers differ from the helper's defaults of 1800 and 90, so the results below can only
    // come from this record.
    BindAccount("tester", 2, 45);
    strategy().ResetBannerLife();
    EXPECT_TRUE(strategy().AdBannerEnable()) << "the account's seconds";
    // Overshoots the two-second budget by half a second; the stored value must stop at 0 and not
    // go negative.
    strategy().OnUpdate(2.5f);
    EXPECT_FALSE(strategy().AdBannerEnable()) << "spent";
    // The fallback of 99 tells a missing entry from a stored 0.
    EXPECT_EQ(PrefsDataManager::ReadInt(PrefsDefine::AppBannerLife, 99), 0) << "stored as it counts";
    EXPECT_EQ(strategy().GetRVInterval(), 45) << "the account's interval";
    SceneLoader::gameUpdateAccountData = {};
    EXPECT_EQ(strategy().GetRVInterval(), 90) << "90 without an account";
}

// The zone is pinned because the text depends on it: 05:45:12.120 UTC becomes 13:45:12.12 at
// +08:00. Calling tzset makes the C library take up the changed variable.
TEST(LocalDateTimeTextTest, TheJsonFormCarriesTheLocalOffsetAndDropsTrailingZeros) {
    ::setenv("TZ", "Asia/Shanghai", 1);
    ::tzset();
    using namespace std::chrono;
    // A sys_days value counts from the UTC epoch, so these hours are UTC, not local time.
    const auto moment =
        date::sys_days{date::year{2024} / 5 / 1} + hours(5) + minutes(45) + seconds(12) + milliseconds(120);
    const std::string text = LocalDateTimeText::Format(time_point_cast<system_clock::duration>(moment));
    EXPECT_EQ(text, "\"2024-05-01T13:45:12.12+08:00\"") << "local time, quotes included";
    const auto parsed = LocalDateTimeText::Parse(text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->moment, time_point_cast<system_clock::duration>(moment)) << "the same instant back";
    // The key packs the local date into one integer, year * 10000 + month * 100 + day.
    EXPECT_EQ(LocalDateTimeText::DateKey(*parsed), 20240501);
    EXPECT_EQ(LocalDateTimeText::Format(date::sys_days{date::year{2024} / 1 / 1}),
              "\"2024-01-01T08:00:00+08:00\"")
        << "no fraction at all when it is zero";
    EXPECT_FALSE(LocalDateTimeText::Parse("01/01/2000").has_value()) << "another form is not read";
    EXPECT_FALSE(LocalDateTimeText::Parse("\"2024-13-01T00:00:00+08:00\"").has_value()) << "no 13th month";
    ::unsetenv("TZ");
    ::tzset();
}

} // namespace
