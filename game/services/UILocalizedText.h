#pragma once
// A fixed label in the current language: a UI text that shows one of ApplicationLanguage's
// texts (a button's caption) and rewrites itself when the game switches language (the game
// action RefreshLanguage). It writes when it starts, so a label made before the texts were
// loaded is filled in once the scene runs.
#include "engine/core/Delegate.h"
#include "engine/scene/Component.h"
#include "game/core/ActionTraits.h"

#include <string>

namespace Engine {
class Text;
}

class UILocalizedText : public Engine::Component {
public:
    UILocalizedText() = default;
    // text: an ApplicationLanguage field (ApplicationLanguage::Text_label_shop).
    UILocalizedText(Engine::Text* label, const std::string* text) : _Label(label), _Source(text) {}
    UILocalizedText(const UILocalizedText& other);

    Engine::Text* _Label = nullptr;
    const std::string* _Source = nullptr;

    // Writes the current text into the label.
    void Refresh();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OnRefreshLanguage();
    ActionListener<ActionEnums::ActionID::RefreshLanguage> m_OnRefreshLanguage;
    bool m_Registered = false;
};
