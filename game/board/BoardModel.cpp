/*
 * Keeps the merge grid in storage sized once for the largest board, with Grow only widening the
 * window of cells in use. InitNodes has to run first, then Grow, and InitFreeList once the saved
 * items stand in their cells. Cell contents and free lists are separate state: SetNodeInGrid does
 * not touch the lists, so the caller must keep both in step. ResolveDrop is a pure decision that
 * changes nothing.
 */
#include "game/board/BoardModel.h"

#include "engine/core/Random.h"
#include "engine/log/Debug.h"
#include "engine/log/LogExcerpt.h"
#include "game/core/PlayerData.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

// ---- building and growing --------------------------------------------------------------------

void BoardModel::InitNodes(Engine::Vector3 defaultPosition) {
    _DefaultPosition = defaultPosition;
    // Negative limits count as 0 and give an empty board, which the cell methods detect through
    // the empty vectors.
    const std::size_t cells = static_cast<std::size_t>(std::max(0, _MaxColumn) * std::max(0, _MaxRow));
    _ItemNode.assign(cells, nullptr);
    _UnknownLevel.assign(cells, -1);
    _FreeIndexXColumn.clear();
    _FreeIndexYColumn.clear();
    // Every free-list change afterwards stays within this, so that none allocates.
    _FreeIndexXColumn.reserve(cells);
    _FreeIndexYColumn.reserve(cells);
}

void BoardModel::Grow(std::int32_t maxItems) {
    _MaxNodeActive = maxItems;
    if (_MaxNodeActive > 4) {
        _Column = _MaxColumn;
        // With 4 columns, 10 items give 10 / 4 = 2 rows; 10 - 8 = 2 are left over, so the next
        // step makes it 3. With 5 items the lower bound already gives 2 rows, and nothing is left
        // over.
        _Row = std::clamp(_MaxNodeActive / std::max(1, _MaxColumn), 2, _MaxRow);
        if (_MaxNodeActive - _Column * _Row >= 1)
            _Row = std::clamp(_Row + 1, 0, _MaxRow);
    } else {
        // On the first call _Column is 0 and becomes 2; the row count then follows the column
        // count.
        _Column = std::clamp(_Column, 2, _MaxColumn);
        _Row = std::clamp(_Column, 2, _MaxRow);
        _MaxNodeActive = 4;
    }
}

// ---- geometry --------------------------------------------------------------------------------

Engine::Vector3 BoardModel::GetPositionWithIndex(std::int32_t xColumn, std::int32_t yRow) const {
    // Half the index span centres the board: with 4 columns and a pitch of 1.1, column 0 lies 1.5
    // * 1.1 = 1.65 left of the centre and column 3 as far right.
    const float halfColumns = (static_cast<float>(_Column) - 1.0f) / 2.0f;
    const float halfRows = (static_cast<float>(_Row) - 1.0f) / 2.0f;
    return {
        _DefaultPosition.x + (_WidthOffset + _DistanceOffset) * (static_cast<float>(xColumn) - halfColumns),
        _DefaultPosition.y - (_HeightOffset + _DistanceOffset) * (static_cast<float>(yRow) - halfRows), 0.0f};
}

std::int32_t BoardModel::GetIndexXWithPositionX(float x) const {
    const float u = (x + _WidthOffset / 2.0f - _DefaultPosition.x) / (_WidthOffset + _DistanceOffset) +
                    (static_cast<float>(_Column) - 1.0f) / 2.0f;
    // The sign is tested before the cast, which truncates towards zero and would turn -0.5 into
    // column 0. For column 0 of 4 at x = -1.65, u is -1.15 / 1.1 + 1.5, about 0.45, hence 0.
    return u < 0.0f ? -1 : static_cast<std::int32_t>(u);
}

std::int32_t BoardModel::GetIndexYWithPositionY(float y) const {
    const float v = (_DefaultPosition.y - y + _HeightOffset) / (_HeightOffset + _DistanceOffset) +
                    (static_cast<float>(_Row) - 1.0f) / 2.0f;
    return v < 0.0f ? -1 : static_cast<std::int32_t>(v);
}

// ---- cells -----------------------------------------------------------------------------------

bool BoardModel::IsOutOfGrid(std::int32_t xColumn, std::int32_t yRow) const {
    return xColumn < 0 || yRow < 0 || xColumn >= _Column || yRow >= _Row;
}

bool BoardModel::IsOutOfMaxBase(std::int32_t xColumn, std::int32_t yRow) const {
    // Counts cells in row order: with 4 columns and 10 active cells, (1, 2) is number 9 and
    // usable, (2, 2) is number 10 and not.
    return _Column * yRow + xColumn > _MaxNodeActive - 1;
}

bool BoardModel::IsUsable(std::int32_t xColumn, std::int32_t yRow) const {
    // Both tests are needed: with 4 columns, (4, 0) gets number 4, the same as (0, 1), and would
    // pass the count alone.
    return !IsOutOfGrid(xColumn, yRow) && !IsOutOfMaxBase(xColumn, yRow);
}

bool BoardModel::IsInStorage(std::int32_t xColumn, std::int32_t yRow) const {
    return xColumn >= 0 && yRow >= 0 && xColumn < _MaxColumn && yRow < _MaxRow && !_ItemNode.empty();
}

NodeComponent* BoardModel::GetNodeInGrid(std::int32_t xColumn, std::int32_t yRow) const {
    if (IsOutOfGrid(xColumn, yRow) || _ItemNode.empty())
        return nullptr;
    // The index uses _MaxRow, not _Row, so growing the board leaves stored items where they are:
    // with 4 rows of storage, (1, 2) is always 1 * 4 + 2 = 6.
    return _ItemNode[CellIndex(xColumn, yRow)];
}

bool BoardModel::SetNodeInGrid(std::int32_t xColumn, std::int32_t yRow, NodeComponent* node,
                               std::int32_t level) {
    if (IsOutOfGrid(xColumn, yRow) || _ItemNode.empty())
        return false;
    const std::size_t index = CellIndex(xColumn, yRow);
    _ItemNode[index] = node;
    // The level argument is ignored when the cell is emptied.
    const std::int32_t saved = node != nullptr ? level : -1;
    // Reported before the save below destroys the stored value, and then reset so that it is
    // logged once.
    if (_UnknownLevel[index] != -1) {
        Engine::Debug::LogWarning(
            fmt::format("BoardModel: stored {} \"{}\" (no item level) overwritten with {}",
                        PlayerData::ItemStaticKey(xColumn, yRow),
                        Engine::Excerpt(std::to_string(_UnknownLevel[index])), saved));
        _UnknownLevel[index] = -1;
    }
    PlayerData::SaveItemStatic(saved, xColumn, yRow);
    return true;
}

std::int32_t BoardModel::LoadNodeLevel(std::int32_t xColumn, std::int32_t yRow) {
    return PlayerData::LoadLevelItemStatic(xColumn, yRow);
}

void BoardModel::KeepUnknownLevel(std::int32_t xColumn, std::int32_t yRow, std::int32_t storedLevel) {
    if (IsOutOfGrid(xColumn, yRow) || _UnknownLevel.empty())
        return;
    _UnknownLevel[CellIndex(xColumn, yRow)] = storedLevel;
}

// ---- free cells ------------------------------------------------------------------------------

Vector2Int BoardModel::GetFreeIndexGrid() {
    // Reset first, so a full board returns the default value and not the cell of an earlier call.
    _FreeIndex = Vector2Int{};
    if (!_FreeIndexXColumn.empty()) {
        const int index = Engine::Random::Range(0, static_cast<int>(_FreeIndexXColumn.size()));
        _FreeIndex = Vector2Int{_FreeIndexXColumn[static_cast<std::size_t>(index)],
                                _FreeIndexYColumn[static_cast<std::size_t>(index)]};
        // Both lists lose the same index, which keeps column and row paired. The cell itself stays
        // empty in _ItemNode, so an UpdateFreeList before the item is placed would offer it again.
        _FreeIndexXColumn.erase(_FreeIndexXColumn.begin() + index);
        _FreeIndexYColumn.erase(_FreeIndexYColumn.begin() + index);
    }
    return _FreeIndex;
}

void BoardModel::SetFreeIndexGrid(std::int32_t xColumn, std::int32_t yRow) {
    // A cell added twice could be handed out to two items, so add it only when it has just become
    // empty.
    _FreeIndexXColumn.push_back(xColumn);
    _FreeIndexYColumn.push_back(yRow);
}

void BoardModel::SetUnFreeIndexGrid(std::int32_t xColumn, std::int32_t yRow) {
    for (std::size_t i = 0; i < _FreeIndexXColumn.size(); ++i) {
        if (_FreeIndexXColumn[i] == xColumn && _FreeIndexYColumn[i] == yRow) {
            _FreeIndexXColumn.erase(_FreeIndexXColumn.begin() + static_cast<std::ptrdiff_t>(i));
            _FreeIndexYColumn.erase(_FreeIndexYColumn.begin() + static_cast<std::ptrdiff_t>(i));
            // Stopping here also avoids going on with an index that the erase has shifted.
            return;
        }
    }
}

void BoardModel::InitFreeList() {
    ForEachUsableCell([this](std::int32_t x, std::int32_t y) {
        if (GetNodeInGrid(x, y) == nullptr)
            SetFreeIndexGrid(x, y);
    });
}

void BoardModel::UpdateFreeList() {
    // InitFreeList only appends, so without clearing first the cells already listed would appear
    // twice.
    _FreeIndexXColumn.clear();
    _FreeIndexYColumn.clear();
    InitFreeList();
}

Vector2Int BoardModel::GetFreeAt(int index) const {
    if (index < 0 || index >= GetFreeCount())
        return Vector2Int{};
    return Vector2Int{_FreeIndexXColumn[static_cast<std::size_t>(index)],
                      _FreeIndexYColumn[static_cast<std::size_t>(index)]};
}

// ---- rules -----------------------------------------------------------------------------------

BoardModel::DropAction BoardModel::ResolveDrop(const DropFacts& drop) {
    // Dropped on itself, an item falls through to the later rules, which send it home.
    if (drop.hasTarget && !drop.targetIsBusy && drop.interactGame && !drop.targetIsDragged)
        return CanMerge(drop.draggedLevel, drop.targetLevel, drop.maxLevel) ? DropAction::Merge
                                                                            : DropAction::Swap;
    // Does not ask for interactGame, so plain moves still work while merges, swaps and line drops
    // are off.
    if (drop.dropCellUsable && !drop.hasTarget)
        return DropAction::Move;
    // Also reached over a busy target, since the merge and swap rule skips those.
    if (drop.onLineWithRoom && drop.interactGame)
        return DropAction::RaceLine;
    return DropAction::Return;
}
