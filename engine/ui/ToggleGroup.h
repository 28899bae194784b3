#pragma once
// Makes its toggles exclusive: switching one on switches the others off. With allowSwitchOff
// unset the last one on cannot be switched off by the player (a language choice always has
// one language).
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {

class Toggle;

class ToggleGroup : public Component {
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& other) : Component(other), m_AllowSwitchOff(other.m_AllowSwitchOff) {}

    bool allowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_AllowSwitchOff = allow; }

    // Members (toggles register themselves when given the group).
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    // Switches every member but on off (they tell their listeners).
    void NotifyToggleOn(Toggle* on);
    bool AnyTogglesOn() const;
    Toggle* FirstActiveToggle() const;
    void SetAllTogglesOff();

private:
    std::vector<Toggle*> m_Toggles;
    bool m_AllowSwitchOff = false;
};

} // namespace Engine
