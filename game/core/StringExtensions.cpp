/*
 * Forwards a key to the localisation service and returns its text.
 */
#include "game/core/StringExtensions.h"

#include "engine/localization/LocalizationManager.h"

std::string StringExtensions::Localize(std::string_view key) {
    return Engine::LocalizationManager::GetText(key);
}
