// The grid side of the board controller: cells, their geometry and contents, the free lists,
// board sizing, loading and placing items.
#include "game/board/GameManager.h"

#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/log/LogExcerpt.h"
#include "engine/scene/Object.h"
#include "game/core/PoolExtension.h"
#include "game/core/UnlockManagerExtension.h"
#include "game/board/INodeGrid.h"
#include "game/board/NodeComponent.h"
#include "game/core/PlayerData.h"
#include "game/core/Vector.h"

#include <fmt/format.h>

#include <string>

// ---- geometry --------------------------------------------------------------------------------

Engine::Vector3 GameManager::ConvertScreenTouchToPosition() const {
    // The assigned camera has priority and the main camera stands in for it. With neither, the
    // result is Vector3Null.
    const Engine::Camera* camera = _MainCamera.Get();
    if (camera == nullptr)
        camera = Engine::Camera::main();
    return camera != nullptr ? camera->ScreenToWorldPoint(Engine::Input::mousePosition())
                             : Vector::Vector3Null;
}

// ---- cells -----------------------------------------------------------------------------------

INodeGrid* GameManager::GetNodeGrid(std::int32_t xColumn, std::int32_t yRow) const {
    // Storage is wider than the usable board: it also holds cells the player has not reached yet.
    // The range check must come before CellIndex is used as a subscript, and the array is empty
    // until InitNodes has run.
    if (!m_Board.IsInStorage(xColumn, yRow) || _INodeGrids.empty())
        return nullptr;
    return _INodeGrids[m_Board.CellIndex(xColumn, yRow)];
}

// Returns the node of the cell object itself, not the item lying on it; for the item use
// GetNodeInGrid.
NodeComponent* GameManager::GetGridNode(std::int32_t xColumn, std::int32_t yRow) const {
    if (!m_Board.IsInStorage(xColumn, yRow) || _GridNode.empty())
        return nullptr;
    return _GridNode[m_Board.CellIndex(xColumn, yRow)];
}

void GameManager::SetNodeInGrid(std::int32_t xColumn, std::int32_t yRow, NodeComponent* node) {
    // The model gets the item's level along with the pointer, or -1 for an empty cell. If it
    // refuses the change, the cell object is left alone too, so the two stay in step.
    if (!m_Board.SetNodeInGrid(xColumn, yRow, node, node != nullptr ? node->GetLevel() : -1))
        return;
    // The cell object copies the item's id and level here, so an item whose level changes has to
    // be set in the grid again, as OnMergeCompleted does.
    if (INodeGrid* cell = GetNodeGrid(xColumn, yRow)) {
        if (node != nullptr)
            cell->SetInfo(node->GetId(), node->GetLevel());
        else
            cell->SetInfo(-1, -1);
    }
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
    if (INodeGrid* cell = GetNodeGrid(xColumn, yRow)) {
        const NodeComponent* racing = GetNodeInGrid(xColumn, yRow);
        // The level is read from the item now on the cell; -1 stands for a cell without one.
        cell->EnableIconBack(racing != nullptr ? racing->GetLevel() : -1);
    }
}

void GameManager::SetDisableNodeIconBack(std::int32_t xColumn, std::int32_t yRow) {
    if (IsOutOfGrid(xColumn, yRow))
        return;
    if (INodeGrid* cell = GetNodeGrid(xColumn, yRow))
        cell->DisableIconBack();
}

// Hands the id and level of the dragged item to every usable cell. The flag set at the end lets
// OnRelease skip the sweep when no drag ever switched the outlines on.
void GameManager::EnableOutlineSelected(std::int32_t instanceId, std::int32_t level) {
    m_Board.ForEachUsableCell([this, instanceId, level](std::int32_t x, std::int32_t y) {
        if (INodeGrid* cell = GetNodeGrid(x, y))
            cell->EnableOutline(instanceId, level);
    });
    _IsEnableOutline = true;
}

void GameManager::DisableOutlineSelected() {
    m_Board.ForEachUsableCell([this](std::int32_t x, std::int32_t y) {
        if (INodeGrid* cell = GetNodeGrid(x, y))
            cell->DisableOutline();
    });
    _IsEnableOutline = false;
}

// ---- building the board ----------------------------------------------------------------------

void GameManager::InitNodes() {
    m_Board.InitNodes(_TransformStartPosition != nullptr ? _TransformStartPosition->position()
                                                         : Engine::Vector3{});
    // Both arrays get a null for each storage cell, so a lookup before InitGrids, or for a cell it
    // could not build, yields null. InitGrids writes into them by index and therefore has to run
    // after this.
    _GridNode.assign(m_Board.CellCount(), nullptr);
    _INodeGrids.assign(m_Board.CellCount(), nullptr);
}

// Builds a cell object for the whole maximum board, not just the usable part. Growing later only
// has to enable and place cells that already exist.
void GameManager::InitGrids() {
    if (_TransformNode == nullptr) {
        Engine::Debug::LogError("GameManager: no cell template (_TransformNode)");
        return;
    }
    for (std::int32_t x = 0; x < m_Board._MaxColumn; ++x) {
        for (std::int32_t y = 0; y < m_Board._MaxRow; ++y) {
            Engine::GameObject* copy = Engine::Object::Instantiate(*_TransformNode, _TransformStartPosition);
            copy->SetName("Cell-" + std::to_string(x) + "-" + std::to_string(y));
            NodeComponent* node = copy->GetComponent<NodeComponent>();
            INodeGrid* cell = copy->GetComponent<INodeGrid>();
            // A copy lacking either component is destroyed and its two slots stay null, which is
            // why users of GetNodeGrid and GetGridNode test the result.
            if (node == nullptr || cell == nullptr) {
                Engine::Debug::LogError(
                    "GameManager: the cell template needs a NodeComponent and an INodeGrid");
                Engine::Object::Destroy(copy);
                continue;
            }
            node->Init(nullptr)->SetIndex(x, y)->SetPosition(GetPositionWithIndex(x, y))->SetEnable();
            const std::size_t index = m_Board.CellIndex(x, y);
            _GridNode[index] = node;
            _INodeGrids[index] = cell;
            // Each cell starts switched off with its icons hidden; InstanceBase enables those that
            // the player's level makes usable.
            cell->DisableIconBack();
            cell->DisableIconItem();
            cell->Disable();
        }
    }
}

void GameManager::InstanceBase() {
    // Needs the arrays from InitNodes and the level table; without either the board keeps its
    // present size.
    if (_GridNode.empty() || _LevelData == nullptr)
        return;
    // Which cells were in use, for the level-up's growing in of the new ones.
    m_UsableBefore.assign(m_Board.CellCount(), 0);
    m_Board.ForEachUsableCell(
        [this](std::int32_t x, std::int32_t y) { m_UsableBefore[m_Board.CellIndex(x, y)] = 1; });
    // The snapshot above has to be complete before this call. If 6 cells were usable and 8 are
    // now, the two unmarked ones are those CelebrateLevelUp grows in; taken afterwards, it would
    // mark all 8 and nothing would grow.
    m_Board.Grow(_LevelData->GetMaxItemWithLevel(PlayerData::Level));
    m_Board.ForEachUsableCell([this](std::int32_t x, std::int32_t y) {
        // Growing can shift the layout, so old cells and the items on them are placed afresh along
        // with the new ones.
        const Engine::Vector3 centre = GetPositionWithIndex(x, y);
        if (INodeGrid* cell = GetNodeGrid(x, y))
            cell->Enable();
        if (NodeComponent* item = GetNodeInGrid(x, y))
            item->SetPosition(centre);
        if (NodeComponent* cellNode = GetGridNode(x, y))
            cellNode->SetPosition(centre);
    });
}

void GameManager::LoadBase() {
    m_Board.ForEachUsableCell([this](std::int32_t x, std::int32_t y) {
        const std::int32_t level = BoardModel::LoadNodeLevel(x, y);
        // -1 is the stored mark of an empty cell, so there is nothing to place and the cell is not
        // taken off the free lists.
        if (level == -1)
            return;
        const ItemNodeData* definition = GetItemDefinition(level);
        // Comparing levels is what exposes the substitute: for a stored 99 that the table does not
        // know, the definition comes back with Level 1, and 1 is not 99.
        if (definition != nullptr && definition->Level != level) {
            // The table would hand out its first level instead, and saving the cell would then
            // lose what is stored (a damaged save, or one from a build with more levels).
            m_Board.KeepUnknownLevel(x, y, level);
            Engine::Debug::LogWarning(fmt::format(
                "GameManager: stored {} \"{}\" is not an item level; the cell shows empty and keeps "
                "the stored value until an item is put there",
                PlayerData::ItemStaticKey(x, y), Engine::Excerpt(std::to_string(level))));
            // Leaving here skips SetUnFreeIndexGrid, so this call does not mark the cell as taken
            // and an item can still be put there.
            return;
        }
        SetBaseItemGrid(definition, x, y);
        SetUnFreeIndexGrid(x, y);
    });
}

// ---- items -----------------------------------------------------------------------------------

const ItemNodeData* GameManager::GetItemDefinition(std::int32_t level) const {
    return _ItemNodeGroupData != nullptr ? _ItemNodeGroupData->GetDataItemWithLevel(level) : nullptr;
}

void GameManager::SetBaseItemGrid(const ItemNodeData* itemNodeData, std::int32_t xColumn, std::int32_t yRow) {
    // A null definition or a cell outside the grid is turned away before the pool is touched, so
    // no item is taken out for nothing.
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
    // Init has to come before SetNodeInGrid, which reads the item's id and level and passes them
    // to the model and the cell. The other way round, a reused item would be entered with the
    // values of its last use.
    item->Init(itemNodeData);
    SetNodeInGrid(xColumn, yRow, item);
    SetStateInGrid(xColumn, yRow, true);
    // Comes last, when the item is already registered: the growing in is only for show and nothing
    // waits for it.
    FxAppear(item->transform());
}

// Writes the level without comparing it to the old record, so the caller must check first, as
// OnMergeCompleted does; a lower level would set the record back.
void GameManager::SetUnlockHighItem(std::int32_t level) {
    PlayerData::LastLevelUnlocked = level;
    PlayerData::SaveUnlockItemLevel();
    UnlockManagerExtension::UnlockItemLevel(level);
    UnlockManagerExtension::EnableHud();
}

// ---- positions for the tutorial --------------------------------------------------------------

Engine::Vector3 GameManager::GetPositionBusyItemNode() const {
    // Searches column by column, each from row 0, and takes the first busy item. The answer is the
    // centre of its cell, not the item's own position, so a running move does not affect it.
    for (std::int32_t x = 0; x < GetColumn(); ++x)
        for (std::int32_t y = 0; y < GetRow(); ++y)
            if (const NodeComponent* node = GetNodeInGrid(x, y); node != nullptr && node->IsBusy())
                return GetPositionWithIndex(x, y);
    return Vector::Vector3Null;
}

Engine::Vector3 GameManager::GetPositionFreeItemNode() const {
    for (std::int32_t x = 0; x < GetColumn(); ++x)
        for (std::int32_t y = 0; y < GetRow(); ++y)
            if (const NodeComponent* node = GetNodeInGrid(x, y); node != nullptr && !node->IsBusy())
                return node->GetPosition();
    return Vector::Vector3Null;
}

// Despite the name nothing is random: the same board gives the same pair, the first two idle items
// of equal level with different ids. The result holds either exactly two positions or none.
std::vector<Engine::Vector3> GameManager::GetRandomFreeToUseItemNode() const {
    for (std::int32_t ax = 0; ax < GetColumn(); ++ax) {
        for (std::int32_t ay = 0; ay < GetRow(); ++ay) {
            const NodeComponent* a = GetNodeInGrid(ax, ay);
            if (a == nullptr || a->IsBusy())
                continue;
            for (std::int32_t bx = 0; bx < GetColumn(); ++bx) {
                for (std::int32_t by = 0; by < GetRow(); ++by) {
                    const NodeComponent* b = GetNodeInGrid(bx, by);
                    // The inner search starts again at (0, 0) and so meets the outer item as well;
                    // the id test keeps an item from being paired with itself.
                    if (b != nullptr && !b->IsBusy() && a->GetId() != b->GetId() &&
                        a->GetLevel() == b->GetLevel())
                        return {a->GetPosition(), b->GetPosition()};
                }
            }
        }
    }
    // No pair on the board gives an empty list, so callers must check before they read the two
    // positions.
    return {};
}
