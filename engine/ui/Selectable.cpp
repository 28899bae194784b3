/*
 * Turns a widget's own switch, the canvas groups above it and the pointer's press into one of
 * three states, and puts the matching tint or sprite on a target graphic. A press, a release or a
 * new colour changes fields and then calls ApplyState, which works the state out afresh, as no
 * state is stored. LateUpdate applies it again to catch changes that come without such a call,
 * like the pointer leaving or a group's answer changing.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILayout.h"

namespace Engine {

// A copy starts unpressed and with group version 0, so it asks the groups about its own place in
// the hierarchy.
Selectable::Selectable(const Selectable& other)
    : Component(other), m_Interactable(other.m_Interactable), m_Transition(other.m_Transition),
      m_Target(other.m_Target), m_NormalColor(other.m_NormalColor), m_PressedColor(other.m_PressedColor),
      m_DisabledColor(other.m_DisabledColor), m_PressedSprite(other.m_PressedSprite),
      m_DisabledSprite(other.m_DisabledSprite) {}

void Selectable::SetInteractable(bool interactable) {
    m_Interactable = interactable;
    if (!interactable)
        m_PointerDown = false;
    ApplyState();
}

bool Selectable::IsInteractable() const {
    if (!m_Interactable || !isActiveAndEnabled())
        return false;
    // The version is stored with the answer, so further calls only compare two numbers until the
    // hierarchy version moves.
    if (m_GroupsVersion != Transform::hierarchyVersion()) {
        m_GroupsAllow = UILayout::GroupsAllowInteraction(*gameObject());
        m_GroupsVersion = Transform::hierarchyVersion();
    }
    return m_GroupsAllow;
}

Selectable::State Selectable::currentState() const {
    if (!IsInteractable())
        return State::Disabled;
    return isPressed() ? State::Pressed : State::Normal;
}

void Selectable::SetColors(const Color& normal, const Color& pressed, const Color& disabled) {
    m_NormalColor = normal;
    m_PressedColor = pressed;
    m_DisabledColor = disabled;
    ApplyState();
}

void Selectable::SetSprites(const Sprite* pressed, const Sprite* disabled) {
    m_PressedSprite = pressed;
    m_DisabledSprite = disabled;
    ApplyState();
}

void Selectable::OnPointerDown(const PointerEvent& event) {
    (void)event;
    if (!IsInteractable())
        return;
    m_PointerDown = true;
    m_PointerInside = true;
    ApplyState();
}

void Selectable::OnPointerUp(const PointerEvent& event) {
    (void)event;
    m_PointerDown = false;
    ApplyState();
}

void Selectable::Awake() {
    if (!m_Target.IsAlive())
        m_Target = GetComponent<Graphic>();
    ApplyState();
}

void Selectable::OnDisable() {
    // Both flags go, so a widget disabled in mid-press does not come back pressed when enabled
    // again.
    m_PointerDown = false;
    m_PointerInside = false;
    ApplyState();
}

void Selectable::LateUpdate() {
    ApplyState();
}

void Selectable::ApplyState() {
    Graphic* target = m_Target.Get();
    if (target == nullptr || gameObject() == nullptr)
        return;
    const State state = currentState();
    if (m_Transition == Transition::ColorTint) {
        target->SetStateTint(state == State::Disabled  ? m_DisabledColor
                             : state == State::Pressed ? m_PressedColor
                                                       : m_NormalColor);
    } else if (m_Transition == Transition::SpriteSwap) {
        // A target that is no UIImage is left alone.
        if (auto* image = dynamic_cast<UIImage*>(target))
            image->SetOverrideSprite(state == State::Disabled  ? m_DisabledSprite
                                     : state == State::Pressed ? m_PressedSprite
                                                               : nullptr);
    }
}

} // namespace Engine
