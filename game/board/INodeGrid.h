#pragma once
// One cell of the merge grid as the board controller sees it: its background, the ghost icon
// of an item lifted from it, the racing marker of an item out on the race line, and the outline
// that marks it as a merge target. The cell also remembers the identity and level of the item
// standing in it (-1, -1 when empty), which the outline test needs.
#include <cstdint>

class INodeGrid {
public:
    virtual ~INodeGrid() = default;

    // Ghost icon of the item lifted from the cell.
    virtual void EnableIconItem(std::int32_t level) = 0;
    virtual void DisableIconItem() = 0;
    // Racing marker: the cell's item is on the race line; the marker shows its level (none
    // below 1).
    virtual void EnableIconBack(std::int32_t level) = 0;
    virtual void DisableIconBack() = 0;
    // Merge-target outline, shown only for another, non-racing item of the same level in a cell
    // whose active flag is set.
    virtual void EnableOutline(std::int32_t instanceId, std::int32_t level) = 0;
    virtual void DisableOutline() = 0;
    // What stands in the cell, and whether it may show the outline.
    virtual void SetInfo(std::int32_t instanceId, std::int32_t level) = 0;
    virtual void SetState(bool isActive) = 0;
    // The whole cell.
    virtual void Enable() = 0;
    virtual void Disable() = 0;
};
