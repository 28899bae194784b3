// The backend client against the development backend on 127.0.0.1: URL formats as the server
// receives them, callbacks, HTTP errors, time-outs and frames that never block.
#include "tests/login/BackendTestSupport.h"

#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"
#include "framework/update/UpdateBindAccountData.h"
#include "framework/update/UpdateBindTeamData.h"
#include "framework/update/UpdateCode.h"
#include "framework/update/UpdateData.h"

#include <gtest/gtest.h>

namespace {

using namespace BackendTestSupport;
using DevBackend::BackendServer;
namespace Update = Kestrel::Framework::Update;

// Sends real HTTP requests through the client component and checks both ends: what the callbacks
// received and what the server recorded. An Outcome collects the callbacks of one request, and
// PumpUntil runs frames until it is done, since replies are only delivered while frames go by.
// Base URL, channel and time-out are shared settings, so a test changes them before it builds the
// URL or sends the request that depends on them.
class WebRequestWrapperTest : public BackendFixture {};

// One URL format, built by the client and checked where it arrives.
struct UrlCase {
    std::string name;
    // The URL is built inside the running test, not when the case is listed: the cases are created
    // before any fixture is set up, when neither the server's address nor the channel is in place.
    std::function<std::string()> build;
    // A view owns no text, so it has to point at something that outlives the case, as the
    // BackendServer constants do.
    std::string_view path;
    // A vector of pairs instead of a map, because the comparison must also notice a wrong order or
    // a repeated key.
    std::vector<std::pair<std::string, std::string>> params;
};

std::string CaseName(const testing::TestParamInfo<UrlCase>& info) {
    return info.param.name;
}

class UrlFormatTest : public BackendFixture, public testing::WithParamInterface<UrlCase> {};

// The expectation is compared with the parameters as parsed by the server, so building, sending
// and decoding are covered together.
TEST_P(UrlFormatTest, ArrivesAtTheServerWithItsKeysInOrder) {
    const UrlCase& c = GetParam();
    Outcome outcome;
    web->SendGetRequest(c.build(), outcome.OnSuccess(), outcome.OnError());
    ASSERT_TRUE(PumpUntil([&] { return outcome.Done(); })) << "the request should complete";
    EXPECT_EQ(outcome.successes, 1) << "expected a success, got error: " << outcome.error;
    // LastAt yields nothing when no request reached that path, so this must hold before received
    // is used.
    const auto received = LastAt(c.path);
    ASSERT_TRUE(received) << "the server should have received a request on " << c.path;
    EXPECT_EQ(received->params, c.params)
        << "query keys and values as the format gives them, target " << received->target;
}

// Channel 3 comes from the fixture. The last case shows how arguments map to keys: the account
// action for retries is 6, RETRY_20001 arrives as type 3 and the count 4 as num.
INSTANTIATE_TEST_SUITE_P(
    FiveFormats, UrlFormatTest,
    testing::Values(
        UrlCase{"Update",
                [] { return SceneLoader::UpdateUrl(7); },
                BackendServer::UpdatePath,
                {{"v", "7"}, {"channelId", "3"}}},
        UrlCase{"BindTeam",
                [] { return SceneLoader::BindTeamUrl(); },
                BackendServer::TeamPath,
                {{"action", "2"}, {"channelId", "3"}}},
        UrlCase{"CheckTeam",
                [] { return SceneLoader::CheckTeamUrl("team-9"); },
                BackendServer::TeamPath,
                {{"action", "3"}, {"channelId", "3"}, {"teamId", "team-9"}}},
        UrlCase{"AccountAction",
                [] { return SceneLoader::AccountActionUrl(SceneLoader::ACTION_VIEWAD, "tester"); },
                BackendServer::AccountPath,
                {{"action", "4"}, {"account", "tester"}, {"channelId", "3"}}},
        UrlCase{"RetryAccount",
                [] { return SceneLoader::RetryAccountUrl("tester", SceneLoader::RETRY_20001, 4); },
                BackendServer::AccountPath,
                {{"action", "6"}, {"account", "tester"}, {"channelId", "3"}, {"type", "3"}, {"num", "4"}}}),
    CaseName);

TEST_F(WebRequestWrapperTest, AnUpdateCheckWithNothingStoredSendsVersionZero) {
    using Kestrel::Framework::Device::PrefsDataManager;
    using Kestrel::Framework::Device::PrefsDefine;
    // A version left in the preferences would be sent in place of the default, and the test would
    // no longer cover a first start.
    ASSERT_FALSE(PrefsDataManager::HasData(PrefsDefine::AppVersion));
    Outcome outcome;
    web->SendGetRequest(SceneLoader::UpdateUrl(PrefsDataManager::ReadInt(PrefsDefine::AppVersion, 0)),
                        outcome.OnSuccess(), outcome.OnError());
    ASSERT_TRUE(PumpUntil([&] { return outcome.Done(); }));
    const auto received = LastAt(BackendServer::UpdatePath);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->Param("v"), "0") << "no stored version is sent as 0";
    const auto record = Update::UpdateData::FromJson(outcome.body);
    // The reply is judged by comparing the sent version with the configured one, so sending 0 is
    // what makes a fresh install receive the full record.
    EXPECT_EQ(record.code, 1) << "version 0 differs from the configured one, so the reply carries new data";
    ASSERT_TRUE(record.invitationCode) << "the shipped update record has the test invitation";
    EXPECT_EQ(Update::ValueOrEmpty(record.invitationCode->invitationCode), "TEST");
}

// The URL is first compared as text on a made-up host, to which nothing is sent, and then sent to
// the real server to see that the same path and query arrive there.
TEST_F(WebRequestWrapperTest, TheViewRetryUrlIsExactlyTheDocumentedOne) {
    BackendSettings::SetBaseUrl("http://backend.example");
    EXPECT_EQ(SceneLoader::RetryAccountUrl("abc", SceneLoader::RETRY_VIEWAD, 5),
              "http://backend.example/backendNew/classes/action/"
              "account.act.php?action=6&account=abc&channelId=3&type=2&"
              "num=5");
    // The base URL is read when a URL is built, so the server's address has to be back before the
    // next call to RetryAccountUrl.
    BackendSettings::SetBaseUrl(server->BaseUrl());
    Outcome outcome;
    web->SendGetRequest(SceneLoader::RetryAccountUrl("abc", SceneLoader::RETRY_VIEWAD, 5),
                        outcome.OnSuccess(), outcome.OnError());
    ASSERT_TRUE(PumpUntil([&] { return outcome.Done(); }));
    const auto received = LastAt(BackendServer::AccountPath);
    ASSERT_TRUE(received);
    // The target is the request line's path and query, so the host is not part of it.
    EXPECT_EQ(received->target,
              "/backendNew/classes/action/account.act.php?action=6&account=abc&channelId=3&type=2&num=5");
    // The sum is the num that was sent, 5, and not the number of requests, which is 1.
    EXPECT_EQ(server->Store().RetrySum("abc", SceneLoader::RETRY_VIEWAD), 5) << "the server stored the count";
}

// UseChannel with no value removes the channel before any URL is built. The URL builders then fall
// back to -1 instead of leaving the key out.
TEST_F(WebRequestWrapperTest, WithoutAnSdkEveryUrlCarriesChannelMinusOne) {
    UseChannel(std::nullopt);
    const std::vector<std::string> urls = {SceneLoader::UpdateUrl(0), SceneLoader::BindTeamUrl(),
                                           SceneLoader::CheckTeamUrl("t"),
                                           SceneLoader::AccountActionUrl(SceneLoader::ACTION_20001, "abc"),
                                           SceneLoader::RetryAccountUrl("abc", SceneLoader::RETRY_BAN, 1)};
    // Sized once before any callback is handed out, because growing the vector later would move
    // the outcomes the callbacks write to.
    std::vector<Outcome> outcomes(urls.size());
    for (std::size_t i = 0; i < urls.size(); ++i)
        web->SendGetRequest(urls[i], outcomes[i].OnSuccess(), outcomes[i].OnError());
    ASSERT_TRUE(PumpUntil([&] {
        for (const auto& o : outcomes)
            if (!o.Done())
                return false;
        return true;
    }));
    const auto requests = server->Requests();
    // Without this check an empty list would pass the loop below. The loop itself does not depend
    // on the order of arrival.
    ASSERT_EQ(requests.size(), urls.size());
    for (const auto& r : requests)
        EXPECT_EQ(r.Param("channelId"), "-1") << "without an SDK bundle the channel is -1: " << r.target;
}

class AccountNameTest : public BackendFixture, public testing::WithParamInterface<std::string> {};

// The names contain characters that have a meaning in a query, so they must be escaped. Unescaped,
// "a=b&channelId=9" would arrive as the account "a=b" plus a second channelId of 9, giving four
// parameters instead of three.
TEST_P(AccountNameTest, ArrivesAsOneAccountValue) {
    const std::string name = GetParam();
    Outcome outcome;
    web->SendGetRequest(SceneLoader::AccountActionUrl(SceneLoader::ACTION_CHECKACCOUNTSTATE, name),
                        outcome.OnSuccess(), outcome.OnError());
    ASSERT_TRUE(PumpUntil([&] { return outcome.Done(); }));
    const auto received = LastAt(BackendServer::AccountPath);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->ParamCount("account"), 1u) << received->target;
    EXPECT_EQ(received->Param("account"), name) << "the whole name as one value: " << received->target;
    EXPECT_EQ(received->Param("channelId"), "3") << "the keys after the name are intact";
    // The three are action, account and channelId.
    EXPECT_EQ(received->params.size(), 3u) << "no extra key split off the name: " << received->target;
}

// A bare plus sign would be read as a space, a lone percent sign as the start of an escape, and
// the Chinese name covers characters of several bytes.
INSTANTIATE_TEST_SUITE_P(Names, AccountNameTest,
                         testing::Values("two words", "tom&jerry", "a=b&channelId=9", "plus+sign", "中文 名",
                                         "100%"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // index is used instead of the value.
                             return "Case" + std::to_string(info.index);
                         });

TEST_F(WebRequestWrapperTest, AServerErrorWithABodyGoesToOnErrorOnly) {
    // A share of 1.0 makes every request fail, which leaves nothing to chance.
    server->SetFailShare(1.0);
    Outcome outcome;
    web->SendGetRequest(SceneLoader::UpdateUrl(0), outcome.OnSuccess(), outcome.OnError());
    ASSERT_TRUE(PumpUntil([&] { return outcome.Done(); }));
    EXPECT_EQ(outcome.successes, 0) << "a 500 never reaches onSuccess, even with a body";
    EXPECT_EQ(outcome.errors, 1);
    EXPECT_NE(outcome.error.find("500"), std::string::npos)
        << "the error text names the status: " << outcome.error;
}

TEST_F(WebRequestWrapperTest, TwoRequestsInOneFrameCompleteIndependently) {
    // The first one waits on a path that never answers; the second must not wait for it.
    server->SetHangPath(std::string(BackendServer::TeamPath));
    // Three seconds lie between the two waits below: longer than the 2 s allowed for the quick
    // request, so the held one is still out when that finishes, and shorter than the 5 s in which
    // the held one must fail.
    WebRequestWrapper::SetTimeoutSeconds(3);
    Outcome held;
    Outcome quick;
    web->SendGetRequest(SceneLoader::BindTeamUrl(), held.OnSuccess(), held.OnError());
    web->SendGetRequest(SceneLoader::UpdateUrl(0), quick.OnSuccess(), quick.OnError());
    EXPECT_EQ(web->InFlight(), 2u);
    ASSERT_TRUE(PumpUntil([&] { return quick.Done(); }, 2.0)) << "the second request completes on its own";
    EXPECT_EQ(quick.successes, 1);
    EXPECT_FALSE(held.Done()) << "the held request is still out";
    ASSERT_TRUE(PumpUntil([&] { return held.Done(); }, 5.0));
    EXPECT_EQ(held.errors, 1);
    // Checked again after the held request has failed, so a late second callback on the quick one
    // would show.
    EXPECT_EQ(quick.successes + quick.errors, 1) << "each callback ran exactly once";
}

TEST_F(WebRequestWrapperTest, BothRequestsOfOneFrameAnswerAndEachCallbackRunsOnce) {
    Outcome a;
    Outcome b;
    // Remembered before sending, so that a callback run inside the call itself would carry the
    // same frame number and fail the comparison below.
    const int frame = Engine::Time::frameCount();
    web->SendGetRequest(SceneLoader::UpdateUrl(0), a.OnSuccess(), a.OnError());
    web->SendGetRequest(SceneLoader::AccountActionUrl(SceneLoader::ACTION_CHECKACCOUNTSTATE, "tester"),
                        b.OnSuccess(), b.OnError());
    ASSERT_TRUE(PumpUntil([&] { return a.Done() && b.Done(); }));
    // Both are already done here; the extra frames give a callback that wrongly runs twice the
    // chance to do so.
    Settle();
    EXPECT_EQ(a.successes, 1);
    EXPECT_EQ(b.successes, 1);
    EXPECT_GT(a.frame, frame) << "callbacks come in a later frame than the call";
    EXPECT_GT(b.frame, frame);
    EXPECT_EQ(Update::UpdateBindAccountData::FromJson(b.body).account->state, 1);
}

TEST_F(WebRequestWrapperTest, ANeverAnsweringPathReachesOnErrorWithinTheTimeOutAndNoFrameBlocks) {
    server->SetHangPath(std::string(BackendServer::UpdatePath));
    WebRequestWrapper::SetTimeoutSeconds(1.0);
    Outcome outcome;
    // Real time is measured, as the time-out concerns the network and not the game's clock. A
    // steady clock is not moved by changes to the system time.
    const auto start = std::chrono::steady_clock::now();
    web->SendGetRequest(SceneLoader::UpdateUrl(0), outcome.OnSuccess(), outcome.OnError());
    ASSERT_TRUE(PumpUntil([&] { return outcome.Done(); }, 2.0)) << "onError within the time-out plus 1 s";
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(outcome.errors, 1);
    // The tenth of a second below the time-out leaves room for timer inaccuracy, while an
    // immediate failure is still caught.
    EXPECT_GE(waited, 0.9) << "not before the time-out";
    EXPECT_NE(outcome.error.find("timed out"), std::string::npos) << "a clear text, got: " << outcome.error;
    // If a frame had waited for the reply it would have lasted about as long as the time-out, 1 s,
    // so 0.1 s separates the two clearly even on a slow machine.
    EXPECT_LT(longestFrameSeconds, 0.1) << "no frame waited for the network";
    EXPECT_EQ(web->InFlight(), 0u);
    // This rules out that the error came from a request that never reached the server.
    EXPECT_EQ(server->HeldCount(), 1u) << "the server really held the request";
}

// The error is delivered through the callback one frame later, like any other result, so callers
// never have to expect their callback to run before SendGetRequest returns.
TEST_F(WebRequestWrapperTest, WithoutABackendEveryRequestFailsInTheNextFrame) {
    BackendSettings::SetBaseUrl("");
    Outcome outcome;
    web->SendGetRequest(SceneLoader::UpdateUrl(0), outcome.OnSuccess(), outcome.OnError());
    EXPECT_FALSE(outcome.Done()) << "never inside the call";
    Step();
    EXPECT_EQ(outcome.errors, 1);
    EXPECT_EQ(outcome.error, "No backend configured");
    // The server is running all the while, so a count of 0 shows that no connection was tried.
    EXPECT_EQ(server->RequestCount(), 0u);
}

TEST_F(WebRequestWrapperTest, AConnectionRefusedGoesToOnError) {
    // The address is taken while the server still runs; stopping it afterwards leaves a port on
    // which nobody listens.
    const std::string url = server->BaseUrl() + "/backendNew/classes/action/update.act.php?v=0&channelId=3";
    server->Stop();
    Outcome outcome;
    web->SendGetRequest(url, outcome.OnSuccess(), outcome.OnError());
    ASSERT_TRUE(PumpUntil([&] { return outcome.Done(); }));
    EXPECT_EQ(outcome.errors, 1);
    // The wording depends on the platform, so only its presence is checked.
    EXPECT_FALSE(outcome.error.empty()) << "the engine's error text";
}

TEST_F(WebRequestWrapperTest, AThrowingCallbackIsLoggedAndTheOtherRequestsGoOn) {
    LogCapture log;
    Outcome second;
    // The first request throws from its success callback and has no error callback at all. The
    // exception must stay with that request and not break the frame loop or the second one.
    web->SendGetRequest(SceneLoader::UpdateUrl(0),
                        [](const std::string&) { throw std::runtime_error("boom"); }, {});
    web->SendGetRequest(SceneLoader::UpdateUrl(0), second.OnSuccess(), second.OnError());
    ASSERT_TRUE(PumpUntil([&] { return second.Done(); }));
    Settle();
    EXPECT_EQ(second.successes, 1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "boom")) << "the failure reaches the engine's error log";
}

TEST_F(WebRequestWrapperTest, ADestroyedComponentCallsNobodyBack) {
    // The delay keeps the reply outstanding while the component is destroyed; an instant answer
    // could be there before the test gets to that point.
    server->SetDelayMs(200);
    Outcome outcome;
    web->SendGetRequest(SceneLoader::UpdateUrl(0), outcome.OnSuccess(), outcome.OnError());
    Engine::Object::Destroy(web->gameObject());
    Step();
    // The pointer is cleared so that nothing later in the test or the fixture uses the destroyed
    // component.
    web = nullptr;
    Settle(40);
    // The frames before this run faster than real time may pass, so the test sleeps 300 ms, beyond
    // the server's 200 ms, and then steps again to give the late reply its chance to be delivered.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Settle(10);
    EXPECT_FALSE(outcome.Done()) << "callbacks of a destroyed component never run";
}

// One reply with a nested team and one that is a plain code are sent together and decoded by the
// record types the game uses.
TEST_F(WebRequestWrapperTest, RepliesDecodeIntoTheRecords) {
    Outcome team;
    Outcome code;
    web->SendGetRequest(SceneLoader::BindTeamUrl(), team.OnSuccess(), team.OnError());
    web->SendGetRequest(SceneLoader::AccountActionUrl(SceneLoader::ACTION_BANACCOUNT, "tester"),
                        code.OnSuccess(), code.OnError());
    ASSERT_TRUE(PumpUntil([&] { return team.Done() && code.Done(); }));
    const auto bound = Update::UpdateBindTeamData::FromJson(team.body);
    EXPECT_EQ(bound.code, 0);
    ASSERT_TRUE(bound.team);
    EXPECT_FALSE(Update::ValueOrEmpty(bound.team->team).empty()) << "a team id to send back";
    EXPECT_EQ(Update::ValueOrEmpty(bound.team->adEnable), "1");
    EXPECT_EQ(Update::UpdateCode::FromJson(code.body).code, 0);
    // The code alone could be 0 without any effect, so the store is asked whether the ban report
    // was really counted, once.
    EXPECT_EQ(server->Store().ReportCount("tester", DevBackend::BackendStore::KindBan), 1);
}

} // namespace
