#pragma once
// Delivers the account reports of the ad side that failed (ban, rewarded view, 20001 failure).
// The ad manager hands each failure's type to AddRetry; the counts per type survive restarts in
// "NewAppRetryData" (JSON of RetryData, written after every change). Every 10 s of scaled game
// time (OnUpdate, called each frame by the ad manager) one summary request goes out, views
// first, then 20001 failures, then bans, carrying the type and its count; an accepted reply
// (`code` 0) takes the count that was sent off the stored one. Failures never reach the player.
//
// Two guarantees the counts rely on:
//   - failures added while a request is in flight stay queued: a success subtracts the count it
//     carried rather than clearing the type;
//   - at most one request per type is in flight, until its answer or its time-out
//     (WebRequestWrapper's), so a slow backend is not sent the same failures twice. A tick
//     whose first choice is in flight goes on to the next type with a count.
//
// Before Init, and with no account record naming an account, AddRetry changes nothing and the
// tick sends nothing. A successful ban retry also bans locally: account state 2, stored, and the
// ad strategy's ads off and ban on (through AdStrategyFront).
//
// Main thread only. Callbacks of requests in flight are dropped when the service is disposed.
#include "login/RetryData.h"
#include "framework/util/TSingleton.h"

#include <memory>

class RetryService : public Kestrel::Framework::Utility::TSingleton<RetryService> {
public:
    static constexpr float INTERVAL_TIME = 10.0f;

    ~RetryService() override;

    // Reads the stored counts (an undecodable record is logged and starts from 0) and enables
    // the service. Runs at creation and again at the end of the login.
    void Init() override;
    void AddRetry(int type);
    void OnUpdate(float elapseTime);

    // The tick and the three senders.
    void CheckRetry();
    void RetryViewAd();
    void Retry20001();
    void RetryBan();

    // Inspection (tests, state file).
    const RetryData& Data() const { return m_retryData; }
    bool IsInit() const { return m_bInit; }
    bool IsInFlight(int type) const;

private:
    friend class Kestrel::Framework::Utility::TSingleton<RetryService>;
    RetryService() = default;

    void Send(int type);
    int& CountOf(int type);
    void Store();

    RetryData m_retryData;
    float m_curTime = 0;
    bool m_bInit = false;
    bool m_inFlight[4] = {}; // by retry type 1..3
    std::shared_ptr<RetryService*> m_self = std::make_shared<RetryService*>(this);
};
