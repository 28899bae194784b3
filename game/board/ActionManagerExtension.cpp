/*
 * Looks the dispatcher up on each call and keeps no pointer.
 */
#include "game/board/ActionManagerExtension.h"

ActionEventDispatcher* ActionManagerExtension::Dispatcher() {
    return Singleton<ActionEventDispatcher>::InstanceLookup();
}
