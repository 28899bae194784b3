#pragma once
// A line of world-space text shown by the board (the slot count next to the race line, the
// payout rising from the finish). Like SpriteView it only holds what is to be shown; the
// presentation layer draws it. Setting a short text reuses the string's storage.
#include "engine/render/Color.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

class TextView : public Engine::Component {
public:
    TextView() = default;
    explicit TextView(float characterSize, int sortingOrder = 0)
        : m_CharacterSize(characterSize), m_SortingOrder(sortingOrder) {}
    TextView(const TextView&) = default;

    // Content.
    const std::string& text() const { return m_Text; }
    void SetText(std::string_view text) { m_Text.assign(text.data(), text.size()); }

    // Tint, height of a capital letter in world units, drawing order.
    const Engine::Color& color() const { return m_Color; }
    void SetColor(const Engine::Color& color) { m_Color = color; }
    float characterSize() const { return m_CharacterSize; }
    int sortingOrder() const { return m_SortingOrder; }

private:
    std::string m_Text;
    Engine::Color m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    float m_CharacterSize = 0.3f;
    int m_SortingOrder = 0;
};
