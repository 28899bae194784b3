#include "game/board/BasePlaneComponent.h"

#include "game/board/BasePlaneMoving.h"
#include "game/board/GameManager.h"
#include "game/board/PlayerData.h"

NodeComponent* BasePlaneComponent::Init(const ItemNodeData* itemNodeData) {
    if (_RendererItem != nullptr && _ItemNodeImage != nullptr && itemNodeData != nullptr) {
        if (const std::string* picture = _ItemNodeImage->GetSpriteWithLevel(itemNodeData->Level))
            _RendererItem->SetSprite(*picture);
    }
    return NodeComponent::Init(itemNodeData);
}

NodeComponent* BasePlaneComponent::TouchBusy() {
    BasePlaneMoving* racer = _BasePlaneMoving;
    GameManager* board = GameManager::InstanceLookup();
    if (racer == nullptr || board == nullptr)
        return this;
    racer->UnRegister();
    board->SetItemBackToNode(_XColumn, _YRow, racer, this);
    board->MinusBaseActive();
    PlayerData::SaveItemMoving(-1, _XColumn, _YRow);
    _BasePlaneMoving = nullptr;
    return this;
}

NodeComponent* BasePlaneComponent::SetEnable() {
    if (_RendererItem != nullptr)
        _RendererItem->SetVisible(true);
    return this;
}

NodeComponent* BasePlaneComponent::SetDisable() {
    if (_RendererItem != nullptr)
        _RendererItem->SetVisible(false);
    return this;
}

NodeComponent* BasePlaneComponent::SetBusy(bool isBusy) {
    IsMinerGold = isBusy;
    return this;
}

void BasePlaneComponent::OnCloned(const Engine::CloneMap& map) {
    _RendererItem = map.MapComponent(_RendererItem);
    _BasePlaneMoving = nullptr;
}
