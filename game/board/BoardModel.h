#pragma once
// The merge grid as plain data: its geometry, how far it has grown, what stands in each cell,
// the free cells, and the rules that decide what a drop does. It knows no scene: the board
// controller (GameManager) owns one and turns its answers into moves, animations and sounds.
//
// Cells are indexed [column][row], column 0 leftmost, row 0 on top; storage is for the largest
// board (_MaxColumn x _MaxRow). Cell (x, y) is usable exactly when it lies inside _Column x _Row
// and _Column * y + x < _MaxNodeActive: the first _MaxNodeActive cells in row order from the
// top-left, so only the bottom row can be partly usable. ForEachUsableCell visits them column by
// column (x outer, y inner) and stops a column at the first row that is not usable.
//
// Items are opaque here: the model stores what the board gives it and never looks inside. Every
// SetNodeInGrid saves the cell's level at once ("ItemStatic-{x}-{y}", -1 for empty).
//
// The free lists are two parallel lists (column, row) of usable empty cells; they are the only
// source of cells for new items, and the board counts as full exactly when they are empty.
//
// Hit areas are not centred on the cells: a column spans W/2 left of its centre to W/2 + D right
// of it, a row D below its centre to H above it. Results beyond the board are returned as they
// are; -1 means before the first column or above the first row.
#include "engine/core/Vector3.h"
#include "game/core/Vector2Int.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class NodeComponent;

class BoardModel {
public:
    // What a released item does, in the order the rules are tried.
    enum class DropAction : std::uint8_t {
        Merge,    // onto an equal, free item below the highest level: one item of the next level
        Swap,     // onto any other free item: the two change cells
        Move,     // onto an empty usable cell
        RaceLine, // onto the race line while it has room
        Return,   // anywhere else: back to its own cell
    };

    // What the board sees at the drop.
    struct DropFacts {
        bool hasTarget = false;       // an item stands in the cell under the drop
        bool targetIsDragged = false; // ... and it is the dragged item itself
        bool targetIsBusy = false;    // ... racing, or a box
        std::int32_t draggedLevel = -1;
        std::int32_t targetLevel = -1;
        std::int32_t maxLevel = 0;   // the highest item level; it never merges
        bool dropCellUsable = false; // the cell under the drop is usable
        bool onLineWithRoom = false; // the drop point is on the race line, which has room
        bool interactGame = true;    // merges, swaps and line drops allowed (moves always are)
    };

    // ---- Editor geometry (set before InitNodes) ------------------------------------------------
    std::int32_t _MaxRow = 4;
    std::int32_t _MaxColumn = 4;
    float _DistanceOffset = 0.1f; // gap between neighbouring cells, both axes
    float _WidthOffset = 1.0f;    // cell width
    float _HeightOffset = 1.0f;   // cell height

    // ---- Building and growing ------------------------------------------------------------------
    // Storage for the largest board, every cell empty, the free lists empty; the board centre.
    void InitNodes(Engine::Vector3 defaultPosition);
    // Columns, rows and usable cells for a board of maxItems items (the level table's count):
    // more than 4 fills whole rows of _MaxColumn; otherwise a 2 x 2 board (kept as wide as it
    // already was) with 4 usable cells.
    void Grow(std::int32_t maxItems);

    std::int32_t GetColumn() const { return _Column; }
    std::int32_t GetRow() const { return _Row; }
    std::int32_t GetMaxNodeActive() const { return _MaxNodeActive; }
    Engine::Vector3 GetDefaultPosition() const { return _DefaultPosition; }

    // ---- Geometry ------------------------------------------------------------------------------
    Engine::Vector3 GetPositionWithIndex(std::int32_t xColumn, std::int32_t yRow) const;
    std::int32_t GetIndexXWithPositionX(float x) const;
    std::int32_t GetIndexYWithPositionY(float y) const;

    // ---- Cells ---------------------------------------------------------------------------------
    bool IsOutOfGrid(std::int32_t xColumn, std::int32_t yRow) const;    // outside _Column x _Row
    bool IsOutOfMaxBase(std::int32_t xColumn, std::int32_t yRow) const; // beyond the usable count
    bool IsUsable(std::int32_t xColumn, std::int32_t yRow) const;
    bool IsInStorage(std::int32_t xColumn, std::int32_t yRow) const; // inside _MaxColumn x _MaxRow
    std::size_t CellIndex(std::int32_t xColumn, std::int32_t yRow) const {
        return static_cast<std::size_t>(xColumn) * static_cast<std::size_t>(_MaxRow) +
               static_cast<std::size_t>(yRow);
    }
    std::size_t CellCount() const { return _ItemNode.size(); }

    // The item in a cell; none outside _Column x _Row.
    NodeComponent* GetNodeInGrid(std::int32_t xColumn, std::int32_t yRow) const;
    // Puts an item (or none) in a cell and saves the cell with the item's level (-1 for none).
    // False, and nothing stored or saved, outside _Column x _Row.
    bool SetNodeInGrid(std::int32_t xColumn, std::int32_t yRow, NodeComponent* node, std::int32_t level);
    // The level saved for a cell (-1: empty).
    static std::int32_t LoadNodeLevel(std::int32_t xColumn, std::int32_t yRow);
    // A saved level the item table does not know: the cell stays empty (and free) and its stored
    // value untouched, until an item is put there; that overwrite is logged.
    void KeepUnknownLevel(std::int32_t xColumn, std::int32_t yRow, std::int32_t storedLevel);

    template <typename F> void ForEachUsableCell(F&& visit) const {
        for (std::int32_t x = 0; x < _Column; ++x)
            for (std::int32_t y = 0; y < _Row && IsUsable(x, y); ++y)
                visit(x, y);
    }

    // ---- Free cells ----------------------------------------------------------------------------
    // A random free cell, taken out of the lists; (-1, -1) when the board is full.
    Vector2Int GetFreeIndexGrid();
    void SetFreeIndexGrid(std::int32_t xColumn, std::int32_t yRow);   // appends, no duplicate check
    void SetUnFreeIndexGrid(std::int32_t xColumn, std::int32_t yRow); // removes the first equal pair
    bool IsFreeIndexGrid() const { return !_FreeIndexXColumn.empty(); }
    void InitFreeList();   // appends every usable empty cell, in usable-cell order
    void UpdateFreeList(); // empties the lists, then InitFreeList
    int GetFreeCount() const { return static_cast<int>(_FreeIndexXColumn.size()); }
    Vector2Int GetFreeAt(int index) const; // (-1, -1) outside the lists

    // ---- Rules ---------------------------------------------------------------------------------
    static bool CanMerge(std::int32_t draggedLevel, std::int32_t targetLevel, std::int32_t maxLevel) {
        return targetLevel < maxLevel && targetLevel == draggedLevel;
    }
    static DropAction ResolveDrop(const DropFacts& drop);

private:
    Engine::Vector3 _DefaultPosition{};
    std::int32_t _Row = 0;
    std::int32_t _Column = 0;
    std::int32_t _MaxNodeActive = 0;
    std::vector<NodeComponent*> _ItemNode; // [column][row], flattened column-major
    // Per cell, like _ItemNode: the unknown level still stored for it; -1 (which means empty,
    // never unknown) for none.
    std::vector<std::int32_t> _UnknownLevel;
    std::vector<std::int32_t> _FreeIndexXColumn;
    std::vector<std::int32_t> _FreeIndexYColumn;
    Vector2Int _FreeIndex;
};
