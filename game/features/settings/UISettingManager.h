#pragma once
// The settings panel: the sound and music switches, the language button (the language dialog),
// the privacy policy and user agreement, and, in the offline version only, the binding of an
// account by name. The controller (SettingManager) opens and closes it.
//
// Switches: each is a track with a knob. On, the knob stands at the track's right end (local x
// = half the track's width minus half the knob's) on the active track picture; off, at the left
// end on the inactive one. Opening places both at once; a flip slides the knob there in 0.1 s
// (a slide still running is finished first). A flip plays the button sound, writes the switch
// (Contains) and passes the stored value to the sound service.
//
// Binding area (prepared at every opening): shown in the offline version only. A stored account
// record with an account name ("NewAppBindAccountData") fills the field with that name and hides
// the bind button, which stays hidden once an account is bound. The bind button sends the field's
// text to the backend (account action 2) and hides the result text 5 s of game time after the
// press, whatever the answer; each press starts the 5 s anew. A press while a binding request is
// in flight is ignored. The answer:
//   code 0 with an account   the account becomes the current record and is stored
//                            ("NewAppBindAccount" 1, "NewAppBindAccountData"); its invitation
//                            code is added to the strategy and made active; ads on exactly when
//                            its state is 1, state 2 also bans; the day's rewarded count is
//                            drawn anew ("NewAppRVLeftTimes" -1, RefreshLimitTimes) and the
//                            banner budget reset; the bind button hides; "绑定成功" in magenta
//   code 0 without an account "绑定失败：账号不存在" in red; nothing is stored
//   code -2                  "绑定失败：绑定次数用完了" in red
//   any other code           "绑定失败：账号不存在" in red
//   request error            "绑定失败：账号查询失败" in red
//   not a record             logged as an error; the screen stays as it was
// A reply that comes when the panel is gone still binds the account; only the widgets wait for
// the next opening.
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "game/services/LanguageIcon.h"

#include <string>
#include <string_view>

namespace Engine {
class Button;
class GameObject;
class InputField;
class RectTransform;
class Sprite;
class Text;
class Transform;
class UIImage;
} // namespace Engine

namespace Kestrel::Framework::Update {
struct UpdateBindAccountData;
}

class UISettingManager : public Engine::Component {
public:
    // The result texts and their colours.
    static constexpr std::string_view TextBindFailed = "绑定失败：";
    static constexpr std::string_view TextBindUsedUp = "绑定次数用完了";
    static constexpr std::string_view TextNoAccount = "账号不存在";
    static constexpr std::string_view TextQueryFailed = "账号查询失败";
    static constexpr std::string_view TextBindSucceeded = "绑定成功";
    static constexpr Engine::Color ColorFailure{1.0f, 0.0f, 0.0f, 1.0f}; // red
    static constexpr Engine::Color ColorSuccess{1.0f, 0.0f, 1.0f, 1.0f}; // magenta
    // Game-time seconds from a bind press to the hiding of the result text.
    static constexpr float ErrorTipSeconds = 5.0f;
    // Seconds a knob takes to slide to its end.
    static constexpr float KnobSeconds = 0.1f;
    // Texts of the panel looked up by key, beyond ApplicationLanguage's fields.
    static constexpr std::string_view KeyPrivacyPolicy = "Text_label_privacy_policy";
    static constexpr std::string_view KeyUserAgreement = "Text_label_user_agreement";
    static constexpr std::string_view KeyAccount = "Text_label_account";
    static constexpr std::string_view KeyAccountHint = "Text_description_account_hint";
    static constexpr std::string_view KeyBind = "Text_label_bind";

    UISettingManager() = default;
    UISettingManager(const UISettingManager& other); // the scene data only

    // ---- Scene data (set before it wakes) ------------------------------------------------------
    Engine::GameObject* _TransformSettingHud = nullptr; // the panel root
    Engine::Button* BindButton = nullptr;
    Engine::GameObject* BindContainer = nullptr; // the whole binding area
    Engine::InputField* InputAccount = nullptr;
    Engine::Text* ErrorTip = nullptr;             // the result text
    Engine::Transform* _TransformSound = nullptr; // the knobs
    Engine::Transform* _TransformMusic = nullptr;
    Engine::RectTransform* _TransformPanelSound = nullptr; // the tracks
    Engine::RectTransform* _TransformPanelMusic = nullptr;
    Engine::UIImage* _ImagePanelSound = nullptr;
    Engine::UIImage* _ImagePanelMusic = nullptr;
    const Engine::Sprite* _SpriteActivePanel = nullptr;
    const Engine::Sprite* _SpriteDeActivePanel = nullptr;
    Engine::Text* _LabelSettings = nullptr;
    Engine::Text* _LabelLanguage = nullptr;
    Engine::Text* _LabelMusic = nullptr;
    Engine::Text* _LabelSound = nullptr;
    LanguageIcon _LanguageIcon;
    Engine::UIImage* _IconLanguage = nullptr;
    // Buttons wired when it wakes (any may be missing).
    Engine::Button* _ButtonSound = nullptr;
    Engine::Button* _ButtonMusic = nullptr;
    Engine::Button* _ButtonLanguage = nullptr;
    Engine::Button* _ButtonClose = nullptr;
    Engine::Button* _ButtonPrivacy = nullptr;
    Engine::Button* _ButtonAgreement = nullptr;
    // Labels of the looked-up texts.
    Engine::Text* _LabelPrivacy = nullptr;
    Engine::Text* _LabelAgreement = nullptr;
    Engine::Text* _LabelAccount = nullptr;
    Engine::Text* _LabelBind = nullptr;
    Engine::Text* _PlaceholderAccount = nullptr;

    // ---- Operations ----------------------------------------------------------------------------
    void EnableHud();
    void DisableHud();
    void RefreshLanguage();
    void SetSound();
    void SetMusic();
    void OpenLanguage();
    void CloseHud();
    void OnPrivacyPolicyClick();
    void OnUserAgreementClick();
    void CheckInvitationCode();
    void OnInvitationCodeChange(); // the bind button
    void CloseErrorTip();

    void RefreshSoundUI(bool isAnimation);
    void RefreshMusicUI(bool isAnimation);

    // ---- State (tests, the state file) ---------------------------------------------------------
    bool IsOpen() const;
    bool IsBinding() const { return m_Binding; }
    bool IsErrorTipShown() const;
    std::string ErrorTipText() const;
    Engine::Color ErrorTipColor() const;
    // The knob's horizontal target for a track and knob (right end when on).
    static float KnobTarget(const Engine::RectTransform* track, const Engine::Transform* knob, bool on);

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void RefreshSwitch(Engine::Transform* knob, Engine::RectTransform* track, Engine::UIImage* image, bool on,
                       bool isAnimation);
    void ShowResult(std::string text, const Engine::Color& color);
    void OnBindReply(const std::string& body);
    void OnBindError(const std::string& error);
    // The binding of a code-0 reply with an account (also when the panel is gone).
    static void ApplyBoundAccount(const Kestrel::Framework::Update::UpdateBindAccountData& record);
    void OnRefreshLanguage();

    bool m_Binding = false; // a binding request is in flight
};
