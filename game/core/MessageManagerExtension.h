#pragma once
// The static front through which game code shows the short message toast. The toast belongs to
// the scene's message manager, which answers the framework's toast front (GameToastFront, the
// same one the ads, login and report layers use); while nothing answers it a message is dropped
// without a trace, so callers never check. `owner` is the calling object and only identifies
// the caller.
#include <string_view>

class MessageManagerExtension {
public:
    static void ShowMessage(const void* owner, std::string_view message);
};
