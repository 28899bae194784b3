#pragma once
// A caller's view of one GET request of the HttpClient: in progress until a Poll finishes it,
// then the final result, HTTP status, body and error text, which never change again. Copies
// share the same request. A default-constructed handle names no request and reads as aborted.
#include <memory>
#include <string>

namespace Engine {

class HttpClient;

enum class HttpResult {
    InProgress,      // not finished yet
    Success,         // transfer done and, for http(s), a status below 400
    ConnectionError, // no answer: refused, unreachable, unreadable file, body too large...
    ProtocolError,   // an answer with an HTTP error status (400 and above)
    Aborted,         // cancelled before it finished
};

// Shared state of one request; written only by the HttpClient that runs it.
struct HttpResponse {
    std::string url;
    HttpResult result = HttpResult::InProgress;
    long status = 0; // 0 for file:// and for transfers that got no answer
    std::string body;
    std::string error;           // empty on success
    HttpClient* owner = nullptr; // the client while in flight, cleared when finished
};

class HttpHandle {
public:
    HttpHandle() = default;
    explicit HttpHandle(std::shared_ptr<HttpResponse> state) : m_state(std::move(state)) {}

    // State of the request.
    bool IsValid() const { return m_state != nullptr; }
    bool IsDone() const { return !m_state || m_state->result != HttpResult::InProgress; }
    bool Succeeded() const { return m_state && m_state->result == HttpResult::Success; }
    HttpResult Result() const { return m_state ? m_state->result : HttpResult::Aborted; }

    // The answer (empty until done).
    long Status() const { return m_state ? m_state->status : 0; }
    const std::string& Body() const { return m_state ? m_state->body : Empty(); }
    const std::string& Error() const { return m_state ? m_state->error : Empty(); }
    const std::string& Url() const { return m_state ? m_state->url : Empty(); }

    // Cancels the request if it is still in flight (its callback runs with Aborted).
    void Abort() const;

    bool operator==(const HttpHandle& other) const { return m_state == other.m_state; }
    const HttpResponse* State() const { return m_state.get(); }

private:
    static const std::string& Empty();

    std::shared_ptr<HttpResponse> m_state;
};

} // namespace Engine
