#pragma once
// The engine's HTTP client: GET requests over libcurl's multi interface, driven by one Poll per
// frame on the main thread. SendGet never blocks and never completes a request by itself; a
// request is only ever finished (and its callback run) inside a later Poll, so callers see the
// same order of events whether the answer is instant (a packaged file://) or slow.
//
// Served schemes: http, https and file (packaged files). Redirects are followed, but only to
// http or https, so a server can never point the client at a local file.
//
// Main thread only. The client owns every request in flight; a handle keeps the result alive
// after completion and may outlive the client (it then reads as aborted).
#include "engine/net/HttpHandle.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class HttpClient {
public:
    // Called once, inside Poll, when the request completes (any result, including aborted).
    using Completion = std::function<void(const HttpHandle&)>;

    HttpClient();
    ~HttpClient(); // aborts whatever is still in flight
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The engine's own client, polled once per frame by the frame systems (EarlyUpdate, order
    // 100) from its first use on.
    static HttpClient& Main();

    // Starting requests.
    HttpHandle SendGet(std::string_view url, Completion onComplete = {});

    // Per-frame step: lets curl move every transfer on without waiting, then finishes the
    // completed ones and runs their callbacks. Re-entrant calls from a callback are ignored.
    void Poll();

    // Bookkeeping.
    std::size_t InFlight() const;
    void Abort(const HttpHandle& handle); // finishes it as Aborted at once (callback included)
    void AbortAll();

private:
    struct Transfer;

    void Finish(Transfer& transfer, HttpResult result, long status, std::string error);
    void RunCompletion(Transfer& transfer);

    void* m_multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> m_transfers;
    std::vector<std::unique_ptr<Transfer>> m_failedStarts; // reported by the next Poll
    std::vector<std::unique_ptr<Transfer>> m_done; // reused every Poll, so steady frames allocate nothing
    bool m_polling = false;
};

// Turns an absolute file-system path into a file:// URL (percent-encoding what URLs cannot hold).
// Text that already has a scheme ("http://", "file://", ...) is returned unchanged.
std::string ToFileUrl(std::string_view pathOrUrl);

} // namespace Engine
