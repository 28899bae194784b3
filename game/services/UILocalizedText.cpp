/*
 * Keeps a label equal to a string it points to, writing once at Start and again at each
 * RefreshLanguage action. Awake binds the listener, Start registers it and OnDestroy removes it.
 */
#include "game/services/UILocalizedText.h"

#include "engine/ui/Text.h"
#include "game/core/ActionManagerExtension.h"

// The listener and the registered flag are not copied: the copy binds and registers its own.
UILocalizedText::UILocalizedText(const UILocalizedText& other)
    : Engine::Component(other), _Label(other._Label), _Source(other._Source) {}

void UILocalizedText::OnCloned(const Engine::CloneMap& map) {
    _Label = map.MapComponent(_Label);
}

void UILocalizedText::Awake() {
    m_OnRefreshLanguage = {this, &UILocalizedText::OnRefreshLanguage};
}

void UILocalizedText::Start() {
    m_Registered = ActionManagerExtension::RegisterActionEvent<ActionEnums::ActionID::RefreshLanguage>(
                       this, m_OnRefreshLanguage) != nullptr;
    Refresh();
}

void UILocalizedText::OnDestroy() {
    // An object destroyed before Start never registered, so there is nothing to remove.
    if (m_Registered)
        ActionManagerExtension::RemoveActionEvent<ActionEnums::ActionID::RefreshLanguage>(
            this, m_OnRefreshLanguage);
    m_Registered = false;
}

void UILocalizedText::Refresh() {
    if (_Label != nullptr && _Source != nullptr && _Label->text() != *_Source)
        _Label->SetText(*_Source);
}

void UILocalizedText::OnRefreshLanguage() {
    Refresh();
}
