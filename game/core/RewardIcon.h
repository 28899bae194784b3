#pragma once
// The picture of each reward kind (mission rows, the wheel); a picture is the name under which
// the art generator registers it. A kind without a record has no picture.
#include "game/core/RewardEnums.h"

#include <string>
#include <vector>

class RewardIcon {
public:
    struct RewardIconProperty {
        RewardEnums::RewardId Id = RewardEnums::RewardId::X5RewardCoins;
        std::string Icon; // picture name
    };

    RewardIcon() = default;
    explicit RewardIcon(std::vector<RewardIconProperty> icons) : _RewardIcons(std::move(icons)) {}

    // The picture of a kind (first record wins), nullptr when absent.
    const std::string* GetIcon(RewardEnums::RewardId id) const;

    std::vector<RewardIconProperty> _RewardIcons;
};
