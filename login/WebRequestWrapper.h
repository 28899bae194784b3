#pragma once
// The backend client's HTTP component: one persistent scene object (`Instance`) that sends GET
// requests through the engine's HttpClient and never blocks the frame. SendGetRequest returns at
// once; the component's per-frame step hands each finished request to exactly one of its two
// callbacks, always in a later frame than the call and on the main thread:
//   onSuccess(body)  the transfer succeeded and the HTTP status is below 400;
//   onError(text)    anything else: no connection, an HTTP error status (even with a body), the
//                    time-out, or the component going away. The text says which.
// Either callback may be empty. Several requests may be in flight; each completes on its own.
//
// Every request has a time-out (TimeoutSeconds, 15 s unless set), measured on the steady wall
// clock so that a frozen game time (a rewarded video holds the time scale at 0) cannot stretch
// it: a backend that accepts the connection and never answers reaches onError with
// "Request timed out after N s: URL".
//
// A callback that throws is logged as the engine's error and the other requests go on. A
// request still in flight when the component is destroyed is cancelled without calling back:
// its owners may be gone already.
#include "engine/net/HttpClient.h"
#include "engine/scene/Singleton.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class WebRequestWrapper : public Singleton<WebRequestWrapper> {
public:
    using Callback = std::function<void(const std::string&)>;
    static constexpr double DefaultTimeoutSeconds = 15.0;

    WebRequestWrapper();
    ~WebRequestWrapper() override;

    // Sending.
    void SendGetRequest(std::string url, Callback onSuccess, Callback onError);
    std::size_t InFlight() const { return m_pending.size(); }

    // The time-out of requests sent from now on (seconds; <= 0 restores the default).
    static void SetTimeoutSeconds(double seconds);
    static double TimeoutSeconds();

    // The client the requests go through (the engine's own unless set; tests use their own).
    void SetHttpClient(Engine::HttpClient* client) { m_client = client; }

    // Lifecycle.
    void Update() override;
    void OnDestroy() override;

private:
    struct Pending {
        Engine::HttpHandle handle;
        Callback onSuccess;
        Callback onError;
        std::string url;
        std::string failure; // set when it ends without the network's answer (time-out, no backend)
        std::chrono::steady_clock::time_point deadline;
        double timeoutSeconds = 0;
        int sentFrame = 0;
    };

    Engine::HttpClient& Client();
    void CancelAll();

    Engine::HttpClient* m_client = nullptr;
    std::vector<Pending> m_pending;
    std::vector<Pending> m_finished; // reused every frame, so steady frames allocate nothing
    bool m_updating = false;

    static inline double s_timeoutSeconds = DefaultTimeoutSeconds;
};
