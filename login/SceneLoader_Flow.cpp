// The login controller: the login sequence, its requests and the screen's buttons.
#include "login/SceneLoader.h"

#include "login/AdStrategyFront.h"
#include "login/LoginFronts.h"
#include "login/RetryService.h"
#include "login/WebRequestWrapper.h"

#include "engine/anim/TimedSystems.h"
#include "engine/anim/TweenManager.h"
#include "engine/input/Screen.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/WeakRef.h"
#include "engine/sequence/InvokeScheduler.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/device/Device.h"
#include "framework/device/DeviceReceiver.h"
#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"
#include "framework/device/RuntimePermission.h"
#include "framework/event/UIEventDefine.h"
#include "framework/event/UIEventManager.h"
#include "framework/log/KSLog.h"
#include "framework/sdk/AnySDK.h"
#include "framework/sdk/AnySDKDefine.h"
#include "framework/setting/DefineConfigMgr.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <vector>

namespace {

using Kestrel::Framework::Device::Device;
using Kestrel::Framework::Device::DeviceReceiver;
using Kestrel::Framework::Device::PrefsDataManager;
using Kestrel::Framework::Device::PrefsDefine;
using Kestrel::Framework::Device::RuntimePermission;
using Kestrel::Framework::Event::UIEventDefine;
using Kestrel::Framework::Event::UIEventManager;
using Kestrel::Framework::SDK::AnySDK;
using Kestrel::Framework::SDK::AnySDKDefine;
using Kestrel::Framework::Setting::DefineConfigMgr;
using Kestrel::Framework::Update::Account;
using Kestrel::Framework::Update::Team;
using Kestrel::Framework::Update::UpdateBindAccountData;
using Kestrel::Framework::Update::UpdateBindTeamData;
using Kestrel::Framework::Update::UpdateData;
using Kestrel::Framework::Update::ValueOrEmpty;
using Kestrel::Framework::Utility::KSLog;

// The bar runs for this fixed time whatever the requests do, and step 7 of LoginSequence() waits
// for its end, so the login panel shows no earlier than about two seconds after StartLogin().
constexpr float kProgressSeconds = 2.0f;
constexpr std::string_view kLoadingScene = "Scene-Loading";

// The send goes through the scene's web component; without one the request fails at once, as
// a request without network does.
void SendGet(const std::string& url, WebRequestWrapper::Callback onSuccess,
             WebRequestWrapper::Callback onError) {
    if (WebRequestWrapper* web = WebRequestWrapper::InstanceLookup()) {
        web->SendGetRequest(url, std::move(onSuccess), std::move(onError));
        return;
    }
    // onError runs here before SendGet() returns, while the web component answers in a later
    // frame. Callers must therefore raise their wait flag before calling SendGet(); raised
    // afterwards, it would stay set and LoginSequence() would wait on it forever.
    if (onError)
        onError("No web request component in the scene");
}

// The whole text must be one int: "12" gives 12, while "12a", " 12", an empty text or a number too
// large for int throws. CheckUpdate() catches the throw and treats the reply as unusable.
int ParseVersion(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || text.empty())
        throw std::invalid_argument("UpdateData.version: \"" + text + "\" is not an integer");
    return value;
}

void SetActive(Engine::GameObject* object, bool active) {
    if (object != nullptr)
        object->SetActive(active);
}

std::string UserId() {
    return AnySDK::Instance().GetUid();
}

void SetAdEnable(bool enable) {
    // A build without an ad SDK (the stand-alone one) has nothing to answer an ad request.
    AdStrategyFront::Call(&IAdStrategySwitch::SetAdEnable, enable && AnySDK::Instance().HasAdRole());
}

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// hasPermission() and CheckPermissions() share it and so test and request the same names.
const std::vector<std::string>& Permissions() {
    static const std::vector<std::string> names{std::string(SceneLoader::READ_PHONE_STATE_PERMISSION),
                                                std::string(SceneLoader::ACCESS_WIFI_STATE_PERMISSION),
                                                std::string(SceneLoader::ACCESS_NETWORK_STATE_PERMISSION),
                                                std::string(SceneLoader::INTERNET_PERMISSION)};
    return names;
}

} // namespace

// One shared object, created on first use. A changed value counts from its next read:
// LoginWaitSeconds is read while the wait runs, LoginRetryFirstSeconds in Awake() and after a
// successful login.
SceneLoader::Settings& SceneLoader::GetSettings() {
    static Settings settings;
    return settings;
}

const char* SceneLoader::StepName(LoginStep step) {
    switch (step) {
    case LoginStep::NotStarted:
        return "not-started";
    case LoginStep::LoadingConfiguration:
        return "configuration";
    case LoginStep::CheckingUpdate:
        return "update";
    case LoginStep::ApplyingUpdate:
        return "apply-update";
    case LoginStep::Binding:
        return "binding";
    case LoginStep::WaitingForNativeSplash:
        return "native-splash";
    case LoginStep::WaitingForProgressBar:
        return "progress-bar";
    case LoginStep::LoginPanel:
        return "login-panel";
    case LoginStep::Permissions:
        return "permissions";
    case LoginStep::WaitingForLogin:
        return "login";
    case LoginStep::SplashAd:
        return "splash";
    case LoginStep::Done:
        break;
    }
    return "done";
}

SceneLoader::SceneLoader() {
    _IsPersistent = true;
}

// ---- lifecycle ---------------------------------------------------------------------------------

void SceneLoader::Awake() {
    // LoginSequence() stores AutoLogin as 1 after a successful login; a missing key reads as 0, so
    // a first start shows the panel unless ForceAutoLogin is set.
    autoLogin = ForceAutoLogin || PrefsDataManager::ReadInt(PrefsDefine::AutoLogin, 0) == 1;
    gameUpdateUrlFmt = GameUpdateUrlDefault;
    bindTeamUrlFmt = BindTeamUrlDefault;
    checkTeamUrlFmt = CheckTeamUrlDefault;
    actAccountUrlFmt = ActAccountUrlDefault;
    retryAccountUrlFmt = RetryAccountUrlDefault;
    if (version != nullptr)
        version->SetText(fmt::format("v{0} ({1})", Device::Instance().GetAppVersionName(),
                                     PrefsDataManager::ReadInt(PrefsDefine::AppVersion, 0)));
    m_retryDelay = GetSettings().LoginRetryFirstSeconds;
    // Login() sends nothing while the box is unticked, and retries go through Login(), so forced
    // login needs the tick set beforehand.
    if (ForceAutoLogin && toggle != nullptr)
        toggle->SetIsOnWithoutNotify(true);
    SetActive(gameLogin, false);
    SetActive(gameCheck, false);
    SetActive(gameConfirm, false);
    SetActive(gamePermissionTip, false);
}

void SceneLoader::Start() {
    StartLogin();
}

void SceneLoader::OnEnable() {
    if (m_listening)
        return;
    UIEventManager& events = UIEventManager::Instance();
    events.AddEventListener(UIEventDefine::NormalEvent::SDK_LOGIN, this, &SceneLoader::OnSDKLogin);
    events.AddEventListener(UIEventDefine::NormalEvent::SDK_LOGOUT, this, &SceneLoader::OnSDKLogout);
    m_listening = true;
}

void SceneLoader::OnDisable() {
    if (!m_listening)
        return;
    // If the event manager is already gone there is nothing to remove, and Instance() is not
    // called. The flag drops in both cases.
    if (UIEventManager::HasInstance()) {
        UIEventManager& events = UIEventManager::Instance();
        events.RemoveEventListener(UIEventDefine::NormalEvent::SDK_LOGIN, this, &SceneLoader::OnSDKLogin);
        events.RemoveEventListener(UIEventDefine::NormalEvent::SDK_LOGOUT, this, &SceneLoader::OnSDKLogout);
    }
    m_listening = false;
}

// OnDisable() may have run before; its flag makes a second call do nothing. The splash listener
// has its own flag: it stays registered while the object is disabled and is removed here. Tweens
// and invokes have this object as their target, so both are stopped before it goes.
void SceneLoader::OnDestroy() {
    OnDisable();
    if (m_splashListening && UIEventManager::HasInstance())
        UIEventManager::Instance().RemoveEventListener(UIEventDefine::AdEvent::AD_Splash_Hide, this,
                                                       &SceneLoader::OnSplashHide);
    m_splashListening = false;
    Engine::Tweens().Kill(this);
    Engine::CancelInvoke(this);
}

void SceneLoader::StartLogin() {
    SetActive(slider != nullptr ? slider->gameObject() : nullptr, true);
    // The sequence and the preload run side by side and meet at step 7, where the sequence waits
    // for _preloadFinish.
    Engine::StartSequence(this, LoginSequence());
    if (slider == nullptr) {
        // No bar to watch: the preload takes its time all the same.
        Engine::Tweens()
            .DelayedCall(kProgressSeconds, {this, &SceneLoader::OnPreloadFinished})
            ->SetTarget(this);
        return;
    }
    slider->SetValueWithoutNotify(0.0f);
    Engine::Slider* bar = slider;
    Engine::Tweens()
        .Float(0.0f, 1.0f, kProgressSeconds, [bar](float value) { bar->SetValue(value); })
        ->SetTarget(this)
        ->OnComplete({this, &SceneLoader::OnPreloadFinished});
}

// Reached from both the bar and the delayed call. If it comes while requests are still open, the
// flag stays set and step 7 passes at once.
void SceneLoader::OnPreloadFinished() {
    _preloadFinish = true;
    SetActive(slider != nullptr ? slider->gameObject() : nullptr, false);
}

// ---- the sequence ------------------------------------------------------------------------------

Engine::Sequence SceneLoader::LoginSequence() {
    // 1. The define switches.
    if (UserLogin) {
        // With a login already in force nothing further runs, not even the change to the loading
        // scene.
        m_step = LoginStep::Done;
        co_return;
    }
    if (PrefsDataManager::ReadInt(PrefsDefine::AppFirstLogin, 1) == 1)
        PrefsDataManager::WriteData(PrefsDefine::AppFirstLogin, 0);
    m_step = LoginStep::LoadingConfiguration;
    KSLog::Info("1、LoadData");
    co_await DefineConfigMgr::Instance().LoadData();

    // 2. The update record.
    m_step = LoginStep::CheckingUpdate;
    KSLog::Info("2、CheckUpdate");
    CheckUpdate();
    // Updating is cleared by the success callback, whether or not the body could be used, and by
    // the error callback, so this wait ends with either answer.
    co_await Engine::WaitUntil([] { return !Updating; });
    // CheckUpdate()'s error callback already switches the network off. This catches a reply that
    // came but left a record without an invitation code, which is the test for a usable record.
    if (_netEnabled && !gameUpdateData.invitationCode) {
        // Neither the reply nor the stored copy gave a record to work with.
        KSLog::Error("CheckUpdate: no usable update record, going on without network");
        gameUpdateData = UpdateData{};
        _netEnabled = false;
        SetAdEnable(false);
    }

    // GameStart() is called once in either branch; online it comes after the binding, the ad
    // switch and the real-name choice are settled.
    if (!_netEnabled) {
        // 3. Without network the binding and the version decision are skipped.
        Device::Instance().GameStart();
    } else {
        // 4. The default invitation code.
        m_step = LoginStep::ApplyingUpdate;
        KSLog::Info("3、ApplyUpdate");
        ApplyUpdate();
        co_await Engine::NextFrame();

        // 5. Team or account, then the version decision.
        m_step = LoginStep::Binding;
        KSLog::Info("4、ApplyBindTeam");
        // The offline version binds an account, the online one a team. Both paths end in an Apply
        // call that picks the active invitation and sets the ad switch, with the update record as
        // fallback.
        if (DefineConfigMgr::SupportOfflineVersion()) {
            gameUpdateAccountData = UpdateBindAccountData{};
            if (PrefsDataManager::ReadInt(PrefsDefine::AppBindAccount, 0) == 1) {
                try {
                    gameUpdateAccountData = UpdateBindAccountData::FromJson(
                        PrefsDataManager::ReadString(PrefsDefine::AppBindAccountData, ""));
                } catch (const std::exception& e) {
                    KSLog::ErrorFormat("NewAppBindAccountData: {0}", e.what());
                    gameUpdateAccountData = UpdateBindAccountData{};
                }
            }
            if (gameUpdateAccountData.HasAccountName()) {
                CheckAccountState(*gameUpdateAccountData.account->account);
                co_await Engine::WaitUntil([] { return !CheckingAccountState; });
            } else {
                ApplyBindAccount(nullptr);
            }
        } else {
            // Stays empty when nothing was bound before or the stored text cannot be decoded;
            // BindTeam() then asks for a new team.
            std::optional<UpdateBindTeamData> stored;
            if (PrefsDataManager::ReadInt(PrefsDefine::AppBindTeam, 0) == 1) {
                try {
                    stored = UpdateBindTeamData::FromJson(
                        PrefsDataManager::ReadString(PrefsDefine::AppBindTeamData, ""));
                } catch (const std::exception& e) {
                    KSLog::ErrorFormat("NewAppBindTeamData: {0}", e.what());
                }
            }
            if (stored && stored->team) {
                // With 3 stored and 3 in the update record, the stored team is applied without a
                // request. If the record says 4, CheckTeam() asks the server and stores 4 on
                // success, so the next start with that record skips the request.
                if (PrefsDataManager::ReadInt(PrefsDefine::AppReuseVersion, 0) !=
                    gameUpdateData.reuseVersion) {
                    CheckTeam(*stored);
                    co_await Engine::WaitUntil([] { return !CheckTeaming; });
                } else {
                    ApplyBindTeam(&*stored->team);
                }
            } else {
                BindTeam();
                co_await Engine::WaitUntil([] { return !BindTeaming; });
            }
        }

        // Has to follow the waits above: the binding callbacks set the ad switch themselves and
        // could turn it on again after SetAdEnable(false). With approvalVersion 120, version code
        // 120 forces real-name login and no ads; 121 takes the else branch, which leaves the ad
        // switch as the binding set it.
        const int versionCode = Device::Instance().GetAppVersionCode();
        // A record without an approval version (0) names no build under review.
        if (gameUpdateData.approvalVersion != 0 && versionCode == gameUpdateData.approvalVersion) {
            AutoLoginWithRealName = true;
            SetAdEnable(false);
            KSLog::InfoFormat("Version {0}：送审版本，开启实名 + 关闭广告", versionCode);
        } else {
            AutoLoginWithRealName = DefineConfigMgr::SupportRealName();
            KSLog::InfoFormat("Version {0}：非送审版本，{1} + 开启广告", versionCode,
                              AutoLoginWithRealName ? "开启实名" : "关闭实名");
        }
        Device::Instance().GameStart();
    }

    // 6. The native splash, for a bounded time.
    m_step = LoginStep::WaitingForNativeSplash;
    {
        // Measured from here, not from the start of the game: with a limit of 5 and a start at
        // 12.0 the wait gives up at 17.0. It passes at once if SplashOK is already set.
        const double since = Engine::Time::realtimeSinceStartup();
        const double limit = GetSettings().SplashWaitSeconds;
        co_await Engine::WaitUntil([since, limit] {
            return DeviceReceiver::SplashOK || Engine::Time::realtimeSinceStartup() - since >= limit;
        });
        if (!DeviceReceiver::SplashOK)
            KSLog::ErrorFormat("The native splash did not end within {0} s, going on", limit);
    }

    // 7. The progress bar.
    m_step = LoginStep::WaitingForProgressBar;
    co_await Engine::WaitUntil([this] { return _preloadFinish; });

    // 8. The login panel.
    m_step = LoginStep::LoginPanel;
    KSLog::Info("4、ShowLogin");
    ShowLogin();

    // 9. Permissions, in the online version.
    if (!DefineConfigMgr::SupportOfflineVersion() && !hasPermission() && canRequestPermission()) {
        m_step = LoginStep::Permissions;
        CheckPermissions();
        // CheckPermissions() raises checkPermission and the permission answer clears it. The save
        // then writes out a refusal, so canRequestPermission() sees it at the next start.
        co_await Engine::WaitUntil([this] { return !checkPermission; });
        Engine::PlayerPrefs::Save();
    }

    // 10. A player who logged in before is logged in again without the panel.
    m_step = LoginStep::WaitingForLogin;
    // RequestLogin() is called directly, so the agreement box and the confirm panel play no part
    // here.
    if (autoLogin)
        RequestLogin();

    // 11. The day's budgets.
    LoginAdsFront::Call(&ILoginAds::InitBannerLife);
    LoginAdsFront::Call(&ILoginAds::RefreshLimitTimes);

    // 12. The login's result; a call that is never answered is waited for a bounded time.
    bool timedOut = false;
    // The clock counts only while a call is outstanding: a player who leaves the panel open is not
    // timed out, and a new RequestLogin() restarts it. With a limit of 30 and a call at 40.0 the
    // wait ends at 70.0. Capturing timedOut by reference works because it lives in the coroutine's
    // frame.
    co_await Engine::WaitUntil([this, &timedOut] {
        if (UserLogin)
            return true;
        if (m_loginOutstanding &&
            Engine::Time::realtimeSinceStartup() - m_loginCalledAt >= GetSettings().LoginWaitSeconds) {
            timedOut = true;
            return true;
        }
        return false;
    });
    if (timedOut) {
        KSLog::ErrorFormat("Login not answered within {0} s, going on offline",
                           GetSettings().LoginWaitSeconds);
        m_loginOutstanding = false;
        // Drops a scheduled Login() or RetryLogin(), so neither starts a new SDK call after the
        // sequence has gone on without one.
        Engine::CancelInvoke(this);
        SetAdEnable(false);
    }

    // 13. The splash ad.
    m_step = LoginStep::SplashAd;
    KSLog::Info("5、ShowSplash");
    LoginAdsFront::Call(&ILoginAds::ShowSplash);
    if (!m_splashListening) {
        UIEventManager::Instance().AddEventListener(UIEventDefine::AdEvent::AD_Splash_Hide, this,
                                                    &SceneLoader::OnSplashHide);
        m_splashListening = true;
    }

    // 14. On to the loading scene.
    KSLog::Info("6、ProcessAfterLogin");
    // A start that went on after a timeout does not write the flag, so an earlier stored value
    // stays as it was.
    if (UserLogin)
        PrefsDataManager::WriteData(PrefsDefine::AutoLogin, 1);
    // RetryLogin() acts only in WaitingForLogin, so a late failure answer cannot start another
    // login. ProcessAfterLogin() comes last because it switches off the object the sequence was
    // started on.
    m_step = LoginStep::Done;
    ProcessAfterLogin();
}

void SceneLoader::ProcessAfterLogin() {
    RetryService::Instance().Init();
    Engine::Screen::SetSleepTimeout(Engine::Screen::NeverSleep);
    if (ILoginScene* scenes = LoginSceneFront::Get())
        scenes->ExecuteLoading(kLoadingScene);
    else
        Engine::SceneManager::LoadScene(kLoadingScene);
    gameObject()->SetActive(false);
}

// ProcessAfterLogin() has normally switched the object off by now, and doing so again changes
// nothing. If it is active when the ad closes, it is hidden here.
void SceneLoader::OnSplashHide(const std::any&) {
    gameObject()->SetActive(false);
}

// ---- update check ------------------------------------------------------------------------------

void SceneLoader::CheckUpdate() {
    Updating = true;
    const int dataVersion = PrefsDataManager::ReadInt(PrefsDefine::AppVersion, 0);
    // The answer may come after this object is destroyed. The callbacks write the shared static
    // state directly and reach the loader only through the weak reference, which then gives null.
    Engine::WeakRef<SceneLoader> self(this);
    SendGet(
        UpdateUrl(dataVersion),
        [](const std::string& body) {
            try {
                gameUpdateData = UpdateData::FromJson(body);
                // Code 1 brings a new record, which replaces the stored one; with another code the
                // copy stored earlier is used.
                if (gameUpdateData.code == 1) {
                    // ParseVersion() runs before the write, so a bad version throws while both
                    // keys still hold the earlier pair of version and record.
                    PrefsDataManager::WriteData(PrefsDefine::AppVersion,
                                                ParseVersion(ValueOrEmpty(gameUpdateData.version)));
                    PrefsDataManager::WriteData(PrefsDefine::AppData, gameUpdateData.ToJson());
                } else {
                    gameUpdateData =
                        UpdateData::FromJson(PrefsDataManager::ReadString(PrefsDefine::AppData, ""));
                }
            } catch (const std::exception& e) {
                KSLog::ErrorFormat("CheckUpdate Raise Exception:{0}", e.what());
                // gameUpdateData may already hold the rejected reply, so it is emptied.
                // _netEnabled is left alone here; LoginSequence() switches it off when it finds no
                // invitation code.
                gameUpdateData = UpdateData{};
            }
            Updating = false;
        },
        [self](const std::string& error) {
            Engine::Debug::LogError(error);
            gameUpdateData = UpdateData{};
            Updating = false;
            if (SceneLoader* loader = self.Get())
                loader->_netEnabled = false;
            SetAdEnable(false);
        });
}

// Adds the default invitation without making it the active one; ActivateUpdateInvitation() does
// that later if the binding brings none of its own.
void SceneLoader::ApplyUpdate() {
    if (gameUpdateData.invitationCode)
        LoginAdsFront::Call(&ILoginAds::AddInvitation, *gameUpdateData.invitationCode);
}

// Fallback of ApplyBindTeam() and ApplyBindAccount(). It relies on ApplyUpdate() having added the
// same invitation in step 4.
void SceneLoader::ActivateUpdateInvitation() {
    if (gameUpdateData.invitationCode)
        LoginAdsFront::Call(&ILoginAds::SetActiveInvitation,
                            std::string_view(ValueOrEmpty(gameUpdateData.invitationCode->invitationCode)));
}

// Exactly "1" enables ads; a missing value or other text counts as off.
bool SceneLoader::UpdateAdEnable() {
    return ValueOrEmpty(gameUpdateData.adEnable) == "1";
}

// ---- team (online version) ---------------------------------------------------------------------

void SceneLoader::BindTeam() {
    const std::string uid = UserId();
    KSLog::InfoFormat("新用户{0}, 申请绑定一个团队", uid);
    BindTeaming = true;
    Engine::WeakRef<SceneLoader> self(this);
    SendGet(
        BindTeamUrl(),
        [self, uid](const std::string& body) {
            // The flag is cleared before anything else can fail: the sequence waits on it.
            BindTeaming = false;
            SceneLoader* loader = self.Get();
            try {
                const UpdateBindTeamData reply = UpdateBindTeamData::FromJson(body);
                // Replies that fail this test fall through to ApplyBindTeam(nullptr), which uses
                // the update record. They store nothing, so the next start asks for a team again.
                if (reply.code == 0 && reply.team) {
                    // The three keys belong together: the flag and the record let the next start
                    // use the stored team, and the reuse version lets it do so without
                    // CheckTeam(). They are stored even if the loader is gone.
                    PrefsDataManager::WriteData(PrefsDefine::AppBindTeam, 1);
                    PrefsDataManager::WriteData(PrefsDefine::AppBindTeamData, reply.ToJson());
                    PrefsDataManager::WriteData(PrefsDefine::AppReuseVersion, gameUpdateData.reuseVersion);
                    if (loader != nullptr)
                        loader->ApplyBindTeam(&*reply.team);
                    return;
                }
                KSLog::ErrorFormat("新用户{0}, 绑定团队失败", uid);
            } catch (const std::exception& e) {
                KSLog::ErrorFormat("新用户{0}, 绑定团队失败{1}", uid, e.what());
            }
            if (loader != nullptr)
                loader->ApplyBindTeam(nullptr);
        },
        [self, uid](const std::string& error) {
            KSLog::ErrorFormat("新用户{0}, 绑定团队失败{1}", uid, error);
            BindTeaming = false;
            if (SceneLoader* loader = self.Get())
                loader->ApplyBindTeam(nullptr);
        });
}

// Refreshes a team bound earlier. A failed check leaves the stored keys as they are, so the
// versions still differ and the next start checks again; this session falls back to the update
// record, not to the stored team.
void SceneLoader::CheckTeam(const UpdateBindTeamData& stored) {
    KSLog::Info("检测团队，进行数据更新或重新绑定");
    CheckTeaming = true;
    const std::string uid = UserId();
    const std::string teamId = stored.team ? ValueOrEmpty(stored.team->team) : std::string();
    Engine::WeakRef<SceneLoader> self(this);
    SendGet(
        CheckTeamUrl(teamId),
        [self, uid](const std::string& body) {
            CheckTeaming = false;
            SceneLoader* loader = self.Get();
            try {
                const UpdateBindTeamData reply = UpdateBindTeamData::FromJson(body);
                // Codes 0 and 2 are both accepted, provided a team came along. AppBindTeam is not
                // written, since reaching this call already took a stored 1.
                if ((reply.code == 0 || reply.code == 2) && reply.team) {
                    PrefsDataManager::WriteData(PrefsDefine::AppBindTeamData, reply.ToJson());
                    PrefsDataManager::WriteData(PrefsDefine::AppReuseVersion, gameUpdateData.reuseVersion);
                    if (loader != nullptr)
                        loader->ApplyBindTeam(&*reply.team);
                    return;
                }
                KSLog::ErrorFormat("用户{0}, 检测团队失败", uid);
            } catch (const std::exception& e) {
                KSLog::ErrorFormat("用户{0}, 检测团队失败{1}", uid, e.what());
            }
            if (loader != nullptr)
                loader->ApplyBindTeam(nullptr);
        },
        [self, uid](const std::string& error) {
            KSLog::ErrorFormat("用户{0}, 检测团队失败{1}", uid, error);
            CheckTeaming = false;
            if (SceneLoader* loader = self.Get())
                loader->ApplyBindTeam(nullptr);
        });
}

// Null stands for no usable team. A team's own invitation is added and activated; without one the
// update record's is activated, even when the team exists.
void SceneLoader::ApplyBindTeam(const Team* team) {
    if (team != nullptr && team->invitationCode) {
        LoginAdsFront::Call(&ILoginAds::AddInvitation, *team->invitationCode);
        LoginAdsFront::Call(&ILoginAds::SetActiveInvitation,
                            std::string_view(ValueOrEmpty(team->invitationCode->invitationCode)));
    } else {
        ActivateUpdateInvitation();
    }
    // A team's own setting replaces the update record's: team "0" with record "1" means off, and a
    // team without the value is off too. The record decides when there is no team.
    SetAdEnable(team != nullptr ? ValueOrEmpty(team->adEnable) == "1" : UpdateAdEnable());
}

// ---- account (offline version) -----------------------------------------------------------------

void SceneLoader::CheckAccountState(const std::string& account) {
    KSLog::InfoFormat("检测账号{0}状态...", account);
    CheckingAccountState = true;
    Engine::WeakRef<SceneLoader> self(this);
    SendGet(
        AccountActionUrl(ACTION_CHECKACCOUNTSTATE, account),
        [self, account](const std::string& body) {
            CheckingAccountState = false;
            SceneLoader* loader = self.Get();
            try {
                // A decoded reply becomes the current record even when its code is not 0; only
                // with code 0 is it also written to storage.
                gameUpdateAccountData = UpdateBindAccountData::FromJson(body);
                if (gameUpdateAccountData.code == 0) {
                    PrefsDataManager::WriteData(PrefsDefine::AppBindAccountData,
                                                gameUpdateAccountData.ToJson());
                    if (loader != nullptr)
                        loader->ApplyBindAccount(
                            gameUpdateAccountData.account ? &*gameUpdateAccountData.account : nullptr);
                    return;
                }
                KSLog::ErrorFormat("检测账号状态失败...{0}", BoundAccountName());
            } catch (const std::exception& e) {
                // The record decoded from storage stays current.
                KSLog::ErrorFormat("检测账号状态失败...{0}", account);
                KSLog::Error(e.what());
            }
            if (loader != nullptr)
                loader->ApplyBindAccount(nullptr);
        },
        [self, account](const std::string& error) {
            KSLog::ErrorFormat("检测账号状态失败...{0}", account);
            Engine::Debug::LogError(error);
            CheckingAccountState = false;
            if (SceneLoader* loader = self.Get())
                loader->ApplyBindAccount(nullptr);
        });
}

// Null means no account could be confirmed: the update record alone decides the invitation and the
// ads.
void SceneLoader::ApplyBindAccount(const Account* account) {
    if (account == nullptr) {
        ActivateUpdateInvitation();
        SetAdEnable(UpdateAdEnable());
        return;
    }
    if (account->invitationCode) {
        LoginAdsFront::Call(&ILoginAds::AddInvitation, *account->invitationCode);
        LoginAdsFront::Call(&ILoginAds::SetActiveInvitation,
                            std::string_view(ValueOrEmpty(account->invitationCode->invitationCode)));
    } else {
        ActivateUpdateInvitation();
    }
    // Both conditions must hold: a normal account with the record at "1" gets ads; a banned
    // account, or a record at "0", does not.
    SetAdEnable(account->state == Account::STATE_NORMAL && UpdateAdEnable());
    if (account->state == Account::STATE_BANNED)
        AdStrategyFront::Call(&IAdStrategySwitch::SetBan, true);
}

// ---- login screen ------------------------------------------------------------------------------

void SceneLoader::ShowLogin() {
    SetActive(gameLogin, !autoLogin);
    SetActive(gameCheck, !autoLogin);
}

// Also called by RetryLogin() and, delayed, from OnAgreePrivacyAndUser(). A missing toggle counts
// as unticked, so the confirm panel opens instead of a login call.
void SceneLoader::Login() {
    if (toggle == nullptr || !toggle->isOn()) {
        SetActive(gameConfirm, true);
        return;
    }
    RequestLogin();
}

// The real-name choice comes from step 5 when there is network. Setting m_loginOutstanding and the
// time starts the limit of step 12, and OnSDKLogin() ends it. The panels are hidden while the
// answer is awaited.
void SceneLoader::RequestLogin() {
    if (AutoLoginWithRealName)
        AnySDK::Instance().Login();
    else
        AnySDK::Instance().LoginWithoutRealnameAuth();
    m_loginOutstanding = true;
    m_loginCalledAt = Engine::Time::realtimeSinceStartup();
    SetActive(gameLogin, false);
    SetActive(gameCheck, false);
}

void SceneLoader::OnPrivacyPolicyClick() {
    AnySDK::Instance().ShowAgreementWithPrivacy();
}

void SceneLoader::OnUserAgreementClick() {
    AnySDK::Instance().ShowAgreementWithLicence();
}

void SceneLoader::OnAgreePrivacyAndUser() {
    if (toggle != nullptr)
        toggle->SetIsOn(true);
    SetActive(gameConfirm, false);
    // With a toggle present, Login() finds it ticked and goes on to RequestLogin(). The call is
    // tied to this object, so CancelInvoke(this) drops it if it has not run yet.
    Engine::Invoke(this, {this, &SceneLoader::Login}, 0.02f);
}

void SceneLoader::OnCancle() {
    SetActive(gameConfirm, false);
}

// ---- SDK results -------------------------------------------------------------------------------

void SceneLoader::OnSDKLogin(const std::any& data) {
    m_loginOutstanding = false;
    // The pointer form of any_cast gives null on a different type instead of throwing; the pointer
    // inside can be null too, so both are tested.
    const auto* args = std::any_cast<AnySDKDefine::SDKResultArgs*>(&data);
    if (args == nullptr || *args == nullptr) {
        KSLog::Info("Login Failed: Fuck");
        UserLogin = false;
        return;
    }
    UserLogin = (*args)->Code == 0;
    if (UserLogin) {
        // Back to the first pause, so a later failure does not inherit a long one.
        m_retryDelay = GetSettings().LoginRetryFirstSeconds;
        return;
    }
    KSLog::InfoFormat("Login Failed:{0}", (*args)->SdkMsg);
    // Failures that keep coming are tried again less and less often.
    const double delay = m_retryDelay;
    // Doubled for the next failure, up to the maximum: starting at 2 with a maximum of 30, the
    // pauses are 2, 4, 8, 16, 30, 30.
    m_retryDelay = std::min(m_retryDelay * 2.0, GetSettings().LoginRetryMaxSeconds);
    Engine::Invoke(this, {this, &SceneLoader::RetryLogin}, static_cast<float>(delay));
}

// The state may have changed during the pause: a login may have succeeded, or the sequence may
// have moved on. In either case the retry does nothing.
void SceneLoader::RetryLogin() {
    if (!UserLogin && m_step == LoginStep::WaitingForLogin)
        Login();
}

void SceneLoader::OnSDKLogout(const std::any& data) {
    const auto* args = std::any_cast<AnySDKDefine::SDKResultArgs*>(&data);
    if (args != nullptr && *args != nullptr)
        KSLog::InfoFormat("Logout and try login again:{0}", (*args)->SdkMsg);
    else
        KSLog::Info("Logout Failed: Fuck");
    UserLogin = false;
}

// ---- permissions -------------------------------------------------------------------------------

bool SceneLoader::hasPermission() const {
    for (const std::string& permission : Permissions()) {
        if (!RuntimePermission::HasUserAuthorizedPermission(permission))
            return false;
    }
    return true;
}

bool SceneLoader::canRequestPermission() const {
    // A missing key reads as 0, so the player can be asked until a refusal stores 1; after that
    // the question is not repeated.
    return Engine::PlayerPrefs::GetInt(PrefsDefine::AppDenyPermission, 0) == 0;
}

void SceneLoader::CheckPermissions() {
    // A request still unanswered is not repeated. The flag goes up before the request, so an
    // answer given during the call can clear it.
    if (checkPermission)
        return;
    checkPermission = true;
    SetActive(gamePermissionTip, true);
    Engine::WeakRef<SceneLoader> self(this);
    // Shared by the three callbacks: the first means granted, the other two count as a refusal.
    // The first answer ends the wait of step 9, though several permissions are asked for together;
    // a later refusal is still recorded, even when the loader is gone.
    auto answered = [self](bool denied) {
        if (denied)
            Engine::PlayerPrefs::SetInt(PrefsDefine::AppDenyPermission, 1);
        if (SceneLoader* loader = self.Get()) {
            loader->checkPermission = false;
            SetActive(loader->gamePermissionTip, false);
        }
    };
    RuntimePermission::RequestUserPermissions(Permissions(),
                                              {[answered](const std::string&) { answered(false); },
                                               [answered](const std::string&) { answered(true); },
                                               [answered](const std::string&) { answered(true); }});
}
