/*
 * Runs GET requests on one curl multi handle. SendGet sets up an easy handle and stores its
 * Transfer; Poll lets curl work, has Finish write each outcome into the HttpResponse shared with
 * the handles, and then runs the callbacks. Abort does the last two steps at once, without waiting
 * for Poll. ToFileUrl separately turns paths into URLs that SendGet accepts.
 */
#include "engine/net/HttpClient.h"

#include "engine/app/FrameSystem.h"
#include "engine/log/Debug.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

namespace Engine {

namespace {

// An answer larger than this is refused rather than held in memory: replies come from outside.
constexpr std::size_t kMaxBodyBytes = 64u * 1024u * 1024u;

// The function-local static runs curl's global set-up on the first call alone, even if several
// threads arrive together. It has to precede the first multi handle.
void GlobalInitOnce() {
    static const bool initialised = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)initialised;
}

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

// The frame hook of the engine's client. It lives until the process ends and never
// unregisters, so nothing destroyed late at exit has to reach the frame-system registry.
class HttpPollSystem final : public IFrameSystem {
public:
    void Tick(float, float) override { HttpClient::Main().Poll(); }
};

} // namespace

// What one request needs while curl works on it. Curl keeps raw pointers to this object and its
// error buffer, so it must stay at one address until the easy handle is freed; the lists hold
// unique_ptrs, and moving those does not move the object.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<HttpResponse> state;
    Completion onComplete;
    std::string statusLine;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // Tested before appending, so the body never exceeds the limit. With 67108860 bytes held,
        // a chunk of 4 still fits (67108864 in total) and a chunk of 5 is refused.
        if (self->state->body.size() + bytes > kMaxBodyBytes) {
            self->tooLarge = true;
            return 0; // makes curl stop with a write error
        }
        self->state->body.append(data, bytes);
        return bytes;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // Curl passes one header line per call, without a terminating NUL, so the length has to
        // come from the byte count.
        std::string_view line(data, bytes);
        if (line.starts_with("HTTP/")) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
                line.remove_suffix(1);
            // A redirect or "100 Continue" is followed by the final status line; keep the last.
            self->statusLine.assign(line);
        }
        // Any other count would make curl fail the transfer, so lines of no interest are reported
        // as consumed too.
        return bytes;
    }
};

HttpClient::HttpClient() {
    GlobalInitOnce();
    m_multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Callbacks are not run here: their owners may already be gone at shutdown.
    for (auto* list : {&m_transfers, &m_failedStarts}) {
        for (auto& transfer : *list)
            Finish(*transfer, HttpResult::Aborted, 0, "Request aborted");
        list->clear();
    }
    // Finish has already detached and freed the easy handles of both lists, which curl wants done
    // before the multi handle goes.
    curl_multi_cleanup(Multi(m_multi));
}

HttpClient& HttpClient::Main() {
    static HttpClient client;
    static HttpPollSystem poll;
    // Checked on every use: tests may forget all frame systems between cases.
    if (!FrameSystems::IsRegistered(poll))
        FrameSystems::Register(poll, FramePhase::EarlyUpdate, 100);
    return client;
}

HttpHandle HttpClient::SendGet(std::string_view url, Completion onComplete) {
    auto state = std::make_shared<HttpResponse>();
    state->url.assign(url);
    // A set owner marks the request as in flight and gives HttpHandle::Abort its way back here;
    // Finish clears it.
    state->owner = this;

    auto transfer = std::make_unique<Transfer>();
    transfer->state = state;
    transfer->onComplete = std::move(onComplete);
    transfer->easy = curl_easy_init();
    CURL* easy = transfer->easy;
    // Taken from the state's copy because the caller's string_view need not end in NUL.
    curl_easy_setopt(easy, CURLOPT_URL, state->url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "MergeRally");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());

    if (curl_multi_add_handle(Multi(m_multi), easy) != CURLM_OK) {
        // Still reported in the next Poll, like every other outcome.
        std::snprintf(transfer->errorBuffer, sizeof transfer->errorBuffer, "Could not start request");
        m_failedStarts.push_back(std::move(transfer));
        return HttpHandle(state);
    }
    m_transfers.push_back(std::move(transfer));
    return HttpHandle(state);
}

void HttpClient::Poll() {
    // A nested run would append to and clear m_done while the outer one is still looping over it.
    if (m_polling)
        return;
    m_polling = true;

    int running = 0;
    // Moves transfers on as far as they can go without waiting; the finished ones are then
    // collected from the message queue.
    curl_multi_perform(Multi(m_multi), &running);

    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(m_multi), &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        // Handle and result are copied out first, because the message is no longer valid once
        // Finish removes the easy handle.
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;
        auto it = std::find_if(m_transfers.begin(), m_transfers.end(),
                               [easy](const auto& transfer) { return transfer->easy == easy; });
        if (it == m_transfers.end())
            continue;
        Transfer& transfer = **it;
        long status = 0;
        // Must be read before Finish frees the easy handle.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (code != CURLE_OK) {
            std::string error;
            // The size limit is asked about first, since curl itself would merely report a write
            // error. Next comes curl's detailed text, and the generic text for the code is the
            // last resort.
            if (transfer.tooLarge)
                error = "Response body larger than " + std::to_string(kMaxBodyBytes) + " bytes";
            else if (transfer.errorBuffer[0] != '\0')
                error = transfer.errorBuffer;
            else
                error = curl_easy_strerror(code);
            Finish(transfer, HttpResult::ConnectionError, status, std::move(error));
        } else if (status >= 400) {
            std::string error =
                transfer.statusLine.empty() ? "HTTP/1.1 " + std::to_string(status) : transfer.statusLine;
            Finish(transfer, HttpResult::ProtocolError, status, std::move(error));
        } else {
            Finish(transfer, HttpResult::Success, status, {});
        }
        // The finished entry moves to m_done and the last one fills its place, so nothing is
        // shifted: with A, B, C in flight and A done, C, B remain. The order of m_transfers
        // therefore means nothing.
        m_done.push_back(std::move(*it));
        *it = std::move(m_transfers.back());
        m_transfers.pop_back();
    }

    for (auto& transfer : m_failedStarts) {
        Finish(*transfer, HttpResult::ConnectionError, 0, transfer->errorBuffer);
        m_done.push_back(std::move(transfer));
    }
    m_failedStarts.clear();

    // Every result is final before any callback runs, so a callback may look at other requests.
    for (auto& transfer : m_done)
        RunCompletion(*transfer);
    // Destroys the finished Transfers but keeps the vector's capacity. Handles still read their
    // results through the shared state.
    m_done.clear();
    m_polling = false;
}

std::size_t HttpClient::InFlight() const {
    return m_transfers.size();
}

void HttpClient::Abort(const HttpHandle& handle) {
    auto it = std::find_if(m_transfers.begin(), m_transfers.end(), [&handle](const auto& transfer) {
        // Compares the shared state, so any copy of the handle finds the request. A finished or
        // empty handle matches nothing, and the call does nothing.
        return transfer->state.get() == handle.State();
    });
    if (it == m_transfers.end())
        return;
    // Taken out of the list before the callback runs, because that callback may start or abort
    // requests and so change m_transfers.
    std::unique_ptr<Transfer> transfer = std::move(*it);
    m_transfers.erase(it);
    Finish(*transfer, HttpResult::Aborted, 0, "Request aborted");
    RunCompletion(*transfer);
}

void HttpClient::AbortAll() {
    // The list is read afresh each round since callbacks may change it; a request started by one
    // of them is aborted here too.
    while (!m_transfers.empty())
        Abort(HttpHandle(m_transfers.back()->state));
}

// The one place where a request gets its outcome. It runs no callback, which lets Poll settle all
// results first and the destructor skip callbacks altogether.
void HttpClient::Finish(Transfer& transfer, HttpResult result, long status, std::string error) {
    HttpResponse& state = *transfer.state;
    state.result = result;
    state.status = status;
    state.error = std::move(error);
    state.owner = nullptr;
    // An HTTP error keeps its body, so the server's error page can be read; a partial body from a
    // broken or aborted transfer is dropped.
    if (result != HttpResult::Success && result != HttpResult::ProtocolError)
        state.body.clear();
    if (transfer.easy) {
        // Curl requires the easy handle to leave the multi handle before it is freed.
        curl_multi_remove_handle(Multi(m_multi), transfer.easy);
        curl_easy_cleanup(transfer.easy);
        transfer.easy = nullptr;
    }
}

void HttpClient::RunCompletion(Transfer& transfer) {
    if (!transfer.onComplete)
        return;
    // A failing callback must not leave the client stuck in "polling" or skip the others.
    try {
        // The callback gets a handle sharing the state, so it may keep a copy after this Transfer
        // is gone.
        transfer.onComplete(HttpHandle(transfer.state));
    } catch (const std::exception& e) {
        Debug::LogError("HttpClient: completion of " + transfer.state->url + " threw: " + e.what());
    } catch (...) {
        Debug::LogError("HttpClient: completion of " + transfer.state->url + " threw");
    }
}

void HttpHandle::Abort() const {
    // The owner is null once the request is finished or its client destroyed, so a late call on an
    // old handle does nothing.
    if (m_state && m_state->owner)
        m_state->owner->Abort(*this);
}

// Gives the accessors of a handle without a request a string that they can return by reference.
const std::string& HttpHandle::Empty() {
    static const std::string empty;
    return empty;
}

std::string ToFileUrl(std::string_view pathOrUrl) {
    const auto scheme = pathOrUrl.find("://");
    if (scheme != std::string_view::npos && pathOrUrl.find('/') > scheme)
        return std::string(pathOrUrl);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : pathOrUrl) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 0xF];
        }
    }
    return url;
}

} // namespace Engine
