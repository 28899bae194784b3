#pragma once
// What the board shows of a scene object: the name of its picture (a sprite of the art
// catalogue, "car_07"), whether it is shown, its tint and its drawing order. The board's logic
// sets these and never draws; the presentation layer reads them when it draws the frame.
//
// The board only needs a handful of operations from a sprite, so they sit behind this one small
// component: the window back end can render from it, and tests can read what the board asked to
// show. Pictures are names, so changing one costs no allocation once the name's storage has
// grown (catalogue names are short).
#include "engine/core/Vector2.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

class SpriteView : public Engine::Component {
public:
    SpriteView() = default;
    explicit SpriteView(std::string_view sprite, int sortingOrder = 0)
        : m_Sprite(sprite), m_SortingOrder(sortingOrder) {}
    SpriteView(const SpriteView&) = default;

    // Picture ("" shows nothing).
    const std::string& sprite() const { return m_Sprite; }
    void SetSprite(std::string_view name) { m_Sprite.assign(name.data(), name.size()); }

    // Shown or hidden (the object's active flag is separate: both must be on to be seen).
    bool visible() const { return m_Visible; }
    void SetVisible(bool visible) { m_Visible = visible; }

    // Tint multiplied with the picture.
    const Engine::Color& color() const { return m_Color; }
    void SetColor(const Engine::Color& color) { m_Color = color; }

    // Drawn size in world units before the object's scale; (0, 0) draws the picture at its own
    // size (100 pixels to the unit).
    Engine::Vector2 size() const { return m_Size; }
    void SetSize(Engine::Vector2 size) { m_Size = size; }

    // Drawing order among sprites: higher is drawn later (on top).
    int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

private:
    std::string m_Sprite;
    Engine::Color m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Vector2 m_Size{};
    int m_SortingOrder = 0;
    bool m_Visible = true;
};
