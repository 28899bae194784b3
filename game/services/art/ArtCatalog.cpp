/*
 * Ties sprite names to default sizes and drawing functions in one list, built on first use and
 * constant afterwards. Build fills it from the art classes, Find looks an entry up by name, and
 * Render calls an entry's function at a given size. RenderAll runs the whole list on several
 * threads and returns the images under the same indices. The drawing functions therefore run at
 * the same time as one another, so a new one must not change shared state without a guard.
 */
#include "game/services/art/ArtCatalog.h"

#include "game/services/art/BoardArt.h"
#include "game/services/art/BoxArt.h"
#include "game/services/art/CarArt.h"
#include "game/services/art/FlagArt.h"
#include "game/services/art/GuideArt.h"
#include "game/services/art/IconArt.h"
#include "game/services/art/PanelArt.h"
#include "game/services/art/ParticleArt.h"
#include "game/services/art/TrackArt.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

namespace {

// Pads the number to at least two digits: "car" with 7 gives car_07, with 50 car_50. snprintf
// stops at 31 characters, so an overlong prefix would lose its number instead of overrunning the
// buffer.
std::string Numbered(const char* prefix, int level) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s_%02d", prefix, level);
    return buffer;
}

// The order of the add calls becomes the order of Entries() and of RenderAll's images, so an entry
// put in the middle shifts the index of those after it. Names aren't checked for repeats here;
// Find would return the first of two, and the second could not be reached by name.
std::vector<ArtCatalog::Entry> Build() {
    using E = ArtCatalog::Entry;
    std::vector<E> list;
    // The name and the function are taken by value and moved into the entry, so the list owns
    // both. The opaque flag comes last with a default, since only the background and the track set
    // it.
    auto add = [&list](std::string name, int w, int h, std::function<Engine::Image(int, int)> fn,
                       bool opaque = false) {
        list.push_back(E{std::move(name), w, h, opaque, std::move(fn)});
    };
    // The level is captured by value because the function runs after the loop variable is gone.
    // CarArt takes a single size, so the shorter side decides: a request for 200 x 150 draws at
    // 150. The other recipes that use std::min follow the same rule.
    for (int level = 1; level <= CarArt::kLevelCount; ++level) {
        add(Numbered("car", level), CarArt::kDefaultSize, CarArt::kDefaultSize,
            [level](int w, int h) { return CarArt::Render(level, std::min(w, h)); });
    }
    for (int level = 1; level <= CarArt::kLevelCount; ++level) {
        add(Numbered("racer", level), 128, 128,
            [level](int w, int h) { return CarArt::RenderRacer(level, std::min(w, h)); });
    }
    for (int level = 1; level <= CarArt::kLevelCount; ++level) {
        add(Numbered("ghost", level), CarArt::kDefaultSize, CarArt::kDefaultSize,
            [level](int w, int h) { return CarArt::RenderGhost(level, std::min(w, h)); });
    }
    const int box = BoxArt::kDefaultSize;
    add("box_random", box, box,
        [](int w, int h) { return BoxArt::Render(BoxArt::Kind::Random, std::min(w, h)); });
    add("box_reward", box, box,
        [](int w, int h) { return BoxArt::Render(BoxArt::Kind::Reward, std::min(w, h)); });
    add("box_shop", box, box,
        [](int w, int h) { return BoxArt::Render(BoxArt::Kind::Shop, std::min(w, h)); });

    const int cell = BoardArt::kCellSize, slot = BoardArt::kSlotSize;
    add("cell_empty", cell, cell, [](int w, int h) { return BoardArt::Cell(std::min(w, h)); });
    add("racing_marker", cell, cell, [](int w, int h) { return BoardArt::RacingMarker(std::min(w, h)); });
    add("merge_outline", cell, cell, [](int w, int h) { return BoardArt::MergeOutline(std::min(w, h)); });
    add("slot_lit", slot, slot, [](int w, int h) { return BoardArt::Slot(true, std::min(w, h)); });
    add("slot_unlit", slot, slot, [](int w, int h) { return BoardArt::Slot(false, std::min(w, h)); });
    // The default matches the 720 x 1280 canvas that the widgets are laid out in. Width and height
    // are passed on separately, as the picture isn't square.
    add(
        "background", 720, 1280, [](int w, int h) { return BoardArt::Background(w, h); }, true);

    add(
        "track", TrackArt::kWidth, TrackArt::kHeight, [](int w, int h) { return TrackArt::Track(w, h); },
        true);
    add("track_start", 40, 96, [](int w, int h) { return TrackArt::StartMarker(w, h); });
    add("track_finish", 40, 96, [](int w, int h) { return TrackArt::FinishMarker(w, h); });

    using I = IconArt::Icon;
    // The names are the keys that widgets look sprites up by, such as "icon_close" for the
    // dialog's close button; renaming one means changing its users too.
    const std::pair<const char*, I> icons[] = {
        {"icon_coin", I::Coin},
        {"icon_diamond", I::Diamond},
        {"icon_coca", I::Coca},
        {"icon_cash", I::Cash},
        {"icon_level_star", I::LevelStar},
        {"icon_box", I::BoxButton},
        {"icon_missions", I::Missions},
        {"icon_wheel", I::Wheel},
        {"icon_shop", I::Shop},
        {"icon_speedup", I::SpeedUp},
        {"icon_settings", I::Settings},
        {"icon_lock", I::Lock},
        {"icon_ad", I::Ad},
        {"icon_close", I::Close},
        {"icon_sound_on", I::SoundOn},
        {"icon_sound_off", I::SoundOff},
        {"icon_music_on", I::MusicOn},
        {"icon_music_off", I::MusicOff},
        {"icon_earn_coins", I::EarnCoins},
        {"icon_discount", I::Discount},
        {"icon_multi_coins", I::MultiCoins},
        {"icon_x5_coins", I::X5Coins},
        {"icon_merge", I::Merge},
        {"icon_gift", I::Gift},
        {"icon_trophy", I::Trophy},
        {"icon_clock", I::Clock},
        {"icon_check", I::Check},
    };
    // The capture icon = icon copies the value into the function. Before C++20 a structured
    // binding can't be captured by its plain name, and a reference would dangle, since the table
    // is local to Build.
    for (const auto& [name, icon] : icons) {
        add(name, IconArt::kDefaultSize, IconArt::kDefaultSize,
            [icon = icon](int w, int h) { return IconArt::Render(icon, std::min(w, h)); });
    }

    // The diamond shop's packs and remove-ads badge, the tutorial's hand.
    for (int pack = 1; pack <= GuideArt::kPackCount; ++pack) {
        // Packs count from 1, so the first is diamond_pack_01.
        add(Numbered("diamond_pack", pack), GuideArt::kDefaultSize, GuideArt::kDefaultSize,
            [pack](int w, int h) { return GuideArt::DiamondPack(pack, std::min(w, h)); });
    }
    add("icon_no_ads", GuideArt::kDefaultSize, GuideArt::kDefaultSize,
        [](int w, int h) { return GuideArt::NoAds(std::min(w, h)); });
    add("tutorial_hand", GuideArt::kDefaultSize, GuideArt::kDefaultSize,
        [](int w, int h) { return GuideArt::Hand(std::min(w, h)); });

    using P = PanelArt;
    add("panel_light", 600, 420, [](int w, int h) { return P::Panel(P::PanelStyle::Light, w, h); });
    add("panel_dark", 600, 420, [](int w, int h) { return P::Panel(P::PanelStyle::Dark, w, h); });
    const std::pair<const char*, P::ButtonColor> colors[] = {{"green", P::ButtonColor::Green},
                                                             {"blue", P::ButtonColor::Blue},
                                                             {"orange", P::ButtonColor::Orange},
                                                             {"red", P::ButtonColor::Red},
                                                             {"purple", P::ButtonColor::Purple}};
    const std::pair<const char*, P::ButtonState> states[] = {{"normal", P::ButtonState::Normal},
                                                             {"pressed", P::ButtonState::Pressed},
                                                             {"disabled", P::ButtonState::Disabled}};
    // Five colours by three states give 15 entries, such as button_red_pressed. PanelButton and
    // AddButton join the same pieces from a colour name, so a colour or state renamed here must be
    // renamed there as well.
    for (const auto& [cname, color] : colors) {
        for (const auto& [sname, state] : states) {
            // The leading std::string makes + join text; two plain char pointers can't be added.
            add(std::string("button_") + cname + "_" + sname, 240, 96,
                [color = color, state = state](int w, int h) { return P::Button(color, state, w, h); });
        }
    }
    add("toggle_on", 120, 64, [](int w, int h) { return P::Toggle(true, w, h); });
    add("toggle_off", 120, 64, [](int w, int h) { return P::Toggle(false, w, h); });
    add("switch_track_on", 120, 64, [](int w, int h) { return P::SwitchTrack(true, w, h); });
    add("switch_track_off", 120, 64, [](int w, int h) { return P::SwitchTrack(false, w, h); });
    add("switch_knob", 64, 64, [](int w, int h) { return P::SwitchKnob(std::min(w, h)); });
    add("text_field", 320, 72, [](int w, int h) { return P::TextField(w, h); });
    add("bar_frame", 320, 40, [](int w, int h) { return P::BarFrame(w, h); });
    add("bar_fill", 320, 40, [](int w, int h) { return P::BarFill(w, h); });
    add("toast", 520, 96, [](int w, int h) { return P::Toast(w, h); });
    add("ribbon", 480, 110, [](int w, int h) { return P::Ribbon(w, h); });
    add("wheel_disc", 520, 520, [](int w, int h) { return P::WheelDisc(8, std::min(w, h)); });
    add("wheel_pointer", 96, 96, [](int w, int h) { return P::WheelPointer(std::min(w, h)); });
    add("notification_dot", 40, 40, [](int w, int h) { return P::NotificationDot(std::min(w, h)); });
    add("badge_disc", 128, 128, [](int w, int h) { return P::BadgeDisc(std::min(w, h)); });

    // Each function keeps its own copy of the code string, so it doesn't depend on the list from
    // Codes() staying alive.
    for (const std::string& code : FlagArt::Codes()) {
        add("flag_" + code, FlagArt::kDefaultWidth, FlagArt::kDefaultHeight,
            [code](int w, int h) { return FlagArt::Render(code, w, h); });
    }

    using F = ParticleArt::Particle;
    const std::pair<const char*, F> fx[] = {
        {"fx_spark", F::Spark}, {"fx_star", F::Star}, {"fx_coin", F::Coin},         {"fx_ring", F::Ring},
        {"fx_smoke", F::Smoke}, {"fx_glow", F::Glow}, {"fx_firework", F::Firework}, {"fx_trail", F::Trail}};
    for (const auto& [name, particle] : fx) {
        // The default size depends on the particle, so it is asked for per entry instead of being
        // one constant.
        int d = ParticleArt::DefaultSize(particle);
        add(name, d, d,
            [particle = particle](int w, int h) { return ParticleArt::Render(particle, std::min(w, h)); });
    }
    // Confetti is left out of the table above because it needs an entry per colour. Its names
    // count from 0 without padding (fx_confetti_0), and the index goes on to the drawing as the
    // third argument.
    for (int i = 0; i < ParticleArt::kConfettiColors; ++i) {
        int d = ParticleArt::DefaultSize(F::Confetti);
        add("fx_confetti_" + std::to_string(i), d, d,
            [i](int w, int h) { return ParticleArt::Render(F::Confetti, std::min(w, h), i); });
    }
    return list;
}

} // namespace

// The first call builds the list. C++ runs the initialiser of a local static once, even when
// several threads arrive together. The vector is const and never grows, so pointers from Find stay
// valid until the program shuts down.
const std::vector<ArtCatalog::Entry>& ArtCatalog::Entries() {
    static const std::vector<Entry> kEntries = Build();
    return kEntries;
}

// Compares names one by one and needs an exact match: "car_7" finds nothing, as the entry is
// car_07. The cost grows with the list, so keep the result instead of searching repeatedly.
const ArtCatalog::Entry* ArtCatalog::Find(std::string_view name) {
    for (const Entry& e : Entries()) {
        if (e.name == name) {
            return &e;
        }
    }
    return nullptr;
}

Engine::Image ArtCatalog::Render(const Entry& entry, int width, int height) {
    // One missing side replaces both: 64 x 0 gives the entry's default size, not a picture 64
    // wide. Negative values count as missing too.
    if (width <= 0 || height <= 0) {
        width = entry.width;
        height = entry.height;
    }
    return entry.render(width, height);
}

std::vector<Engine::Image> ArtCatalog::RenderAll(unsigned threads) {
    const std::vector<Entry>& entries = Entries();
    // All slots exist before a worker starts, so the vector never reallocates while threads write
    // into it.
    std::vector<Engine::Image> images(entries.size());
    if (threads == 0) {
        // hardware_concurrency may return 0 when the number is unknown; the maximum keeps at least
        // one thread.
        threads = std::max(1u, std::thread::hardware_concurrency());
    }
    // More threads than entries would find nothing to draw.
    threads = std::min<unsigned>(threads, static_cast<unsigned>(entries.size()));
    // Workers take the next unrendered entry; each writes only its own slot.
    std::atomic<std::size_t> next{0};
    auto work = [&]() {
        // fetch_add returns the value from before the addition, so no two workers get the same
        // index. Each worker stops at its first index past the end: with 3 entries and 2 threads
        // the counter finishes at 5. Taking entries singly also evens out the load when some
        // pictures are slower to draw than others.
        for (std::size_t i = next.fetch_add(1); i < entries.size(); i = next.fetch_add(1)) {
            images[i] = Render(entries[i]);
        }
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread does its share through work() below: 4 threads
    // means three started here, and 1 means none.
    for (unsigned t = 1; t < threads; ++t) {
        pool.emplace_back(work);
    }
    work();
    // The workers hold references to images and next, which are locals, so they must be finished
    // before the return. Joining also makes their writes visible to this thread.
    for (std::thread& t : pool) {
        t.join();
    }
    return images;
}
