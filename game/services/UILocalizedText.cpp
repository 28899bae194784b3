#include "game/services/UILocalizedText.h"

#include "engine/ui/Text.h"
#include "game/core/ActionManagerExtension.h"

UILocalizedText::UILocalizedText(const UILocalizedText& other)
    : Engine::Component(other), _Label(other._Label), _Source(other._Source) {}

void UILocalizedText::OnCloned(const Engine::CloneMap& map) {
    _Label = map.MapComponent(_Label);
}

void UILocalizedText::Awake() {
    m_OnRefreshLanguage = Engine::AnyDelegate(this, &UILocalizedText::OnRefreshLanguage);
}

void UILocalizedText::Start() {
    m_Registered = ActionManagerExtension::RegisterActionEvent(this, ActionEnums::ActionID::RefreshLanguage,
                                                               m_OnRefreshLanguage) != nullptr;
    Refresh();
}

void UILocalizedText::OnDestroy() {
    if (m_Registered)
        ActionManagerExtension::RemoveActionEvent(this, ActionEnums::ActionID::RefreshLanguage,
                                                  m_OnRefreshLanguage);
    m_Registered = false;
}

void UILocalizedText::Refresh() {
    if (_Label != nullptr && _Source != nullptr && _Label->text() != *_Source)
        _Label->SetText(*_Source);
}

void UILocalizedText::OnRefreshLanguage(const std::any&) {
    Refresh();
}
