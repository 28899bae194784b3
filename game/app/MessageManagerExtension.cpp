#include "game/app/MessageManagerExtension.h"

void MessageManagerExtension::ShowMessage(const void* owner, std::string_view message) {
    (void)owner;
    (void)message;
}
