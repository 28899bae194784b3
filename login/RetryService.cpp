/*
 * Keeps a stored count of undelivered reports per type and sends them off in the background.
 * AddRetry raises a count and stores it; OnUpdate runs a timer that calls CheckRetry, which picks
 * one type and sends its whole count through Send. The reply handler lowers the count and stores
 * it again. Init must run first, since AddRetry and OnUpdate do nothing until it has set the flag.
 */
#include "login/RetryService.h"

#include "login/AdStrategyFront.h"
#include "login/SceneLoader.h"
#include "login/WebRequestWrapper.h"

#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"
#include "framework/log/KSLog.h"
#include "framework/update/UpdateCode.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace {

using Kestrel::Framework::Device::PrefsDataManager;
using Kestrel::Framework::Device::PrefsDefine;
using Kestrel::Framework::Utility::KSLog;

} // namespace

// Reply handlers hold a weak_ptr to this holder, not to the service, and check both that it still
// exists and that it is not null before touching any member.
RetryService::~RetryService() {
    // Answers of requests still in flight find nobody.
    *m_self = nullptr;
}

// Replaces the counts in memory with the stored ones, so a second run does not add them twice. The
// timer and the in-flight flags stay as they are, and a request sent before the second run is
// still settled by its reply.
void RetryService::Init() {
    const std::string stored = PrefsDataManager::ReadString(PrefsDefine::AppRetryData, "");
    m_retryData = RetryData{};
    if (!stored.empty()) {
        try {
            m_retryData = RetryData::FromJson(stored);
        } catch (const std::exception& e) {
            // The counts are lost either way; starting from 0 keeps the service working.
            KSLog::ErrorFormat("RetryService: stored retry data unreadable, starting from 0: {0}", e.what());
            m_retryData = RetryData{};
        }
    }
    m_bInit = true;
}

// Returns a reference so that callers change the record in place. An unknown type gets a scratch
// value, set back to 0 on each call, so writing to it never alters the stored counts.
int& RetryService::CountOf(int type) {
    static int none = 0;
    switch (type) {
    case SceneLoader::RETRY_BAN:
        return m_retryData.retryBanNum;
    case SceneLoader::RETRY_VIEWAD:
        return m_retryData.retryViewAdNum;
    case SceneLoader::RETRY_20001:
        return m_retryData.retry20001Num;
    default:
        none = 0;
        return none;
    }
}

void RetryService::Store() {
    PrefsDataManager::WriteData(PrefsDefine::AppRetryData, m_retryData.ToJson());
}

void RetryService::AddRetry(int type) {
    if (!m_bInit || !SceneLoader::gameUpdateAccountData.account)
        return;
    // Relies on the types being contiguous from RETRY_BAN (1) to RETRY_20001 (3). A new type
    // outside that range would be dropped here, and it would also need a larger m_inFlight.
    if (type < SceneLoader::RETRY_BAN || type > SceneLoader::RETRY_20001)
        return;
    int& count = CountOf(type);
    // Stops at the largest int, because signed overflow is undefined behaviour.
    if (count < std::numeric_limits<int>::max())
        ++count;
    Store();
}

void RetryService::OnUpdate(float elapseTime) {
    if (!m_bInit)
        return;
    m_curTime += elapseTime;
    if (m_curTime > INTERVAL_TIME) {
        // The surplus is dropped, so one frame of 35 seconds causes a single tick, not three.
        m_curTime = 0;
        CheckRetry();
    }
}

bool RetryService::IsInFlight(int type) const {
    return type >= SceneLoader::RETRY_BAN && type <= SceneLoader::RETRY_20001 && m_inFlight[type];
}

void RetryService::CheckRetry() {
    // Views first, then 20001 failures, then bans; a type whose request is still out waits.
    if (m_retryData.retryViewAdNum > 0 && !IsInFlight(SceneLoader::RETRY_VIEWAD))
        RetryViewAd();
    else if (m_retryData.retry20001Num > 0 && !IsInFlight(SceneLoader::RETRY_20001))
        Retry20001();
    else if (m_retryData.retryBanNum > 0 && !IsInFlight(SceneLoader::RETRY_BAN))
        RetryBan();
}

void RetryService::RetryViewAd() {
    Send(SceneLoader::RETRY_VIEWAD);
}

void RetryService::Retry20001() {
    Send(SceneLoader::RETRY_20001);
}

void RetryService::RetryBan() {
    Send(SceneLoader::RETRY_BAN);
}

void RetryService::Send(int type) {
    // The senders are public and can be called without CheckRetry, so its conditions are tested
    // again here.
    if (!SceneLoader::HasBoundAccount() || IsInFlight(type))
        return;
    WebRequestWrapper* web = WebRequestWrapper::InstanceLookup();
    if (web == nullptr)
        return;
    const int sent = CountOf(type);
    if (sent <= 0)
        return;
    const std::string url = SceneLoader::RetryAccountUrl(SceneLoader::BoundAccountName(), type, sent);
    // Set before the call, so that a handler run from within it would still clear the flag last.
    m_inFlight[type] = true;
    std::weak_ptr<RetryService*> self = m_self;
    web->SendGetRequest(
        url,
        [self, type, sent](const std::string& body) {
            const auto alive = self.lock();
            if (!alive || *alive == nullptr)
                return;
            RetryService& service = **alive;
            // Cleared before the body is parsed, so neither a parse error nor a refused reply
            // blocks this type; its count stays for a later tick.
            service.m_inFlight[type] = false;
            const auto reply = Kestrel::Framework::Update::UpdateCode::FromJson(body);
            if (reply.code != 0)
                return;
            // Failures added while this request was out are still undelivered.
            int& count = service.CountOf(type);
            // If 3 were sent and 1 was added meanwhile, 4 - 3 leaves 1 to send. The floor of 0
            // covers a count that Init has since replaced with a smaller one.
            count = std::max(0, count - sent);
            service.Store();
            if (type == SceneLoader::RETRY_BAN) {
                SceneLoader::StoreAccountBanned();
                AdStrategyFront::Call(&IAdStrategySwitch::SetAdEnable, false);
                AdStrategyFront::Call(&IAdStrategySwitch::SetBan, true);
            }
        },
        [self, type](const std::string&) {
            const auto alive = self.lock();
            if (alive && *alive != nullptr)
                (*alive)->m_inFlight[type] = false;
        });
}
