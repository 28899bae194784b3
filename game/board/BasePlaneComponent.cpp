/*
 * Drives the picture and level number of a grid item and ends its race when it is tapped. Init
 * fills both views from the item's level, SetEnable and SetDisable switch them, and TouchBusy
 * takes the racer off the line and returns it to the board. The views are optional, so each use
 * checks them.
 */
#include "game/board/BasePlaneComponent.h"

#include "game/board/BasePlaneMoving.h"
#include "game/board/GameManager.h"
#include "game/core/PlayerData.h"

#include <fmt/format.h>

#include <string_view>

NodeComponent* BasePlaneComponent::Init(const ItemNodeData* itemNodeData) {
    if (_RendererItem != nullptr && _ItemNodeImage != nullptr && itemNodeData != nullptr) {
        // A level without a picture leaves the previous sprite name in place.
        if (const std::string* picture = _ItemNodeImage->GetSpriteWithLevel(itemNodeData->Level))
            _RendererItem->SetSpriteName(*picture);
    }
    if (_TextLevel != nullptr && itemNodeData != nullptr) {
        char digits[16];
        // format_to_n writes no terminator, so the length comes from the returned end pointer.
        const auto end = fmt::format_to_n(digits, sizeof digits, "{}", itemNodeData->Level);
        _TextLevel->SetText(std::string_view(digits, static_cast<std::size_t>(end.out - digits)));
    }
    return NodeComponent::Init(itemNodeData);
}

NodeComponent* BasePlaneComponent::TouchBusy() {
    BasePlaneMoving* racer = _BasePlaneMoving;
    GameManager* board = GameManager::InstanceLookup();
    if (racer == nullptr || board == nullptr)
        return this;
    // Unregistering comes first, while the racer still carries the item data whose earning has to
    // be taken off.
    racer->UnRegister();
    board->SetItemBackToNode(_XColumn, _YRow, racer, this);
    board->MinusBaseActive();
    PlayerData::SaveItemMoving(-1, _XColumn, _YRow);
    // Dropping the link makes a second tap stop at the null check above instead of unregistering
    // the same racer twice.
    _BasePlaneMoving = nullptr;
    return this;
}

NodeComponent* BasePlaneComponent::SetEnable() {
    if (_RendererItem != nullptr)
        _RendererItem->SetVisible(true);
    if (_TextLevel != nullptr)
        _TextLevel->SetEnabled(true);
    return this;
}

NodeComponent* BasePlaneComponent::SetDisable() {
    if (_RendererItem != nullptr)
        _RendererItem->SetVisible(false);
    if (_TextLevel != nullptr)
        _TextLevel->SetEnabled(false);
    return this;
}

NodeComponent* BasePlaneComponent::SetBusy(bool isBusy) {
    // Sets the flag only; hiding the item is left to SetDisable.
    IsMinerGold = isBusy;
    return this;
}

void BasePlaneComponent::OnCloned(const Engine::CloneMap& map) {
    _RendererItem = map.MapComponent(_RendererItem);
    _TextLevel = map.MapComponent(_TextLevel);
    // The copied pointer would tie the clone to the source item's racer, and a tap on the clone
    // would call that one back.
    _BasePlaneMoving = nullptr;
}
