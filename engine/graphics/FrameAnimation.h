#pragma once
// Flip-book animation: shows a list of sprites one after another at a fixed rate on the sprite
// renderer or UI image of its own object (whichever ISpriteHolder it finds). Without looping it
// stops on the last frame and tells onComplete; with looping it starts over. Times are scaled
// game time unless useUnscaledTime.
#include "engine/core/MulticastDelegate.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {

class Sprite;

class FrameAnimation : public Component {
public:
    FrameAnimation() = default;
    FrameAnimation(std::vector<const Sprite*> frames, float framesPerSecond, bool loop = true);
    FrameAnimation(const FrameAnimation& other);

    // Frames and timing.
    const std::vector<const Sprite*>& frames() const { return m_Frames; }
    void SetFrames(std::vector<const Sprite*> frames);
    float framesPerSecond() const { return m_Fps; }
    void SetFramesPerSecond(float fps) { m_Fps = fps > 0.0f ? fps : m_Fps; }
    bool loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    bool playOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    bool useUnscaledTime() const { return m_Unscaled; }
    void SetUseUnscaledTime(bool unscaled) { m_Unscaled = unscaled; }

    // Control.
    void Play(); // from the first frame
    void Stop(); // stays on the current frame
    bool isPlaying() const { return m_Playing; }
    int currentFrame() const { return m_Frame; }
    void SetFrame(int index); // shows that frame (clamped)

    // Told once when a non-looping run reaches its end.
    MulticastDelegate<void()> onComplete;

    // Steps the animation (Update calls it with the frame's time).
    void Advance(float deltaTime);

    void Awake() override;
    void Update() override;

private:
    void Show();

    std::vector<const Sprite*> m_Frames;
    float m_Fps = 12.0f;
    bool m_Loop = true;
    bool m_PlayOnAwake = true;
    bool m_Unscaled = false;
    bool m_Playing = false;
    int m_Frame = 0;
    float m_Time = 0.0f; // seconds into the current frame
};

} // namespace Engine
