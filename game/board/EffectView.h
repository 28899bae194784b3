#pragma once
// A one-shot or running visual effect of the board (a particle trail, a burst, a short
// animation): it is started (from the beginning, also when it already runs), stopped, and given
// a start colour. The board's logic only switches it; the presentation layer animates whatever
// is playing. Plays counts every start, so that a caller can tell a restart happened.
#include "engine/render/Color.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

class EffectView : public Engine::Component {
public:
    EffectView() = default;
    explicit EffectView(std::string_view sprite) : m_Sprite(sprite) {}
    EffectView(const EffectView&) = default;

    // Control.
    void Play() {
        m_Playing = true;
        ++m_Plays;
    }
    void Stop() { m_Playing = false; }
    bool isPlaying() const { return m_Playing; }
    int plays() const { return m_Plays; }

    // Look: the picture of its particles and their start colour.
    const std::string& sprite() const { return m_Sprite; }
    const Engine::Color& startColor() const { return m_StartColor; }
    void SetStartColor(const Engine::Color& color) { m_StartColor = color; }

private:
    std::string m_Sprite;
    Engine::Color m_StartColor{1.0f, 1.0f, 1.0f, 1.0f};
    int m_Plays = 0;
    bool m_Playing = false;
};
