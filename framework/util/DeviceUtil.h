#pragma once
// DeviceUtil: facts about the machine the program runs on, fixed when the program is built.

namespace Kestrel::Framework::Utility {

class DeviceUtil {
public:
    // True for a Windows desktop build (player or editor), where paths take '\'.
    static bool IsOnWindows();
};

} // namespace Kestrel::Framework::Utility
