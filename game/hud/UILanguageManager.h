#pragma once
// The language dialog: one button per supported language, each showing its flag, and a label.
// Tapping a language switches the game to it at once (every screen rewrites its texts on
// RefreshLanguage) and saves it; the button of the current language is not interactable, all
// others are. One per scene (Singleton); the settings panel opens it (EnableHud).
//
// When it wakes it makes the language buttons from the template under the button group, in the
// localisation service's order, each with its flag and the language's own name, names them
// "language.<code>" (scripted input finds widgets by name), stacks them down the column
// (_ButtonPitch apart, so it holds whenever the dialog wakes: in a scene builder that is after
// the builder returns) and hides the template. The close button, when the
// scene gives one, closes the dialog.
//
// Opening registers it as the open dialog (which closes any other), shows the panel, stops board
// touch and shows the HUD's coins counter; closing undoes all of that.
#include "engine/scene/Singleton.h"
#include "engine/scene/WeakRef.h"
#include "game/core/IDialog.h"
#include "game/services/LanguageIcon.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Engine {
class Button;
class GameObject;
class Text;
class Transform;
class UIImage;
} // namespace Engine

class UILanguageManager : public Singleton<UILanguageManager>, public IDialog {
public:
    // Name prefix of the language buttons ("language.fr").
    static constexpr const char* ButtonNamePrefix = "language.";

    UILanguageManager() = default;
    UILanguageManager(const UILanguageManager& other); // the scene data only

    // Scene data (set before it wakes). The template is a button whose object (or a child) holds
    // the UIImage that shows the flag, and may hold a Text for the language's own name.
    Engine::GameObject* _Hud = nullptr;        // the panel shown while open
    Engine::Button* _ButtonTemplate = nullptr; // copied once per language
    Engine::Transform* _GroupButtons = nullptr;
    Engine::Text* _LabelLanguage = nullptr;
    Engine::Button* _ButtonClose = nullptr;
    LanguageIcon _LanguageIcon; // flag per language
    // Canvas pixels between the tops of two language buttons: each copy goes that far below the
    // previous one, starting at the template's place (0: all at the template's place).
    float _ButtonPitch = 0.0f;

    // IDialog.
    void EnableHud() override;
    void DisableHud() override;
    // The close button: the button sound, then DisableHud.
    void Close();

    // A language choice, as its button does it (index into the supported cultures).
    void OnChooseLanguage(std::size_t index);

    // State (tests and tools).
    bool IsEnable() const { return m_IsEnable; }
    std::size_t ButtonCount() const { return m_Buttons.size(); }
    Engine::Button* GetButton(std::size_t index) const;
    const std::string& GetButtonCode(std::size_t index) const;
    std::size_t CurrentIndex() const { return m_Current; }

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    struct LanguageButton {
        std::string code;
        Engine::WeakRef<Engine::Button> button;
    };

    void CreateButtons();
    void RefreshButtons();
    void RefreshLabel();

    std::vector<LanguageButton> m_Buttons;
    std::size_t m_Current = 0;
    bool m_IsEnable = false;
};
