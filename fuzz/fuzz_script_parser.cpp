// The play-script parser on arbitrary text: it must give commands or one error, never crash,
// and its errors must stay short (they quote outside text).
#include "fuzz/FuzzSupport.h"
#include "game/scene/script/ScriptParser.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<ScriptCommand> commands;
    const ScriptError error = ScriptParser::Parse(Fuzz::Text(data, size), commands);
    if (error && !commands.empty())
        std::abort(); // all or nothing
    if (error.reason.size() > 1024)
        std::abort(); // an excerpt, not the line
    long long clock = 0;
    for (const ScriptCommand& command : commands)
        if (command.kind == ScriptCommand::Kind::Clock)
            clock += command.clockSeconds;
    if (clock > ScriptParser::MaxClockTotalSeconds)
        std::abort();
    return 0;
}
