/*
 * Keeps one shared registry of sprites, made on first use. Registering a known name updates its
 * sprite in place, so its pointer and its position in the order stay the same.
 */
#include "engine/graphics/Sprites.h"

#include <map>
#include <memory>
#include <utility>

namespace Engine {

namespace {

// byName owns the sprites and inOrder only points at them, so both must change together.
struct Registry {
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> byName;
    std::vector<Sprite*> inOrder;
};

Registry& Reg() {
    static Registry registry;
    return registry;
}

} // namespace

Sprite* Sprites::Register(std::string name, Image image, const SpriteSettings& settings) {
    Registry& r = Reg();
    if (auto found = r.byName.find(name); found != r.byName.end()) {
        found->second->Replace(std::move(image), settings);
        return found->second.get();
    }
    auto sprite = std::make_unique<Sprite>(name, std::move(image), settings);
    // Taken before the move, which leaves sprite empty.
    Sprite* raw = sprite.get();
    r.byName.emplace(std::move(name), std::move(sprite));
    r.inOrder.push_back(raw);
    return raw;
}

void Sprites::Clear() {
    Registry& r = Reg();
    // The plain pointers go first, before their sprites are destroyed.
    r.inOrder.clear();
    r.byName.clear();
}

Sprite* Sprites::Get(std::string_view name) {
    Registry& r = Reg();
    auto found = r.byName.find(name);
    return found == r.byName.end() ? nullptr : found->second.get();
}

int Sprites::Count() {
    return static_cast<int>(Reg().inOrder.size());
}

std::vector<std::string> Sprites::Names() {
    std::vector<std::string> names;
    for (const Sprite* sprite : Reg().inOrder)
        names.push_back(sprite->name());
    return names;
}

} // namespace Engine
