/*
 * Puts the sprite named after the current language on an image, first at Start and again on each
 * RefreshLanguage action. Awake binds the listener, Start registers it and OnDestroy removes it,
 * so they depend on running in that order.
 */
#include "game/hud/UILanguageFlag.h"

#include "engine/graphics/Sprites.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/ui/UIImage.h"
#include "game/core/ActionManagerExtension.h"

#include <string>

// The listener and m_Registered keep their defaults, so a copy binds and registers its own instead
// of holding a delegate to the source.
UILanguageFlag::UILanguageFlag(const UILanguageFlag& other)
    : Engine::Component(other), _Image(other._Image) {}

void UILanguageFlag::OnCloned(const Engine::CloneMap& map) {
    _Image = map.MapComponent(_Image);
}

void UILanguageFlag::Awake() {
    m_OnRefreshLanguage = {this, &UILanguageFlag::OnRefreshLanguage};
}

void UILanguageFlag::Start() {
    m_Registered = ActionManagerExtension::RegisterActionEvent<ActionEnums::ActionID::RefreshLanguage>(
                       this, m_OnRefreshLanguage) != nullptr;
    Refresh();
}

void UILanguageFlag::OnDestroy() {
    if (m_Registered)
        ActionManagerExtension::RemoveActionEvent<ActionEnums::ActionID::RefreshLanguage>(
            this, m_OnRefreshLanguage);
    m_Registered = false;
}

void UILanguageFlag::Refresh() {
    if (_Image == nullptr)
        return;
    if (const Engine::Sprite* flag =
            Engine::Sprites::Get("flag_" + Engine::LocalizationManager::CurrentLanguage()))
        _Image->SetSprite(flag);
}

void UILanguageFlag::OnRefreshLanguage() {
    Refresh();
}
