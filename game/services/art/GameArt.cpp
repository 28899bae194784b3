/*
 * Moves the pictures of the art catalogue into the engine's sprite registry, with the drawing
 * optionally done beforehand on a background thread. StartRendering parks a future in a
 * function-local static; RegisterSprites later takes its result, or renders on the spot when none
 * is pending. Both end in Register, as do the blank pictures, and a lookup of the catalogue's
 * first name turns repeated calls into no-ops.
 */
#include "game/services/art/GameArt.h"

#include "engine/graphics/Sprites.h"
#include "game/services/art/ArtCatalog.h"
#include "game/services/art/PanelArt.h"

#include <future>
#include <string_view>

namespace {
bool IsNineSliced(std::string_view name) {
    return name.starts_with("panel_") || name.starts_with("button_") || name.starts_with("bar_") ||
           name.starts_with("switch_track_") || name == "text_field" || name == "toast";
}

std::future<std::vector<Engine::Image>>& Rendering() {
    static std::future<std::vector<Engine::Image>> rendering;
    return rendering;
}

// The images must come one per catalogue entry and in the same order, since they are paired by
// index.
int Register(std::vector<Engine::Image> images) {
    const auto& entries = ArtCatalog::Entries();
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

// The first entry stands for the whole set, because Register puts all of them in within one loop.
bool Registered() {
    const auto& entries = ArtCatalog::Entries();
    return !entries.empty() && Engine::Sprites::Has(entries.front().name);
}
} // namespace

void GameArt::StartRendering() {
    // The catalogue exists before the pending result, so it outlives a render still running at exit.
    if (!Registered() && !Rendering().valid()) {
        Rendering() = std::async(std::launch::async, [] { return ArtCatalog::RenderAll(); });
    }
}

int GameArt::RegisterSprites() {
    if (Registered()) {
        return 0;
    }
    // get waits for a render still running and leaves the future invalid afterwards.
    return Register(Rendering().valid() ? Rendering().get() : ArtCatalog::RenderAll());
}

int GameArt::RegisterBlankSprites() {
    if (Registered()) {
        return 0;
    }
    std::vector<Engine::Image> images;
    for (const ArtCatalog::Entry& entry : ArtCatalog::Entries()) {
        images.emplace_back(entry.width, entry.height);
    }
    return Register(std::move(images));
}
