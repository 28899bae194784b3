/*
 * Keeps a list of toggles and lets one of them be on at a time. A toggle that goes on calls
 * NotifyToggleOn, which switches the others off through their own SetIsOn. That call asks the
 * group for permission again, so the group lifts its own rule meanwhile.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace Engine {

void ToggleGroup::Register(Toggle* toggle) {
    if (toggle != nullptr && std::find(m_Toggles.begin(), m_Toggles.end(), toggle) == m_Toggles.end())
        m_Toggles.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    m_Toggles.erase(std::remove(m_Toggles.begin(), m_Toggles.end(), toggle), m_Toggles.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    // Copied: listeners of the toggles switched off may change the membership.
    const std::vector<Toggle*> members = m_Toggles;
    for (Toggle* toggle : members)
        if (toggle != on && toggle->isOn() &&
            std::find(m_Toggles.begin(), m_Toggles.end(), toggle) != m_Toggles.end()) {
            const bool allow = m_AllowSwitchOff;
            // With members A and B, A on and B just switched on, FirstActiveToggle is A, so A
            // would refuse to go off.
            m_AllowSwitchOff = true; // the group itself may switch members off
            toggle->SetIsOn(false);
            m_AllowSwitchOff = allow;
        }
}

bool ToggleGroup::AnyTogglesOn() const {
    return FirstActiveToggle() != nullptr;
}

// The first in order of registration.
Toggle* ToggleGroup::FirstActiveToggle() const {
    for (Toggle* toggle : m_Toggles)
        if (toggle->isOn())
            return toggle;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allow = m_AllowSwitchOff;
    m_AllowSwitchOff = true;
    const std::vector<Toggle*> members = m_Toggles;
    for (Toggle* toggle : members)
        toggle->SetIsOn(false);
    m_AllowSwitchOff = allow;
}

} // namespace Engine
