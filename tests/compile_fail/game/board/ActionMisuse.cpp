// Uses of the game-action bus, each of which must compile as written here and must not compile
// in its wrong form. The build with MR_MISUSE=0 is part of every build; a build with
// MR_MISUSE=n swaps the n-th use for its wrong form, and its test expects the compiler to refuse
// it (tests/compile_fail/CMakeLists.txt).
#include "game/core/ActionEventDispatcher.h"
#include "game/core/ActionManagerExtension.h"

#include <any>
#include <string>

#ifndef MR_MISUSE
#define MR_MISUSE 0
#endif

namespace ActionMisuse {

using Action = ActionEnums::ActionID;

struct Hud {
    void OnInteract(bool) {}
    void OnMissionValue(int) {}
    void OnRefresh() {}
    void OnEquipment(const std::string&) {}
    void OnAnything(const std::any&) {}
};

void UseTheActionBus(Hud* hud, ActionEventDispatcher* bus) {
#if MR_MISUSE == 1 // a member function of another payload type
    ActionManagerExtension::RegisterActionEvent<Action::SetStateInteractUI>(hud, &Hud::OnMissionValue);
#else
    ActionManagerExtension::RegisterActionEvent<Action::SetStateInteractUI>(hud, &Hud::OnInteract);
#endif

#if MR_MISUSE == 2 // the untyped listener of the event payloads
    ActionManagerExtension::RegisterActionEvent<Action::SpeedUp>(hud, &Hud::OnAnything);
#else
    ActionManagerExtension::RegisterActionEvent<Action::SpeedUp>(hud, &Hud::OnInteract);
#endif

#if MR_MISUSE == 3 // a lambda taking an int on a bool action
    ActionManagerExtension::RegisterActionEvent<Action::SetStateInteractGame>(hud, [](int) {});
#else
    ActionManagerExtension::RegisterActionEvent<Action::SetStateInteractGame>(hud, [](bool) {});
#endif

#if MR_MISUSE == 4 // a delegate of another signature
    bus->RegisterEvent<Action::UpdateMissionValue>(Engine::Delegate<void(bool)>(hud, &Hud::OnInteract));
#else
    bus->RegisterEvent<Action::UpdateMissionValue>(Engine::Delegate<void(int)>(hud, &Hud::OnMissionValue));
#endif

#if MR_MISUSE == 5 // a payload expected from an action without one
    bus->RegisterEvent<Action::RefreshUICoins>(hud, &Hud::OnInteract);
#else
    bus->RegisterEvent<Action::RefreshUICoins>(hud, &Hud::OnRefresh);
#endif

#if MR_MISUSE == 6 // removing with a listener of another payload type
    ActionManagerExtension::RemoveActionEvent<Action::RefreshUIEquipments>(hud, &Hud::OnRefresh);
#else
    ActionManagerExtension::RemoveActionEvent<Action::RefreshUIEquipments>(hud, &Hud::OnEquipment);
#endif

#if MR_MISUSE == 7 // an int posted for a bool
    ActionManagerExtension::PostActionEvent<Action::SpeedUp>(hud, 1);
#else
    ActionManagerExtension::PostActionEvent<Action::SpeedUp>(hud, true);
#endif

#if MR_MISUSE == 8 // a payload posted with an action that has none
    bus->PostEvent<Action::RefreshUIDiamonds>(true);
#else
    bus->PostEvent<Action::RefreshUIDiamonds>();
#endif

#if MR_MISUSE == 9 // an action with a payload posted without it
    bus->PostEvent<Action::UpdateMissionValue>();
#else
    bus->PostEvent<Action::UpdateMissionValue>(2);
#endif

#if MR_MISUSE == 10 // a number posted as an equipment key
    ActionManagerExtension::PostActionEvent<Action::RefreshUIEquipments>(hud, 3);
#else
    ActionManagerExtension::PostActionEvent<Action::RefreshUIEquipments>(hud, "ability_3");
#endif
}

} // namespace ActionMisuse
