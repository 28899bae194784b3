// The login sequence in the real login scene against the development backend on 127.0.0.1:
// binding and checking the team, the account check of the offline version, the review build,
// the login panel, the agreement dialog, permissions, and the SDK login with its retries.
#include "tests/login/LoginFlowFixture.h"

#include "framework/update/UpdateBindAccountData.h"
#include "framework/update/UpdateBindTeamData.h"

#include <gtest/gtest.h>

namespace {

using namespace LoginTestSupport;
using DevBackend::BackendServer;
using Kestrel::Framework::SDK::AnySDKDefine;
using Kestrel::Framework::SDK::SimulatedSDKPlugin;
using Kestrel::Framework::Update::UpdateBindTeamData;
using SdkType = AnySDKDefine::SdkType;

// Plays whole game starts in the login scene and judges them by what they leave behind: requests
// at the backend, stored preferences, log lines, ad requests and SDK login calls. A test first
// starts the backend and prepares settings, stored records and plug-in answers, then calls
// StartGame and steps frames until a login step or the loading scene is reached. Calling StartGame
// again in the same test acts as a restart of the app: preferences and the backend's request list
// carry over, while the plug-in's permission count begins again at zero.
class SceneLoaderTest : public LoginFlowFixture {};

TEST_F(SceneLoaderTest, FirstStartOnlineBindsATeamAndTheNextStartReusesItWithoutARequest) {
    StartBackend();
    // The capture begins before StartGame so that the first lines of the sequence are caught too.
    LogCapture log;
    StartGame();
    ASSERT_TRUE(RunToLoadingScene()) << "the login ends in the loading scene";
    EXPECT_EQ(RequestsAt(BackendServer::UpdatePath), 1u) << "one update check";
    EXPECT_EQ(RequestsAt(BackendServer::TeamPath, "2"), 1u) << "a first start binds a team (action 2)";
    EXPECT_EQ(PrefsDataManager::ReadInt(PrefsDefine::AppBindTeam, 0), 1) << "the binding is stored";
    const UpdateBindTeamData stored =
        UpdateBindTeamData::FromJson(PrefsDataManager::ReadString(PrefsDefine::AppBindTeamData, ""));
    ASSERT_TRUE(stored.team) << "the team reply is stored";
    // The expected value is read from the server's own record, so this holds for whatever
    // reuseVersion is shipped. The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(PrefsDataManager::ReadInt(PrefsDefine::AppReuseVersion, -1),
              server->Config().update["reuseVersion"])
        << "with the update record's reuseVersion";
    EXPECT_TRUE(StrategyManager::Instance().AdEnable()) << "the team's adEnable \"1\" turns ads on";
    EXPECT_EQ(StrategyManager::Instance().ActiveInvitation().invitationCode, "TEST");
    EXPECT_TRUE(SceneLoader::UserLogin);
    EXPECT_EQ(PrefsDataManager::ReadInt(PrefsDefine::AutoLogin, 0), 1) << "a successful login is remembered";
    // Each line is looked up on its own, so this proves that the steps ran and were logged, not
    // the order they ran in.
    for (const char* line : {"1、LoadData", "2、CheckUpdate", "3、ApplyUpdate", "4、ApplyBindTeam",
                             "新用户uid-1, 申请绑定一个团队", "Version 321：非送审版本，关闭实名 + 开启广告",
                             "4、ShowLogin", "5、ShowSplash", "6、ProcessAfterLogin"})
        EXPECT_TRUE(log.Contains(Engine::LogType::Log, line)) << "logged: " << line;

    // The second start keeps both the stored preferences and the running backend, so the counts
    // below are totals over both starts: 1 + 1 update checks, but 1 + 0 team requests.
    StartGame();
    ASSERT_TRUE(RunToLoadingScene());
    EXPECT_EQ(RequestsAt(BackendServer::UpdatePath), 2u) << "every start checks for an update";
    // No action is given here, so a check of the stored team (action 3) would raise the count just
    // as a new binding would.
    EXPECT_EQ(RequestsAt(BackendServer::TeamPath), 1u) << "the stored team is applied without a request";
    EXPECT_TRUE(StrategyManager::Instance().AdEnable()) << "the stored team's switch applies";
    EXPECT_EQ(StrategyManager::Instance().ActiveInvitation().invitationCode, "TEST");
}

// The first start stores a team together with the reuseVersion of that time. When the next update
// record brings a different reuseVersion, the stored team is no longer simply reused but sent to
// the backend for a check, and a reply with code 2 has to be stored and applied like one with code
// 0.
TEST_F(SceneLoaderTest, AChangedReuseVersionChecksTheTeamAndAcceptsCodeTwo) {
    StartBackend();
    StartGame();
    ASSERT_TRUE(RunToLoadingScene());
    // The id is read before the second start, because that start replaces the stored record with
    // the reply to its check.
    const std::string firstTeam =
        *UpdateBindTeamData::FromJson(PrefsDataManager::ReadString(PrefsDefine::AppBindTeamData, ""))
             .team->team;

    // A new record with another reuseVersion, from a backend that no longer knows the team.
    DevBackend::BackendConfig changed = ShippedConfig();
    // Only a value that differs from the one stored by the first start leads to the check; with an
    // equal one the team would be reused without a request, as in the test above.
    changed.update["reuseVersion"] = 7;
    changed.update["version"] = "2";
    changed.dataVersion = 2;
    StartBackend(changed, {}, /*freshRecords=*/true);
    StartGame();
    ASSERT_TRUE(RunToLoadingScene());
    ASSERT_EQ(RequestsAt(BackendServer::TeamPath, "3"), 1u) << "the stored team is checked (action 3)";
    const auto check = server->Requests();
    // One matching request is enough, but path and teamId must match in the same request, so the
    // id turning up on another path does not count.
    bool sentTeam = false;
    for (const auto& request : check)
        sentTeam =
            sentTeam || (request.path == BackendServer::TeamPath && request.Param("teamId") == firstTeam);
    EXPECT_TRUE(sentTeam) << "the check names the stored team " << firstTeam;
    // The binding made by the first start went to the previous server, whose requests are not part
    // of this count.
    EXPECT_EQ(RequestsAt(BackendServer::TeamPath, "2"), 0u) << "no new binding";
    EXPECT_EQ(PrefsDataManager::ReadInt(PrefsDefine::AppReuseVersion, 0), 7) << "code 2 is accepted like 0";
    const UpdateBindTeamData stored =
        UpdateBindTeamData::FromJson(PrefsDataManager::ReadString(PrefsDefine::AppBindTeamData, ""));
    EXPECT_EQ(stored.code, 2) << "the code-2 reply is stored";
    EXPECT_TRUE(StrategyManager::Instance().AdEnable()) << "and its team applies";
}

// The build is under review when the record's approvalVersion equals the version code of the
// device, here 321 on both sides. That turns the real-name login on and overrides the team's
// switch, which would otherwise enable ads.
TEST_F(SceneLoaderTest, TheReviewBuildLogsInWithRealNameAndRequestsNoAdsButTheSplash) {
    DevBackend::BackendConfig config = ShippedConfig();
    config.update["approvalVersion"] = 321; // the simulated plug-in's version code
    StartBackend(config);
    LogCapture log;
    StartGame();
    ASSERT_TRUE(RunToLoadingScene());
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "Version 321：送审版本，开启实名 + 关闭广告"));
    EXPECT_TRUE(SceneLoader::AutoLoginWithRealName);
    // Compared with the total of one login below, this shows that the only login sent was the
    // real-name one.
    EXPECT_EQ(sdkPlugin->realNameLoginCalls(), 1) << "the login asks for the real-name check";
    EXPECT_EQ(sdkPlugin->loginCalls(), 1);
    EXPECT_FALSE(StrategyManager::Instance().AdEnable()) << "ads off whatever the team says";
    EXPECT_EQ(AdRequests(SdkType::Splash), 1u) << "the splash is requested";

    // What the game would ask for afterwards is refused.
    AdManager::Instance->requestRV();
    AdManager::Instance->requestInter();
    AdManager::Instance->ShowBanner();
    // A request that goes out some frames after the call would be missed by counting at once, so a
    // few frames pass first.
    Step(5);
    // The counts cover the whole start, so the zeros also show that the login itself asked for
    // none of these kinds.
    for (SdkType type : {SdkType::RewardVideo, SdkType::Interstitial, SdkType::Banner, SdkType::Feed})
        EXPECT_EQ(AdRequests(type), 0u) << "no ad of kind " << static_cast<int>(type);
}

// When present is false the key is removed from the update record and approvalVersion is not used.
// This keeps a missing key apart from a key that holds 0.
struct ApprovalCase {
    const char* name;
    bool present;
    int approvalVersion;
};
class NoReviewBuildTest : public LoginFlowFixture, public ::testing::WithParamInterface<ApprovalCase> {};

// Both cases meet a device whose version code is 0. A bare comparison would find 0 equal to 0 and
// treat the build as under review, so an approvalVersion of 0 has to mean that no build is.
TEST_P(NoReviewBuildTest, AMissingOrZeroApprovalVersionNamesNoBuildUnderReview) {
    DevBackend::BackendConfig config = ShippedConfig();
    if (GetParam().present)
        config.update["approvalVersion"] = GetParam().approvalVersion;
    else
        config.update.erase("approvalVersion");
    StartBackend(config);
    // This must be set before StartGame, since the login compares the version. With the usual 321
    // the two numbers would differ anyway and the case would prove nothing.
    enginePlugin->answers().versionCode = 0; // a device whose version code reads 0
    LogCapture log;
    StartGame();
    ASSERT_TRUE(RunToLoadingScene());
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "Version 0：非送审版本，关闭实名 + 开启广告"));
    EXPECT_FALSE(SceneLoader::AutoLoginWithRealName);
    EXPECT_EQ(sdkPlugin->realNameLoginCalls(), 0);
    EXPECT_TRUE(StrategyManager::Instance().AdEnable()) << "the team's switch stays";
}

// The generator puts the case name at the end of the test name, so the names must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Records, NoReviewBuildTest,
                         ::testing::Values(ApprovalCase{"Missing", false, 0}, ApprovalCase{"Zero", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stored AutoLogin of 1 stands for an earlier successful login. The sequence then goes straight
// to the SDK login, past the panel and the agreement.
TEST_F(SceneLoaderTest, WithAutoLoginTheLoginPanelStaysHiddenAndTheCheckBoxIsNotTested) {
    StartBackend();
    Engine::PlayerPrefs::SetInt(PrefsDefine::AutoLogin, 1);
    StartGame();
    // Visibility is sampled at every step and remembered, so a panel that appears briefly and is
    // hidden again before the loading scene still fails the test.
    bool panelSeen = false;
    ASSERT_TRUE(StepUntil([&] {
        panelSeen =
            panelSeen || Shown(loader->gameLogin) || Shown(loader->gameCheck) || Shown(loader->gameConfirm);
        return Engine::SceneManager::GetActiveScene().name() == "Scene-Loading";
    }));
    EXPECT_FALSE(panelSeen) << "neither the login panel, the check box nor the dialog was shown";
    EXPECT_EQ(sdkPlugin->loginCalls(), 1) << "the login went out with the check box off";
}

// Walks through the manual login: press with the box off, cancel, press again, agree. The call
// counter is read after each stage, so a login sent too early is pinned to the action that caused
// it.
TEST_F(SceneLoaderTest, TheConfirmDialogThenAgreeLogsInTwoHundredthsOfASecondLater) {
    StartBackend();
    StartGame();
    ASSERT_TRUE(StepUntil([&] { return Reached(LoginStep::WaitingForLogin); }));
    EXPECT_TRUE(Shown(loader->gameLogin)) << "a first start shows the login panel";
    EXPECT_TRUE(Shown(loader->gameCheck)) << "with the agreement panel";
    // These frames give a login that starts by itself the time to show up.
    Step(10);
    EXPECT_EQ(sdkPlugin->loginCalls(), 0) << "nothing happens before the player presses the button";

    ASSERT_TRUE(Press("login"));
    EXPECT_TRUE(Shown(loader->gameConfirm)) << "the check box is off: the confirm dialog";
    EXPECT_EQ(sdkPlugin->loginCalls(), 0);
    Step(3);
    // Cancelling must leave the box unticked, which the next press relies on to bring the dialog
    // up again.
    ASSERT_TRUE(Press("login.cancel"));
    EXPECT_FALSE(Shown(loader->gameConfirm)) << "cancel hides it";
    EXPECT_EQ(sdkPlugin->loginCalls(), 0);

    ASSERT_TRUE(Press("login"));
    ASSERT_TRUE(Press("login.agree"));
    // Taken right after the press with no frame in between, so the delay is measured from the
    // frame of the agreement.
    const float agreedAt = Engine::Time::unscaledTime();
    EXPECT_TRUE(loader->toggle->isOn()) << "agreeing ticks the box";
    EXPECT_FALSE(Shown(loader->gameConfirm));
    ASSERT_TRUE(StepUntil([&] { return sdkPlugin->loginCalls() > 0; }, 10));
    // No login had gone out before the agreement, so the first recorded time belongs to it.
    const float delay = sdkPlugin->loginTimes().front() - agreedAt;
    EXPECT_GE(delay, 0.02f - 1e-4f) << "the login follows 0.02 s later";
    // The delay can only end on a frame. At 60 frames a second the frames fall at 0.0167 s and
    // 0.0333 s, so 0.02 s is first passed at 0.0333 s, under the bound of about 0.0368 s. The 1e-4
    // absorbs float rounding.
    EXPECT_LE(delay, 0.02f + 1.0f / 60.0f + 1e-4f) << "in the first frame after 0.02 s";
    ASSERT_TRUE(RunToLoadingScene());
    EXPECT_FALSE(Shown(loader->gameLogin));
}

// The first start asks and stores the denial; the second must find it, skip the dialogs and never
// enter the Permissions step.
TEST_F(SceneLoaderTest, ADeniedPermissionIsNeverAskedAgainAndNotWaitedFor) {
    StartBackend();
    enginePlugin->answers().permissionAnswer = RuntimePermission::Answer::Denied;
    Engine::PlayerPrefs::SetInt(PrefsDefine::AutoLogin, 1);
    StartGame();
    bool noticeSeen = false;
    ASSERT_TRUE(StepUntil([&] {
        noticeSeen = noticeSeen || Shown(loader->gamePermissionTip);
        return Engine::SceneManager::GetActiveScene().name() == "Scene-Loading";
    }));
    EXPECT_TRUE(noticeSeen) << "the notice is shown while the permissions are asked";
    EXPECT_EQ(enginePlugin->permissionDialogs(), 4) << "the four permissions are asked at once";
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(PrefsDefine::AppDenyPermission, 0), 1) << "the denial is stored";

    // The answer is still Denied, but the stored flag should keep it from being asked for.
    StartGame();
    noticeSeen = false;
    bool waited = false;
    ASSERT_TRUE(StepUntil([&] {
        noticeSeen = noticeSeen || Shown(loader->gamePermissionTip);
        // The step is watched as well as the notice, because the sequence could wait there without
        // showing anything.
        waited = waited || loader->step() == LoginStep::Permissions;
        return Engine::SceneManager::GetActiveScene().name() == "Scene-Loading";
    }));
    // The four dialogs of the first start are not in this number, so 0 speaks for the second start
    // alone.
    EXPECT_EQ(enginePlugin->permissionDialogs(), 0) << "never asked again";
    EXPECT_FALSE(noticeSeen);
    EXPECT_FALSE(waited) << "and not waited for";
}

// The counterpart to the denial: the same four dialogs appear, yet the flag that would silence
// them on later starts stays unset.
TEST_F(SceneLoaderTest, GrantedPermissionsStoreNoDenial) {
    StartBackend();
    Engine::PlayerPrefs::SetInt(PrefsDefine::AutoLogin, 1);
    StartGame();
    ASSERT_TRUE(RunToLoadingScene());
    EXPECT_EQ(enginePlugin->permissionDialogs(), 4);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(PrefsDefine::AppDenyPermission, 0), 0);
}

// The stored record says state 1 and the backend answers state 2 for this account. The ban must
// come from the reply and be in force before any ad is requested, not merely by the end of the
// login.
TEST_F(SceneLoaderTest, OfflineStoredAccountAnsweringBannedSetsTheBanBeforeTheFirstAdRequest) {
    StartBackend();
    Define("SupportOfflineVersion", true);
    Kestrel::Framework::Update::UpdateBindAccountData record;
    record.code = 0;
    record.account = Kestrel::Framework::Update::Account{};
    record.account->account = "banned";
    record.account->state = 1; // stored as normal: the check decides
    // The flag and the JSON record are separate keys, and both are written before StartGame so
    // that the login finds an account to check.
    PrefsDataManager::WriteData(PrefsDefine::AppBindAccount, 1);
    PrefsDataManager::WriteData(PrefsDefine::AppBindAccountData, record.ToJson());
    Engine::PlayerPrefs::SetInt(PrefsDefine::AutoLogin, 1);
    StartGame();
    bool banBeforeAds = true;
    bool anyAd = false;
    ASSERT_TRUE(StepUntil([&] {
        const bool ad =
            AdRequests(SdkType::Splash) + AdRequests(SdkType::Banner) + AdRequests(SdkType::RewardVideo) > 0;
        // Ban and ad switch are judged once, at the first step where an ad request is visible.
        // anyAd is updated only afterwards, so later steps cannot overwrite the result.
        if (ad && !anyAd)
            banBeforeAds = StrategyManager::Instance().IsBan() && !StrategyManager::Instance().AdEnable();
        anyAd = anyAd || ad;
        return Engine::SceneManager::GetActiveScene().name() == "Scene-Loading";
    }));
    EXPECT_EQ(RequestsAt(BackendServer::AccountPath, "1"), 1u) << "the stored account is checked (action 1)";
    EXPECT_EQ(RequestsAt(BackendServer::TeamPath), 0u) << "the offline version binds no team";
    EXPECT_TRUE(StrategyManager::Instance().IsBan()) << "state 2 bans";
    EXPECT_FALSE(StrategyManager::Instance().AdEnable()) << "and keeps ads off";
    EXPECT_TRUE(banBeforeAds) << "before the first ad request";
    // The stored record held 1, so a 2 can only have come from the server.
    EXPECT_EQ(SceneLoader::gameUpdateAccountData.account->state, 2) << "the reply is the current record";
}

TEST_F(SceneLoaderTest, OfflineAccountInGoodStandingTurnsAdsOn) {
    StartBackend();
    Define("SupportOfflineVersion", true);
    Kestrel::Framework::Update::UpdateBindAccountData record;
    record.account = Kestrel::Framework::Update::Account{};
    record.account->account = "tester";
    PrefsDataManager::WriteData(PrefsDefine::AppBindAccount, 1);
    PrefsDataManager::WriteData(PrefsDefine::AppBindAccountData, record.ToJson());
    StartGame();
    // AutoLogin is not set and nothing presses the login button, so the test waits for this step
    // instead of the loading scene. The account reply has been applied by then.
    ASSERT_TRUE(StepUntil([&] { return Reached(LoginStep::WaitingForNativeSplash); }));
    EXPECT_TRUE(StrategyManager::Instance().AdEnable()) << "state 1 and the record's adEnable \"1\"";
    EXPECT_FALSE(StrategyManager::Instance().IsBan());
    // Comparing the full JSON shows that the whole reply replaced the shorter record written
    // above, not just its state.
    EXPECT_EQ(PrefsDataManager::ReadString(PrefsDefine::AppBindAccountData, ""),
              SceneLoader::gameUpdateAccountData.ToJson())
        << "the accepted reply is stored";
}

// Five queued failures are followed by a success, and the times of the six login calls show the
// waits between them. The delay doubles after each failure until it meets LoginRetryMaxSeconds,
// and a success resets it.
TEST_F(SceneLoaderTest, FailedLoginsAreRetriedWithADelayThatDoublesUpToItsLimit) {
    StartBackend();
    Engine::PlayerPrefs::SetInt(PrefsDefine::AutoLogin, 1);
    SceneLoader::GetSettings().LoginRetryMaxSeconds = 0.1;
    StartGame();
    loader->toggle->SetIsOn(true); // the retry goes through the check box
    // Each login call uses up one queued outcome. The sixth finds the queue empty and succeeds.
    for (int i = 0; i < 5; ++i)
        sdkPlugin->QueueLoginOutcome({-1, "1", "network down", true});
    LogCapture log;
    ASSERT_TRUE(RunToLoadingScene());
    ASSERT_EQ(sdkPlugin->loginCalls(), 6) << "five failures, then the success";
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "Login Failed:network down"));
    const std::vector<float>& at = sdkPlugin->loginTimes();
    // Doubling from 0.02 gives 0.04 and 0.08; the next value would be 0.16, so the limit of 0.1
    // applies from there on.
    const double expected[] = {0.02, 0.04, 0.08, 0.1, 0.1};
    const double frame = 1.0 / 60.0;
    for (int i = 0; i < 5; ++i) {
        // The answer comes a frame after the call, the retry in the first frame after its delay.
        const double gap = at[i + 1] - at[i];
        EXPECT_GE(gap, expected[i]) << "retry " << i + 1 << " waits at least " << expected[i] << " s";
        // The three frames cover the frame for the answer and the rounding up to a whole frame.
        // For the first retry the answer comes at 0.0167 s, the delay ends at 0.0367 s and the
        // next frame is at 0.05 s, within the 0.07 s allowed.
        EXPECT_LE(gap, expected[i] + 3 * frame)
            << "retry " << i + 1 << " waits about " << expected[i] << " s";
    }
    EXPECT_TRUE(SceneLoader::UserLogin);
    EXPECT_DOUBLE_EQ(loader->loginRetryDelay(), SceneLoader::GetSettings().LoginRetryFirstSeconds)
        << "a success starts the delays over";
}

} // namespace
