#pragma once
// The game's sprites by name ("car_07", "button_green_normal"). The start-up code registers every
// generated picture once; screens and components look sprites up by name.
//
// Lifetime: a registered sprite lives until Clear (tests) or the end of the program, so the
// pointers handed out stay valid. Registering a name again replaces that sprite's picture and
// settings in place: pointers keep working and show the new picture.
#include "engine/graphics/Sprite.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Sprites {
public:
    // Registration.
    static Sprite* Register(std::string name, Image image, const SpriteSettings& settings = {});
    // Drops every sprite (tests): pointers handed out before are invalid afterwards.
    static void Clear();

    // Look-up: nullptr for a name never registered.
    static Sprite* Get(std::string_view name);
    static bool Has(std::string_view name) { return Get(name) != nullptr; }
    static int Count();
    // Names in registration order.
    static std::vector<std::string> Names();
};

} // namespace Engine
