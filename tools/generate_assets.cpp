// generate_assets [OUTPUT_DIR]: writes every generated sprite as PNG and every generated sound as
// WAV into OUTPUT_DIR (default "generated-assets"), plus contact sheets: all cars in level order
// (row by row, ten to a row) and every other sprite. Prints how long each part took.
#include "engine/render/VectorCanvas.h"
#include "game/services/art/ArtCatalog.h"
#include "game/services/art/CarArt.h"
#include "game/services/audio/MusicRecipe.h"
#include "game/services/audio/SoundRecipes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Fractional milliseconds on the steady clock, which a change of the system time cannot make jump.
double MsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Lays pictures out in rows on a neutral backdrop, each scaled down to fit its cell.
Engine::Image Sheet(const std::vector<const Engine::Image*>& pictures, int cell, int columns) {
    // Rounds up so that a part-filled last row still gets its space: 23 pictures in 10 columns
    // give (23 + 9) / 10 = 3 rows. An empty list would give 0, so at least one row is kept.
    const int rows = std::max<int>(1, (static_cast<int>(pictures.size()) + columns - 1) / columns);
    Engine::VectorCanvas sheet(cell * columns, cell * rows);
    sheet.Rect(0, 0, cell * columns, cell * rows);
    sheet.Fill(Engine::Color::Hex(0x5B6C8F));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Engine::Image& p = *pictures[i];
        // The longer side decides the scale and 1.0 caps it, so small pictures are centred at
        // their own size, not enlarged. With a cell of 160, a 320 x 200 picture is drawn at 0.5 as
        // 160 x 100, starting 30 px below the cell's top.
        double scale = std::min(1.0, static_cast<double>(cell) / std::max(p.Width(), p.Height()));
        double x = (i % columns) * cell + (cell - p.Width() * scale) / 2;
        double y = (i / columns) * cell + (cell - p.Height() * scale) / 2;
        sheet.DrawImage(p, x, y, scale);
    }
    return sheet.ToImage();
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path out = argc > 1 ? argv[1] : "generated-assets";
    std::error_code ec;
    // The error_code overload reports failure through ec and does not throw; a directory that
    // already exists is no error.
    std::filesystem::create_directories(out / "sprites", ec);
    if (ec) {
        std::fprintf(stderr, "generate_assets: cannot create %s: %s\n", out.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    // A failed sprite or sound write is counted and the run goes on, so one bad file does not cost
    // the others; the count decides the exit code.
    int failures = 0;

    auto t0 = std::chrono::steady_clock::now();
    const std::vector<Engine::Image> images = ArtCatalog::RenderAll();
    const double renderMs = MsSince(t0);
    const auto& entries = ArtCatalog::Entries();
    // These point into images, which must stay alive and unchanged until both sheets are drawn.
    std::vector<const Engine::Image*> cars, others;
    // images[i] is taken to be the picture of entries[i], so both lists must keep the same order.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!images[i].SavePng((out / "sprites" / (entries[i].name + ".png")).string())) {
            std::fprintf(stderr, "generate_assets: cannot write %s.png\n", entries[i].name.c_str());
            ++failures;
        }
        // rfind with position 0 can match at the start only, which makes it a prefix test. Names
        // with the prefixes racer_ and ghost_ get their PNG but go on neither sheet.
        if (entries[i].name.rfind("car_", 0) == 0) {
            cars.push_back(&images[i]);
        } else if (entries[i].name.rfind("racer_", 0) != 0 && entries[i].name.rfind("ghost_", 0) != 0) {
            others.push_back(&images[i]);
        }
    }
    Sheet(cars, CarArt::kDefaultSize, 10).SavePng((out / "contact_cars.png").string());
    Sheet(others, 160, 10).SavePng((out / "contact_sprites.png").string());
    std::printf("sprites: %zu rendered in %.1f ms (all threads)\n", entries.size(), renderMs);

    t0 = std::chrono::steady_clock::now();
    // A second rendering, one entry after another, purely to compare its time with RenderAll's;
    // these pictures are not written.
    std::vector<Engine::Image> serial;
    for (const auto& e : entries) {
        serial.push_back(ArtCatalog::Render(e));
    }
    std::printf("sprites: %.1f ms on one thread\n", MsSince(t0));

    std::filesystem::create_directories(out / "sounds", ec);
    // This timing spans the whole loop, WAV writing included, while the music's is printed before
    // its file is written.
    t0 = std::chrono::steady_clock::now();
    for (const std::string& name : SoundRecipes::Names()) {
        for (int v = 0; v < SoundRecipes::kVariants; ++v) {
            Engine::PcmClip clip = SoundRecipes::Render(name, v);
            std::string file = name + "_" + std::to_string(v) + ".wav";
            if (!clip.WriteWav((out / "sounds" / file).string())) {
                std::fprintf(stderr, "generate_assets: cannot write %s\n", file.c_str());
                ++failures;
            }
        }
    }
    std::printf("effects: %zu x %d rendered in %.1f ms\n", SoundRecipes::Names().size(),
                SoundRecipes::kVariants, MsSince(t0));
    t0 = std::chrono::steady_clock::now();
    Engine::PcmClip music = MusicRecipe::Background();
    std::printf("music: %.1f s rendered in %.1f ms\n", music.Duration(), MsSince(t0));
    if (!music.WriteWav((out / "sounds" / "Background.wav").string())) {
        std::fprintf(stderr, "generate_assets: cannot write Background.wav\n");
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
