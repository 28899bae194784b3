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
class SceneLoader;

class LoginView {
public:
    static constexpr int SortingOrder = 100; // above the scenes' own screens, below the loading cover

    // Creates the screen in the active scene and returns its controller, not yet awake.
    static SceneLoader* Build();
};
