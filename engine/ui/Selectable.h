#pragma once
// The base of the widgets the player operates (buttons, toggles, sliders, input fields): the
// interactable switch and the look of the interaction state on a target graphic.
//
// State: Disabled when not interactable (its own flag, or a canvas group above says no),
// Pressed while the pointer that went down on it is held and still over it, Normal otherwise.
// What the canvas groups above say is remembered until the hierarchy or a group changes
// (Transform::hierarchyVersion), so the state costs no walk up the hierarchy per frame.
// The look follows the state every frame:
//   ColorTint   the target graphic's state tint becomes normalColor / pressedColor /
//               disabledColor (its own colour stays free for tweens)
//   SpriteSwap  the target image's override sprite becomes pressedSprite / disabledSprite
//               (none: the normal sprite)
//   None        nothing changes
//
// The target graphic defaults to the Graphic on the widget's own object, found when it wakes.
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvent.h"

#include <cstdint>

namespace Engine {

class Sprite;

class Selectable : public Component, public IPointerPressHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class State { Normal, Pressed, Disabled };

    // Interaction.
    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    // Own flag, active and enabled, and no canvas group above forbids it.
    bool IsInteractable() const;
    State currentState() const;
    bool isPressed() const { return m_PointerDown && m_PointerInside; }

    // Look.
    Transition transition() const { return m_Transition; }
    void SetTransition(Transition transition) { m_Transition = transition; }
    Graphic* targetGraphic() const { return m_Target.Get(); }
    void SetTargetGraphic(Graphic* graphic) { m_Target = graphic; }
    void SetColors(const Color& normal, const Color& pressed, const Color& disabled);
    const Color& normalColor() const { return m_NormalColor; }
    const Color& pressedColor() const { return m_PressedColor; }
    const Color& disabledColor() const { return m_DisabledColor; }
    void SetSprites(const Sprite* pressed, const Sprite* disabled);

    // IPointerPressHandler (subclasses extend; the base keeps the pressed state).
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override { (void)event; }
    void OnPointerInside(bool inside) override { m_PointerInside = inside; }

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnCloned(const CloneMap& map) override { m_Target = map.MapComponent(m_Target.Get()); }

protected:
    Selectable() = default;
    Selectable(const Selectable& other);
    // Applies the look of the current state now.
    void ApplyState();

private:
    bool m_Interactable = true;
    Transition m_Transition = Transition::ColorTint;
    WeakRef<Graphic> m_Target;
    Color m_NormalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color m_PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color m_DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    const Sprite* m_PressedSprite = nullptr;
    const Sprite* m_DisabledSprite = nullptr;
    bool m_PointerDown = false;
    bool m_PointerInside = false;
    mutable bool m_GroupsAllow = true;
    mutable std::uint64_t m_GroupsVersion = 0; // 0: never looked up
};

} // namespace Engine
