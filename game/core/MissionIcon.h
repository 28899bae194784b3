#pragma once
// The picture of each mission kind (the missions screen's rows, the completed-mission notice); a
// picture is the name under which the art generator registers it. A kind without a record has
// no picture.
#include "game/core/MissionEnums.h"

#include <string>
#include <vector>

class MissionIcon {
public:
    struct MissionIconProperty {
        MissionEnums::MissionId MissionId = MissionEnums::MissionId::None;
        std::string Icon; // picture name
    };

    MissionIcon() = default;
    explicit MissionIcon(std::vector<MissionIconProperty> icons) : _MissionIcons(std::move(icons)) {}

    // The picture of the first record of that kind, nullptr when none.
    const std::string* GetIcon(MissionEnums::MissionId id) const;

    std::vector<MissionIconProperty> _MissionIcons;
};
