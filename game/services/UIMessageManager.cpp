/*
 * Writes, shows and hides two independent panels through the shared helpers Grow and Hide. Texts
 * and icon are set separately from showing, so a caller fills a panel and then enables it. Both
 * helpers kill the panel's running scale tween first, so showing and hiding may follow each other
 * at any moment.
 */
#include "game/services/UIMessageManager.h"

#include "engine/anim/TimedSystems.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

// The copied pointers still name the original's widgets until OnCloned maps them to the copies.
UIMessageManager::UIMessageManager(const UIMessageManager& other)
    : Engine::Component(other), _PanelMessage(other._PanelMessage), _TextMessage(other._TextMessage),
      _PanelNotice(other._PanelNotice), _TextNotice(other._TextNotice), _IconNotice(other._IconNotice) {}

void UIMessageManager::OnCloned(const Engine::CloneMap& map) {
    _PanelMessage = map.Map(_PanelMessage);
    _TextMessage = map.MapComponent(_TextMessage);
    _PanelNotice = map.Map(_PanelNotice);
    _TextNotice = map.MapComponent(_TextNotice);
    _IconNotice = map.MapComponent(_IconNotice);
}

void UIMessageManager::Awake() {
    Hide(_PanelMessage);
    Hide(_PanelNotice);
}

void UIMessageManager::SetMessage(std::string_view text) {
    // An unchanged text is not written again.
    if (_TextMessage != nullptr && _TextMessage->text() != text)
        _TextMessage->SetText(std::string(text));
}

void UIMessageManager::SetNotice(std::string_view text, const Engine::Sprite* icon) {
    if (_TextNotice != nullptr && _TextNotice->text() != text)
        _TextNotice->SetText(std::string(text));
    if (_IconNotice != nullptr) {
        _IconNotice->SetSprite(icon);
        // No icon: no plain square in its place.
        _IconNotice->SetEnabled(icon != nullptr);
    }
}

void UIMessageManager::EnableMessageHud() {
    Grow(_PanelMessage);
}

void UIMessageManager::EnableNoticeHud() {
    Grow(_PanelNotice);
}

void UIMessageManager::CloseMessage() {
    Hide(_PanelMessage);
}

void UIMessageManager::CloseNotice() {
    Hide(_PanelNotice);
}

void UIMessageManager::Grow(Engine::GameObject* panel) {
    if (panel == nullptr)
        return;
    Engine::Transform& transform = panel->transform();
    Engine::Tweens().Kill(&transform);
    // The scale drops to 0 before the panel is activated, so it cannot appear at full size before
    // growing. Showing an open panel again restarts its growth from nothing.
    transform.SetLocalScale({0.0f, 0.0f, 1.0f});
    panel->SetActive(true);
    Engine::Tweens().Scale(transform, {1.0f, 1.0f, 1.0f}, GrowSeconds)->SetEase(Engine::Ease::OutBack);
}

void UIMessageManager::Hide(Engine::GameObject* panel) {
    if (panel == nullptr)
        return;
    // The scale stays wherever the killed tween left it, which does no harm because Grow resets
    // it.
    Engine::Tweens().Kill(&panel->transform());
    panel->SetActive(false);
}
