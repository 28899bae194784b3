/*
 * Looks up the message manager anew for each message, so no pointer is kept.
 */
#include "game/app/MessageManagerExtension.h"

#include "game/app/MessageManager.h"

void MessageManagerExtension::ShowMessage(const void* owner, std::string_view message) {
    (void)owner;
    if (MessageManager* messages = MessageManager::InstanceLookup())
        messages->ShowMessage(message);
}
