#pragma once
// The box pictures by kind: sprite names of the art catalogue ("box_reward"). Lookups take the
// first record of a kind; a kind without a record has no picture and its box shows none.
#include "game/core/BoxEnums.h"

#include <string>
#include <vector>

class BoxData {
public:
    struct BoxProperty {
        BoxEnums::BoxId BoxId = BoxEnums::BoxId::RandomBox;
        std::string Icon; // sprite name
    };

    BoxData() = default;
    explicit BoxData(std::vector<BoxProperty> boxes) : _BoxProperties(std::move(boxes)) {}

    // The picture of a kind, nullptr when there is no record for it.
    const std::string* GetIcon(BoxEnums::BoxId id) const;

    std::vector<BoxProperty> _BoxProperties;
};
