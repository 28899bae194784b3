/*
 * Hands an error report to the Java plug-in in one call, with the stack trace as raw text, where
 * AndroidHelper::RecordException parses it into frames first.
 */
#include "framework/sdk/AndroidCrashLogSDK.h"

#include "engine/java/JavaInterop.h"
#include "framework/sdk/AndroidHelper.h"

namespace Kestrel::Framework::SDK {

AndroidCrashLogSDK::AndroidCrashLogSDK() : plugin(AndroidHelper::GetSDKPlugin()) {}

void AndroidCrashLogSDK::ReportException(int type, std::string_view name, std::string_view reason,
                                         std::string_view stackTrace, bool quitProgram) {
    // quitProgram is passed on as a flag; this method itself does not end the process.
    if (!plugin.IsNull())
        Engine::JavaInterop::Get().CallVoid(plugin, "reportException",
                                            {type, name, reason, stackTrace, quitProgram});
}

} // namespace Kestrel::Framework::SDK
