#pragma once
// The crash-log role of the phone build: "reportException" (int type, String name, String
// reason, String stackTrace, boolean quitProgram).
// Each call is one instance call on the SDK plug-in object (AndroidHelper::GetSDKPlugin, copied at
// construction) through the engine's Java interop; Java's results come back unchanged and its
// errors reach the caller.
// Without a plug-in object the report is dropped.
#include "engine/java/JavaObject.h"
#include "framework/sdk/ICrashLogSDK.h"

namespace Kestrel::Framework::SDK {

class AndroidCrashLogSDK : public Interface::ICrashLogSDK {
public:
    AndroidCrashLogSDK();
    void ReportException(int type, std::string_view name, std::string_view reason,
                         std::string_view stackTrace, bool quitProgram) override;

    Engine::JavaObject plugin;
};

} // namespace Kestrel::Framework::SDK
