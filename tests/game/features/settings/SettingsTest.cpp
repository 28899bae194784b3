// The settings panel in the game scene: opening from the HUD and closing, the two switches with
// their knobs, the language button, the texts in every language, and the offline version's
// account binding against backends on 127.0.0.1 (the development backend's accounts, and fixed
// replies for the codes it never gives).
#include "tests/game/features/settings/SettingsSceneFixture.h"

#include "engine/graphics/Sprites.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"
#include "framework/update/UpdateBindAccountData.h"
#include "game/hud/UILanguageManager.h"
#include "game/services/ApplicationLanguage.h"
#include "game/services/ApplicationManager.h"

#include <cmath>

namespace {

using Kestrel::Framework::Device::PrefsDataManager;
using Kestrel::Framework::Device::PrefsDefine;
using Kestrel::Framework::Update::UpdateBindAccountData;

// Track 136 wide, knob 64: the knob's centre stands 36 from the track's centre.
constexpr float kKnobEnd = 136.0f / 2.0f - 64.0f / 2.0f;

// Exercises the settings panel through the widgets a player taps, then checks the panel, the
// stored preferences and the ad strategy. Each test picks the version, and a backend if it needs
// one, before LoadSettingsScene, so that the scene starts with them. Binding tests type an
// account, press the bind button and pump frames until the reply has been handled, because the
// server answers on another thread. Game time moves only with the steps, so the slides and the
// five-second result text can be timed apart from real time. The helpers below reduce the knob,
// the result text and the stored record to plain values.
class SettingsTest : public SettingsSceneFixture {
protected:
    // Local to the track, so the centre is 0 and the two ends are -36 and 36.
    float KnobX(const Engine::Transform* knob) const { return knob->localPosition().x; }
    // A hidden tip gives an empty string even if the label still holds an old text, so one
    // comparison covers both visibility and wording.
    std::string Result() const { return ui->IsErrorTipShown() ? ui->ErrorTipText() : std::string(); }
    static std::string StoredAccountName() {
        const std::string stored = PrefsDataManager::ReadString(PrefsDefine::AppBindAccountData, "");
        // Returns before parsing, as there is no record to read when nothing has been stored.
        if (stored.empty())
            return {};
        const UpdateBindAccountData record = UpdateBindAccountData::FromJson(stored);
        // Both the account and the name inside it are optional, so HasAccountName has to be asked
        // before the two are dereferenced.
        return record.HasAccountName() ? *record.account->account : std::string();
    }
};

// ---- opening and closing ----------------------------------------------------------------------

TEST_F(SettingsTest, HudButtonOpensThePanelAsADialogAndCloseRestoresTheBoard) {
    UseVersion(false);
    LoadSettingsScene();
    ASSERT_FALSE(ui->IsOpen()) << "the panel starts closed";
    ASSERT_TRUE(TapWidget("settings")) << "the HUD's settings button takes a tap";
    EXPECT_TRUE(ui->IsOpen()) << "the HUD's settings button opens the panel";
    EXPECT_TRUE(settings->IsEnable());
    const ApplicationManager* application = ApplicationManager::InstanceLookup();
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(application->GetDialog(), settings) << "the panel is the open dialog";
    EXPECT_FALSE(board->IsTouchReady()) << "the board takes no touch while the panel is open";
    EXPECT_EQ(ApplicationLanguage::Text_label_settings, "Settings");
    EXPECT_EQ(ui->_LabelSettings->text(), "Settings") << "the title is the settings label";

    // Drops the sounds made by opening, so the exact comparison below sees only what closing
    // plays.
    sounds.clear();
    ASSERT_TRUE(TapWidget("settings.close"));
    EXPECT_FALSE(ui->IsOpen()) << "the close button closes the panel";
    EXPECT_EQ(application->GetDialog(), nullptr) << "the dialog is unregistered";
    EXPECT_FALSE(application->IsDialogEnable);
    EXPECT_TRUE(board->IsTouchReady()) << "the board takes touches again";
    EXPECT_EQ(sounds, std::vector<std::int32_t>{kTapOnButton}) << "closing plays the button sound";
}

TEST_F(SettingsTest, LanguageButtonOpensTheLanguageDialogInItsPlace) {
    UseVersion(false);
    LoadSettingsScene();
    settings->EnableHud();
    Step(2);
    ASSERT_TRUE(TapWidget("settings.language"));
    const UILanguageManager* language = UILanguageManager::InstanceLookup();
    ASSERT_NE(language, nullptr);
    EXPECT_TRUE(language->IsEnable()) << "the language button opens the language dialog";
    EXPECT_FALSE(ui->IsOpen()) << "opening it closes the settings panel (one dialog at a time)";
    // The language dialog must hold the place of the open dialog; if the settings panel closed
    // after it registered and cleared the entry, this would be null.
    EXPECT_EQ(ApplicationManager::InstanceLookup()->GetDialog(), language);
}

// ---- switches ---------------------------------------------------------------------------------

TEST_F(SettingsTest, OpeningWithMusicOffPlacesItsKnobLeftWithoutAnimation) {
    UseVersion(false);
    // Written before the scene loads, with the two switches set differently, so a knob that
    // followed the wrong switch would show.
    Contains::IsMusicOn(false);
    Contains::IsSoundOn(true);
    LoadSettingsScene();
    settings->EnableHud(); // no frame runs before the check: the knobs are placed at once
    EXPECT_FLOAT_EQ(KnobX(ui->_TransformMusic), -kKnobEnd) << "music off: the knob at the track's left end";
    EXPECT_FLOAT_EQ(ui->_TransformMusic->localPosition().y, 0.0f);
    EXPECT_EQ(ui->_ImagePanelMusic->sprite(), Engine::Sprites::Get("switch_track_off"))
        << "music off: the inactive track picture";
    EXPECT_EQ(ui->_SpriteDeActivePanel, Engine::Sprites::Get("switch_track_off"));
    EXPECT_FLOAT_EQ(KnobX(ui->_TransformSound), kKnobEnd) << "sound on: the knob at the right end";
    EXPECT_EQ(ui->_ImagePanelSound->sprite(), ui->_SpriteActivePanel) << "sound on: the active picture";
}

TEST_F(SettingsTest, FlippingASwitchSlidesItsKnobAndStoresTheSwitch) {
    UseVersion(false);
    LoadSettingsScene();
    settings->EnableHud();
    Step(2);
    ASSERT_TRUE(Contains::IsMusicOn()) << "a fresh save has music on";
    sounds.clear();
    // Only queues the tap; the frames are stepped by hand below so that the slide can be caught
    // halfway.
    ASSERT_TRUE(Engine::UIRegistry::Tap("settings.music"));
    Step(3); // down, up (the click), and the first frame of the slide
    EXPECT_FALSE(Contains::IsMusicOn()) << "the flip writes the switch";
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Contains::KeyIsMusicOn, -1), 0) << "stored as 0";
    const float during = KnobX(ui->_TransformMusic);
    EXPECT_LT(during, kKnobEnd) << "the knob has left the right end";
    EXPECT_GT(during, -kKnobEnd) << "but is still sliding (0.1 s)";
    // Together with the frames already stepped this is past the 0.1 s slide, so the knob must have
    // landed exactly on its end.
    StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(KnobX(ui->_TransformMusic), -kKnobEnd) << "after 0.1 s the knob is at the left end";
    EXPECT_EQ(ui->_ImagePanelMusic->sprite(), ui->_SpriteDeActivePanel);
    EXPECT_EQ(sounds, std::vector<std::int32_t>{kTapOnButton}) << "the flip plays the button sound";

    // Two flips in a row: the second finishes the first slide before its own.
    settings->_UiSettingManager->SetSound();
    // No frame runs between the two calls, so the second flip meets a slide that has just begun.
    // If the first slide were left running, it could pull the knob to the left end while the
    // switch says on.
    settings->_UiSettingManager->SetSound();
    StepSeconds(0.15f);
    EXPECT_TRUE(Contains::IsSoundOn()) << "two flips leave the sound on";
    EXPECT_FLOAT_EQ(KnobX(ui->_TransformSound), kKnobEnd) << "and its knob at the right end";
}

// ---- texts ------------------------------------------------------------------------------------

TEST_F(SettingsTest, EveryLabelIsWrittenInEachLanguage) {
    // The account and bind labels are checked too, and the binding area is shown only in the
    // offline version.
    UseVersion(true);
    LoadSettingsScene();
    for (const auto& culture : ApplicationLanguage::GetSupportLanguage()) {
        // The language changes while the panel is closed, so the texts must be written by the
        // opening that follows; DisableHud at the end of the pass gives the next language a fresh
        // opening.
        ApplicationLanguage::ChangeLanguage(culture.code);
        settings->EnableHud();
        Step(2);
        for (const Engine::Text* label :
             {ui->_LabelSettings, ui->_LabelLanguage, ui->_LabelMusic, ui->_LabelSound, ui->_LabelPrivacy,
              ui->_LabelAgreement, ui->_LabelAccount, ui->_LabelBind, ui->_PlaceholderAccount}) {
            ASSERT_NE(label, nullptr);
            EXPECT_FALSE(label->text().empty()) << culture.code << ": " << label->gameObject()->name();
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test: it catches a label that shows its key instead of its text.
            EXPECT_EQ(label->text().rfind("Text_", 0), std::string::npos)
                << culture.code << ": " << label->gameObject()->name() << " has a text, not its key";
        }
        EXPECT_EQ(ui->_LabelSound->text(), ApplicationLanguage::Text_label_sound) << culture.code;
        EXPECT_EQ(ui->_IconLanguage->sprite(), Engine::Sprites::Get("flag_" + culture.code))
            << culture.code << ": the language button shows the current flag";
        settings->DisableHud();
    }
}

// ---- binding ----------------------------------------------------------------------------------

TEST_F(SettingsTest, OnlineVersionHidesTheBindingAreaAndSendsNothing) {
    UseVersion(false);
    // A working backend is in place, so the lack of requests comes from the version and not from a
    // missing server.
    UseDevelopmentBackend();
    LoadSettingsScene();
    settings->EnableHud();
    Step(2);
    EXPECT_FALSE(ui->BindContainer->activeSelf()) << "online: the binding area is hidden";
    EXPECT_FALSE(Shown("settings.account"));
    EXPECT_FALSE(Shown("settings.bind"));
    // Counted after the scene has loaded and the panel has opened, so only requests made by the
    // direct call would raise it.
    const std::size_t before = backend->RequestCount();
    ui->OnInvitationCodeChange(); // even a direct call
    EXPECT_FALSE(ui->IsBinding());
    // Waits for anything in flight and then runs a few more frames, so that a delayed request
    // would also be counted.
    Settle();
    Step(5);
    EXPECT_EQ(backend->RequestCount(), before) << "no request can be sent from the panel online";
    EXPECT_EQ(Result(), "");
}

TEST_F(SettingsTest, BindingAnAccountInGoodStandingTurnsAdsOnAndStoresIt) {
    UseVersion(true);
    UseDevelopmentBackend();
    SceneLoader::gameUpdateData.adEnable = "0"; // the update record would keep ads off
    LoadSettingsScene();
    // Together with the update record above, this makes sure that ads found on later were turned
    // on by the binding.
    StrategyManager::Instance().SetAdEnable(false);
    OpenAndType("tester");
    ASSERT_TRUE(Shown("settings.bind")) << "offline: the bind button is shown";
    ASSERT_TRUE(TapWidget("settings.bind"));
    ASSERT_TRUE(PumpUntil([this] { return ui->IsErrorTipShown(); })) << "the reply arrives";

    // The latest request is the binding, whatever the scene may have sent before it.
    const auto request = backend->Requests().back();
    EXPECT_EQ(request.Param("action"), "2") << "the bind action";
    EXPECT_EQ(request.Param("account"), "tester") << "the typed account";
    EXPECT_EQ(Result(), "绑定成功");
    EXPECT_TRUE(SameColor(ui->ErrorTipColor(), UISettingManager::ColorSuccess)) << "success in magenta";
    EXPECT_FALSE(Shown("settings.bind")) << "the bind button hides once bound";

    StrategyManager& strategy = StrategyManager::Instance();
    EXPECT_TRUE(strategy.AdEnable()) << "state 1 turns ads on whatever the update record says";
    EXPECT_FALSE(strategy.IsBan());
    EXPECT_EQ(strategy.ActiveInvitation().invitationCode, "TEST") << "the account's code is active";
    // The count is drawn from a range, so the test checks its limits, 20 to 30, and not one value.
    EXPECT_GE(strategy.LeftRVTimes(), 20) << "the day's count drawn anew from the code's limits";
    EXPECT_LE(strategy.LeftRVTimes(), 30);
    EXPECT_FLOAT_EQ(strategy.BannerLife(), 1800.0f) << "the banner budget of the new record";
    EXPECT_EQ(PrefsDataManager::ReadInt(PrefsDefine::AppBindAccount, 0), 1);
    EXPECT_EQ(StoredAccountName(), "tester") << "the record is stored";
    EXPECT_EQ(SceneLoader::BoundAccountName(), "tester") << "and current";

    // The next opening keeps the name in the field and the button hidden.
    settings->DisableHud();
    settings->EnableHud();
    Step(2);
    EXPECT_EQ(ui->InputAccount->text(), "tester");
    EXPECT_FALSE(Shown("settings.bind"));
    EXPECT_FALSE(ui->IsErrorTipShown()) << "opening hides the result";
}

TEST_F(SettingsTest, BindingABannedAccountSetsTheBanAndKeepsAdsOff) {
    UseVersion(true);
    UseDevelopmentBackend();
    LoadSettingsScene();
    // Turned on first, so that ads found off at the end must have been switched off by the banned
    // account's reply.
    StrategyManager::Instance().SetAdEnable(true);
    OpenAndType("banned");
    ASSERT_TRUE(TapWidget("settings.bind"));
    ASSERT_TRUE(PumpUntil([this] { return ui->IsErrorTipShown(); }));
    EXPECT_EQ(Result(), "绑定成功") << "a banned account binds all the same";
    EXPECT_TRUE(StrategyManager::Instance().IsBan()) << "state 2 sets the ban";
    EXPECT_FALSE(StrategyManager::Instance().AdEnable()) << "ads on only for state 1";
}

TEST_F(SettingsTest, StoredAccountFillsTheFieldAndHidesTheBindButton) {
    UseVersion(true);
    UpdateBindAccountData record;
    // Code 0 with a named account is what a successful binding looks like. The record is stored
    // before the scene loads and no backend is set, so the field can only be filled from the
    // preferences.
    record.code = 0;
    record.account.emplace();
    record.account->account = "abc";
    record.account->state = 1;
    PrefsDataManager::WriteData(PrefsDefine::AppBindAccountData, record.ToJson());
    LoadSettingsScene();
    settings->EnableHud();
    Step(2);
    EXPECT_TRUE(ui->BindContainer->activeSelf()) << "offline: the binding area is shown";
    EXPECT_EQ(ui->InputAccount->text(), "abc") << "the stored account's name is in the field";
    EXPECT_FALSE(Shown("settings.bind")) << "and the bind button is hidden";
}

struct ReplyCase {
    const char* name;
    const char* body;
    int status;
    // Compared with Result(), which is also empty for a hidden tip, so the row that shows nothing
    // needs no branch of its own.
    const char* text; // "" when the result stays hidden
};

// Inherits the panel helpers and adds GetParam, so each row runs as a test with its own scene and
// its own server.
class BindReplyTest : public SettingsTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(BindReplyTest, ShowsTheReplysTextInRed) {
    const ReplyCase& c = GetParam();
    UseVersion(true);
    UseFixedReply(c.body, c.status);
    LoadSettingsScene();
    OpenAndType("someone");
    ASSERT_TRUE(TapWidget("settings.bind"));
    // Waits for the request to end and not for the tip, because the reply that is no record never
    // shows one and the wait would run out.
    ASSERT_TRUE(PumpUntil([this] { return !ui->IsBinding(); })) << "the request ends";
    Step(2);
    EXPECT_EQ(fixed->Requests(), 1);
    EXPECT_EQ(Result(), c.text) << "the result text of " << c.name;
    // The colour is checked only when a text is expected; a hidden tip has no colour that matters.
    if (*c.text != '\0') {
        EXPECT_TRUE(SameColor(ui->ErrorTipColor(), UISettingManager::ColorFailure)) << "failures in red";
    }
    EXPECT_TRUE(Shown("settings.bind")) << "nothing bound: the bind button stays";
    // The default of 0 stands for a missing key, so this holds whether nothing was written or
    // something other than 1.
    EXPECT_NE(PrefsDataManager::ReadInt(PrefsDefine::AppBindAccount, 0), 1) << "nothing stored";
    EXPECT_FALSE(SceneLoader::HasBoundAccount()) << "no current account";
}

// Code -2 has a text of its own, while 1, -1 and a success without a usable account name share the
// one for a missing account. The row with status 500 carries code 0 in its body, which shows that
// the status decides before the body is read. A page that is not JSON ends the request without any
// text.
INSTANTIATE_TEST_SUITE_P(
    Replies, BindReplyTest,
    ::testing::Values(ReplyCase{"UsedUp", R"({"code":-2})", 200, "绑定失败：绑定次数用完了"},
                      ReplyCase{"CodeOne", R"({"code":1})", 200, "绑定失败：账号不存在"},
                      ReplyCase{"CodeMinusOne", R"({"code":-1})", 200, "绑定失败：账号不存在"},
                      // Mended: a success without an account used to be taken as bound.
                      ReplyCase{"SuccessWithoutAccount", R"({"code":0,"bannerLife":60,"rvInterval":5})", 200,
                                "绑定失败：账号不存在"},
                      ReplyCase{"SuccessWithNamelessAccount", R"({"code":0,"account":{"state":1}})", 200,
                                "绑定失败：账号不存在"},
                      ReplyCase{"ServerError", R"({"code":0})", 500, "绑定失败：账号查询失败"},
                      ReplyCase{"NotARecord", "<html>busy</html>", 200, ""}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, UnreachableBackendShowsTheQueryFailure) {
    UseVersion(true);
    {
        // Lives just long enough to be given a free port. Its destructor stops the server, so the
        // address kept in the settings then points to a port where nothing listens.
        FixedAccountReplies closed("{}");
        BackendSettings::SetBaseUrl(closed.BaseUrl());
    } // the port is closed again
    LoadSettingsScene();
    OpenAndType("tester");
    ASSERT_TRUE(TapWidget("settings.bind"));
    ASSERT_TRUE(PumpUntil([this] { return ui->IsErrorTipShown(); }));
    EXPECT_EQ(Result(), "绑定失败：账号查询失败");
    EXPECT_FALSE(ui->IsBinding());
}

TEST_F(SettingsTest, ResultTextHidesFiveSecondsOfGameTimeAfterThePress) {
    UseVersion(true);
    UseFixedReply(R"({"code":-2})");
    LoadSettingsScene();
    OpenAndType("someone");
    ASSERT_TRUE(TapWidget("settings.bind", 1));
    // Read right after the tap, because the five seconds run from the press and not from the
    // arrival of the reply.
    const double pressed = Engine::Time::time();
    ASSERT_TRUE(PumpUntil([this] { return ui->IsErrorTipShown(); }));
    // Steps only what is left up to 4.8 s after the press: if the reply took 0.3 s of game time,
    // this runs 4.5 s. The 0.4 s that follow lead to about 5.2 s, so the limit lies between the
    // two checks.
    StepSeconds(static_cast<float>(pressed + 4.8 - Engine::Time::time()));
    EXPECT_TRUE(ui->IsErrorTipShown()) << "shown before 5 s";
    StepSeconds(0.4f);
    EXPECT_FALSE(ui->IsErrorTipShown()) << "hidden 5 s after the press";
}

TEST_F(SettingsTest, ReplyLaterThanFiveSecondsStaysUntilThePanelOpensAgain) {
    UseVersion(true);
    UseFixedReply(R"({"code":-2})");
    // Held before the press, so the reply cannot slip through before the five seconds have gone
    // by.
    fixed->Hold();
    LoadSettingsScene();
    OpenAndType("someone");
    ASSERT_TRUE(TapWidget("settings.bind"));
    // Makes sure the request is already waiting in the server when game time is moved on;
    // otherwise the test might only measure a slow start.
    ASSERT_TRUE(PumpUntil([this] { return fixed->Requests() == 1; })) << "the request reaches the server";
    StepSeconds(6.0f); // game time only: the reply is held
    EXPECT_TRUE(ui->IsBinding()) << "still waiting";
    EXPECT_FALSE(ui->IsErrorTipShown());
    fixed->Release();
    ASSERT_TRUE(PumpUntil([this] { return ui->IsErrorTipShown(); })) << "the late reply shows its text";
    EXPECT_EQ(Result(), "绑定失败：绑定次数用完了");
    // Longer than a full five seconds, so a timer started anew by the late reply would have hidden
    // the text by now.
    StepSeconds(6.0f);
    EXPECT_TRUE(ui->IsErrorTipShown()) << "the late text stays: its 5 s ran out before it came";
    settings->DisableHud();
    // Opening hides the result left from last time, so an old failure is not taken for the answer
    // to a new attempt.
    settings->EnableHud();
    Step(1);
    EXPECT_FALSE(ui->IsErrorTipShown()) << "until the panel opens again";
}

TEST_F(SettingsTest, SecondPressWhileARequestIsInFlightIsIgnored) {
    UseVersion(true);
    UseFixedReply(R"({"code":-2})");
    fixed->Hold();
    LoadSettingsScene();
    OpenAndType("someone");
    ASSERT_TRUE(TapWidget("settings.bind"));
    // The tap itself must succeed: the second press is dropped by the binding code while a request
    // is pending, not by a hidden or disabled button.
    ASSERT_TRUE(TapWidget("settings.bind")) << "the button still takes a press";
    ui->OnInvitationCodeChange();
    EXPECT_EQ(WebRequestWrapper::Instance->InFlight(), 1u) << "one request in flight, not three";
    fixed->Release();
    ASSERT_TRUE(PumpUntil([this] { return !ui->IsBinding(); }));
    // Lets any further request finish first, so that the count of 1 is final and not just early.
    Settle();
    EXPECT_EQ(fixed->Requests(), 1) << "the server saw one binding";
    // The block must end with the reply; if it stayed on after a failed binding, the player could
    // not try again.
    ASSERT_TRUE(TapWidget("settings.bind"));
    ASSERT_TRUE(PumpUntil([this] { return fixed->Requests() == 2; }))
        << "after the reply a press sends again";
}

} // namespace
