#pragma once
// A push button: tells onClick when the player presses and releases it without dragging away,
// while it is interactable; the same press and release while it is not tells onClickRefused,
// so that a screen can say why nothing happens. The scripted input finds buttons by their
// object's name (UIRegistry). Click() is the same click from code (nothing when not
// interactable).
#include "engine/core/MulticastDelegate.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button : public Selectable {
public:
    Button() = default;
    // A copy has no listeners: they belong to the original's owners.
    Button(const Button& other) : Selectable(other) {}

    MulticastDelegate<void()> onClick;
    MulticastDelegate<void()> onClickRefused;

    // A click from code; false when the button is not interactable.
    bool Click();

    void OnPointerClick(const PointerEvent& event) override;
};

} // namespace Engine
