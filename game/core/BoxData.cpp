/*
 * Scans the records in order and returns a pointer into the table.
 */
#include "game/core/BoxData.h"

const std::string* BoxData::GetIcon(BoxEnums::BoxId id) const {
    for (const BoxProperty& box : _BoxProperties)
        if (box.BoxId == id)
            return &box.Icon;
    return nullptr;
}
