#pragma once
// Something with a volume that tweens can fade: the audio players. Identity and lifetime as for
// IColorTarget.
namespace Engine {

class IVolumeTarget {
public:
    virtual ~IVolumeTarget() = default;
    virtual float GetTweenVolume() const = 0;
    virtual void SetTweenVolume(float volume) = 0;
};

} // namespace Engine
