/*
 * Turns pointer clicks and calls from code into onClick; only a refused pointer click raises
 * onClickRefused.
 */
#include "engine/ui/Button.h"

namespace Engine {

bool Button::Click() {
    if (!IsInteractable())
        return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(const PointerEvent& event) {
    (void)event;
    if (!Click())
        onClickRefused.Invoke();
}

} // namespace Engine
