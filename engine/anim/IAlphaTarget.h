#pragma once
// Something with one opacity that tweens can fade: opacity groups of UI widgets, covers.
// Identity and lifetime as for IColorTarget.
namespace Engine {

class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    virtual float GetTweenAlpha() const = 0;
    virtual void SetTweenAlpha(float alpha) = 0;
};

} // namespace Engine
