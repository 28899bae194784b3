/*
 * Looks up the dispatcher on every call and keeps no pointer.
 */
#include "game/core/ActionManagerExtension.h"

ActionEventDispatcher* ActionManagerExtension::Dispatcher() {
    return Singleton<ActionEventDispatcher>::InstanceLookup();
}
