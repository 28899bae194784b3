#pragma once
// Why a script stopped: the line it stopped on (0 when the problem is not on a line, such as a
// file that cannot be read) and the reason, in words a player reporting a bug can act on.
#include <string>

struct ScriptError {
    int line = 0;
    std::string reason;

    explicit operator bool() const { return !reason.empty(); }

    // "play.txt:12: no widget called \"shop\"", or "play.txt: ..." when there is no line.
    std::string Describe(const std::string& source) const {
        return line > 0 ? source + ":" + std::to_string(line) + ": " + reason : source + ": " + reason;
    }
};
