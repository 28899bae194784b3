/*
 * Keeps an on/off state, shows it through a graphic and reports it to a group and to listeners.
 * Clicks, SetIsOn and SetIsOnWithoutNotify all end in Set, which stores the state before the
 * graphic, the group and the listeners follow it. The group holds raw pointers, so a toggle
 * registers in Awake or SetGroup and has to unregister before it goes.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

namespace Engine {

// onValueChanged is left out, so a copy starts without the original's listeners; it joins the
// group in Awake.
Toggle::Toggle(const Toggle& other)
    : Selectable(other), m_IsOn(other.m_IsOn), m_Graphic(other.m_Graphic), m_Group(other.m_Group) {}

Toggle::~Toggle() {
    if (ToggleGroup* group = m_Group.Get())
        group->Unregister(this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = m_Group.Get())
        group->Unregister(this);
    m_Group = nullptr;
}

void Toggle::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    m_Graphic = map.MapComponent(m_Graphic.Get());
    // A copy joins the group of the original unless the group was copied with it.
    m_Group = map.MapComponent(m_Group.Get());
}

void Toggle::Awake() {
    Selectable::Awake();
    if (ToggleGroup* group = m_Group.Get())
        group->Register(this);
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::SetGraphic(Graphic* graphic) {
    m_Graphic = graphic;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_Group.Get())
        old->Unregister(this);
    m_Group = group;
    if (group != nullptr) {
        group->Register(this);
        if (m_IsOn)
            group->NotifyToggleOn(this);
    }
}

// The refusal below needs notify, so SetIsOnWithoutNotify can switch off even the last toggle.
void Toggle::Set(bool on, bool notify) {
    ToggleGroup* group = m_Group.Get();
    // The last toggle on in a group that needs one stays on.
    if (!on && m_IsOn && group != nullptr && !group->allowSwitchOff() && notify &&
        group->FirstActiveToggle() == this)
        return;
    if (on == m_IsOn)
        return;
    // Stored first, so a group or listener that calls back sees the new state.
    m_IsOn = on;
    ShowGraphic();
    if (on && group != nullptr)
        group->NotifyToggleOn(this);
    if (notify)
        onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEvent& event) {
    (void)event;
    if (IsInteractable())
        SetIsOn(!m_IsOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = m_Graphic.Get())
        g->SetEnabled(m_IsOn);
}

} // namespace Engine
