#pragma once
// A picture on a canvas: a sprite (or a plain colour when there is none) over the widget's
// rectangle, one sprite pixel per canvas pixel at native size.
//
// Kinds:
//   Simple  the whole sprite stretched over the rectangle (or fitted inside it, centred, with
//           preserveAspect)
//   Sliced  nine-slice: the sprite's borders keep their size and only the middle stretches, so
//           one panel or button picture serves any size; borders shrink together when the
//           rectangle is smaller than both of them
//   Filled  a part of the sprite, for bars and timers: fillAmount (0..1) of it from fillOrigin,
//           horizontally, vertically, or as a pie sweeping round the centre (Radial360)
//
// overrideSprite, when set, is drawn instead of sprite (a button's pressed picture). The name
// UIImage keeps it apart from Engine::Image, the pixel buffer.
#include "engine/graphics/ISpriteHolder.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Sprite;

class UIImage : public Graphic, public ISpriteHolder {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: Left, Right; Vertical: Bottom, Top; Radial360: Bottom, Right, Top, Left.
    enum class FillOrigin { Left = 0, Right = 1, Bottom = 2, Top = 3 };

    UIImage() = default;
    explicit UIImage(const Sprite* sprite, Type type = Type::Simple) : m_Sprite(sprite), m_Type(type) {}

    // Picture.
    const Sprite* sprite() const { return m_Sprite; }
    void SetSprite(const Sprite* sprite) { m_Sprite = sprite; }
    const Sprite* overrideSprite() const { return m_Override; }
    void SetOverrideSprite(const Sprite* sprite) { m_Override = sprite; }
    const Sprite* activeSprite() const { return m_Override != nullptr ? m_Override : m_Sprite; }

    // Kind and fill.
    Type type() const { return m_Type; }
    void SetType(Type type) { m_Type = type; }
    FillMethod fillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method) { m_FillMethod = method; }
    FillOrigin fillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(FillOrigin origin) { m_FillOrigin = origin; }
    float fillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount) {
        m_FillAmount = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount);
    }
    bool fillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool clockwise) { m_FillClockwise = clockwise; }
    bool preserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool preserve) { m_PreserveAspect = preserve; }
    // Sprite pixels per canvas pixel for sliced borders (2 halves the borders).
    float pixelsPerUnitMultiplier() const { return m_PixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float value) { m_PixelsPerUnitMultiplier = value > 0.0f ? value : 1.0f; }

    // Sizes the RectTransform to the sprite's pixels.
    void SetNativeSize();

    // ISpriteHolder (frame animations swap the base sprite).
    const Sprite* GetHeldSprite() const override { return m_Sprite; }
    void SetHeldSprite(const Sprite* sprite) override { m_Sprite = sprite; }

    void Populate(UIDrawContext& context) override;

private:
    void DrawSimple(UIDrawContext& context, const Rect& rect, Color32 color) const;
    void DrawSliced(UIDrawContext& context, const Rect& rect, Color32 color) const;
    void DrawFilled(UIDrawContext& context, const Rect& rect, Color32 color) const;
    void DrawRadial(UIDrawContext& context, const Rect& rect, Color32 color) const;

    const Sprite* m_Sprite = nullptr;
    const Sprite* m_Override = nullptr;
    Type m_Type = Type::Simple;
    FillMethod m_FillMethod = FillMethod::Horizontal;
    FillOrigin m_FillOrigin = FillOrigin::Left;
    float m_FillAmount = 1.0f;
    bool m_FillClockwise = true;
    bool m_PreserveAspect = false;
    float m_PixelsPerUnitMultiplier = 1.0f;
};

} // namespace Engine
