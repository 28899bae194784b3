#pragma once
// The static front through which game code shows the short message toast. The toast belongs to
// the scene's message manager (MessageManager::InstanceLookup); while the loaded scenes hold
// none, a message is dropped without a trace, so callers never check. `owner` is the calling
// object and only identifies the caller.
#include <string_view>

class MessageManagerExtension {
public:
    static void ShowMessage(const void* owner, std::string_view message);
};
