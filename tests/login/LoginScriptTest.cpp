// The game binary from a fresh save through the login scene, headless with the simulated
// plug-in: a script that plays from the login scene (--from-start) and one that begins in the
// game scene once the login has run on its own, against the development backend on 127.0.0.1
// or against a backend that is closed, silent, or answers nonsense.
#include "login/SceneLoader.h"
#include "server/BackendServer.h"
#include "tests/engine/store/TempDirectory.h"
#include "tests/support/GameScript.h"

#include <httplib.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using DevBackend::BackendServer;

// Each test plays a short input script through the game and judges the run by its exit code, its
// error text, the state written at the end and the requests the backend recorded. StartBackend has
// to run before a test uses m_server or RequestsAt, because the pointer is null until then. Play
// keeps the save under the test's own temporary directory, next to the backend's data, so no test
// sees another's login. The parameterised suite at the end reuses Play but answers from an HTTP
// server of its own.
class LoginScriptTest : public ::testing::Test {
protected:
    // The development backend on a free loopback port.
    BackendServer& StartBackend(std::string hangPath = {}) {
        DevBackend::ServerOptions options;
        // Port 0 lets the system pick a free port, so the address is not known in advance and
        // tests read it from BaseUrl() once the server has started.
        options.port = 0;
        options.dataDir = m_dir.Path() / "backend";
        options.configFile = MR_BACKEND_DEFAULT_CONFIG;
        options.hangPath = std::move(hangPath);
        options.quiet = true;
        options.log = [](std::string_view) {};
        m_server = std::make_unique<BackendServer>(options);
        m_server->Start();
        return *m_server;
    }

    // merge-rally headless from a fresh save with the script and the arguments.
    ScriptRun Play(const std::string& script, std::vector<std::string> arguments) {
        // The common arguments go in front, so a test's own arguments follow them on the command
        // line.
        arguments.insert(arguments.begin(), {"--headless", "--save-dir", (m_dir.Path() / "save").string(),
                                             "--sdk", "simulated"});
        return PlayScript(m_dir.Path(), "play", script, arguments);
    }

    // Counts by path alone, whatever the parameters, so a request sent twice shows up as 2. Needs
    // StartBackend first, since m_server is dereferenced unchecked.
    std::size_t RequestsAt(std::string_view path) const {
        std::size_t count = 0;
        for (const auto& request : m_server->Requests())
            count += request.path == path ? 1 : 0;
        return count;
    }

    // Declared before m_server, so the server is destroyed first, while the directory with its
    // data still exists.
    TestSupport::TempDirectory m_dir;
    std::unique_ptr<BackendServer> m_server;
};

TEST_F(LoginScriptTest, FromTheLoginSceneTheAgreementAndTheLoginButtonReachTheGame) {
    StartBackend();
    // The toggle is tapped before the button because pressing login without the agreement opens
    // the confirm dialog instead. The first wait gives the panel time to appear, the last one
    // gives the login time to reach the game.
    const ScriptRun run = Play("wait 3s\ntap button login.toggle\ntap button login\nwait 8s\n",
                               {"--backend-url", m_server->BaseUrl(), "--from-start"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Stops here when no state was written, since looking up a key in a const json value that is
    // not an object throws.
    ASSERT_TRUE(run.state.is_object()) << "the state file was written";
    EXPECT_EQ(run.state["scene"], "Scene-Game") << "the login led to the game";
    EXPECT_EQ(run.state["login"]["step"], "done");
    EXPECT_EQ(run.state["login"]["agreed"], true);
    EXPECT_EQ(run.state["login"]["userLogin"], true);
    EXPECT_EQ(run.state["login"]["autoLogin"], false) << "a fresh save logs in through the panel";
    EXPECT_EQ(RequestsAt(BackendServer::UpdatePath), 1u) << "the backend saw the update check";
    EXPECT_EQ(RequestsAt(BackendServer::TeamPath), 1u) << "and the team binding";
}

TEST_F(LoginScriptTest, FromTheLoginSceneTheLoginPanelWaitsForThePlayer) {
    StartBackend();
    // The script taps nothing, so after 4 s the sequence must still stand at the login step in the
    // first scene.
    const ScriptRun run = Play("wait 4s\n", {"--backend-url", m_server->BaseUrl(), "--from-start"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.state["scene"], "Scene-Init");
    EXPECT_EQ(run.state["login"]["step"], "login");
    EXPECT_EQ(run.state["login"]["panels"]["login"], true) << "the login panel is up";
    EXPECT_EQ(run.state["login"]["panels"]["check"], true) << "with the agreement";
    EXPECT_EQ(run.state["widgets"]["login"]["shown"], true);
    EXPECT_EQ(run.state["widgets"]["login.toggle"]["shown"], true);
}

TEST_F(LoginScriptTest, PressingLoginWithoutTheAgreementOpensTheConfirmDialog) {
    StartBackend();
    // The toggle is left alone, so the first tap only brings up the dialog. The short wait lets it
    // appear before login.agree is tapped, and that second tap does the login.
    const ScriptRun run = Play("wait 3s\ntap button login\nwait 10\ntap button login.agree\nwait 8s\n",
                               {"--backend-url", m_server->BaseUrl(), "--from-start"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.state["scene"], "Scene-Game") << "agreeing logs in";
}

TEST_F(LoginScriptTest, WithoutFromStartTheScriptBeginsInTheGameScene) {
    StartBackend();
    // There is no wait before the tap: without --from-start the script's first line runs only when
    // the game scene is there.
    const ScriptRun run =
        Play("tap button shop\nwait 10\n", {"--skip-tutorial", "--backend-url", m_server->BaseUrl()});
    ASSERT_EQ(run.exitCode, 0) << "a game-scene script runs unchanged: " << run.err;
    EXPECT_EQ(run.state["scene"], "Scene-Game");
    EXPECT_EQ(run.state["dialog"], "ShopManager") << "the first line already reached the game's HUD";
    EXPECT_EQ(run.state["login"]["autoLogin"], true) << "the login ran as an automatic login";
    EXPECT_EQ(RequestsAt(BackendServer::TeamPath), 1u);
}

TEST_F(LoginScriptTest, WithTheBackendsPortClosedTheGameStartsWithAdsOff) {
    StartBackend();
    // The address is taken while the server still runs. After Stop() nothing listens on that port,
    // so connecting fails instead of hanging.
    const std::string closed = m_server->BaseUrl();
    m_server->Stop();
    const ScriptRun run = Play("wait 10\n", {"--backend-url", closed});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.state["scene"], "Scene-Game");
    EXPECT_EQ(run.state["login"]["network"], false) << "no network: ads off";
}

TEST_F(LoginScriptTest, WithABackendThatNeverAnswersTheGameStartsWithinTheTimeOut) {
    // Only the update path hangs, and that is the request whose failure leaves the login without
    // network.
    StartBackend(std::string(BackendServer::UpdatePath));
    // Must match the "2" given to --backend-timeout below. The run may then take up to 2 + 8 = 10
    // s.
    const double timeout = 2.0;
    const ScriptRun run = Play("wait 10\n", {"--backend-url", m_server->BaseUrl(), "--backend-timeout", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.state["scene"], "Scene-Game");
    EXPECT_EQ(run.state["login"]["network"], false);
    EXPECT_LT(run.seconds, timeout + 8.0) << "the time-out and a few seconds";
    // One held request proves the game did reach the backend, so the missing network comes from
    // the time-out and not from a failed connection.
    EXPECT_EQ(m_server->HeldCount(), 1u) << "the update request was never answered";
}

TEST_F(LoginScriptTest, DefineOnTheCommandLineRunsTheOfflineVersion) {
    StartBackend();
    const ScriptRun run =
        Play("wait 10\n", {"--backend-url", m_server->BaseUrl(), "--define", "SupportOfflineVersion=true"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.state["scene"], "Scene-Game");
    // The update check is still made in the offline version; only the binding requests that follow
    // it drop out.
    EXPECT_EQ(RequestsAt(BackendServer::UpdatePath), 1u);
    EXPECT_EQ(RequestsAt(BackendServer::TeamPath), 0u) << "the offline version binds no team";
    EXPECT_EQ(RequestsAt(BackendServer::AccountPath), 0u) << "and has no account bound yet";
}

TEST_F(LoginScriptTest, ADefineWithoutABooleanIsRefused) {
    // No backend is started, because the run has to end at the argument check.
    const ScriptRun run = Play("wait 1\n", {"--define", "SupportOfflineVersion=yes"});
    EXPECT_EQ(run.exitCode, 2) << "a bad argument";
    EXPECT_NE(run.err.find("--define takes KEY=true or KEY=false"), std::string::npos) << run.err;
}

// The two strings are sent as raw reply bodies. The name becomes part of the test's name, so it
// must be unique and made of letters, digits or underscores.
struct BadBackendCase {
    const char* name;
    std::string update;
    std::string team;
};
class LoginScriptBadBackendTest : public LoginScriptTest,
                                  public ::testing::WithParamInterface<BadBackendCase> {};

TEST_P(LoginScriptBadBackendTest, EndsInTheGameScene) {
    httplib::Server fake;
    // The handlers capture both strings by reference and run on the server's threads, so the
    // strings have to live until the server is stopped and joined.
    const std::string update = GetParam().update;
    const std::string team = GetParam().team;
    fake.Get(std::string(BackendServer::UpdatePath), [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(update, "application/json");
    });
    fake.Get(std::string(BackendServer::TeamPath), [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(team, "application/json");
    });
    // With one request per connection, no idle kept-alive connection holds up stop().
    fake.set_keep_alive_max_count(1);
    const int port = fake.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { fake.listen_after_bind(); });
    // The game may start only when the server is listening, and stop() has an effect only on a
    // running server.
    while (!fake.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const ScriptRun run = Play("wait 10\n", {"--backend-url", "http://127.0.0.1:" + std::to_string(port)});
    // Stop comes before join, since listen_after_bind returns only once the server is stopped.
    // Both come before the assertions: a failed ASSERT returns at once, and destroying a thread
    // that is still joinable ends the whole test program.
    fake.stop();
    serving.join();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.state["scene"], "Scene-Game") << "no hang, no crash";
}

// The first two cases spoil the update reply, so their team body stays empty. The third sends an
// update record with an invitation code, so that the login gets as far as the team request and
// meets the bad reply there.
INSTANTIATE_TEST_SUITE_P(
    Replies, LoginScriptBadBackendTest,
    ::testing::Values(
        BadBackendCase{"NoRecord", R"({"code":0})", ""}, BadBackendCase{"UpdateNotJson", "<html>", ""},
        BadBackendCase{"TeamNotJson",
                       R"({"code":1,"version":"1","adEnable":"1","invitationCode":{"invitationCode":"T"}})",
                       "<html>"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
