// Whole HTTP replies as the backend client reads them: a server on 127.0.0.1 answers the
// client's GET with the input's bytes (status line, headers, body) and closes. The request must
// finish, once, as a success with a status below 400 and no error text, as an HTTP error with a
// status of 400 or more and its status line as the error text, or as a connection error with a
// text; the body is never longer than what was sent.
#include "engine/net/HttpClient.h"
#include "fuzz/FuzzSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

void Check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz_http_reply: %s\n", what);
        std::abort();
    }
}

// One connection at a time: reads the request's head, writes the current reply, closes.
class RawServer {
public:
    RawServer() {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        Check(m_listener >= 0, "a socket for the server");
        const int yes = 1;
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        Check(::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0,
              "bind on 127.0.0.1");
        Check(::listen(m_listener, 16) == 0, "listen");
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        std::thread([this] { Serve(); }).detach();
    }

    int Port() const { return m_port; }
    void SetReply(std::string reply) {
        std::lock_guard lock(m_mutex);
        m_reply = std::move(reply);
    }

private:
    void Serve() {
        for (;;) {
            const int connection = ::accept(m_listener, nullptr, nullptr);
            if (connection < 0)
                continue;
            std::string head;
            char buffer[4096];
            while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
                const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
                if (got <= 0)
                    break;
                head.append(buffer, static_cast<std::size_t>(got));
            }
            std::string reply;
            {
                std::lock_guard lock(m_mutex);
                reply = m_reply;
            }
            std::size_t sent = 0;
            while (sent < reply.size()) {
                const ssize_t put =
                    ::send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (put <= 0)
                    break;
                sent += static_cast<std::size_t>(put);
            }
            ::shutdown(connection, SHUT_WR);
            // Drain what the client still sends, so that the close is not a reset.
            while (::recv(connection, buffer, sizeof buffer, 0) > 0) {
            }
            ::close(connection);
        }
    }

    int m_listener = -1;
    int m_port = 0;
    std::mutex m_mutex;
    std::string m_reply;
};

RawServer* g_server = nullptr;
Engine::HttpClient* g_client = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    g_server = new RawServer();
    g_client = new Engine::HttpClient();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string reply(Fuzz::Text(data, size));
    g_server->SetReply(reply);
    int completions = 0;
    const Engine::HttpHandle handle =
        g_client->SendGet("http://127.0.0.1:" + std::to_string(g_server->Port()) + "/update?v=1",
                          [&completions](const Engine::HttpHandle&) { ++completions; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!handle.IsDone() && std::chrono::steady_clock::now() < deadline) {
        g_client->Poll();
        if (!handle.IsDone())
            std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    Check(handle.IsDone(), "a reply that ends with the connection finishes the request");
    Check(completions == 1, "the completion runs once");
    switch (handle.Result()) {
    case Engine::HttpResult::Success:
        Check(handle.Status() < 400, "a success has a status below 400");
        Check(handle.Error().empty(), "a success has no error text");
        break;
    case Engine::HttpResult::ProtocolError:
        Check(handle.Status() >= 400, "an HTTP error has a status of 400 or more");
        Check(handle.Error().starts_with("HTTP/"), "an HTTP error's text is its status line");
        break;
    case Engine::HttpResult::ConnectionError:
        Check(!handle.Error().empty(), "a connection error says what failed");
        break;
    default:
        Check(false, "the request ends as a success, an HTTP error or a connection error");
    }
    Check(handle.Body().size() <= reply.size(), "the body is never longer than the reply");
    return 0;
}
