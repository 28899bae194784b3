/*
 * Drives the widgets of the settings panel: the sound and music switches, the language button, the
 * legal texts and the binding of an account. Awake wires the buttons, and each opening redraws the
 * panel from the stored state, so nothing shown is kept between openings. A binding press sends a
 * web request whose answer comes back through OnBindReply or OnBindError; a good answer is saved
 * by ApplyBoundAccount and read again by CheckInvitationCode at the next opening. Only one request
 * runs at a time, guarded by m_Binding.
 */
#include "game/features/settings/UISettingManager.h"

#include "ads/StrategyManager.h"
#include "engine/anim/TimedSystems.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/sequence/InvokeScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"
#include "framework/log/KSLog.h"
#include "framework/sdk/AnySDK.h"
#include "framework/setting/DefineConfigMgr.h"
#include "framework/update/UpdateBindAccountData.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/AudioEnums.h"
#include "game/core/Contains.h"
#include "game/core/PlayerData.h"
#include "game/core/SoundManagerExtension.h"
#include "game/core/StringExtensions.h"
#include "game/features/settings/SettingManager.h"
#include "game/hud/UILanguageManager.h"
#include "game/services/ApplicationLanguage.h"
#include "login/SceneLoader.h"
#include "login/WebRequestWrapper.h"

#include <exception>
#include <utility>

namespace {

using ActionID = ActionEnums::ActionID;
using Kestrel::Framework::Device::PrefsDataManager;
using Kestrel::Framework::Device::PrefsDefine;
using Kestrel::Framework::Setting::DefineConfigMgr;
using Kestrel::Framework::Update::Account;
using Kestrel::Framework::Update::UpdateBindAccountData;
using Kestrel::Framework::Update::ValueOrEmpty;
using Kestrel::Framework::Utility::KSLog;

// Takes null so that callers can pass a missing widget straight through.
void SetActive(Engine::GameObject* object, bool active) {
    if (object != nullptr)
        object->SetActive(active);
}

void SetText(Engine::Text* label, const std::string& text) {
    // A label that already holds the text is left alone, so reopening in the same language does
    // not rewrite every label.
    if (label != nullptr && label->text() != text)
        label->SetText(text);
}

std::string Failure(std::string_view reason) {
    // Puts the common failure text in front, so the reasons passed in need to hold only their own
    // part of the message.
    return std::string(UISettingManager::TextBindFailed) + std::string(reason);
}

} // namespace

// Copies the links only. m_Binding is not taken over, because an answer still on its way belongs
// to the source panel and not to the copy.
UISettingManager::UISettingManager(const UISettingManager& other)
    : Engine::Component(other), _TransformSettingHud(other._TransformSettingHud),
      BindButton(other.BindButton), BindContainer(other.BindContainer), InputAccount(other.InputAccount),
      ErrorTip(other.ErrorTip), _TransformSound(other._TransformSound),
      _TransformMusic(other._TransformMusic), _TransformPanelSound(other._TransformPanelSound),
      _TransformPanelMusic(other._TransformPanelMusic), _ImagePanelSound(other._ImagePanelSound),
      _ImagePanelMusic(other._ImagePanelMusic), _SpriteActivePanel(other._SpriteActivePanel),
      _SpriteDeActivePanel(other._SpriteDeActivePanel), _LabelSettings(other._LabelSettings),
      _LabelLanguage(other._LabelLanguage), _LabelMusic(other._LabelMusic), _LabelSound(other._LabelSound),
      _LanguageIcon(other._LanguageIcon), _IconLanguage(other._IconLanguage),
      _ButtonSound(other._ButtonSound), _ButtonMusic(other._ButtonMusic),
      _ButtonLanguage(other._ButtonLanguage), _ButtonClose(other._ButtonClose),
      _ButtonPrivacy(other._ButtonPrivacy), _ButtonAgreement(other._ButtonAgreement),
      _LabelPrivacy(other._LabelPrivacy), _LabelAgreement(other._LabelAgreement),
      _LabelAccount(other._LabelAccount), _LabelBind(other._LabelBind),
      _PlaceholderAccount(other._PlaceholderAccount) {}

// Moves each link to scene objects from the source's object to its counterpart in the clone. The
// switch sprites and _LanguageIcon are not mapped; they keep the values the copy constructor gave
// them. A new widget link must be added both here and in the constructor, or the clone would go on
// changing the source's widget.
void UISettingManager::OnCloned(const Engine::CloneMap& map) {
    _TransformSettingHud = map.Map(_TransformSettingHud);
    BindButton = map.MapComponent(BindButton);
    BindContainer = map.Map(BindContainer);
    InputAccount = map.MapComponent(InputAccount);
    ErrorTip = map.MapComponent(ErrorTip);
    _TransformSound = map.Map(_TransformSound);
    _TransformMusic = map.Map(_TransformMusic);
    _TransformPanelSound = map.MapComponent(_TransformPanelSound);
    _TransformPanelMusic = map.MapComponent(_TransformPanelMusic);
    _ImagePanelSound = map.MapComponent(_ImagePanelSound);
    _ImagePanelMusic = map.MapComponent(_ImagePanelMusic);
    _LabelSettings = map.MapComponent(_LabelSettings);
    _LabelLanguage = map.MapComponent(_LabelLanguage);
    _LabelMusic = map.MapComponent(_LabelMusic);
    _LabelSound = map.MapComponent(_LabelSound);
    _IconLanguage = map.MapComponent(_IconLanguage);
    _ButtonSound = map.MapComponent(_ButtonSound);
    _ButtonMusic = map.MapComponent(_ButtonMusic);
    _ButtonLanguage = map.MapComponent(_ButtonLanguage);
    _ButtonClose = map.MapComponent(_ButtonClose);
    _ButtonPrivacy = map.MapComponent(_ButtonPrivacy);
    _ButtonAgreement = map.MapComponent(_ButtonAgreement);
    _LabelPrivacy = map.MapComponent(_LabelPrivacy);
    _LabelAgreement = map.MapComponent(_LabelAgreement);
    _LabelAccount = map.MapComponent(_LabelAccount);
    _LabelBind = map.MapComponent(_LabelBind);
    _PlaceholderAccount = map.MapComponent(_PlaceholderAccount);
}

// --- Creation ------------------------------------------------------------------------------------

void UISettingManager::Awake() {
    // Binds one button to one method of this panel and skips a button that is not linked, so a
    // panel without, say, a privacy button still works.
    auto wire = [this](Engine::Button* button, void (UISettingManager::*method)()) {
        if (button != nullptr)
            button->onClick += Engine::Delegate<void()>(this, method);
    };
    wire(_ButtonSound, &UISettingManager::SetSound);
    wire(_ButtonMusic, &UISettingManager::SetMusic);
    wire(_ButtonLanguage, &UISettingManager::OpenLanguage);
    wire(_ButtonClose, &UISettingManager::CloseHud);
    wire(_ButtonPrivacy, &UISettingManager::OnPrivacyPolicyClick);
    wire(_ButtonAgreement, &UISettingManager::OnUserAgreementClick);
    wire(BindButton, &UISettingManager::OnInvitationCodeChange);
    ActionManagerExtension::RegisterActionEvent<ActionID::RefreshLanguage>(
        this, &UISettingManager::OnRefreshLanguage);
}

void UISettingManager::OnDestroy() {
    ActionManagerExtension::RemoveActionEvent<ActionID::RefreshLanguage>(
        this, &UISettingManager::OnRefreshLanguage);
    // Drops the calls still waiting, such as the timed CloseErrorTip, whose delegate holds a plain
    // pointer to this panel.
    Engine::CancelInvoke(this);
}

// --- Opening and closing -------------------------------------------------------------------------

void UISettingManager::EnableHud() {
    SetActive(_TransformSettingHud, true);
    // False places the knobs at once: on opening, the player should see the current state and not
    // a slide towards it.
    RefreshSoundUI(false);
    RefreshMusicUI(false);
    if (_IconLanguage != nullptr)
        _IconLanguage->SetSprite(
            _LanguageIcon.GetIcon(LanguageEnums::GetLanguageId(PlayerData::DefaultLanguage)));
    RefreshLanguage();
    // Runs at every opening, so it also removes a result message left from the last one.
    CheckInvitationCode();
}

void UISettingManager::DisableHud() {
    SetActive(_TransformSettingHud, false);
}

bool UISettingManager::IsOpen() const {
    // Reads the panel's own flag, unlike IsErrorTipShown, so an inactive parent does not make an
    // open panel count as closed.
    return _TransformSettingHud != nullptr && _TransformSettingHud->activeSelf();
}

void UISettingManager::CloseHud() {
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    // Closing goes through the controller, because it also gives the board its touch back,
    // switches the HUD counter and unregisters the dialog. The controller then calls DisableHud
    // here. Only without a controller does the panel hide itself directly.
    if (SettingManager* settings = SettingManager::InstanceLookup())
        settings->DisableHud();
    else
        DisableHud();
}

void UISettingManager::RefreshLanguage() {
    SetText(_LabelLanguage, ApplicationLanguage::Text_label_language);
    SetText(_LabelMusic, ApplicationLanguage::Text_label_music);
    SetText(_LabelSettings, ApplicationLanguage::Text_label_settings);
    SetText(_LabelSound, ApplicationLanguage::Text_label_sound);
    // The labels above read ready texts from ApplicationLanguage; the ones from here on are looked
    // up by key at each call, so this must run again after a language change.
    SetText(_LabelPrivacy, StringExtensions::Localize(KeyPrivacyPolicy));
    SetText(_LabelAgreement, StringExtensions::Localize(KeyUserAgreement));
    SetText(_LabelAccount, StringExtensions::Localize(KeyAccount));
    SetText(_LabelBind, StringExtensions::Localize(KeyBind));
    SetText(_PlaceholderAccount, StringExtensions::Localize(KeyAccountHint));
}

void UISettingManager::OnRefreshLanguage() {
    RefreshLanguage();
    // RefreshLanguage writes texts only, so the icon has to be changed separately here, as
    // EnableHud does when opening.
    if (_IconLanguage != nullptr)
        _IconLanguage->SetSprite(
            _LanguageIcon.GetIcon(LanguageEnums::GetLanguageId(PlayerData::DefaultLanguage)));
}

// --- Switches ------------------------------------------------------------------------------------

void UISettingManager::SetSound() {
    // The click is requested before the setting flips, so switching the sound off is still
    // requested under the old state.
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    // The same name reads without an argument and stores with one. The two calls below read the
    // stored value back, so the flip must come before them.
    Contains::IsSoundOn(!Contains::IsSoundOn());
    RefreshSoundUI(true);
    SoundManagerExtension::SetStateSound(Contains::IsSoundOn());
}

void UISettingManager::SetMusic() {
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    // Works like SetSound: store first, then let the knob and the sound manager read the new
    // value.
    Contains::IsMusicOn(!Contains::IsMusicOn());
    RefreshMusicUI(true);
    SoundManagerExtension::SetStateMusic(Contains::IsMusicOn());
}

void UISettingManager::RefreshSoundUI(bool isAnimation) {
    RefreshSwitch(_TransformSound, _TransformPanelSound, _ImagePanelSound, Contains::IsSoundOn(),
                  isAnimation);
}

void UISettingManager::RefreshMusicUI(bool isAnimation) {
    RefreshSwitch(_TransformMusic, _TransformPanelMusic, _ImagePanelMusic, Contains::IsMusicOn(),
                  isAnimation);
}

float UISettingManager::KnobTarget(const Engine::RectTransform* track, const Engine::Transform* knob,
                                   bool on) {
    // A missing track or knob rectangle counts as width 0 instead of failing.
    const float trackWidth = track != nullptr ? track->size().x : 0.0f;
    const auto* knobRect = knob != nullptr && knob->gameObject() != nullptr
                               ? knob->gameObject()->GetComponent<Engine::RectTransform>()
                               : nullptr;
    const float knobWidth = knobRect != nullptr ? knobRect->size().x : 0.0f;
    // Half the track less half the knob keeps the knob's edge on the track's edge. With a track of
    // 120 and a knob of 40, the end is 60 - 20 = 40, so on is x = 40 and off is x = -40. This
    // takes the knob's position as measured from the track's centre.
    const float end = trackWidth / 2.0f - knobWidth / 2.0f;
    return on ? end : -end;
}

void UISettingManager::RefreshSwitch(Engine::Transform* knob, Engine::RectTransform* track,
                                     Engine::UIImage* image, bool on, bool isAnimation) {
    // The picture changes at once even when the knob slides, and it is set before the null check,
    // so a switch without a knob still shows its state.
    if (image != nullptr)
        image->SetSprite(on ? _SpriteActivePanel : _SpriteDeActivePanel);
    if (knob == nullptr)
        return;
    // Ends a slide that is still running. Otherwise a quick second press would leave two tweens
    // pulling the knob in opposite directions, and an instant placement could be overwritten by
    // the old slide.
    Engine::Tweens().Complete(knob);
    const float target = KnobTarget(track, knob, on);
    // The slide changes x only, while the instant placement also sets y and z to 0.
    if (isAnimation)
        Engine::Tweens().LocalMoveX(*knob, target, KnobSeconds);
    else
        knob->SetLocalPosition({target, 0.0f, 0.0f});
}

// --- Language, privacy, agreement ----------------------------------------------------------------

void UISettingManager::OpenLanguage() {
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    // Opens on top of the current flow without closing this panel from here; without a language
    // manager the press only makes its sound.
    if (UILanguageManager* language = UILanguageManager::InstanceLookup())
        language->EnableHud();
}

void UISettingManager::OnPrivacyPolicyClick() {
    Kestrel::Framework::SDK::AnySDK::Instance().ShowAgreementWithPrivacy();
}

void UISettingManager::OnUserAgreementClick() {
    Kestrel::Framework::SDK::AnySDK::Instance().ShowAgreementWithLicence();
}

// --- Binding -------------------------------------------------------------------------------------

void UISettingManager::CheckInvitationCode() {
    // Binding exists only in the offline version, so the online version hides the whole block. In
    // the offline version the block is shown and an account bound earlier is put back in the
    // field.
    if (DefineConfigMgr::SupportOfflineVersion()) {
        SetActive(BindContainer, true);
        // Stored text can be damaged. A failed parse is logged and the block stays usable, instead
        // of the exception stopping the panel from opening.
        try {
            const std::string stored = PrefsDataManager::ReadString(PrefsDefine::AppBindAccountData, "");
            if (!stored.empty()) {
                const UpdateBindAccountData record = UpdateBindAccountData::FromJson(stored);
                // This check must stay in front of the double dereference below, which needs both
                // the account and its name to be present.
                if (record.HasAccountName()) {
                    // Filling in the field is not an edit by the player, so the change listeners
                    // are not told.
                    if (InputAccount != nullptr)
                        InputAccount->SetTextWithoutNotify(*record.account->account);
                    // With an account already bound there is nothing left to press, so the button
                    // goes.
                    SetActive(BindButton != nullptr ? BindButton->gameObject() : nullptr, false);
                }
            }
        } catch (const std::exception& e) {
            KSLog::ErrorFormat("NewAppBindAccountData: {0}", e.what());
        }
    } else {
        SetActive(BindContainer, false);
    }
    // Outside the branches on purpose: it runs for both versions and after a failed parse.
    CloseErrorTip();
}

void UISettingManager::CloseErrorTip() {
    SetActive(ErrorTip != nullptr ? ErrorTip->gameObject() : nullptr, false);
}

bool UISettingManager::IsErrorTipShown() const {
    // Looks at the whole hierarchy, so the tip counts as hidden once the panel around it is
    // closed.
    return ErrorTip != nullptr && ErrorTip->gameObject()->activeInHierarchy();
}

std::string UISettingManager::ErrorTipText() const {
    return ErrorTip != nullptr ? ErrorTip->text() : std::string();
}

Engine::Color UISettingManager::ErrorTipColor() const {
    return ErrorTip != nullptr ? ErrorTip->color() : Engine::Color();
}

void UISettingManager::ShowResult(std::string text, const Engine::Color& color) {
    if (ErrorTip == nullptr)
        return;
    // Text and colour are set before the tip is activated, so the previous result does not flash
    // up.
    ErrorTip->SetText(std::move(text));
    ErrorTip->SetColor(color);
    ErrorTip->gameObject()->SetActive(true);
}

void UISettingManager::OnInvitationCodeChange() {
    // The online version binds teams, never accounts; and one binding at a time, so that a
    // second press cannot bind twice or answer out of order.
    if (!DefineConfigMgr::SupportOfflineVersion() || m_Binding)
        return;
    const std::string account = InputAccount != nullptr ? InputAccount->text() : std::string();
    // Set before the request is sent. If an answer came back during the call itself, setting the
    // flag afterwards would leave it on and block later presses.
    m_Binding = true;
    // The answer can arrive after the scene has changed. The callbacks hold only this weak
    // reference, so they find out that the panel is gone instead of using freed memory.
    Engine::WeakRef<UISettingManager> self(this);
    auto onSuccess = [self](const std::string& body) {
        if (UISettingManager* screen = self.Get()) {
            screen->OnBindReply(body);
            return;
        }
        // Reached when the panel no longer exists. The server has already done the binding, so the
        // result is still saved, under the same two conditions as in OnBindReply but without any
        // message. That is why ApplyBoundAccount must not need a panel object.
        try {
            const UpdateBindAccountData record = UpdateBindAccountData::FromJson(body);
            if (record.code == 0 && record.HasAccountName())
                ApplyBoundAccount(record);
        } catch (const std::exception& e) {
            KSLog::Error(e.what());
        }
    };
    auto onError = [self](const std::string& error) {
        // With the panel gone an error has nothing to save and nobody to show it to, so it is
        // dropped.
        if (UISettingManager* screen = self.Get())
            screen->OnBindError(error);
    };
    // Without a web component the error is still delivered through the scheduler, with no delay,
    // so that m_Binding is cleared and the player gets an answer. The cancel further down names
    // CloseErrorTip only and so does not remove this call.
    if (WebRequestWrapper* web = WebRequestWrapper::InstanceLookup())
        web->SendGetRequest(SceneLoader::AccountActionUrl(SceneLoader::ACTION_BINDACCOUNT, account),
                            std::move(onSuccess), std::move(onError));
    else
        Engine::Invoke(this, Engine::Delegate<void()>([self] {
                           if (UISettingManager* screen = self.Get())
                               screen->OnBindError("No web request component in the scene");
                       }),
                       0.0f);
    // Each press gives its own answer the full time on screen.
    Engine::CancelInvoke(this, Engine::Delegate<void()>(this, &UISettingManager::CloseErrorTip));
    Engine::Invoke(this, Engine::Delegate<void()>(this, &UISettingManager::CloseErrorTip), ErrorTipSeconds);
}

void UISettingManager::OnBindReply(const std::string& body) {
    // Cleared before anything can return, so even an unreadable body leaves the button ready for
    // another try.
    m_Binding = false;
    UpdateBindAccountData record;
    try {
        record = UpdateBindAccountData::FromJson(body);
    } catch (const std::exception& e) {
        KSLog::Error(e.what());
        return;
    }
    // Code 0 means success here. Code -2 shows the failure prefix followed by TextBindUsedUp; any
    // other code, such as -1 or 5, shows the prefix followed by TextNoAccount.
    if (record.code != 0) {
        ShowResult(Failure(record.code == -2 ? TextBindUsedUp : TextNoAccount), ColorFailure);
        return;
    }
    // A success that names no account binds nothing.
    if (!record.HasAccountName()) {
        ShowResult(Failure(TextNoAccount), ColorFailure);
        return;
    }
    // Saved before the button is hidden and success is shown, so the message appears only after
    // the record has been stored.
    ApplyBoundAccount(record);
    SetActive(BindButton != nullptr ? BindButton->gameObject() : nullptr, false);
    ShowResult(std::string(TextBindSucceeded), ColorSuccess);
}

void UISettingManager::OnBindError(const std::string& error) {
    // As in OnBindReply, the flag goes first so that the player can press again.
    m_Binding = false;
    Engine::Debug::LogError(error);
    // The raw error goes to the log only; the player sees a fixed text.
    ShowResult(Failure(TextQueryFailed), ColorFailure);
}

// Needs a record that has an account: it is dereferenced below without a check, and both callers
// test HasAccountName first. It touches no widgets, only shared state, the stored preferences and
// the advertising strategy.
void UISettingManager::ApplyBoundAccount(const UpdateBindAccountData& record) {
    SceneLoader::gameUpdateAccountData = record;
    PrefsDataManager::WriteData(PrefsDefine::AppBindAccount, 1);
    // This is the text CheckInvitationCode parses at the next opening, so ToJson and FromJson must
    // stay in step.
    PrefsDataManager::WriteData(PrefsDefine::AppBindAccountData, record.ToJson());
    const Account& account = *record.account;
    StrategyManager& strategy = StrategyManager::Instance();
    // An account may come without an invitation. When there is one, it is added before it is made
    // active, so the strategy already holds the entry that the code names.
    if (account.invitationCode) {
        strategy.AddInvitation(*account.invitationCode);
        strategy.SetActiveInvitation(ValueOrEmpty(account.invitationCode->invitationCode));
    }
    // Advertisements stay on for the normal state only. A banned account gets them switched off
    // and the ban set; a state that is neither of the two only gets them switched off.
    strategy.SetAdEnable(account.state == Account::STATE_NORMAL);
    if (account.state == Account::STATE_BANNED)
        strategy.SetBan(true);
    PrefsDataManager::WriteData(PrefsDefine::AppRVLeftTimes, -1);
    strategy.RefreshLimitTimes();
    strategy.ResetBannerLife();
}
