#include "game/services/art/GameArt.h"

#include "engine/graphics/Sprites.h"
#include "game/services/art/ArtCatalog.h"
#include "game/services/art/PanelArt.h"

#include <string_view>

namespace {
bool IsNineSliced(std::string_view name) {
    return name.starts_with("panel_") || name.starts_with("button_") || name.starts_with("bar_") ||
           name.starts_with("switch_track_") || name == "text_field" || name == "toast";
}
} // namespace

int GameArt::RegisterSprites() {
    const auto& entries = ArtCatalog::Entries();
    if (!entries.empty() && Engine::Sprites::Has(entries.front().name)) {
        return 0;
    }
    std::vector<Engine::Image> images = ArtCatalog::RenderAll();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Engine::SpriteSettings settings;
        if (IsNineSliced(entries[i].name)) {
            const int inset = PanelArt::CornerInset(entries[i].height);
            const auto edge = static_cast<float>(inset);
            settings.border = {edge, edge, edge, edge};
        }
        Engine::Sprites::Register(entries[i].name, std::move(images[i]), settings);
    }
    return static_cast<int>(entries.size());
}
