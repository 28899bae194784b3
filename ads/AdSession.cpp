/*
 * Passes the ad code's questions and reports on to SceneLoader's account and update records, to
 * WebRequestWrapper and to the RetryService queue. It keeps no state of its own: each getter reads
 * the login layer's record at the moment of the call, so two calls can give different answers.
 * SendAccountAction hands the reply text to its callback, and IsAcceptedReply can then judge that
 * text.
 */
#include "ads/AdSession.h"

#include "framework/setting/DefineConfigMgr.h"
#include "framework/update/UpdateCode.h"
#include "login/RetryService.h"
#include "login/SceneLoader.h"
#include "login/WebRequestWrapper.h"

// The header repeats these numbers instead of including SceneLoader.h, so a change made on one
// side alone stops the build here.
static_assert(AdSession::ACTION_BANACCOUNT == SceneLoader::ACTION_BANACCOUNT);
static_assert(AdSession::ACTION_VIEWAD == SceneLoader::ACTION_VIEWAD);
static_assert(AdSession::ACTION_20001 == SceneLoader::ACTION_20001);
static_assert(AdSession::RETRY_BAN == SceneLoader::RETRY_BAN);
static_assert(AdSession::RETRY_VIEWAD == SceneLoader::RETRY_VIEWAD);
static_assert(AdSession::RETRY_20001 == SceneLoader::RETRY_20001);

namespace AdSession {

bool HasAccount() {
    return SceneLoader::HasBoundAccount();
}

std::string AccountName() {
    return SceneLoader::BoundAccountName();
}

std::optional<int> BannerLife() {
    if (!HasAccount())
        return std::nullopt;
    return SceneLoader::gameUpdateAccountData.bannerLife;
}

std::optional<int> RvInterval() {
    if (!HasAccount())
        return std::nullopt;
    return SceneLoader::gameUpdateAccountData.rvInterval;
}

void MarkAccountBanned() {
    SceneLoader::StoreAccountBanned();
}

int SlotIntervalSeconds() {
    const auto& update = SceneLoader::gameUpdateData;
    return Kestrel::Framework::Setting::DefineConfigMgr::SupportOfflineVersion()
               ? update.bannerIntervalOffline
               : update.bannerInterval;
}

void SendAccountAction(int action, TextCallback onSuccess, TextCallback onError) {
    WebRequestWrapper* web = WebRequestWrapper::InstanceLookup();
    // Built before the null check because the error text quotes it.
    const std::string url = SceneLoader::AccountActionUrl(action, SceneLoader::BoundAccountName());
    if (web == nullptr) {
        // No HTTP component in this run: the report failed as surely as a refused connection.
        if (onError)
            onError("no HTTP component: " + url);
        return;
    }
    // The lambdas hold their own copies of the callbacks, so these outlive this call. Each is
    // tested first, since calling an empty std::function throws.
    web->SendGetRequest(
        url,
        [onSuccess](const std::string& body) {
            if (onSuccess)
                onSuccess(body);
        },
        [onError](const std::string& error) {
            if (onError)
                onError(error);
        });
}

void AddRetry(int type) {
    RetryService::Instance().AddRetry(type);
}

void TickRetry(float elapseTime) {
    RetryService::Instance().OnUpdate(elapseTime);
}

bool IsAcceptedReply(std::string_view body) {
    try {
        // Text that makes FromJson throw counts as not accepted, so callers need no handler for a
        // malformed reply.
        return Kestrel::Framework::Update::UpdateCode::FromJson(body).code == 0;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace AdSession
