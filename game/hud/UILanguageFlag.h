#pragma once
// The flag of the game's current language on a UI image (the HUD's language button): the
// sprite "flag_<code>" of the localisation service's current language, set when it starts and
// again whenever the game switches language (the game action RefreshLanguage).
#include "engine/core/Delegate.h"
#include "engine/scene/Component.h"
#include "game/core/ActionTraits.h"

namespace Engine {
class UIImage;
}

class UILanguageFlag : public Engine::Component {
public:
    UILanguageFlag() = default;
    explicit UILanguageFlag(Engine::UIImage* image) : _Image(image) {}
    UILanguageFlag(const UILanguageFlag& other);

    Engine::UIImage* _Image = nullptr;

    // Shows the current language's flag (nothing changes when it has none).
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
