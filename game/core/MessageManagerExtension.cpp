/*
 * Forwards the message to the toast front; the owner is dropped here and never reaches the toast.
 */
#include "game/core/MessageManagerExtension.h"

#include "framework/interface/GameFronts.h"

void MessageManagerExtension::ShowMessage(const void* owner, std::string_view message) {
    (void)owner;
    using Kestrel::Framework::Interface::GameToastFront;
    using Kestrel::Framework::Interface::IGameToast;
    GameToastFront::Call(&IGameToast::ShowToast, message);
}
