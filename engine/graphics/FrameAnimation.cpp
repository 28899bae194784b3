/*
 * Steps through a sprite list on a clock and pushes the current sprite to the holder on the same
 * object. Play resets the frame and clock, Update feeds the chosen delta time to Advance, and Show
 * delivers the result.
 */
#include "engine/graphics/FrameAnimation.h"

#include "engine/graphics/ISpriteHolder.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <utility>

namespace Engine {

FrameAnimation::FrameAnimation(std::vector<const Sprite*> frames, float framesPerSecond, bool loop)
    : m_Frames(std::move(frames)), m_Fps(framesPerSecond > 0.0f ? framesPerSecond : 12.0f), m_Loop(loop) {}

// Copies the configuration only: the copy starts stopped at frame 0, with no onComplete
// subscribers.
FrameAnimation::FrameAnimation(const FrameAnimation& other)
    : Component(other), m_Frames(other.m_Frames), m_Fps(other.m_Fps), m_Loop(other.m_Loop),
      m_PlayOnAwake(other.m_PlayOnAwake), m_Unscaled(other.m_Unscaled) {}

void FrameAnimation::SetFrames(std::vector<const Sprite*> frames) {
    m_Frames = std::move(frames);
    // Keeps the current position if the new list is long enough. The size is cast to int before
    // subtracting, so an empty list gives index 0.
    m_Frame = std::min(m_Frame, std::max(0, static_cast<int>(m_Frames.size()) - 1));
    Show();
}

void FrameAnimation::Awake() {
    if (m_PlayOnAwake)
        Play();
}

void FrameAnimation::Play() {
    m_Playing = !m_Frames.empty();
    m_Frame = 0;
    m_Time = 0.0f;
    Show();
}

void FrameAnimation::Stop() {
    m_Playing = false;
}

void FrameAnimation::SetFrame(int index) {
    if (m_Frames.empty())
        return;
    m_Frame = std::clamp(index, 0, static_cast<int>(m_Frames.size()) - 1);
    m_Time = 0.0f;
    Show();
}

void FrameAnimation::Update() {
    Advance(m_Unscaled ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void FrameAnimation::Advance(float dt) {
    if (!m_Playing || dt <= 0.0f || m_Frames.empty())
        return;
    const float period = 1.0f / m_Fps;
    m_Time += dt;
    const int count = static_cast<int>(m_Frames.size());
    bool completed = false;
    // One long step may cross several frames: at 4 fps with 0.125 s banked, a dt of 0.5 advances
    // two frames and leaves 0.125.
    while (m_Time >= period) {
        m_Time -= period;
        if (m_Frame + 1 < count) {
            ++m_Frame;
        } else if (m_Loop) {
            m_Frame = 0;
        } else {
            m_Playing = false;
            m_Time = 0.0f;
            completed = true;
            break;
        }
    }
    Show();
    // Told last, once the state is settled, so a handler can call Play without its restart being
    // overwritten.
    if (completed)
        onComplete.Invoke();
}

void FrameAnimation::Show() {
    // Looked up each time: the holder may be removed or replaced independently of the animation.
    ISpriteHolder* holder = gameObject() != nullptr ? GetComponent<ISpriteHolder>() : nullptr;
    if (holder != nullptr && !m_Frames.empty())
        holder->SetHeldSprite(m_Frames[static_cast<std::size_t>(m_Frame)]);
}

} // namespace Engine
