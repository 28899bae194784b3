#pragma once
// A picture prepared for drawing: its pixels (a Texture), the point it is placed by (pivot), how
// many of its pixels make one world unit, and the borders that nine-slice drawing keeps
// unstretched. Sprite renderers draw it in the world, UI images on a canvas (one sprite pixel is
// one canvas pixel there).
//
// A sprite is drawn from its whole picture. Replacing the picture keeps the sprite (and every
// pointer to it) and only moves its texture's version on, so the back end uploads it again.
#include "engine/core/Vector2.h"
#include "engine/graphics/Texture.h"
#include "engine/render/Image.h"

#include <string>

namespace Engine {

// Pixels from each edge that nine-slice drawing does not stretch.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    bool IsZero() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
};

struct SpriteSettings {
    float pixelsPerUnit = 100.0f;
    Vector2 pivot{0.5f, 0.5f}; // 0..1 from the bottom-left corner
    SpriteBorder border;
};

class Sprite {
public:
    // Construction (a non-positive pixelsPerUnit becomes 100).
    Sprite(std::string name, Image image, const SpriteSettings& settings = {});
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // Identity and pixels.
    const std::string& name() const { return m_Name; }
    const Texture& texture() const { return m_Texture; }
    int width() const { return m_Texture.width(); }
    int height() const { return m_Texture.height(); }
    void Replace(Image image, const SpriteSettings& settings);
    void Replace(Image image); // keeps the settings

    // Placement.
    float pixelsPerUnit() const { return m_Settings.pixelsPerUnit; }
    Vector2 pivot() const { return m_Settings.pivot; }
    const SpriteBorder& border() const { return m_Settings.border; }
    const SpriteSettings& settings() const { return m_Settings; }
    void SetBorder(const SpriteBorder& border) { m_Settings.border = border; }
    // Size in world units at scale 1.
    Vector2 worldSize() const;

private:
    std::string m_Name;
    Texture m_Texture;
    SpriteSettings m_Settings;
};

} // namespace Engine
