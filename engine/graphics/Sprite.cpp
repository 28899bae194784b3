/*
 * Holds a picture with its settings and works out its size in world units. Construction and
 * replacement share one check, which keeps the later division valid.
 */
#include "engine/graphics/Sprite.h"

#include <utility>

namespace Engine {

namespace {
SpriteSettings Checked(SpriteSettings settings) {
    // Written as a negation so that NaN also becomes 100.
    if (!(settings.pixelsPerUnit > 0.0f))
        settings.pixelsPerUnit = 100.0f;
    return settings;
}
} // namespace

Sprite::Sprite(std::string name, Image image, const SpriteSettings& settings)
    : m_Name(std::move(name)), m_Texture(std::move(image)), m_Settings(Checked(settings)) {}

void Sprite::Replace(Image image, const SpriteSettings& settings) {
    m_Texture.SetImage(std::move(image));
    m_Settings = Checked(settings);
}

void Sprite::Replace(Image image) {
    m_Texture.SetImage(std::move(image));
}

Vector2 Sprite::worldSize() const {
    // 200 by 50 pixels at 100 per unit give 2 by 0.5.
    return {static_cast<float>(width()) / m_Settings.pixelsPerUnit,
            static_cast<float>(height()) / m_Settings.pixelsPerUnit};
}

} // namespace Engine
