// The development backend on its own: configuration, options, endpoints, faults and its store.
#include "server/BackendServer.h"

#include "tests/engine/store/TempDirectory.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

namespace {

using DevBackend::BackendConfig;
using DevBackend::BackendServer;
using DevBackend::ConfigError;
using DevBackend::ServerOptions;
using json = nlohmann::json;

// Runs a real backend on the loopback address for each test that calls Start, and queries it
// through a real HTTP client. The data directory belongs to the fixture, so a second Start in the
// same test opens what the first one stored.
class BackendServerTest : public testing::Test {
protected:
    // Takes the options by value and overwrites the directory, configuration file and quiet flag,
    // while faults such as failShare, seed and hangPath pass through. Set m_log before calling it,
    // because the flag is read only here.
    void Start(ServerOptions options = {}) {
        options.dataDir = m_dir.Path();
        options.configFile = MR_DATA_DIR "/backend/config.json";
        options.quiet = !m_log;
        if (m_log)
            options.log = [this](std::string_view line) {
                // The lock lets the callback run on a thread other than the test's.
                std::lock_guard lock(m_logMutex);
                m_lines.emplace_back(line);
            };
        server = std::make_unique<BackendServer>(options);
        server->Start();
        // The port is asked of the started server, not taken from the options, so this line must
        // stay after Start.
        client = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
        client->set_read_timeout(5, 0);
    }
    // Status and JSON body of one GET.
    std::pair<int, json> Get(const std::string& target) {
        // Without any response the status is 0 and the body null, so a comparison with an expected
        // code fails instead of crashing the test.
        auto res = client->Get(target.c_str());
        if (!res)
            return {0, json()};
        // Parsing without exceptions turns a body that is not JSON into a discarded value, so the
        // status still reaches the caller.
        return {res->status, json::parse(res->body, nullptr, false)};
    }

    // Declared before the server, so it is destroyed after it.
    TestSupport::TempDirectory m_dir;
    std::unique_ptr<BackendServer> server;
    std::unique_ptr<httplib::Client> client;
    bool m_log = false;
    std::mutex m_logMutex;
    std::vector<std::string> m_lines;
};

const std::string kUpdate = "/backendNew/classes/action/update.act.php";
const std::string kTeam = "/backendNew/classes/action/team.act.php";
const std::string kAccount = "/backendNew/classes/action/account.act.php";

TEST_F(BackendServerTest, TheShippedConfigurationHasATestInvitationWithEveryKindAndAdsOn) {
    const BackendConfig config = BackendConfig::Load(MR_DATA_DIR "/backend/config.json");
    const auto invitation = config.Invitation(config.updateInvitation);
    ASSERT_TRUE(invitation.is_object()) << "the update record names a known invitation";
    // The empty default makes a missing kind fail in the same way as an empty one.
    for (const char* kind : {"rewardVideoSlots", "feedSlots", "interSlots", "splashSlots", "bannerSlots"})
        EXPECT_FALSE(invitation.value(kind, std::string()).empty()) << kind << " has slots";
    EXPECT_EQ(config.update.value("adEnable", std::string()), "1");
    EXPECT_EQ(config.teamAdEnable, "1");
    EXPECT_NE(config.update.value("approvalVersion", 0), 1000)
        << "the desktop build is not the one under review";
}

// The answer depends on the v parameter: with version "1" configured, v=0 gets code 1 and the
// record, and v=1 gets code 0.
TEST_F(BackendServerTest, TheUpdateRecordCarriesNewDataOnlyForAnotherVersion) {
    Start();
    auto [status, body] = Get(kUpdate + "?v=0&channelId=31");
    EXPECT_EQ(status, 200);
    EXPECT_EQ(body["code"], 1);
    EXPECT_EQ(body["version"], "1");
    EXPECT_EQ(body["invitationCode"]["invitationCode"], "TEST");
    std::vector<std::string> keys;
    for (auto it = body.begin(); it != body.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(Get(kUpdate + "?v=1&channelId=31").second["code"], 0)
        << "the same version: keep the stored copy";
}

TEST_F(BackendServerTest, TeamsAreBoundStoredAndCheckedAndAnUnknownOneIsReboundWithCode2) {
    Start();
    auto [status, bound] = Get(kTeam + "?action=2&channelId=5");
    ASSERT_EQ(status, 200);
    EXPECT_EQ(bound["code"], 0);
    const std::string team = bound["team"]["team"];
    EXPECT_EQ(Get(kTeam + "?action=3&channelId=5&teamId=" + team).second["code"], 0);
    const auto rebound = Get(kTeam + "?action=3&channelId=5&teamId=gone").second;
    EXPECT_EQ(rebound["code"], 2);
    EXPECT_NE(rebound["team"]["team"], team);
    // One team from the binding and one from the rebinding; checking a known team adds none.
    EXPECT_EQ(server->Store().TeamCount(), 2);
}

TEST_F(BackendServerTest, AccountsComeFromTheConfigurationWithTheirState) {
    Start();
    const auto banned = Get(kAccount + "?action=1&account=banned&channelId=1").second;
    EXPECT_EQ(banned["code"], 0);
    EXPECT_EQ(banned["account"]["state"], 2);
    EXPECT_EQ(banned["bannerLife"], 1800);
    EXPECT_EQ(Get(kAccount + "?action=2&account=nobody&channelId=1").second["code"], -2) << "unknown account";
    EXPECT_EQ(Get(kAccount + "?action=2&account=tester&channelId=1").second["code"], 0);
    // The one binding comes from the action=2 request just above, since the other requests name
    // other accounts.
    EXPECT_EQ(server->Store().AccountBindings("tester"), 1);
}

// Three different actions leave one report of each kind, and action 6 adds num=4 to the retries of
// type 2, so their sum reads 4.
TEST_F(BackendServerTest, ReportsAndRetriesAreStoredAndSurviveARestart) {
    Start();
    EXPECT_EQ(Get(kAccount + "?action=4&account=abc&channelId=1").second["code"], 0);
    EXPECT_EQ(Get(kAccount + "?action=5&account=abc&channelId=1").second["code"], 0);
    EXPECT_EQ(Get(kAccount + "?action=3&account=abc&channelId=1").second["code"], 0);
    EXPECT_EQ(Get(kAccount + "?action=6&account=abc&channelId=1&type=2&num=4").second["code"], 0);
    // The old server must go first: Start builds the new one before assigning the pointer, so two
    // servers would otherwise have the same data directory open at once.
    server.reset();
    Start();
    EXPECT_EQ(server->Store().ReportCount("abc", DevBackend::BackendStore::KindView), 1);
    EXPECT_EQ(server->Store().ReportCount("abc", DevBackend::BackendStore::Kind20001), 1);
    EXPECT_EQ(server->Store().ReportCount("abc", DevBackend::BackendStore::KindBan), 1);
    EXPECT_EQ(server->Store().RetrySum("abc", 2), 4);
}

TEST_F(BackendServerTest, ValuesThatLookLikeSqlAreStoredAsPlainText) {
    Start();
    // Pasted into a statement, this name would close the quoted value and drop the table. It goes
    // straight to the store, and finding one report under the identical text shows that it was
    // kept whole.
    server->Store().AddReport("x'); DROP TABLE reports;--", 1, DevBackend::BackendStore::KindView);
    EXPECT_EQ(server->Store().ReportCount("x'); DROP TABLE reports;--", DevBackend::BackendStore::KindView),
              1);
    EXPECT_EQ(Get(kAccount + "?action=4&account=abc&channelId=1").second["code"], 0)
        << "the table is still there";
}

// The name becomes the test's suffix, so it must be unique and hold only letters, digits or
// underscores.
struct BadQuery {
    std::string name;
    std::string target;
};

// Adds the parameter to the existing fixture, so Start and Get are shared with the plain tests.
class BackendServerBadQueryTest : public BackendServerTest, public testing::WithParamInterface<BadQuery> {};

TEST_P(BackendServerBadQueryTest, AnswersBadRequestWithCodeMinusOne) {
    Start();
    auto [status, body] = Get(GetParam().target);
    EXPECT_EQ(status, 400) << GetParam().target;
    EXPECT_EQ(body["code"], -1);
}

// Each query has one thing wrong. For example, type=4 is refused here although type=2 is accepted
// in an otherwise equal retry request.
INSTANTIATE_TEST_SUITE_P(
    Queries, BackendServerBadQueryTest,
    testing::Values(BadQuery{"NoVersion", kUpdate + "?channelId=1"},
                    BadQuery{"VersionNotANumber", kUpdate + "?v=x&channelId=1"},
                    BadQuery{"TwoAccounts", kAccount + "?action=1&account=a&account=b&channelId=1"},
                    BadQuery{"UnknownAction", kAccount + "?action=9&account=abc&channelId=1"},
                    BadQuery{"RetryWithoutType", kAccount + "?action=6&account=abc&channelId=1&num=1"},
                    BadQuery{"RetryTypeOutOfRange",
                             kAccount + "?action=6&account=abc&channelId=1&type=4&num=1"},
                    BadQuery{"CheckWithoutTeam", kTeam + "?action=3&channelId=1"}),
    [](const auto& info) { return info.param.name; });

TEST_F(BackendServerTest, AFailShareOfOneAnswersEveryRequestWith500AndABody) {
    ServerOptions options;
    options.failShare = 1.0;
    Start(options);
    auto [status, body] = Get(kUpdate + "?v=0&channelId=1");
    EXPECT_EQ(status, 500);
    EXPECT_EQ(body["code"], -500) << "a JSON body comes with the 500";
}

TEST_F(BackendServerTest, AHalfFailShareFailsSomeButNotAll) {
    ServerOptions options;
    options.failShare = 0.5;
    // A fixed seed, so that the draws do not vary with a random start value.
    options.seed = 7;
    Start(options);
    int failures = 0;
    for (int i = 0; i < 40; ++i)
        failures += Get(kUpdate + "?v=0&channelId=1").first == 500 ? 1 : 0;
    // Of 40 requests about 20 should fail; 6 to 34 pass, which still rules out a share treated as
    // none or all.
    EXPECT_GT(failures, 5);
    EXPECT_LT(failures, 35);
}

TEST_F(BackendServerTest, TheHangPathHoldsRequestsUntilStop) {
    ServerOptions options;
    // The path is given without a query, yet the request held below carries one.
    options.hangPath = kTeam;
    Start(options);
    // The held request blocks its caller, so it gets its own thread and client. Its 10 s read
    // timeout is well above the 5 s limit below, so a timeout cannot pass for a release by Stop.
    std::thread held([this] {
        httplib::Client c("127.0.0.1", server->Port());
        c.set_read_timeout(10, 0);
        (void)c.Get((kTeam + "?action=2&channelId=1").c_str());
    });
    // Waits until the request has arrived, for at least 2 s if it never does; stopping earlier
    // would test nothing.
    for (int i = 0; i < 2000 && server->HeldCount() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Must not be an ASSERT: returning before the join would destroy a joinable thread and
    // terminate the program.
    EXPECT_EQ(server->HeldCount(), 1u);
    EXPECT_EQ(Get(kUpdate + "?v=0&channelId=1").first, 200) << "other paths still answer";
    const auto start = std::chrono::steady_clock::now();
    server->Stop();
    held.join();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0)
        << "stopping releases the held request";
}

TEST_F(BackendServerTest, EveryRequestIsLogged) {
    m_log = true;
    Start();
    Get(kUpdate + "?v=0&channelId=1");
    Get("/nowhere");
    // Stopped before the lines are examined, so the requests above are over by then.
    server->Stop();
    std::lock_guard lock(m_logMutex);
    // Matches a part of a line, so the tests do not depend on any text around it or on the port
    // number.
    auto has = [this](const std::string& part) {
        for (const auto& l : m_lines)
            if (l.find(part) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(has("GET " + kUpdate + "?v=0&channelId=1 -> 200"));
    EXPECT_TRUE(has("GET /nowhere -> 404"));
    EXPECT_TRUE(has("listening on http://127.0.0.1:"));
}

// All options go through one argument list, so an option that took the wrong number of words would
// upset those after it.
TEST(ServerOptionsTest, ParsesEveryOption) {
    const auto parsed =
        ServerOptions::Parse({"--port", "0", "--data", "/tmp/d", "--config", "c.json", "--delay-ms", "250",
                              "--fail-share", "0.25", "--hang-path", "/x", "--seed", "3"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.port, 0);
    EXPECT_EQ(parsed.options.dataDir, "/tmp/d");
    EXPECT_EQ(parsed.options.configFile, "c.json");
    EXPECT_EQ(parsed.options.delayMs, 250);
    EXPECT_DOUBLE_EQ(parsed.options.failShare, 0.25);
    EXPECT_EQ(parsed.options.hangPath, "/x");
    EXPECT_EQ(parsed.options.seed, 3u);
}

// In order: a port above 65535, a share above 1, a path without its leading slash, a negative
// delay, an option without its value and an unknown option.
TEST(ServerOptionsTest, RefusesBadValues) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"--port", "70000"},
                                                                  {"--fail-share", "2"},
                                                                  {"--hang-path", "x"},
                                                                  {"--delay-ms", "-1"},
                                                                  {"--port"},
                                                                  {"--bogus"}})
        EXPECT_NE(ServerOptions::Parse(args).error, "") << "expected a refusal of " << args[0];
}

// Each text is paired with the place its error must name, with list positions counted from 0: a
// state given as the string "1" in the first account must yield "cfg.json: accounts[0].state".
TEST(BackendConfigTest, ABadFileNamesTheFileAndPlace) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not json", "document"},
        {R"({"invitations":[{"id":"1"}]})", "invitations[0].invitationCode"},
        {R"({"update":{"invitation":"NOPE"}})", "update.invitation"},
        {R"({"update":{"version":"1a"}})", "update.version"},
        {R"({"accounts":[{"account":"a","state":"1"}]})", "accounts[0].state"},
    };
    for (const auto& [text, place] : cases) {
        try {
            BackendConfig::Parse(text, "cfg.json");
            // Reached only when Parse accepts the text; an exception of another type is not caught
            // here and fails the test through the framework.
            ADD_FAILURE() << "expected an error for " << text;
        } catch (const ConfigError& e) {
            EXPECT_NE(std::string(e.what()).find("cfg.json: " + place), std::string::npos) << e.what();
        }
    }
}

} // namespace
