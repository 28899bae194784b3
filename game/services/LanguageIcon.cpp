/*
 * Searches the records in order, so a later duplicate of a language is ignored.
 */
#include "game/services/LanguageIcon.h"

const Engine::Sprite* LanguageIcon::GetIcon(LanguageEnums::LanguageId id) const {
    for (const LanguageIconProperty& icon : _LanguageIcons)
        if (icon.Id == id)
            return icon.Icon;
    return nullptr;
}
