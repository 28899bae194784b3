#pragma once
// An opacity group: one alpha that multiplies the opacity of everything drawn under its object,
// plus the two switches of a group of widgets, whether they take input (interactable) and
// whether they catch pointer hits at all (blocksRaycasts), so a cover can stop touches from
// reaching the board below while it is shown. The drawing side reads these values; the group
// itself only holds them. Alpha is kept within 0..1.
//
// Nested groups multiply their alphas and combine their switches (any group that says no wins);
// ignoreParentGroups starts a fresh chain at this group. The UI layout (UILayout) applies them.
//
// Tweens fade it as an IAlphaTarget (TweenManager::Fade).
#include "engine/anim/IAlphaTarget.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Engine {

class CanvasGroup : public Component, public IAlphaTarget {
public:
    CanvasGroup() { TagKind(kCanvasGroupKind); }
    explicit CanvasGroup(float alpha) : CanvasGroup() { SetAlpha(alpha); }
    CanvasGroup(const CanvasGroup&) = default;

    // Opacity, 0 (invisible) to 1; values outside are clamped.
    float alpha() const { return m_Alpha; }
    void SetAlpha(float value) { m_Alpha = std::clamp(value, 0.0f, 1.0f); }

    // Input switches of the group's widgets.
    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool value) {
        if (value != m_Interactable)
            Transform::MarkHierarchyChanged(); // widgets below re-read their state
        m_Interactable = value;
    }
    bool blocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool value) { m_BlocksRaycasts = value; }
    // Whether the groups above this one are left out.
    bool ignoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool value) {
        if (value != m_IgnoreParentGroups)
            Transform::MarkHierarchyChanged();
        m_IgnoreParentGroups = value;
    }

    // IAlphaTarget.
    float GetTweenAlpha() const override { return m_Alpha; }
    void SetTweenAlpha(float value) override { SetAlpha(value); }

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};
template <> struct ComponentKindOf<CanvasGroup> { static constexpr std::uint8_t value = kCanvasGroupKind; };

} // namespace Engine
