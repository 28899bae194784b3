#pragma once
// Exception reports to the crash service behind the native SDK.
#include <string_view>

namespace Kestrel::Framework::Interface {

class ICrashLogSDK {
public:
    virtual ~ICrashLogSDK() = default;
    virtual void ReportException(int type, std::string_view name, std::string_view reason,
                                 std::string_view stackTrace, bool quitProgram) = 0;
};

} // namespace Kestrel::Framework::Interface
