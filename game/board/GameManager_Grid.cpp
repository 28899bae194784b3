// The grid side of the board controller: cells, their geometry and contents, the free lists,
// board sizing, loading and placing items.
#include "game/board/GameManager.h"

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/scene/Object.h"
#include "game/core/PoolExtension.h"
#include "game/board/BoardLinks.h"
#include "game/board/INodeGrid.h"
#include "game/board/NodeComponent.h"
#include "game/core/PlayerData.h"
#include "game/core/Vector.h"

#include <algorithm>
#include <string>

// ---- geometry --------------------------------------------------------------------------------

Engine::Vector3 GameManager::GetPositionWithIndex(std::int32_t xColumn, std::int32_t yRow) const {
    const float halfColumns = (static_cast<float>(_Column) - 1.0f) / 2.0f;
    const float halfRows = (static_cast<float>(_Row) - 1.0f) / 2.0f;
    return {
        _DefaultPosition.x + (_WidthOffset + _DistanceOffset) * (static_cast<float>(xColumn) - halfColumns),
        _DefaultPosition.y - (_HeightOffset + _DistanceOffset) * (static_cast<float>(yRow) - halfRows), 0.0f};
}

std::int32_t GameManager::GetIndexXWithPositionX(float x) const {
    const float u = (x + _WidthOffset / 2.0f - _DefaultPosition.x) / (_WidthOffset + _DistanceOffset) +
                    (static_cast<float>(_Column) - 1.0f) / 2.0f;
    return u < 0.0f ? -1 : static_cast<std::int32_t>(u);
}

std::int32_t GameManager::GetIndexYWithPositionY(float y) const {
    const float v = (_DefaultPosition.y - y + _HeightOffset) / (_HeightOffset + _DistanceOffset) +
                    (static_cast<float>(_Row) - 1.0f) / 2.0f;
    return v < 0.0f ? -1 : static_cast<std::int32_t>(v);
}

Engine::Vector3 GameManager::ConvertScreenTouchToPosition() const {
    const Engine::Camera* camera = _MainCamera.Get();
    if (camera == nullptr)
        camera = Engine::Camera::main();
    return camera != nullptr ? camera->ScreenToWorldPoint(Engine::Input::mousePosition())
                             : Vector::Vector3Null;
}

// ---- cells -----------------------------------------------------------------------------------

bool GameManager::IsOutOfGrid(std::int32_t xColumn, std::int32_t yRow) const {
    return xColumn < 0 || yRow < 0 || xColumn >= _Column || yRow >= _Row;
}

bool GameManager::IsOutOfMaxBase(std::int32_t xColumn, std::int32_t yRow) const {
    return _Column * yRow + xColumn > _MaxNodeActive - 1;
}

bool GameManager::IsUsable(std::int32_t xColumn, std::int32_t yRow) const {
    return !IsOutOfGrid(xColumn, yRow) && !IsOutOfMaxBase(xColumn, yRow);
}

NodeComponent* GameManager::GetNodeInGrid(std::int32_t xColumn, std::int32_t yRow) const {
    if (IsOutOfGrid(xColumn, yRow) || _ItemNode.empty())
        return nullptr;
    return _ItemNode[static_cast<std::size_t>(CellIndex(xColumn, yRow, _MaxRow))];
}

bool GameManager::IsExistsNodeInGrid(std::int32_t xColumn, std::int32_t yRow) const {
    return GetNodeInGrid(xColumn, yRow) != nullptr;
}

INodeGrid* GameManager::GetNodeGrid(std::int32_t xColumn, std::int32_t yRow) const {
    if (xColumn < 0 || yRow < 0 || xColumn >= _MaxColumn || yRow >= _MaxRow || _INodeGrids.empty())
        return nullptr;
    return _INodeGrids[static_cast<std::size_t>(CellIndex(xColumn, yRow, _MaxRow))];
}

NodeComponent* GameManager::GetGridNode(std::int32_t xColumn, std::int32_t yRow) const {
    if (xColumn < 0 || yRow < 0 || xColumn >= _MaxColumn || yRow >= _MaxRow || _GridNode.empty())
        return nullptr;
    return _GridNode[static_cast<std::size_t>(CellIndex(xColumn, yRow, _MaxRow))];
}

void GameManager::SetNodeInGrid(std::int32_t xColumn, std::int32_t yRow, NodeComponent* node) {
    if (IsOutOfGrid(xColumn, yRow) || _ItemNode.empty())
        return;
    _ItemNode[static_cast<std::size_t>(CellIndex(xColumn, yRow, _MaxRow))] = node;
    if (INodeGrid* cell = GetNodeGrid(xColumn, yRow)) {
        if (node != nullptr)
            cell->SetInfo(node->GetId(), node->GetLevel());
        else
            cell->SetInfo(-1, -1);
    }
    PlayerData::SaveItemStatic(node != nullptr ? node->GetLevel() : -1, xColumn, yRow);
}

void GameManager::SetStateInGrid(std::int32_t xColumn, std::int32_t yRow, bool isActive) {
    if (IsOutOfGrid(xColumn, yRow))
        return;
    if (INodeGrid* cell = GetNodeGrid(xColumn, yRow))
        cell->SetState(isActive);
}

void GameManager::SetEnableNodeIconItem(std::int32_t level, std::int32_t xColumn, std::int32_t yRow) {
    if (IsOutOfGrid(xColumn, yRow))
        return;
    if (INodeGrid* cell = GetNodeGrid(xColumn, yRow))
        cell->EnableIconItem(level);
}

void GameManager::SetDisableNodeIconItem(std::int32_t xColumn, std::int32_t yRow) {
    if (IsOutOfGrid(xColumn, yRow))
        return;
    if (INodeGrid* cell = GetNodeGrid(xColumn, yRow))
        cell->DisableIconItem();
}

void GameManager::SetEnableNodeIconBack(std::int32_t xColumn, std::int32_t yRow) {
    if (IsOutOfGrid(xColumn, yRow))
        return;
    if (INodeGrid* cell = GetNodeGrid(xColumn, yRow))
        cell->EnableIconBack();
}

void GameManager::SetDisableNodeIconBack(std::int32_t xColumn, std::int32_t yRow) {
    if (IsOutOfGrid(xColumn, yRow))
        return;
    if (INodeGrid* cell = GetNodeGrid(xColumn, yRow))
        cell->DisableIconBack();
}

void GameManager::EnableOutlineSelected(std::int32_t instanceId, std::int32_t level) {
    for (std::int32_t x = 0; x < _Column; ++x)
        for (std::int32_t y = 0; y < _Row && IsUsable(x, y); ++y)
            if (INodeGrid* cell = GetNodeGrid(x, y))
                cell->EnableOutline(instanceId, level);
    _IsEnableOutline = true;
}

void GameManager::DisableOutlineSelected() {
    for (std::int32_t x = 0; x < _Column; ++x)
        for (std::int32_t y = 0; y < _Row && IsUsable(x, y); ++y)
            if (INodeGrid* cell = GetNodeGrid(x, y))
                cell->DisableOutline();
    _IsEnableOutline = false;
}

// ---- free cells ------------------------------------------------------------------------------

Vector2Int GameManager::GetFreeIndexGrid() {
    _FreeIndex = Vector2Int{};
    if (!_FreeIndexXColumn.empty()) {
        const int index = Engine::Random::Range(0, static_cast<int>(_FreeIndexXColumn.size()));
        _FreeIndex = Vector2Int{_FreeIndexXColumn[static_cast<std::size_t>(index)],
                                _FreeIndexYColumn[static_cast<std::size_t>(index)]};
        _FreeIndexXColumn.erase(_FreeIndexXColumn.begin() + index);
        _FreeIndexYColumn.erase(_FreeIndexYColumn.begin() + index);
    }
    return _FreeIndex;
}

void GameManager::SetFreeIndexGrid(std::int32_t xColumn, std::int32_t yRow) {
    _FreeIndexXColumn.push_back(xColumn);
    _FreeIndexYColumn.push_back(yRow);
}

void GameManager::SetUnFreeIndexGrid(std::int32_t xColumn, std::int32_t yRow) {
    for (std::size_t i = 0; i < _FreeIndexXColumn.size(); ++i) {
        if (_FreeIndexXColumn[i] == xColumn && _FreeIndexYColumn[i] == yRow) {
            _FreeIndexXColumn.erase(_FreeIndexXColumn.begin() + static_cast<std::ptrdiff_t>(i));
            _FreeIndexYColumn.erase(_FreeIndexYColumn.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

bool GameManager::IsFreeIndexGrid() const {
    return !_FreeIndexXColumn.empty();
}

Vector2Int GameManager::GetFreeAt(int index) const {
    if (index < 0 || index >= GetFreeCount())
        return Vector2Int{};
    return Vector2Int{_FreeIndexXColumn[static_cast<std::size_t>(index)],
                      _FreeIndexYColumn[static_cast<std::size_t>(index)]};
}

void GameManager::InitFreeList() {
    for (std::int32_t x = 0; x < _Column; ++x)
        for (std::int32_t y = 0; y < _Row && IsUsable(x, y); ++y)
            if (GetNodeInGrid(x, y) == nullptr)
                SetFreeIndexGrid(x, y);
}

void GameManager::UpdateFreeList() {
    _FreeIndexXColumn.clear();
    _FreeIndexYColumn.clear();
    InitFreeList();
}

// ---- building the board ----------------------------------------------------------------------

void GameManager::InitNodes() {
    const std::size_t cells = static_cast<std::size_t>(std::max(0, _MaxColumn) * std::max(0, _MaxRow));
    _ItemNode.assign(cells, nullptr);
    _GridNode.assign(cells, nullptr);
    _INodeGrids.assign(cells, nullptr);
    _FreeIndexXColumn.clear();
    _FreeIndexYColumn.clear();
    _FreeIndexXColumn.reserve(cells);
    _FreeIndexYColumn.reserve(cells);
}

void GameManager::InitGrids() {
    if (_TransformNode == nullptr) {
        Engine::Debug::LogError("GameManager: no cell template (_TransformNode)");
        return;
    }
    for (std::int32_t x = 0; x < _MaxColumn; ++x) {
        for (std::int32_t y = 0; y < _MaxRow; ++y) {
            Engine::GameObject* copy = Engine::Object::Instantiate(*_TransformNode, _TransformStartPosition);
            copy->SetName("Cell-" + std::to_string(x) + "-" + std::to_string(y));
            NodeComponent* node = copy->GetComponent<NodeComponent>();
            INodeGrid* cell = copy->GetComponent<INodeGrid>();
            if (node == nullptr || cell == nullptr) {
                Engine::Debug::LogError(
                    "GameManager: the cell template needs a NodeComponent and an INodeGrid");
                Engine::Object::Destroy(copy);
                continue;
            }
            node->Init(nullptr)->SetIndex(x, y)->SetPosition(GetPositionWithIndex(x, y))->SetEnable();
            const auto index = static_cast<std::size_t>(CellIndex(x, y, _MaxRow));
            _GridNode[index] = node;
            _INodeGrids[index] = cell;
            cell->DisableIconBack();
            cell->DisableIconItem();
            cell->Disable();
        }
    }
}

void GameManager::InstanceBase() {
    if (_GridNode.empty() || _LevelData == nullptr)
        return;
    _MaxNodeActive = _LevelData->GetMaxItemWithLevel(PlayerData::Level);
    if (_MaxNodeActive > 4) {
        _Column = _MaxColumn;
        _Row = std::clamp(_MaxNodeActive / std::max(1, _MaxColumn), 2, _MaxRow);
        if (_MaxNodeActive - _Column * _Row >= 1)
            _Row = std::clamp(_Row + 1, 0, _MaxRow);
    } else {
        _Column = std::clamp(_Column, 2, _MaxColumn);
        _Row = std::clamp(_Column, 2, _MaxRow);
        _MaxNodeActive = 4;
    }
    for (std::int32_t x = 0; x < _Column; ++x) {
        for (std::int32_t y = 0; y < _Row && IsUsable(x, y); ++y) {
            const Engine::Vector3 centre = GetPositionWithIndex(x, y);
            if (INodeGrid* cell = GetNodeGrid(x, y))
                cell->Enable();
            if (NodeComponent* item = GetNodeInGrid(x, y))
                item->SetPosition(centre);
            if (NodeComponent* cellNode = GetGridNode(x, y))
                cellNode->SetPosition(centre);
        }
    }
}

void GameManager::LoadBase() {
    for (std::int32_t x = 0; x < _Column; ++x) {
        for (std::int32_t y = 0; y < _Row && IsUsable(x, y); ++y) {
            const std::int32_t level = PlayerData::LoadLevelItemStatic(x, y);
            if (level != -1) {
                SetBaseItemGrid(GetItemDefinition(level), x, y);
                SetUnFreeIndexGrid(x, y);
            }
        }
    }
}

// ---- items -----------------------------------------------------------------------------------

const ItemNodeData* GameManager::GetItemDefinition(std::int32_t level) const {
    return _ItemNodeGroupData != nullptr ? _ItemNodeGroupData->GetDataItemWithLevel(level) : nullptr;
}

void GameManager::SetBaseItemGrid(const ItemNodeData* itemNodeData, std::int32_t xColumn, std::int32_t yRow) {
    if (itemNodeData == nullptr || IsOutOfGrid(xColumn, yRow))
        return;
    Engine::Transform* taken = PoolExtension::GetPool(PoolEnums::PoolId::BaseItemGrid, true);
    NodeComponent* item = taken != nullptr ? taken->gameObject()->GetComponent<NodeComponent>() : nullptr;
    if (item == nullptr) {
        Engine::Debug::LogWarning("GameManager: no item left in the pool base_item_grid");
        return;
    }
    item->SetEnable();
    item->SetIndex(xColumn, yRow);
    item->SetPosition(GetPositionWithIndex(xColumn, yRow));
    item->SetBusy(false);
    item->Init(itemNodeData);
    SetNodeInGrid(xColumn, yRow, item);
    SetStateInGrid(xColumn, yRow, true);
    FxAppear(item->transform());
}

void GameManager::SetUnlockHighItem(std::int32_t level) {
    PlayerData::LastLevelUnlocked = level;
    PlayerData::SaveUnlockItemLevel();
    BoardLinks::UnlockItemLevel(level);
}

// ---- positions for the tutorial --------------------------------------------------------------

Engine::Vector3 GameManager::GetPositionBusyItemNode() const {
    for (std::int32_t x = 0; x < _Column; ++x)
        for (std::int32_t y = 0; y < _Row; ++y)
            if (const NodeComponent* node = GetNodeInGrid(x, y); node != nullptr && node->IsBusy())
                return GetPositionWithIndex(x, y);
    return Vector::Vector3Null;
}

Engine::Vector3 GameManager::GetPositionFreeItemNode() const {
    for (std::int32_t x = 0; x < _Column; ++x)
        for (std::int32_t y = 0; y < _Row; ++y)
            if (const NodeComponent* node = GetNodeInGrid(x, y); node != nullptr && !node->IsBusy())
                return node->GetPosition();
    return Vector::Vector3Null;
}

std::vector<Engine::Vector3> GameManager::GetRandomFreeToUseItemNode() const {
    for (std::int32_t ax = 0; ax < _Column; ++ax) {
        for (std::int32_t ay = 0; ay < _Row; ++ay) {
            const NodeComponent* a = GetNodeInGrid(ax, ay);
            if (a == nullptr || a->IsBusy())
                continue;
            for (std::int32_t bx = 0; bx < _Column; ++bx) {
                for (std::int32_t by = 0; by < _Row; ++by) {
                    const NodeComponent* b = GetNodeInGrid(bx, by);
                    if (b != nullptr && !b->IsBusy() && a->GetId() != b->GetId() &&
                        a->GetLevel() == b->GetLevel())
                        return {a->GetPosition(), b->GetPosition()};
                }
            }
        }
    }
    return {};
}
