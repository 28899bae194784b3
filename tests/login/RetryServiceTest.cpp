// The retry queue of failed account reports against the development backend.
#include "tests/login/BackendTestSupport.h"

#include "login/AdStrategyFront.h"

#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"
#include "framework/update/UpdateBindAccountData.h"

#include <gtest/gtest.h>

namespace {

using namespace BackendTestSupport;
using DevBackend::BackendServer;
using Kestrel::Framework::Device::PrefsDataManager;
using Kestrel::Framework::Device::PrefsDefine;
namespace Update = Kestrel::Framework::Update;

// Drives the retry service by hand: AddRetry queues failures by type, a time step longer than the
// interval makes it send, and pumping lets the development backend's answer arrive. The tests then
// compare the counts in memory, the stored JSON record and the sums the backend kept. The service,
// the preferences and the bound account are shared state, and an account must be bound before
// AddRetry counts anything, which SetUp takes care of. The recording strategy notes which ad
// switches a successful ban throws.
class RecordingStrategy : public IAdStrategySwitch {
public:
    void SetAdEnable(bool enable) override { adEnable = enable; }
    void SetBan(bool banned) override { ban = banned; }
    // Empty means the setter was never called, which a plain bool could not tell apart from a call
    // with false.
    std::optional<bool> adEnable;
    std::optional<bool> ban;
};

class RetryServiceTest : public BackendFixture {
protected:
    // Binds an account for every test, since AddRetry drops failures without one. Tests that need
    // another account or none replace it afterwards.
    void SetUp() override {
        BackendFixture::SetUp();
        BindAccount("abc");
    }

    // Sets only the record in memory and writes nothing to the preferences. State 1 is the
    // starting point from which the ban test expects a change to 2.
    static void BindAccount(const std::string& name) {
        Update::UpdateBindAccountData record;
        record.account = Update::Account{};
        record.account->account = name;
        record.account->state = 1;
        SceneLoader::gameUpdateAccountData = record;
    }

    // Ticks past the interval once, then lets the answer arrive.
    void Tick() { RetryService::Instance().OnUpdate(RetryService::INTERVAL_TIME + 0.01f); }
    // Needs a queued failure that may be sent; with nothing to send the request count never rises
    // and the wait fails. The ASSERT leaves only this helper, so the calling test goes on after a
    // failure.
    void TickAndWait() {
        // Taken before the tick, because before a request has gone out no type is in flight and
        // that condition alone would already hold.
        const std::size_t before = server->RequestCount();
        Tick();
        ASSERT_TRUE(PumpUntil([&] {
            return server->RequestCount() > before && !RetryService::Instance().IsInFlight(1) &&
                   !RetryService::Instance().IsInFlight(2) && !RetryService::Instance().IsInFlight(3);
        })) << "the retry should be sent and answered";
    }

    // Keeps only the requests with action 6, in the order the backend lists them, so index 0 is
    // the first retry sent.
    std::vector<DevBackend::BackendServer::Received> Retries() const {
        std::vector<DevBackend::BackendServer::Received> out;
        for (auto& r : server->Requests())
            if (r.Param("action") == "6")
                out.push_back(r);
        return out;
    }

    // Reads the preferences and not the service, so a test can tell whether a change in memory was
    // also written.
    static RetryData Stored() {
        return RetryData::FromJson(PrefsDataManager::ReadString(PrefsDefine::AppRetryData, ""));
    }
};

TEST_F(RetryServiceTest, ViewsGoFirstThen20001AndEachSuccessClearsWhatItCarried) {
    RetryService& retry = RetryService::Instance();
    retry.AddRetry(SceneLoader::RETRY_VIEWAD);
    retry.AddRetry(SceneLoader::RETRY_VIEWAD);
    retry.AddRetry(SceneLoader::RETRY_20001);
    EXPECT_EQ(PrefsDataManager::ReadString(PrefsDefine::AppRetryData, ""),
              R"({"retryBanNum":0,"retry20001Num":1,"retryViewAdNum":2})")
        << "written after every change in field order";

    // Two ticks are needed because one tick sends one type: the first carries type 2 with num 2,
    // the second type 3 with num 1.
    TickAndWait();
    TickAndWait();
    const auto sent = Retries();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Param("type"), "2");
    EXPECT_EQ(sent[0].Param("num"), "2") << "views first, with their count";
    EXPECT_EQ(sent[1].Param("type"), "3");
    EXPECT_EQ(sent[1].Param("num"), "1") << "then the 20001 failures";
    EXPECT_EQ(retry.Data(), RetryData{}) << "both accepted";
    EXPECT_EQ(Stored(), RetryData{});
    // The two view failures travelled as one request, yet the backend adds up 2, so the sum
    // follows num and not the number of requests.
    EXPECT_EQ(server->Store().RetrySum("abc", SceneLoader::RETRY_VIEWAD), 2);
    EXPECT_EQ(server->Store().RetrySum("abc", SceneLoader::RETRY_20001), 1);
}

TEST_F(RetryServiceTest, NothingIsSentBeforeTheIntervalHasPassed) {
    RetryService::Instance().AddRetry(SceneLoader::RETRY_BAN);
    // The steps add up: 9.9 s sends nothing, and the 0.2 s below brings the total to 10.1 s, past
    // the interval.
    RetryService::Instance().OnUpdate(9.9f);
    // Gives a request sent too early the time to reach the backend; without it the count of 0
    // would prove little.
    Settle();
    EXPECT_EQ(server->RequestCount(), 0u) << "9.9 s is not past the 10 s interval";
    RetryService::Instance().OnUpdate(0.2f);
    ASSERT_TRUE(PumpUntil([&] { return server->RequestCount() == 1; }));
}

TEST_F(RetryServiceTest, ARejectedRetryIsRepeatedWithTheSameOrAHigherCount) {
    BindAccount("nobody"); // not an account of the backend: answered with code -2
    RetryService& retry = RetryService::Instance();
    retry.AddRetry(SceneLoader::RETRY_20001);
    retry.AddRetry(SceneLoader::RETRY_20001);
    // The count goes 2, rejected and kept at 2, sent again as 2, then raised to 3 by one more
    // failure and sent as 3. Each request carries the whole total, not just what is new.
    TickAndWait();
    EXPECT_EQ(retry.Data().retry20001Num, 2) << "a rejected retry keeps its count";
    TickAndWait();
    retry.AddRetry(SceneLoader::RETRY_20001);
    TickAndWait();
    const auto sent = Retries();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].Param("num"), "2");
    EXPECT_EQ(sent[1].Param("num"), "2") << "the same count at the next tick";
    EXPECT_EQ(sent[2].Param("num"), "3") << "a higher one once more failures arrived";
}

TEST_F(RetryServiceTest, AFailedRequestKeepsTheCount) {
    // Here the request itself fails, whereas in the test above the backend answers and refuses the
    // account. The backend counts failed requests too, which TickAndWait relies on to see that one
    // was sent.
    server->SetFailShare(1.0);
    RetryService::Instance().AddRetry(SceneLoader::RETRY_VIEWAD);
    TickAndWait();
    EXPECT_EQ(RetryService::Instance().Data().retryViewAdNum, 1);
    EXPECT_EQ(Stored().retryViewAdNum, 1);
}

TEST_F(RetryServiceTest, WithoutABoundAccountAddRetryChangesAndWritesNothing) {
    SceneLoader::gameUpdateAccountData = {};
    RetryService::Instance().AddRetry(SceneLoader::RETRY_VIEWAD);
    RetryService::Instance().AddRetry(SceneLoader::RETRY_BAN);
    EXPECT_EQ(RetryService::Instance().Data(), RetryData{});
    // Asks whether the key exists at all, since a stored record of zeros would read back as equal
    // to an empty one.
    EXPECT_FALSE(PrefsDataManager::HasData(PrefsDefine::AppRetryData)) << "nothing written";
    Tick();
    Settle();
    EXPECT_EQ(server->RequestCount(), 0u);
}

TEST_F(RetryServiceTest, UnknownTypesChangeNothing) {
    // The known types are 1 to 3, so 0 and 4 are the nearest values outside them.
    for (int type : {0, 4, -1})
        RetryService::Instance().AddRetry(type);
    EXPECT_EQ(RetryService::Instance().Data(), RetryData{});
}

TEST_F(RetryServiceTest, CountsStoredInOneRunAreRetriedAfterTheNextLogin) {
    RetryService::Instance().AddRetry(SceneLoader::RETRY_VIEWAD);
    RetryService::Instance().AddRetry(SceneLoader::RETRY_VIEWAD);
    RetryService::Instance().AddRetry(SceneLoader::RETRY_VIEWAD);
    // Disposing the service and reopening the preferences stands for a restart: the 3 found after
    // Init can only come from the store.
    RetryService::Instance().Dispose();
    Engine::PlayerPrefs::Close();
    Engine::PlayerPrefs::Open(m_prefsDir.Path());

    RetryService::Instance().Init();
    EXPECT_EQ(RetryService::Instance().Data().retryViewAdNum, 3) << "read back from the store";
    TickAndWait();
    ASSERT_EQ(Retries().size(), 1u);
    EXPECT_EQ(Retries()[0].Param("num"), "3");
    EXPECT_EQ(RetryService::Instance().Data().retryViewAdNum, 0);
}

TEST_F(RetryServiceTest, AnUnreadableStoredRecordStartsFromZero) {
    PrefsDataManager::WriteData(PrefsDefine::AppRetryData, "{not json");
    RetryService::Instance().Init();
    // Init has to finish even when the stored text cannot be parsed, or the service would stay
    // unusable on every later start.
    EXPECT_TRUE(RetryService::Instance().IsInit());
    EXPECT_EQ(RetryService::Instance().Data(), RetryData{});
    RetryService::Instance().AddRetry(SceneLoader::RETRY_BAN);
    EXPECT_EQ(Stored().retryBanNum, 1) << "the service keeps working and overwrites the bad record";
}

TEST_F(RetryServiceTest, ASuccessfulBanRetryBansTheAccountLocally) {
    // Declared before the token, so it is destroyed after the token that Install returned for it.
    RecordingStrategy strategy;
    auto token = AdStrategyFront::Install(strategy);
    RetryService::Instance().AddRetry(SceneLoader::RETRY_BAN);
    TickAndWait();
    EXPECT_EQ(RetryService::Instance().Data().retryBanNum, 0);
    EXPECT_EQ(SceneLoader::gameUpdateAccountData.account->state, 2) << "the current record is banned";
    const auto stored = Update::UpdateBindAccountData::FromJson(
        PrefsDataManager::ReadString(PrefsDefine::AppBindAccountData, ""));
    // The account is optional, so it is checked before the state is read through it.
    ASSERT_TRUE(stored.account);
    EXPECT_EQ(stored.account->state, 2) << "and stored as such";
    EXPECT_EQ(strategy.adEnable, std::optional<bool>(false)) << "ads off";
    EXPECT_EQ(strategy.ban, std::optional<bool>(true)) << "ban on";
}

TEST_F(RetryServiceTest, FailuresAddedWhileARequestIsOutAreNotLost) {
    // The delay leaves a gap in which the backend has counted the request but not answered it. The
    // third failure has to fall into that gap.
    server->SetDelayMs(400);
    RetryService& retry = RetryService::Instance();
    retry.AddRetry(SceneLoader::RETRY_VIEWAD);
    retry.AddRetry(SceneLoader::RETRY_VIEWAD);
    Tick();
    ASSERT_TRUE(PumpUntil([&] { return server->RequestCount() == 1; })) << "the retry went out";
    ASSERT_TRUE(retry.IsInFlight(SceneLoader::RETRY_VIEWAD));
    retry.AddRetry(SceneLoader::RETRY_VIEWAD); // fails while the summary of two is out
    ASSERT_TRUE(PumpUntil([&] { return !retry.IsInFlight(SceneLoader::RETRY_VIEWAD); }));
    // The answer takes off what was sent and does not reset to zero: 2 sent, 1 added makes 3,
    // minus 2 leaves 1.
    EXPECT_EQ(retry.Data().retryViewAdNum, 1) << "2 delivered, the one added meanwhile still queued";
    EXPECT_EQ(Stored().retryViewAdNum, 1);
    EXPECT_EQ(server->Store().RetrySum("abc", SceneLoader::RETRY_VIEWAD), 2);
}

TEST_F(RetryServiceTest, OnlyOneRequestPerTypeIsOutUntilItsAnswerOrTimeOut) {
    // The retry reaches the backend and is held there, so it stays in flight until the one-second
    // time-out ends it.
    server->SetHangPath(std::string(BackendServer::AccountPath));
    WebRequestWrapper::SetTimeoutSeconds(1.0);
    RetryService& retry = RetryService::Instance();
    retry.AddRetry(SceneLoader::RETRY_VIEWAD);
    Tick();
    ASSERT_TRUE(PumpUntil([&] { return server->HeldCount() == 1; }));
    Tick(); // 10 s later, the first is still out
    Tick();
    Settle();
    EXPECT_EQ(server->RequestCount(), 1u) << "no second view retry while the first is in flight";

    ASSERT_TRUE(PumpUntil([&] { return !retry.IsInFlight(SceneLoader::RETRY_VIEWAD); }, 3.0))
        << "the time-out ends the wait";
    EXPECT_EQ(retry.Data().retryViewAdNum, 1) << "a timed-out retry keeps its count";
    // The hang is lifted before the next tick, or the repeated retry would be held as well.
    server->SetHangPath({});
    TickAndWait();
    EXPECT_EQ(retry.Data().retryViewAdNum, 0) << "the next tick after the time-out delivers it";
}

TEST_F(RetryServiceTest, AnotherTypeStillGoesOutWhileOneIsInFlight) {
    // The answers have to be slow enough for the second tick to come while the view retry is still
    // out. That tick passes over the views and sends the ban.
    server->SetDelayMs(500);
    RetryService& retry = RetryService::Instance();
    retry.AddRetry(SceneLoader::RETRY_VIEWAD);
    retry.AddRetry(SceneLoader::RETRY_BAN);
    Tick();
    ASSERT_TRUE(PumpUntil([&] { return server->RequestCount() == 1; }));
    Tick();
    ASSERT_TRUE(PumpUntil([&] { return server->RequestCount() == 2; }));
    const auto sent = Retries();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Param("type"), "2");
    EXPECT_EQ(sent[1].Param("type"), "1") << "the ban goes out while the view retry waits for its answer";
    ASSERT_TRUE(PumpUntil([&] { return !retry.IsInFlight(1) && !retry.IsInFlight(2); }));
    EXPECT_EQ(retry.Data(), RetryData{});
}

TEST_F(RetryServiceTest, AnswersArrivingAfterDisposeFindNobody) {
    server->SetDelayMs(300);
    RetryService::Instance().AddRetry(SceneLoader::RETRY_VIEWAD);
    Tick();
    ASSERT_TRUE(PumpUntil([&] { return server->RequestCount() == 1; }));
    RetryService::Instance().Dispose();
    Settle(10);
    // Sleeps past the 300 ms delay without pumping, so the answer is waiting when the Settle below
    // runs. Had it still been applied, the stored count would be 0 and not 1.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    Settle(20);
    // A fresh service reads the stored count untouched by the late answer.
    EXPECT_EQ(RetryService::Instance().Data().retryViewAdNum, 1);
}

} // namespace
