// The stack-trace parser of exception reporting on arbitrary text: whole traces, and single
// frames under either expression. It must return frames or none, never crash or run away (the
// expressions run under a match limit).
#include "framework/sdk/AndroidHelper.h"
#include "fuzz/FuzzSupport.h"

#include <cstdlib>

using Kestrel::Framework::SDK::AndroidHelper;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    for (const auto& frame : AndroidHelper::ParseStackTraceString(text))
        if (frame.find("class") == frame.end() || frame.find("line") == frame.end())
            std::abort(); // every parsed frame has its keys
    AndroidHelper::ParseFrameString(AndroidHelper::FrameRegexWithFileInfo, text);
    AndroidHelper::ParseFrameString(AndroidHelper::FrameRegexWithoutFileInfo, text);
    return 0;
}
