#pragma once
// The list of every generated sprite of the game, by name, with its default size and its recipe.
// The presentation layer renders the catalogue once at start-up (RenderAll spreads the work over
// threads), keeps the pictures by name and never draws vectors per frame. Tools write the same
// pictures to files.
//
// Names: car_NN, racer_NN and ghost_NN for item levels 01..50 (board picture with badge,
// race-line picture, ghost icon), box_random / box_reward / box_shop, cell_empty,
// racing_marker, merge_outline, slot_lit / slot_unlit, background, track, track_start,
// track_finish, icon_*, panel_*, button_<colour>_<state>, toggle_on / toggle_off,
// switch_track_on / switch_track_off, switch_knob, text_field, bar_frame, bar_fill, toast,
// ribbon, wheel_disc, wheel_pointer, notification_dot, flag_<language code>,
// fx_*. Rendering is deterministic: the same entry always gives the same pixels.
#include "engine/render/Image.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class ArtCatalog {
public:
    struct Entry {
        std::string name;
        int width = 0;
        int height = 0;
        // Pictures that cover their whole area (backdrop, track); all others have a transparent
        // background.
        bool opaque = false;
        std::function<Engine::Image(int width, int height)> render;
    };

    // Every sprite, in a fixed order; names are unique.
    static const std::vector<Entry>& Entries();
    // nullptr when no sprite has that name.
    static const Entry* Find(std::string_view name);
    // At the default size when width or height is 0.
    static Engine::Image Render(const Entry& entry, int width = 0, int height = 0);
    // Every sprite at its default size, in the order of Entries(), on `threads` worker threads
    // (0: one per hardware thread). The result does not depend on the number of threads.
    static std::vector<Engine::Image> RenderAll(unsigned threads = 0);
};
