#pragma once
// A sprite of the board, known by its picture's name in the sprite registry ("car_07") and
// drawn at a size chosen in world units, whatever the picture's own pixel size: the board swaps
// pictures of different sizes on the same object (cars of all levels, slot indicators) and
// needs them to fill the same place. The name is kept even when no sprite of that name is
// registered (headless runs register none), so the board's state can always be read back.
//
// Shown or hidden is the renderer's enabled flag; tint and drawing order are the renderer's.
// Changing the picture costs no allocation once the name's storage has grown (catalogue names
// are short).
#include "engine/core/Vector2.h"
#include "engine/graphics/SpriteRenderer.h"

#include <string>
#include <string_view>

class SpriteView : public Engine::SpriteRenderer {
public:
    SpriteView() = default;
    explicit SpriteView(std::string_view spriteName, int sortingOrder = 0);
    SpriteView(const SpriteView&) = default;

    // Picture by name ("" shows nothing).
    const std::string& spriteName() const { return m_SpriteName; }
    void SetSpriteName(std::string_view name);

    // Shown or hidden.
    bool visible() const { return enabled(); }
    void SetVisible(bool visible) { SetEnabled(visible); }

    // Drawn size in world units before the object's scale; (0, 0) draws the picture at its own
    // size.
    Engine::Vector2 size() const { return m_Size; }
    void SetSize(Engine::Vector2 size) { m_Size = size; }

    void Draw(Engine::WorldDrawContext& context) override;

private:
    std::string m_SpriteName;
    Engine::Vector2 m_Size{};
};
