#pragma once
// A modal screen of the game scene. At most one is open at a time: ApplicationManager keeps the
// open one and closes it through DisableHud when another opens. A dialog registers itself
// (ApplicationManager::SetDialog) when it opens and unregisters (UnSetDialog) when it closes.
class IDialog {
public:
    virtual ~IDialog() = default;

    // Closes the dialog: hides it and undoes what opening did (board touch, HUD counters).
    virtual void DisableHud() = 0;
    // Opens the dialog.
    virtual void EnableHud() = 0;
};
