// The login sequence when the backend or the platform misbehaves: it never hangs and never
// dereferences a record it does not have. Malformed replies come from a loopback server that
// answers each endpoint with a fixed body; the silent cases from the development backend's
// hang path, a closed port, a native splash that never ends and a login that never answers.
#include "tests/login/LoginFlowFixture.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

namespace {

using namespace LoginTestSupport;
using DevBackend::BackendServer;
using Kestrel::Framework::Update::UpdateBindTeamData;

// Answers the three endpoints with fixed bodies (HTTP 200).
class FixedReplies {
public:
    // Returns only when the server is listening, so BaseUrl() can be used at once. The handlers
    // are registered before the thread starts and are not changed afterwards.
    FixedReplies(std::string update, std::string team, std::string account) {
        m_server.Get(std::string(BackendServer::UpdatePath), Reply(std::move(update), m_updates));
        m_server.Get(std::string(BackendServer::TeamPath), Reply(std::move(team), m_teams));
        m_server.Get(std::string(BackendServer::AccountPath), Reply(std::move(account), m_accounts));
        m_server.set_keep_alive_max_count(1); // one request per connection: stop() returns at once
        // Bound here and not in the thread, so the port is known before the constructor returns.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // stop() does nothing on a server that is not running yet, so a very short test could
        // otherwise wait forever in the destructor's join.
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Ends the thread before any member goes. The counters are destroyed before m_server, and the
    // handlers still hold references to them.
    ~FixedReplies() {
        m_server.stop();
        m_thread.join();
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    int updates() const { return m_updates; }
    int teams() const { return m_teams; }
    int accounts() const { return m_accounts; }

private:
    // The handler owns its copy of the body but refers to the counter, so the counter must outlive
    // the server's last request. Counting comes before the reply is filled in, so a test that has
    // seen the answer also sees the count.
    static httplib::Server::Handler Reply(std::string body, std::atomic<int>& count) {
        return [body = std::move(body), &count](const httplib::Request&, httplib::Response& res) {
            ++count;
            res.set_content(body, "application/json");
        };
    }
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    // Atomic because the server's threads raise the counts while the test reads them.
    std::atomic<int> m_updates{0};
    std::atomic<int> m_teams{0};
    std::atomic<int> m_accounts{0};
};

// A good update record (code 1) with the development backend's invitation code.
std::string GoodUpdate() {
    const DevBackend::BackendConfig config = ShippedConfig();
    nlohmann::ordered_json record = config.update;
    // The configuration names its invitation under "invitation", while the reply carries the full
    // invitation object under "invitationCode", so the one key is swapped for the other.
    record.erase("invitation");
    record["invitationCode"] = config.Invitation(config.updateInvitation);
    record["code"] = 1;
    return record.dump();
}

class SceneLoaderFaultTest : public LoginFlowFixture {
protected:
    // A stored automatic login lets the sequence run through without anyone pressing the login
    // button.
    void SetUp() override {
        LoginFlowFixture::SetUp();
        Engine::PlayerPrefs::SetInt(PrefsDefine::AutoLogin, 1);
    }
    // The flags the sequence waits on are all down.
    static bool NothingInFlight() {
        return !SceneLoader::Updating && !SceneLoader::BindTeaming && !SceneLoader::CheckTeaming &&
               !SceneLoader::CheckingAccountState;
    }
};

// The bodies are sent as they stand. The offline flag decides which binding is tried: the team
// body matters when it is false, the account body when it is true, and the unused one is left
// empty.
struct MalformedCase {
    const char* name;
    bool offline;
    std::string update;
    std::string team;
    std::string account;
    bool network; // whether the login still counts as having reached the backend
};

class MalformedReplyTest : public SceneLoaderFaultTest,
                           public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedReplyTest, EndsTheLoginWithEveryFlagCleared) {
    const MalformedCase& c = GetParam();
    // Lives until the end of the test, since the login asks it during the run and the counts are
    // read afterwards.
    FixedReplies replies(c.update, c.team, c.account);
    BackendSettings::SetBaseUrl(replies.BaseUrl());
    // The offline version asks for an account only if one is bound already, so a bound flag and a
    // matching record are stored before the game starts. Without them the account reply would
    // never be requested.
    if (c.offline) {
        Define("SupportOfflineVersion", true);
        Kestrel::Framework::Update::UpdateBindAccountData record;
        record.account = Kestrel::Framework::Update::Account{};
        record.account->account = "tester";
        PrefsDataManager::WriteData(PrefsDefine::AppBindAccount, 1);
        PrefsDataManager::WriteData(PrefsDefine::AppBindAccountData, record.ToJson());
    }
    StartGame();
    ASSERT_TRUE(RunToLoadingScene()) << "the login goes on to the loading scene";
    EXPECT_TRUE(NothingInFlight());
    // A bad binding reply does not cost the network: once a usable update record has arrived the
    // login counts as online, whatever the binding brings.
    EXPECT_EQ(loader->netEnabled(), c.network);
    EXPECT_EQ(replies.updates(), 1);
    if (!c.network) {
        EXPECT_FALSE(StrategyManager::Instance().AdEnable()) << "without a usable record ads are off";
        EXPECT_EQ(replies.teams() + replies.accounts(), 0) << "no binding without a record";
    } else {
        // The sum covers both modes, because a case uses either the team or the account endpoint,
        // so 1 + 0 and 0 + 1 both pass.
        EXPECT_EQ(replies.teams() + replies.accounts(), 1) << "one binding request";
        EXPECT_EQ(StrategyManager::Instance().ActiveInvitation().invitationCode, "TEST")
            << "the update record's code applies";
    }
}

// The first five cases send a good update and spoil the binding reply, so network is true. The
// last four leave the login without a usable record and expect false. Among these, code 0 is a
// well-formed reply, but it helps only if an earlier record is stored, and here there is none.
INSTANTIATE_TEST_SUITE_P(
    Replies, MalformedReplyTest,
    ::testing::Values(MalformedCase{"TeamReplyNotJson", false, GoodUpdate(), "<html>oops</html>", "", true},
                      MalformedCase{"TeamReplyTeamNotARecord", false, GoodUpdate(),
                                    R"({"code":0,"team":"oops"})", "", true},
                      MalformedCase{"TeamReplyWithoutTeam", false, GoodUpdate(), R"({"code":0})", "", true},
                      MalformedCase{"AccountReplyNotJson", true, GoodUpdate(), "", "][", true},
                      MalformedCase{"AccountReplyStateNotANumber", true, GoodUpdate(), "",
                                    R"({"code":0,"account":{"account":"tester","state":"x"}})", true},
                      MalformedCase{"UpdateReplyNotJson", false, "not json", "", "", false},
                      MalformedCase{"UpdateReplyVersionNotANumber", false,
                                    R"({"code":1,"version":"v2","invitationCode":{"invitationCode":"TEST"}})",
                                    "", "", false},
                      MalformedCase{"NoNewDataAndNothingStored", false, R"({"code":0,"msg":"nothing new"})",
                                    "", "", false},
                      MalformedCase{"RecordWithoutInvitationCode", false,
                                    R"({"code":1,"version":"3","adEnable":"1"})", "", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoaderFaultTest, WithTheBackendsPortClosedTheLoginGoesOnWithoutNetworkAndAdsOff) {
    StartBackend();
    // Read before Stop(), while the server still has its port.
    const std::string closed = server->BaseUrl();
    server->Stop();
    BackendSettings::SetBaseUrl(closed);
    StartGame();
    ASSERT_TRUE(RunToLoadingScene());
    EXPECT_FALSE(loader->netEnabled());
    EXPECT_FALSE(StrategyManager::Instance().AdEnable());
    EXPECT_TRUE(SceneLoader::UserLogin) << "the SDK login does not need the backend";
    EXPECT_TRUE(NothingInFlight());
}

TEST_F(SceneLoaderFaultTest, ABackendThatNeverAnswersIsLeftAfterTheRequestTimeOut) {
    StartBackend(ShippedConfig(), std::string(BackendServer::UpdatePath));
    WebRequestWrapper::SetTimeoutSeconds(0.5);
    StartGame();
    const auto start = std::chrono::steady_clock::now();
    // The step limit is set high so that the wait lasts as long as the time-out needs; the elapsed
    // time is judged separately, at 5.5 s.
    ASSERT_TRUE(
        StepUntil([] { return Engine::SceneManager::GetActiveScene().name() == "Scene-Loading"; }, 100000));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 0.5 + 5.0) << "within the time-out and a few seconds";
    EXPECT_EQ(server->HeldCount(), 1u) << "the update request was held";
    EXPECT_FALSE(loader->netEnabled());
    EXPECT_FALSE(StrategyManager::Instance().AdEnable());
}

TEST_F(SceneLoaderFaultTest, ANativeSplashThatNeverEndsIsWaitedForABoundedTime) {
    StartBackend();
    enginePlugin->answers().splashOnInstance = false;
    // Shortened to keep the test quick. The log line checked below contains the same 0.5, so the
    // two have to change together.
    SceneLoader::GetSettings().SplashWaitSeconds = 0.5;
    // Set up before the game starts, so that no message of the run is missed.
    LogCapture log;
    StartGame();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunToLoadingScene());
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "The native splash did not end within 0.5 s, going on"));
    EXPECT_TRUE(SceneLoader::UserLogin);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 10.0);
}

TEST_F(SceneLoaderFaultTest, ALoginThatNeverAnswersGoesOnOfflineAfterItsTimeOut) {
    StartBackend();
    SceneLoader::GetSettings().LoginWaitSeconds = 0.5;
    LogCapture log;
    StartGame();
    // Set before the sequence is stepped on, so the one login call made during the run is left
    // without an answer.
    sdkPlugin->SetLoginOutcome({0, "0", "", /*answered=*/false});
    ASSERT_TRUE(RunToLoadingScene());
    // The login is asked for once and not repeated after its time-out.
    EXPECT_EQ(sdkPlugin->loginCalls(), 1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "Login not answered within 0.5 s, going on offline"));
    EXPECT_FALSE(SceneLoader::UserLogin);
    EXPECT_FALSE(StrategyManager::Instance().AdEnable()) << "offline: ads off";
    // The 1 comes from SetUp. An unanswered login must not clear it, so a later start still finds
    // the automatic login.
    EXPECT_EQ(PrefsDataManager::ReadInt(PrefsDefine::AutoLogin, 0), 1)
        << "the stored automatic login of an earlier run stays";
}

TEST_F(SceneLoaderFaultTest, AStoredTeamThatCannotBeDecodedIsBoundAgain) {
    StartBackend();
    // The flag says a team is bound while its record cannot be read. The login has to notice this
    // from the record and ask for a new binding instead of relying on the flag.
    PrefsDataManager::WriteData(PrefsDefine::AppBindTeam, 1);
    PrefsDataManager::WriteData(PrefsDefine::AppBindTeamData, "{broken");
    StartGame();
    ASSERT_TRUE(RunToLoadingScene());
    EXPECT_EQ(RequestsAt(BackendServer::TeamPath, "2"), 1u) << "a new binding";
    EXPECT_NO_THROW(
        UpdateBindTeamData::FromJson(PrefsDataManager::ReadString(PrefsDefine::AppBindTeamData, "")))
        << "the good reply replaces the broken record";
}

} // namespace
