// The HTTP client against a real server on 127.0.0.1 that runs on its own thread (hence the
// ThreadTest suffix: the hand-over with the slow handler also runs under ThreadSanitizer).
#include "engine/net/HttpClient.h"
#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

namespace {

using Engine::HttpClient;
using Engine::HttpHandle;
using Engine::HttpResult;

// A loopback server whose "/slow" answer is held back until the test releases it.
class LoopbackServer {
public:
    // Registers the handlers before the server thread starts, then binds to a free port, so m_port
    // is known before any test builds a URL.
    LoopbackServer() {
        m_server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello from the test server", "text/plain");
        });
        m_server.Get("/teapot-body", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("{\"error\":true}", "application/json");
        });
        m_server.Get("/redirect-to-file", [](const httplib::Request&, httplib::Response& res) {
            // Sends the client from http to a file URL, which it must refuse to follow.
            res.status = 302;
            res.set_header("Location", "file:///etc/hostname");
        });
        // Announces that it has started, then blocks until released. Waiting gives up the mutex,
        // so WaitSlowStarted and ReleaseSlow can take it meanwhile; if the release came first, the
        // wait returns at once.
        m_server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(m_mutex);
            m_slowStarted = true;
            // Both flags share one condition variable, so notify_all is used to reach whichever
            // side is waiting.
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_slowReleased; });
            res.set_content("late", "text/plain");
        });
        // Port 0 is not hard-coded by the tests; the system picks a free port, which lets test
        // processes run side by side.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // The socket already listens after bind_to_any_port; wait only for the accept loop.
        for (int i = 0; i < 20000 && !m_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // The order matters: a handler still waiting in "/slow" would keep the server from finishing,
    // and the join would hang. Releasing it first lets stop and join complete, also after a test
    // that aborted its request.
    ~LoopbackServer() {
        ReleaseSlow();
        m_server.stop();
        m_thread.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

    // Whether the slow handler runs, i.e. the request really reached the server.
    bool WaitSlowStarted(std::chrono::milliseconds patience) {
        std::unique_lock lock(m_mutex);
        // Returns the flag's value when time runs out, so false means "not yet" and the caller may
        // ask again.
        return m_changed.wait_for(lock, patience, [this] { return m_slowStarted; });
    }

    void ReleaseSlow() {
        std::lock_guard lock(m_mutex);
        m_slowReleased = true;
        m_changed.notify_all();
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_slowStarted = false;
    bool m_slowReleased = false;
};

// Polls like the frame loop would, with a bound so a broken client fails instead of hanging.
bool PollUntilDone(HttpClient& client, const HttpHandle& handle) {
    // At least 1 ms passes per unfinished round, so the bound gives a request 20 seconds or more.
    for (int frame = 0; frame < 20000 && !handle.IsDone(); ++frame) {
        client.Poll();
        // Skips the sleep once the last Poll has finished the request.
        if (!handle.IsDone())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return handle.IsDone();
}

// A TCP port that is bound but not listening: connecting to it is refused at once.
class RefusingPort {
public:
    RefusingPort() {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 asks the system for a free port; getsockname then reads back which one was
        // assigned.
        address.sin_port = 0;
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        // Socket addresses hold the port in network byte order, so it is converted before being
        // put into a URL.
        m_port = ntohs(address.sin_port);
    }
    // The socket stays open for the whole test, so that no other process can take the port and
    // start listening on it.
    ~RefusingPort() { ::close(m_fd); }
    int Port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

class HttpClientThreadTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the client goes first and the server is still
    // there while it shuts down.
    LoopbackServer server;
    HttpClient client;
};

TEST_F(HttpClientThreadTest, OkStatusDeliversBodyInALaterPoll) {
    int calls = 0;
    HttpHandle handle = client.SendGet(server.Url("/hello"), [&](const HttpHandle&) { ++calls; });
    // No Poll has run yet, so even an answer that has already arrived must not show.
    EXPECT_FALSE(handle.IsDone()) << "SendGet must never complete a request by itself";
    EXPECT_EQ(calls, 0) << "the callback runs inside Poll only";

    ASSERT_TRUE(PollUntilDone(client, handle)) << "the request should finish within the poll bound";
    EXPECT_EQ(handle.Result(), HttpResult::Success);
    EXPECT_EQ(handle.Status(), 200);
    EXPECT_EQ(handle.Body(), "hello from the test server");
    EXPECT_EQ(handle.Error(), "") << "a successful request has no error text";
    EXPECT_EQ(calls, 1) << "the completion callback runs exactly once";
    EXPECT_EQ(client.InFlight(), 0u) << "a finished request leaves the client";
}

TEST_F(HttpClientThreadTest, ErrorStatusesAreProtocolErrorsWithStatusLine) {
    struct Case {
        std::string path;
        long status;
        std::string errorStart;
    };
    // "/missing" has no handler, so the server answers 404 itself; "/teapot-body" sends a 500
    // together with a body, which must not turn it into a success.
    const Case cases[] = {
        {"/missing", 404, "HTTP/1.1 404"},
        {"/teapot-body", 500, "HTTP/1.1 500"},
    };
    for (const Case& c : cases) {
        HttpHandle handle = client.SendGet(server.Url(c.path));
        ASSERT_TRUE(PollUntilDone(client, handle)) << c.path;
        EXPECT_EQ(handle.Result(), HttpResult::ProtocolError) << c.path << ": an error status is no success";
        EXPECT_FALSE(handle.Succeeded()) << c.path;
        EXPECT_EQ(handle.Status(), c.status) << c.path;
        EXPECT_TRUE(handle.Error().starts_with(c.errorStart))
            << c.path << ": error text should be the status line, got \"" << handle.Error() << "\"";
    }
}

TEST_F(HttpClientThreadTest, RefusedConnectionGivesConnectionErrorText) {
    RefusingPort refusing;
    HttpHandle handle = client.SendGet("http://127.0.0.1:" + std::to_string(refusing.Port()) + "/x");
    ASSERT_TRUE(PollUntilDone(client, handle));
    EXPECT_EQ(handle.Result(), HttpResult::ConnectionError);
    EXPECT_EQ(handle.Status(), 0) << "no server answered";
    // Leaving out the first letter accepts both "Connect" and "connect".
    EXPECT_NE(handle.Error().find("onnect"), std::string::npos)
        << "error text should tell the connection failed, got \"" << handle.Error() << "\"";
    EXPECT_EQ(handle.Body(), "");
}

TEST_F(HttpClientThreadTest, SlowAnswerDoesNotBlockPoll) {
    HttpHandle handle = client.SendGet(server.Url("/slow"));
    // Keep polling until the server is inside its handler; none of these polls may wait for it.
    bool reached = false;
    for (int frame = 0; frame < 20000 && !reached; ++frame) {
        client.Poll();
        // Waits at most 1 ms per round, so polling goes on while the request is on its way.
        reached = server.WaitSlowStarted(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(reached) << "the request should reach the server";
    // The handler is known to be blocked at this point, so a Poll that waited for the answer would
    // hang the test here.
    client.Poll();
    EXPECT_FALSE(handle.IsDone()) << "Poll must return while the server still holds the answer";
    EXPECT_EQ(handle.Result(), HttpResult::InProgress);

    server.ReleaseSlow();
    ASSERT_TRUE(PollUntilDone(client, handle));
    EXPECT_EQ(handle.Body(), "late");
}

TEST_F(HttpClientThreadTest, RedirectToLocalFileIsRefused) {
    HttpHandle handle = client.SendGet(server.Url("/redirect-to-file"));
    ASSERT_TRUE(PollUntilDone(client, handle));
    EXPECT_EQ(handle.Result(), HttpResult::ConnectionError) << "a server must not make us read local files";
    EXPECT_NE(handle.Error().find("file"), std::string::npos)
        << "error text should name the refused scheme, got \"" << handle.Error() << "\"";
    EXPECT_EQ(handle.Body(), "");
}

TEST_F(HttpClientThreadTest, AbortFinishesAtOnceAndRunsCallback) {
    // Starts as InProgress so that a callback that never ran cannot be mistaken for an abort.
    HttpResult seen = HttpResult::InProgress;
    HttpHandle handle = client.SendGet(server.Url("/slow"), [&](const HttpHandle& h) { seen = h.Result(); });
    client.Poll();
    // No Poll follows, so both the result and the callback must be settled inside Abort itself.
    handle.Abort();
    EXPECT_EQ(handle.Result(), HttpResult::Aborted);
    EXPECT_EQ(seen, HttpResult::Aborted) << "the callback learns about the abort";
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(HttpClientThreadTest, CallbackMaySendFollowUpRequest) {
    // Stays invalid until the first callback assigns it, which makes IsValid below proof that the
    // callback ran.
    HttpHandle second;
    // The second request is sent from inside Poll, while the client is still handling completions,
    // so adding a request at that moment must not disturb them. It needs further polls to finish.
    HttpHandle first = client.SendGet(
        server.Url("/hello"), [&](const HttpHandle&) { second = client.SendGet(server.Url("/hello")); });
    ASSERT_TRUE(PollUntilDone(client, first));
    ASSERT_TRUE(second.IsValid()) << "the callback ran and started a request";
    ASSERT_TRUE(PollUntilDone(client, second));
    EXPECT_EQ(second.Body(), "hello from the test server");
}

TEST_F(HttpClientThreadTest, ThrowingCallbackDoesNotStopOtherCompletions) {
    int secondCalls = 0;
    // The exception must not escape from Poll either, since PollUntilDone does not catch it and
    // the test would fail.
    HttpHandle first =
        client.SendGet(server.Url("/hello"), [](const HttpHandle&) { throw std::runtime_error("boom"); });
    HttpHandle second = client.SendGet(server.Url("/hello"), [&](const HttpHandle&) { ++secondCalls; });
    ASSERT_TRUE(PollUntilDone(client, first));
    ASSERT_TRUE(PollUntilDone(client, second));
    EXPECT_EQ(secondCalls, 1) << "one failing callback must not swallow another's completion";
}

// Gives each test its own folder with one small file, and a client without any server, because
// file URLs need none.
class HttpFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep parallel runs and neighbouring tests out
        // of each other's folder.
        m_dir = std::filesystem::temp_directory_path() /
                ("mr-http-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The space in the folder name is there to exercise percent-encoding in the file URL
        // tests.
        std::filesystem::create_directories(m_dir / "with space");
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before a test reads it.
        std::ofstream(m_dir / "with space" / "packaged.xml") << "<root>packaged</root>";
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path m_dir;
    HttpClient client;
};

TEST_F(HttpFileTest, FileUrlServesPackagedFile) {
    const std::string url = Engine::ToFileUrl((m_dir / "with space" / "packaged.xml").string());
    EXPECT_TRUE(url.starts_with("file://")) << url;
    EXPECT_EQ(url.find(' '), std::string::npos) << "spaces must be percent-encoded: " << url;
    HttpHandle handle = client.SendGet(url);
    EXPECT_FALSE(handle.IsDone()) << "even a local file completes in a later Poll";
    ASSERT_TRUE(PollUntilDone(client, handle));
    EXPECT_EQ(handle.Result(), HttpResult::Success) << handle.Error();
    EXPECT_EQ(handle.Body(), "<root>packaged</root>");
}

TEST_F(HttpFileTest, MissingFileIsConnectionErrorWithText) {
    HttpHandle handle = client.SendGet(Engine::ToFileUrl((m_dir / "absent.xml").string()));
    ASSERT_TRUE(PollUntilDone(client, handle));
    // A file that cannot be read has no HTTP status, so it is reported in the same way as a server
    // that cannot be reached.
    EXPECT_EQ(handle.Result(), HttpResult::ConnectionError);
    EXPECT_FALSE(handle.Error().empty()) << "a missing file must say why it failed";
}

TEST_F(HttpFileTest, WebRequestReadsPlainPathAndCancelsWhenDropped) {
    // Takes a plain path with a space, so the request has to turn it into a file URL on its own.
    Engine::WebRequest request =
        Engine::WebRequest::Get((m_dir / "with space" / "packaged.xml").string(), client);
    EXPECT_FALSE(request.IsSent()) << "nothing is sent before SendWebRequest";
    EXPECT_FALSE(request.IsDone());
    request.SendWebRequest();
    for (int frame = 0; frame < 20000 && !request.IsDone(); ++frame)
        client.Poll();
    ASSERT_TRUE(request.IsDone());
    EXPECT_EQ(request.Result(), HttpResult::Success) << request.Error();
    EXPECT_EQ(request.Text(), "<root>packaged</root>");

    {
        // Whether anything listens on this port is irrelevant: no Poll runs between sending and
        // the end of the block, so the transfer is still in flight when the request is destroyed.
        Engine::WebRequest dropped = Engine::WebRequest::Get("http://127.0.0.1:9/never", client);
        dropped.SendWebRequest();
        EXPECT_EQ(client.InFlight(), 1u);
    }
    EXPECT_EQ(client.InFlight(), 0u) << "a dropped WebRequest cancels its transfer";
}

TEST(HttpUrlTest, ToFileUrlKeepsUrlsAndEncodesPaths) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Slashes stay, while characters with a meaning in URLs are escaped: a space becomes %20, #
    // becomes %23 and % becomes %25. Input that already has a scheme passes through unchanged, so
    // it is not encoded twice.
    const Case cases[] = {
        {"/data/XML/DefineConfig.xml", "file:///data/XML/DefineConfig.xml"},
        {"/a b/c#d%e", "file:///a%20b/c%23d%25e"},
        {"http://127.0.0.1/x", "http://127.0.0.1/x"},
        {"file:///already", "file:///already"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Engine::ToFileUrl(c.in), c.out) << "for " << c.in;
}

} // namespace
