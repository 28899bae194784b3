#pragma once
// Flags of the five languages the game speaks, keyed by the language codes "zh-CHS", "en", "fr",
// "de" and "ru": rounded, glossy little flags for the language button and dialog. Unknown codes
// give a neutral grey flag rather than nothing, so a bad saved language still shows a button.
#include "engine/render/Image.h"

#include <string>
#include <string_view>
#include <vector>

class FlagArt {
public:
    static constexpr int kDefaultWidth = 96;
    static constexpr int kDefaultHeight = 64;

    // The codes in the game's language order.
    static const std::vector<std::string>& Codes();

    static Engine::Image Render(std::string_view code, int width = kDefaultWidth,
                                int height = kDefaultHeight);
};
