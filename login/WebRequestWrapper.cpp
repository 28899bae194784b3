/*
 * Sends GET requests and answers them later from the frame update. SendGetRequest() puts a request
 * with its callbacks and deadline on a pending list; Update() moves finished, failed and overdue
 * ones to a second list and then runs at most one callback for each. Answers therefore depend on
 * Update() being called regularly, and the callbacks run inside it. Cancelling drops the pending
 * requests without an answer.
 */
#include "login/WebRequestWrapper.h"

#include "engine/log/Debug.h"
#include "engine/time/Time.h"

#include <cmath>
#include <exception>
#include <utility>

namespace {

std::string SecondsText(double seconds) {
    // 15.0 gives "15"; 2.5 prints as "2.500000" and loses its trailing zeros to become "2.5".
    const double whole = std::round(seconds);
    if (std::abs(seconds - whole) < 1e-9)
        return std::to_string(static_cast<long long>(whole));
    std::string text = std::to_string(seconds);
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    return text;
}

// An exception is logged and stops here. If it left Update(), m_finished would not be cleared and
// m_updating would stay set, so later updates would return at once.
void RunCallback(const WebRequestWrapper::Callback& callback, const std::string& text,
                 const std::string& url) {
    if (!callback)
        return;
    try {
        callback(text);
    } catch (const std::exception& e) {
        Engine::Debug::LogError("WebRequestWrapper: callback of " + url + " threw: " + e.what());
    } catch (...) {
        Engine::Debug::LogError("WebRequestWrapper: callback of " + url + " threw");
    }
}

} // namespace

WebRequestWrapper::WebRequestWrapper() {
    _IsPersistent = true;
}

WebRequestWrapper::~WebRequestWrapper() {
    CancelAll();
}

void WebRequestWrapper::SetTimeoutSeconds(double seconds) {
    // Zero or a negative value selects the default. Requests already sent keep the timeout they
    // copied.
    s_timeoutSeconds = seconds > 0 ? seconds : DefaultTimeoutSeconds;
}

double WebRequestWrapper::TimeoutSeconds() {
    return s_timeoutSeconds;
}

Engine::HttpClient& WebRequestWrapper::Client() {
    return m_client ? *m_client : Engine::HttpClient::Main();
}

void WebRequestWrapper::SendGetRequest(std::string url, Callback onSuccess, Callback onError) {
    Pending pending;
    pending.onSuccess = std::move(onSuccess);
    pending.onError = std::move(onError);
    pending.timeoutSeconds = s_timeoutSeconds;
    pending.deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(pending.timeoutSeconds));
    pending.sentFrame = Engine::Time::frameCount();
    if (url.empty() || url.front() == '/') {
        // A path with no base URL in front: the game runs without a backend.
        pending.url = std::move(url);
        pending.failure = "No backend configured";
    } else {
        // Sent before url is moved into the entry, since both need the text.
        pending.handle = Client().SendGet(url);
        pending.url = std::move(url);
    }
    m_pending.push_back(std::move(pending));
}

void WebRequestWrapper::Update() {
    // A callback that calls Update() again must not change the lists being walked.
    if (m_updating)
        return;
    m_updating = true;
    if (m_client)
        m_client->Poll();

    const auto now = std::chrono::steady_clock::now();
    const int frame = Engine::Time::frameCount();
    for (std::size_t i = 0; i < m_pending.size();) {
        Pending& pending = m_pending[i];
        bool finished = false;
        if (pending.sentFrame == frame) {
            // Answers always come in a later frame than the call.
        } else if (!pending.failure.empty()) {
            finished = true;
        } else if (pending.handle.IsDone()) {
            // Tested before the deadline, so an answer seen in the same update as the expiry still
            // counts.
            finished = true;
        } else if (now >= pending.deadline) {
            pending.handle.Abort();
            pending.failure =
                "Request timed out after " + SecondsText(pending.timeoutSeconds) + " s: " + pending.url;
            finished = true;
        }
        if (!finished) {
            ++i;
            continue;
        }
        m_finished.push_back(std::move(pending));
        // The last entry fills the gap and i stays put, so that entry is checked next: with A, B,
        // C and A finished, the list becomes C, B. Callbacks therefore need not run in sending
        // order. The test avoids moving the last entry onto itself.
        if (i + 1 != m_pending.size())
            m_pending[i] = std::move(m_pending.back());
        m_pending.pop_back();
    }

    // Callbacks run after the list is settled, so one may send new requests.
    for (Pending& done : m_finished) {
        if (done.failure.empty() && done.handle.Succeeded())
            RunCallback(done.onSuccess, done.handle.Body(), done.url);
        else if (!done.failure.empty())
            RunCallback(done.onError, done.failure, done.url);
        else
            RunCallback(done.onError,
                        done.handle.Error().empty() ? std::string("Request failed") : done.handle.Error(),
                        done.url);
    }
    m_finished.clear();
    m_updating = false;
}

void WebRequestWrapper::OnDestroy() {
    CancelAll();
}

void WebRequestWrapper::CancelAll() {
    // Neither callback runs for a cancelled request. A second call, as from the destructor after
    // OnDestroy(), finds an empty list.
    std::vector<Pending> pending = std::move(m_pending);
    m_pending.clear();
    for (Pending& p : pending) {
        p.onSuccess = nullptr;
        p.onError = nullptr;
        p.handle.Abort();
    }
}
