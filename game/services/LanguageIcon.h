#pragma once
// The flag picture of each language, for the language dialog's buttons. Edited data: the scene
// fills the records (one per language, from the generated "flag_<code>" sprites); the pictures
// belong to the sprite registry and outlive the table.
#include "game/core/LanguageEnums.h"

#include <vector>

namespace Engine {
class Sprite;
}

class LanguageIcon {
public:
    struct LanguageIconProperty {
        LanguageEnums::LanguageId Id = LanguageEnums::LanguageId::English;
        const Engine::Sprite* Icon = nullptr;
    };

    LanguageIcon() = default;
    explicit LanguageIcon(std::vector<LanguageIconProperty> icons) : _LanguageIcons(std::move(icons)) {}

    // The picture of the first record of that language; nullptr when none has it.
    const Engine::Sprite* GetIcon(LanguageEnums::LanguageId id) const;

    std::vector<LanguageIconProperty> _LanguageIcons;
};
