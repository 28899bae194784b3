/*
 * Connects one racer to the path runner, the earnings and the HUD's profit text. SetItemData has
 * to come before Register, which does nothing without a definition; UnRegister then uses the same
 * definition to take the earning off again. ReturnToPools is a separate last step.
 */
#include "game/board/BasePlaneMoving.h"

#include "engine/scene/GameObject.h"
#include "game/core/PoolExtension.h"
#include "game/board/BoardLinks.h"
#include "game/board/EarningManager.h"
#include "game/board/GameMovingManager.h"

void BasePlaneMoving::Awake() {
    InstanceId = gameObject()->GetInstanceID();
    // The base order is kept apart from the level so that reuse from the pool does not add up:
    // with base 10, level 3 gives 13 and a later level 5 gives 15, not 18.
    if (_RendererItem != nullptr)
        _SortingOrderDefault = _RendererItem->sortingOrder();
}

void BasePlaneMoving::SetItemData(const ItemNodeData* _itemNodeData, const std::string* spriteIcon) {
    _ItemNodeData = _itemNodeData;
    if (_RendererItem == nullptr)
        return;
    if (spriteIcon != nullptr)
        _RendererItem->SetSpriteName(*spriteIcon);
    _RendererItem->SetSortingOrder(_SortingOrderDefault +
                                   (_itemNodeData != nullptr ? _itemNodeData->Level : 0));
}

void BasePlaneMoving::Register(int indexPoint) {
    if (_ItemNodeData == nullptr)
        return;
    if (GameMovingManager* runner = GameMovingManager::InstanceLookup())
        runner->RegisterMoving(this, _ItemNodeData, indexPoint, _ItemNodeData->PerCircleTime);
    if (EarningManager* earnings = EarningManager::InstanceLookup())
        earnings->RegisterData(_ItemNodeData);
    BoardLinks::UpdateTextProfitPerSec();
}

void BasePlaneMoving::UnRegister() {
    // Runs even without item data, so the runner does not keep a racer that is going away.
    if (GameMovingManager* runner = GameMovingManager::InstanceLookup())
        runner->UnRegisterMoving(this);
    if (_ItemNodeData != nullptr) {
        // The definition must still be the one given to Register; changing it in between would
        // take off another item's earning.
        if (EarningManager* earnings = EarningManager::InstanceLookup())
            earnings->UnRegisterData(_ItemNodeData);
    }
    // Comes after the earnings change, so that a redraw reading the rate sees the new one.
    BoardLinks::UpdateTextProfitPerSec();
}

void BasePlaneMoving::EnableFx() {
    if (_FxRunLine == nullptr)
        return;
    // The colour is set before Play so that the trail starts in it; without colour data it plays
    // in its current colour.
    if (_ColorData != nullptr && _ItemNodeData != nullptr)
        _FxRunLine->SetStartColor(_ColorData->GetColor(_ItemNodeData->Level));
    _FxRunLine->Play();
}

void BasePlaneMoving::DisableFx() {
    if (_FxRunLine != nullptr)
        _FxRunLine->Stop();
}

void BasePlaneMoving::ReturnToPools() {
    // Does not unregister: call UnRegister first, or the runner still holds a pooled racer.
    PoolExtension::SetPool(_PoolId, transform());
}

// Only the views belong to the cloned object and need mapping; _ColorData is shared data and stays
// as copied.
void BasePlaneMoving::OnCloned(const Engine::CloneMap& map) {
    _RendererItem = map.MapComponent(_RendererItem);
    _FxRunLine = map.MapComponent(_FxRunLine);
}
