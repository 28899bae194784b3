/*
 * Drives the overlays of one grid cell and keeps the facts that decide whether its outline may
 * light up. SetInfo, SetState and the racing marker calls only record those facts for the outline;
 * EnableOutline tests them at the moment it is called.
 */
#include "game/board/NodeGridComponent.h"

void NodeGridComponent::EnableIconItem(std::int32_t level) {
    if (_SpriteRendererIcon == nullptr)
        return;
    const std::string* picture =
        _ItemNodeImage != nullptr ? _ItemNodeImage->GetSpriteWithLevel(level) : nullptr;
    if (picture != nullptr)
        _SpriteRendererIcon->SetSpriteName(*picture);
    // A level without a picture hides the icon, so the ghost of an earlier item cannot remain on
    // show.
    Show(_SpriteRendererIcon->gameObject(), picture != nullptr);
}

void NodeGridComponent::DisableIconItem() {
    if (_SpriteRendererIcon != nullptr)
        Show(_SpriteRendererIcon->gameObject(), false);
}

void NodeGridComponent::EnableIconBack(std::int32_t level) {
    Show(_TransformIconBack, true);
    m_LevelBackText = level >= 1 ? std::to_string(level) : std::string();
    if (_TextLevelBack != nullptr)
        _TextLevelBack->SetText(m_LevelBackText);
    // Bars later outlines but does not hide one already lit. The inherited IsBusy() does not read
    // this flag.
    _IsBusy = true;
}

void NodeGridComponent::DisableIconBack() {
    Show(_TransformIconBack, false);
    _IsBusy = false;
}

void NodeGridComponent::EnableOutline(std::int32_t instanceId, std::int32_t level) {
    // With item 12 of level 3 in an active cell, lifting item 15 of level 3 lights the outline,
    // while item 12 itself or a level 4 item does not. A failed test leaves a lit outline as it
    // is.
    if (_Level == level && _InstanceId != instanceId && !_IsBusy && _IsActive)
        Show(_TransformOutlineSelect, true);
}

void NodeGridComponent::DisableOutline() {
    Show(_TransformOutlineSelect, false);
}

void NodeGridComponent::SetInfo(std::int32_t instanceId, std::int32_t level) {
    _InstanceId = instanceId;
    _Level = level;
}

void NodeGridComponent::SetState(bool isActive) {
    _IsActive = isActive;
}

void NodeGridComponent::Enable() {
    Show(gameObject(), true);
}

void NodeGridComponent::Disable() {
    Show(gameObject(), false);
}

bool NodeGridComponent::IsIconItemShown() const {
    return _SpriteRendererIcon != nullptr && _SpriteRendererIcon->gameObject()->activeSelf();
}

bool NodeGridComponent::IsIconBackShown() const {
    return _TransformIconBack != nullptr && _TransformIconBack->activeSelf();
}

bool NodeGridComponent::IsOutlineShown() const {
    return _TransformOutlineSelect != nullptr && _TransformOutlineSelect->activeSelf();
}

// A copy starts with the template's overlay pointers, so they are mapped to its own children; the
// picture table stays shared.
void NodeGridComponent::OnCloned(const Engine::CloneMap& map) {
    _SpriteRendererIcon = map.MapComponent(_SpriteRendererIcon);
    _TransformIconBack = map.Map(_TransformIconBack);
    _TextLevelBack = map.MapComponent(_TextLevelBack);
    _TransformOutlineSelect = map.Map(_TransformOutlineSelect);
}

void NodeGridComponent::Show(Engine::GameObject* element, bool shown) {
    if (element != nullptr && element->activeSelf() != shown)
        element->SetActive(shown);
}
