/*
 * Asks the backend for the update record, sets up the ads from it and keeps game time at 0
 * meanwhile. Begin creates the hold and sends the request; success, failure and a missing request
 * wrapper all end in ApplyAndFinish, which clears SceneLoader::Updating. StartUpHold watches that
 * flag and then the splash state, frame by frame, and lets time run when both are done.
 */
#include "app/InterimAdStart.h"

#include "ads/AdManager.h"
#include "ads/StrategyManager.h"
#include "engine/log/Debug.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"
#include "framework/log/KSLog.h"
#include "login/RetryService.h"
#include "login/SceneLoader.h"
#include "login/WebRequestWrapper.h"

#include <string>
#include <string_view>

namespace {

using Kestrel::Framework::Device::PrefsDataManager;
using Kestrel::Framework::Device::PrefsDefine;
using Kestrel::Framework::Update::UpdateData;
using Kestrel::Framework::Update::ValueOrEmpty;
using Kestrel::Framework::Utility::KSLog;

// Kept outside Begin because ApplyAndFinish reads it from a callback, after Begin has returned.
bool g_AdsServed = true;

// Holds the game still while the start-up runs, and lets it go once the update check has
// answered and no splash is awaited or shown.
class StartUpHold : public Engine::Component {
public:
    void Awake() override {
        // A scene load that removed this object would leave the time scale at 0 with nothing here
        // to restore it.
        DontDestroyOnLoad(gameObject());
        Engine::Time::SetTimeScale(0.0f);
    }
    void Update() override {
        if (SceneLoader::Updating)
            return;
        const AdManager* ads = AdManager::Instance;
        // Without an ad manager no splash can come, so its state counts as idle and the hold ends.
        const std::string_view splash = ads != nullptr ? ads->SplashState() : "idle";
        if (splash == "requested" || splash == "shown")
            return;
        // Only a scale that is still 0 is changed; another value set in the meantime stays.
        if (Engine::Time::timeScale() == 0.0f)
            Engine::Time::SetTimeScale(1.0f);
        Destroy(gameObject());
    }
};

// The reply as the update check keeps it: new data is stored, otherwise the stored copy holds.
void TakeUpdateReply(const std::string& body) {
    try {
        UpdateData reply = UpdateData::FromJson(body);
        if (reply.code == 1) {
            // The version is converted before anything is written: stoi throws on text without a
            // number, and the stored version and record then stay as they were.
            PrefsDataManager::WriteData(PrefsDefine::AppVersion, std::stoi(ValueOrEmpty(reply.version)));
            PrefsDataManager::WriteData(PrefsDefine::AppData, reply.ToJson());
            // Moved only after ToJson has written the record, as the move may empty it.
            SceneLoader::gameUpdateData = std::move(reply);
        } else {
            SceneLoader::gameUpdateData =
                UpdateData::FromJson(PrefsDataManager::ReadString(PrefsDefine::AppData, ""));
        }
    } catch (const std::exception& e) {
        KSLog::InfoFormat("CheckUpdate Raise Exception:{0}", e.what());
        // A reply that cannot be used leaves an empty record, not the one from an earlier check.
        SceneLoader::gameUpdateData = UpdateData{};
    }
}

// The update record's invitation code drives the ads; without one (no network, no record) ads
// stay off.
void ApplyAndFinish(bool reached) {
    StrategyManager& strategy = StrategyManager::Instance();
    const UpdateData& update = SceneLoader::gameUpdateData;
    if (reached && update.invitationCode) {
        strategy.AddInvitation(*update.invitationCode);
        strategy.SetActiveInvitation(ValueOrEmpty(update.invitationCode->invitationCode));
    }
    // All three must hold: an ad SDK that answers, a reply from the backend and a record whose
    // switch is exactly "1".
    strategy.SetAdEnable(g_AdsServed && reached && ValueOrEmpty(update.adEnable) == "1");
    strategy.SetBan(false);
    strategy.InitBannerLife();
    strategy.RefreshLimitTimes();
    if (g_AdsServed) {
        if (AdManager* ads = AdManager::Instance)
            ads->ShowSplash();
    }
    RetryService::Instance().Init();
    // Cleared last, so that by the time the hold looks at the splash state, the splash has already
    // been asked for.
    SceneLoader::Updating = false;
}

} // namespace

void InterimAdStart::Begin(bool adsServed) {
    g_AdsServed = adsServed;
    Engine::GameObject::Create("InterimAdStart")->AddComponent<StartUpHold>();
    WebRequestWrapper* web = WebRequestWrapper::Instance;
    if (web == nullptr) {
        // With nothing to send the request, start-up finishes at once and ads stay off.
        ApplyAndFinish(false);
        return;
    }
    // Set before the request goes out, so that a callback clearing it, however early, is not
    // overwritten.
    SceneLoader::Updating = true;
    // The version of the last stored record, or 0 when none was stored.
    const int version = PrefsDataManager::ReadInt(PrefsDefine::AppVersion, 0);
    web->SendGetRequest(
        SceneLoader::UpdateUrl(version),
        [](const std::string& body) {
            TakeUpdateReply(body);
            ApplyAndFinish(true);
        },
        [](const std::string& error) {
            Engine::Debug::Log(error);
            SceneLoader::gameUpdateData = UpdateData{};
            ApplyAndFinish(false);
        });
}
