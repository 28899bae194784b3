#pragma once
// The login scene's screen, built in code on a canvas of its own: the game's backdrop and title,
// the progress bar, the version line, the login panel with its button, the agreement panel with
// its switch and the two agreement links, the privacy/user-agreement confirm dialog and the
// permission notice. Pictures are the game's generated sprites, looked up by name (plain
// colours stand in for any that is not registered, as in tests); the SceneLoader component sits
// on the canvas object with every panel wired in, so hiding it hides the whole screen.
//
// Widget names (scripts and the state file): "login" (the login button), "login.toggle" (the
// agreement switch), "login.privacy", "login.agreement" (the two links), "login.agree" and
// "login.cancel" (the confirm dialog's buttons); panels "login.panel", "login.check",
// "login.confirm", "login.permission", the bar "login.progress" and the text "login.version".
//
// Texts are the current language's (the localisation service, data/lang), looked up by these
// keys when the screen is built; the start-up switches the service to the player's language
// first. The title is the game's name in every language.
#include <string_view>

class SceneLoader;

class LoginView {
public:
    static constexpr std::string_view KeySubtitle = "Text_login_subtitle";
    static constexpr std::string_view KeyLoading = "Text_login_loading";
    static constexpr std::string_view KeyStart = "Text_login_start";
    static constexpr std::string_view KeyAgreeTo = "Text_login_agree_to";
    static constexpr std::string_view KeyPrivacyPolicy = "Text_label_privacy_policy";
    static constexpr std::string_view KeyAnd = "Text_login_and";
    static constexpr std::string_view KeyUserAgreement = "Text_label_user_agreement";
    static constexpr std::string_view KeyConfirmTitle = "Text_login_confirm_title";
    static constexpr std::string_view KeyConfirmText = "Text_login_confirm_text";
    static constexpr std::string_view KeyAgree = "Text_login_agree";
    static constexpr std::string_view KeyCancel = "Text_login_cancel";
    static constexpr std::string_view KeyPermission = "Text_login_permission";

    static constexpr int SortingOrder = 100; // above the scenes' own screens, below the loading cover

    // Creates the screen in the active scene and returns its controller, not yet awake.
    static SceneLoader* Build();
};
